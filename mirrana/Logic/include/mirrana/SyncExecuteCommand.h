// Running a program with administrator rights and waiting for it.
#pragma once

#include <string>
#include <vector>

#include "win/WinDef.h"

// Starts program with args through the platform's elevated runner, waits for its end without a
// limit and stores its exit code. False (with the error in GetLastError) when it does not start.
bool SyncExecuteCommand(const std::string& program, const std::vector<std::string>& args, DWORD* exitCode);

// The folder of the host program, ending with '/'.
std::string GetModuleDir();
