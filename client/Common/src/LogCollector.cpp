#include "Common/LogCollector.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#include "Common/AppFolders.h"
#include "utilix/SysUtil.h"
#include "utilix/TimeUtil.h"
#include "win/Folders.h"
#include "win/Time.h"

namespace fs = std::filesystem;

namespace {

struct FileTimes {
    int64_t created = 0;  // seconds since 1970 (the change time where no birth time is kept)
    int64_t written = 0;
};

bool ReadTimes(const std::string& path, FileTimes* t) {
    struct statx sx {};
    if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_MTIME | STATX_CTIME, &sx) != 0)
        return false;
    if (!S_ISREG(sx.stx_mode))
        return false;
    t->written = sx.stx_mtime.tv_sec;
    t->created = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec : sx.stx_ctime.tv_sec;
    return true;
}

std::string TimeText(int64_t seconds) { return FileTimeToString(UnixMsToFileTime(seconds * 1000), nullptr); }

bool Matches(const std::string& name, const std::string& prefix, const std::string& suffix) {
    return name.size() >= prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::vector<fs::path> FilesIn(const std::string& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

bool CollectLogFiles(const stLogCollectRequest& request, std::map<std::string, std::string>& out,
                     const std::string& logDirIn, const std::string& crashDirIn) {
    const std::string peer = GetPeerID();
    if (request.kind == "run-log" || request.kind == "all") {
        std::string logDir = logDirIn.empty() ? GetLogDir() : logDirIn;
        std::error_code ec;
        if (!logDir.empty() && fs::is_directory(logDir, ec)) {
            for (const auto& file : FilesIn(logDir)) {
                std::string name = file.filename().string();
                if (!Matches(name, "", ".log") || name.rfind("copy_", 0) == 0)
                    continue;
                FileTimes t;
                if (!ReadTimes(file.string(), &t) || t.written <= request.start || t.written >= request.end)
                    continue;
                std::string copy = (fs::path(logDir) / ("copy_" + name)).string();
                fs::copy_file(file, copy, fs::copy_options::overwrite_existing, ec);
                if (!ec)
                    fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, ec);
                out[copy] =
                    "solvar_windows_" + peer + "_" + TimeText(t.created) + "_" + TimeText(t.written) + ".log";
            }
        }
    }
    if (request.kind != "crash-log" && request.kind != "all")
        return true;
    std::string crashDir = crashDirIn.empty() ? GetPrivateTempFolder() : crashDirIn;
    std::error_code ec;
    if (crashDir.empty() || !fs::is_directory(crashDir, ec))
        return true;
    for (const char* ext : {".dmp", ".txt"}) {
        for (const auto& file : FilesIn(crashDir)) {
            if (!Matches(file.filename().string(), "Veltis", ext))
                continue;
            FileTimes t;
            if (!ReadTimes(file.string(), &t) || t.created <= request.start || t.created >= request.end)
                continue;
            out[file.string()] = "solvar_dump_windows_" + peer + "_" + TimeText(t.created) + ext;
        }
    }
    return true;
}
