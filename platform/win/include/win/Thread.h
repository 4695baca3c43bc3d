// Thread identity and names.
#pragma once

#include <string>

#include "win/WinDef.h"

VTWIN_API DWORD GetCurrentThreadId();  // the kernel thread id (gettid)
// Names the calling thread. The system keeps 15 bytes (cut at a character boundary); the full
// name is kept for log lines.
VTWIN_API void SetThreadName(const std::string& name);
// The full name given by SetThreadName, else the system's name of the thread.
VTWIN_API std::string GetThreadName();
VTWIN_API void Sleep(DWORD milliseconds);
