#include "base/Paths.h"

#include <cerrno>
#include <filesystem>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/Files.h"
#include "win/Folders.h"

namespace fs = std::filesystem;

namespace launchet {

std::string GetModulePath() { return GetProgramPath(); }

void SplitPath(const std::string& path, std::string& folder, std::string& name) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        folder.clear();
        name = path;
        return;
    }
    folder = path.substr(0, slash + 1);
    name = path.substr(slash + 1);
}

void GetModuleDir(std::string& folder, std::string& name) { SplitPath(GetModulePath(), folder, name); }

std::string GetDrive(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    while (!p.empty() && !fs::exists(p, ec) && p != p.root_path())
        p = p.parent_path();
    struct stat st {};
    if (stat(p.c_str(), &st) != 0)
        return "/";
    while (p != p.root_path()) {
        struct stat up {};
        if (stat(p.parent_path().c_str(), &up) != 0 || up.st_dev != st.st_dev)
            break;
        p = p.parent_path();
    }
    std::string out = p.string();
    if (out.empty() || out.back() != '/')
        out += '/';
    return out;
}

std::string AppDirFromProgramFolder(const std::string& programFolder) {
    std::string folder = programFolder;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    std::string inner = folder.substr(0, folder.size() > 0 ? folder.size() - 1 : 0);
    size_t slash = inner.rfind('/');
    if (slash != std::string::npos && inner.compare(slash + 1, std::string::npos, kUpdateFolderName) == 0)
        return folder.substr(0, slash + 1);
    return folder;
}

std::string GetAppDir() { return AppDirFromProgramFolder(GetProgramFolder()); }

bool IsRunningFromUpdateDir() {
    std::string folder = GetProgramFolder();
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder != AppDirFromProgramFolder(folder);
}

bool CreateDirectories(const std::string& path) {
    std::string p = path;
    for (char& c : p) {
        if (c == '\\')
            c = '/';
    }
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    if (p.empty())
        return true;
    for (size_t pos = p.find('/', 1);; pos = p.find('/', pos + 1)) {
        std::string part = p.substr(0, pos);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
            struct stat st {};
            if (stat(part.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
                return false;
        }
        if (pos == std::string::npos)
            break;
    }
    struct stat st {};
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool DeleteFolderContents(const std::string& folder) {
    std::string base = folder;
    if (base.empty() || base.back() != '/')
        base += '/';
    DIR* dir = opendir(base.c_str());
    if (!dir)
        return true;
    bool ok = true;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        std::string full = base + name;
        struct stat st {};
        if (lstat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            ok = DeleteFolderContents(full + "/") && ok;
            ok = rmdir(full.c_str()) == 0 && ok;
        } else {
            ok = DeleteFileRetry(full, false) && ok;
        }
    }
    closedir(dir);
    return ok;
}

bool DeleteFolder(const std::string& folder) {
    bool ok = DeleteFolderContents(folder);
    std::string p = folder;
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return rmdir(p.c_str()) == 0 && ok;
}

}  // namespace launchet
