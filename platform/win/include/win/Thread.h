// Thread identity and names.
#pragma once

#include <string>
#include <thread>
#include <utility>

#include "win/SignalStack.h"
#include "win/WinDef.h"

VTWIN_API DWORD GetCurrentThreadId();  // the kernel thread id (gettid)
// Names the calling thread. The system keeps 15 bytes (cut at a character boundary); the full
// name is kept for log lines.
VTWIN_API void SetThreadName(const std::string& name);
// The full name given by SetThreadName, else the system's name of the thread.
VTWIN_API std::string GetThreadName();
VTWIN_API void Sleep(DWORD milliseconds);

// Starts a thread that gives itself an alternate signal stack (EnsureSignalStack) and the name
// given, then runs f. Throws std::system_error as std::thread does when no thread can be made.
template <class F>
std::thread StartWorkerThread(std::string name, F&& f) {
    return std::thread([name = std::move(name), f = std::forward<F>(f)]() mutable {
        EnsureSignalStack();
        SetThreadName(name);
        f();
    });
}
