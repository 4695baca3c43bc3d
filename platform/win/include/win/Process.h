// Processes: starting programs with an argument vector (never through a shell), waiting for them,
// their exit codes, ending them, and starting a program with administrator rights.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "win/Sync.h"
#include "win/WinDef.h"

inline constexpr DWORD STILL_ACTIVE = 259;
inline constexpr DWORD ERROR_BAD_EXE_FORMAT = 193;
inline constexpr DWORD ERROR_DIRECTORY = 267;

struct StartOptions {
    std::string workingFolder;             // empty: the caller's current folder
    std::vector<std::string> environment;  // "NAME=value" entries added to (or replacing) ours
};

// Starts program with argv = {program, args...}. A program name without '/' is searched in PATH,
// any other is used as it is. The child gets default signal handling and only descriptors 0-2.
// On success *process (when given) receives a handle to close with CloseHandle, and *pid the id;
// a child whose handle is closed (or never asked for) is reaped when it ends, so none is left a
// zombie. Fails with ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_BAD_EXE_FORMAT,
// ERROR_DIRECTORY (working folder) or ERROR_INVALID_PARAMETER (an environment entry without '=').
VTWIN_API BOOL StartProcess(const std::string& program, const std::vector<std::string>& args,
                            const StartOptions& options, HANDLE* process, DWORD* pid);

// STILL_ACTIVE while the process runs; afterwards its exit status (0-255), or 128 + signal number
// when a signal ended it (the code given to TerminateProcess when that did), or 0xFFFFFFFF when
// its status was collected elsewhere (SIGCHLD set to SIG_IGN, a stray waitpid).
VTWIN_API BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode);

// Kills a started process (SIGKILL); its exit code becomes exitCode. Fails with ERROR_ACCESS_DENIED
// when the process has already been waited for to its end.
VTWIN_API BOOL TerminateProcess(HANDLE process, UINT exitCode);

// Kills (SIGKILL) the process pid only when it runs as this user and runs the program expectedExe:
// an absolute path is compared with /proc/<pid>/exe after resolving links, a bare file name with
// that link's file name. A program file replaced since the process started still counts. Fails with
// ERROR_INVALID_PARAMETER for a pid that does not exist and ERROR_ACCESS_DENIED when a check fails.
VTWIN_API BOOL TerminateProcessById(DWORD pid, const std::string& expectedExe);

VTWIN_API DWORD GetCurrentProcessId();

// Starts a program with administrator rights. The runner receives the program's absolute path
// (resolved from the current folder or PATH) and the arguments; the default one starts
// "pkexec <absProgram> args..." with StartProcess and no window of its own.
using ElevatedRunner = std::function<BOOL(const std::string& absProgram, const std::vector<std::string>& args,
                                          HANDLE* process, DWORD* pid)>;
// Replaces the runner (tests, or a host with its own agent); an empty runner restores the default.
VTWIN_API void SetElevatedRunner(ElevatedRunner runner);
// Fails with ERROR_FILE_NOT_FOUND (without calling the runner) when no such program exists.
VTWIN_API BOOL StartElevated(const std::string& program, const std::vector<std::string>& args,
                             HANDLE* process = nullptr, DWORD* pid = nullptr);
