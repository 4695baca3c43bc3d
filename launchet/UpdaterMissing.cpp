// Stand-in for a build without the updater role.
#include "UpdaterEntry.h"

#include "base/TraceManager.h"

namespace launchet {

int RunUpdater(void*, const std::string&) {
    DownWarn("RunUpdater: this build has no updater!");
    return -1;
}

}  // namespace launchet
