#include "updater/DBUpdate.h"

#include "base/TraceManager.h"
#include "updater/NBUpdateIni.h"
#include "updater/UpdateThread.h"
#include "win/Profile.h"

namespace launchet {

int CDBUpdate::updateDB(const std::string& oldVersion, const std::string& newVersion) {
    DownWarn("UpdateDB, %s->%s", oldVersion.c_str(), newVersion.c_str());
    const uint32_t boundary = CVersion("3.6.18.0").value;
    if (CVersion(oldVersion).value < boundary && CVersion(newVersion).value >= boundary)
        updateDB_3_6_18();
    return 0;
}

int CDBUpdate::updateDB_3_6_18() {
    DownWarn("updateDB_3_6_18...");
    if (UpdaterEnv().oemId == kPrivateAesEdition) {
        DownWarn("updateDB_3_6_18...PrivateAes");
        const std::string settings = UpdaterEnv().appDir + "UserCfg.ini";
        WritePrivateProfileString("CFG", "PrivateAes", "0", settings.c_str());
    }
    return 0;
}

}  // namespace launchet
