// Exit statuses of a Launchet process. Its results are ints (a plug-in's Init result, the updater's
// result codes 0 to 14, the id of a newer updater that took over, -1 for failure), but a process
// status carries 8 bits. The one mapping:
//   0 ... 253  the result itself
//   255        -1
//   254        any other result; its value is in the status file ExitStatusFilePath(pid) of the
//              exiting process, which the waiter reads (and removes) with ResultFromExitStatus.
#pragma once

#include <string>

#include "win/WinDef.h"

namespace launchet {

inline constexpr int kExitStatusFailed = 255;
inline constexpr int kExitStatusInFile = 254;

// "launchet-exit-<pid>" in the user's private temporary folder.
std::string ExitStatusFilePath(DWORD pid);

// The status for result; for kExitStatusInFile it first writes the status file of this process.
int ExitStatusFor(int result);

// The result of process pid from its exit status.
int ResultFromExitStatus(DWORD pid, DWORD status);

}  // namespace launchet
