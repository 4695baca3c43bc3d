// What the upgrade window decides without painting: how an offer is shown, where the installer is
// saved, whether a downloaded installer is accepted, the progress text and which local data files
// a clean removes. Any thread; the clean touches the files it lists only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Common/FileTransProgress.h"
#include "Records/UpgradeInfo.h"

enum class UpgradeShow {
    Mandatory,  // the other windows close and the download starts at once
    Ask,        // a modal question over the window that asked
    Modeless,   // an unknown mode: the window stays without a modal loop
};
UpgradeShow ShowOf(const stUpgradeInfo& record);

// The installer's path in the folder: the file name the service gave reduced to its last path
// component ("/" and "\" both separate); "VeltisUpgrade" when nothing safe is left.
std::string InstallerPath(const std::string& folder, const std::string& fileName);

enum class InstallerCheck { Accepted, Missing, NoCheckValue, Mismatch };
// The downloaded file against the offer's MD5 text: a missing check value refuses the file.
InstallerCheck CheckInstaller(const std::string& path, const std::string& verifyCode);

// Percent of the whole file, counting what a resumed download had already; 0 while unknown.
int PercentOf(const stFileTransProgress& progress);
// "（50%）"
std::string PercentText(int percent);

// The local data files a clean removes below the application data folder: "Veltis.db" of every
// account folder and every other file of the folder itself except "config.ini" (any case).
std::vector<std::string> DataFilesToClear(const std::string& appDataDir);
// Removes them; each failure is logged and skipped. Returns how many were removed.
int ClearDataFiles(const std::vector<std::string>& files);
