// Starting programs from command-line texts (split into argument vectors, never run by a shell),
// with administrator rights through the platform's elevated runner, and waiting for them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "win/WinDef.h"

namespace launchet {

enum WaitMode {
    WAIT_MODE_IDLE = 0,   // "WAITIDLE": a program waiting for input cannot be told here: no wait
    WAIT_MODE_EXIT = 1,   // null or "WAITEXIT": until the process ends; its exit code is returned
    WAIT_MODE_EVENT = 2,  // "WAIT_<name>": until the named event is signalled or the process ends
    WAIT_MODE_NONE = 3,   // anything else
};

// The mode of a wait text; for WAIT_MODE_EVENT, *eventName receives the name.
WaitMode ParseWaitMode(const char* text, std::string* eventName);

// What starts a program of the functions below: the program, its arguments, whether with
// administrator rights; 0 or the error, *process the handle. Replaceable for tests; an empty one
// restores StartProcess and StartElevated.
using ProgramStarter = std::function<DWORD(const std::string& program, const std::vector<std::string>& args,
                                           bool elevated, HANDLE* process)>;
void SetProgramStarter(ProgramStarter starter);

// Starts the program of commandLine with its parameters as arguments. Returns 0 or the error;
// *process (when given) receives the handle, which the caller closes.
DWORD RunProcess(const std::string& commandLine, HANDLE* process);
// The same with administrator rights (StartElevated).
DWORD RunElevated(const std::string& commandLine, HANDLE* process);

// Starts commandLine (elevated when asked) and waits by the mode. Returns the start error (the
// exit code untouched), else 0 with *exitCode set (0 unless the mode waited for the exit), or
// ERROR_OPERATION_ABORTED when the process ended before it signalled the event of "WAIT_<name>".
// The waits have no time limit.
DWORD RunAndWait(DWORD* exitCode, const std::string& commandLine, bool elevate, const char* waitMode);

// Opens an address with the user's preferred program; 0 or the error.
DWORD OpenUrl(const std::string& address);

}  // namespace launchet
