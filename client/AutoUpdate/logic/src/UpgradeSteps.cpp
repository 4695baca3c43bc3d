/*
 * Turns an offer's fields and the files on disk into the answers the upgrade window acts on,
 * keeping no state between calls. An offer passes through in order: its mode picks the display,
 * its file name becomes the target path, the finished file is hashed against the check value, and
 * a clean lists its files before removing them. File system queries report through
 * std::error_code, so a missing folder or file gives a result instead of an exception.
 */
#include "UpgradeLogic/UpgradeSteps.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Common/AppFolders.h"
#include "LogFile/LogLine.h"
#include "utilix/MD5.h"

namespace fs = std::filesystem;

namespace {

const char kFallbackName[] = "VeltisUpgrade";
const char kAccountDb[] = "Veltis.db";

bool IsConfigIni(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name == "config.ini";
}

}  // namespace

UpgradeShow ShowOf(const stUpgradeInfo& record) {
    if (record.upgradeMode == "0")
        return UpgradeShow::Mandatory;
    if (record.upgradeMode == "1" || record.upgradeMode == "2")
        return UpgradeShow::Ask;
    return UpgradeShow::Modeless;
}

std::string InstallerPath(const std::string& folder, const std::string& fileName) {
    const size_t slash = fileName.find_last_of("/\\");
    std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    // A name ending in a separator, such as "dir/", is empty by now and takes the fallback too.
    if (!IsSafePathComponent(name))
        name = kFallbackName;
    return (fs::path(folder) / name).string();
}

InstallerCheck CheckInstaller(const std::string& path, const std::string& verifyCode) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return InstallerCheck::Missing;
    if (verifyCode.empty())
        return InstallerCheck::NoCheckValue;
    std::ifstream in(path, std::ios::binary);
    MD5 md5(in);
    // Exact text comparison: a digest written in other letter case counts as a mismatch.
    return md5.toString() == verifyCode ? InstallerCheck::Accepted : InstallerCheck::Mismatch;
}

int PercentOf(const stFileTransProgress& progress) {
    // Widened before adding, so large files do not overflow int. Offset 100, total 200 and done
    // 100 give 200 * 100 / 300 = 66, rounded down.
    const int64_t whole = int64_t{progress.resumeOffset} + progress.total;
    if (whole <= 0)
        return 0;
    const int64_t have = int64_t{progress.resumeOffset} + progress.done;
    return static_cast<int>(std::clamp<int64_t>(have * 100 / whole, 0, 100));
}

std::string PercentText(int percent) {
    char text[32];
    std::snprintf(text, sizeof text, "（%d%%）", percent);
    return text;
}

std::vector<std::string> DataFilesToClear(const std::string& appDataDir) {
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::directory_iterator it(appDataDir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        // Must come before is_directory, which follows links: a linked folder would otherwise add
        // a database outside this folder.
        if (it->is_symlink(ec))
            continue;
        if (it->is_directory(ec))
            files.push_back((p / kAccountDb).string());
        else if (!IsConfigIni(p.filename().string()))
            files.push_back(p.string());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

int ClearDataFiles(const std::vector<std::string>& files) {
    int removed = 0;
    for (const std::string& path : files) {
        std::error_code ec;
        // Looks at the entry itself, so a dangling link still counts as present. Account folders
        // without a database end here.
        if (!fs::exists(fs::symlink_status(path, ec))) {
            VT_LOG_ERROR(path << " not exist! ");
            continue;
        }
        if (fs::remove(path, ec))
            ++removed;
        else
            VT_LOG_ERROR("Remove " << path << " failed, error code = " << ec.value());
    }
    return removed;
}
