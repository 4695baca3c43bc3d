// The answer of the upgrade service when a newer client exists (texts as received, UTF-8).
#pragma once

#include <string>

struct stUpgradeInfo {
    std::string targetVersion;
    std::string url;
    std::string fileName;
    std::string desc;
    std::string upgradeMode;  // "0" mandatory, "1" or "2" optional
    bool needClean = false;   // local data files are deleted before installing
    std::string verifyCode;   // MD5 text of the installer; empty: no check

    bool IsMandatory() const { return upgradeMode == "0"; }
};
