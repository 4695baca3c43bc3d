// The launcher's entry: the application folder becomes the current folder, the trace log starts,
// the command line is dispatched once, and the log stops.
#pragma once

#include <functional>
#include <string>

#include "base/TraceManager.h"
#include "core/LauncherModule.h"

namespace launchet {

// The updater role: (module handle, update parameter) -> its result.
using UpdaterProc = std::function<int(void* module, const std::string& param)>;

// The result of the one outcome (see Dispatch.h); the caller maps it to the exit status.
int AgentMain(const std::string& commandLine, const UpdaterProc& runUpdater);

// The trace log files of a program: "log/<name>.log" (rotated at 10 MiB) and "log/<name>.err"
// (started again at 20 KiB) in the application folder.
TraceConfig AgentLogConfig(const std::string& appDir, const std::string& programName);

// Creates the log folder, starts the trace log and writes the start banner.
bool InitAgentLog(const CLauncherModule& module, const std::string& appDir);

}  // namespace launchet
