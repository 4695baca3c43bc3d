// Running a program, with administrator rights when it needs them, and waiting for it.
#pragma once

#include <string>
#include <vector>

#include "win/WinDef.h"

// Starts program with args, through the platform's elevated runner when elevate is set, else
// directly; waits for its end without a limit and stores its exit code. False (with the error in
// GetLastError) when it does not start.
bool SyncExecuteCommand(const std::string& program, const std::vector<std::string>& args, DWORD* exitCode,
                        bool elevate = true);

// Whether this user may change the folder and the file named in it (a file that does not exist yet
// counts as writable when the folder is).
bool IsWritableHere(const std::string& folder, const std::string& file);

// The folder of the host program, ending with '/'.
std::string GetModuleDir();
