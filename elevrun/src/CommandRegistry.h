// The commands Elevrun knows, by their exact (case-sensitive) names.
#pragma once

#include <string>

#include "CmdExecutor.h"

namespace elevrun {

// The command of that name, or null. The registry is filled on first use and lives until the end.
CmdExecutor* FindCommand(const std::string& name);

// The whole program: argv[1] names the command, which gets argv[1..]. Returns 0 or -1.
int ElevrunMain(int argc, const char* const* argv);

}  // namespace elevrun
