#include "Common/AppFolders.h"

#include <atomic>
#include <cerrno>

#include <dlfcn.h>
#include <sys/stat.h>

#include "Common/IClientCore.h"
#include "win/FileNames.h"
#include "win/Folders.h"

namespace {

std::atomic<IOwnAccount*> g_account{nullptr};

// Makes the last level of path (0700) when missing; "" when that fails.
std::string EnsureDir(const std::string& path) {
    if (path.empty())
        return std::string();
    struct stat st {};
    if (stat(path.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? path : std::string();
    if (mkdir(path.c_str(), 0700) == 0 || errno == EEXIST)
        return path;
    return std::string();
}

}  // namespace

void SetUserDataAccount(IOwnAccount* account) { g_account.store(account); }

void ResetUserDataAccount(IOwnAccount* account) { g_account.compare_exchange_strong(account, nullptr); }

bool IsSafePathComponent(const std::string& name) {
    if (name.empty() || name[0] == '.' || IsDeviceFileName(name))
        return false;
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string GetAppDataDir() {
    std::string root = GetAppDataFolder();
    if (root.empty())
        return std::string();
    return EnsureDir(root + "/Veltis");
}

std::string GetConfigIniPath() {
    std::string dir = GetAppDataDir();
    return dir.empty() ? std::string() : dir + "/config.ini";
}

std::string GetUserDataDir() {
    std::string dir = GetAppDataDir();
    std::string user = GetClientUserPart(g_account.load());
    if (dir.empty() || user.empty())
        return dir;
    return GetAccountDataDir(user);
}

std::string GetAccountDataDir(const std::string& user) {
    std::string dir = GetAppDataDir();
    if (dir.empty() || !IsSafePathComponent(user))
        return std::string();
    return EnsureDir(dir + "/" + user);
}

std::string GetUserSubDir(const std::string& name) {
    std::string dir = GetUserDataDir();
    if (dir.empty() || !IsSafePathComponent(name))
        return std::string();
    return EnsureDir(dir + "/" + name);
}

std::string GetUserDbPath() {
    std::string dir = GetUserDataDir();
    return dir.empty() ? std::string() : dir + "/Veltis.db";
}

std::string GetFileRecvDir() { return GetUserSubDir("FileRecv"); }
std::string GetImageDir() { return GetUserSubDir("Image"); }
std::string GetVoiceDir() { return GetUserSubDir("Voice"); }
std::string GetAvatarDir() { return GetUserSubDir("Avatar"); }
std::string GetTavloLogoDir() { return GetUserSubDir("TavloLogo"); }

std::string GetServiceDir() {
    std::string dir = GetAppDataDir();
    return dir.empty() ? std::string() : EnsureDir(dir + "/Service");
}

std::string GetDefaultAvatarDbPath() {
    std::string dir = GetAppDataDir();
    return dir.empty() ? std::string() : dir + "/defaultAvator.db";
}

std::string GetPhoneticizeDbPath() { return GetProgramFolder() + "/phoneticize.db"; }

std::string GetModuleDir(const void* address) {
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname)
        return std::string();
    std::string file = info.dli_fname;
    size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

std::string GetLogDir() {
    std::string root = GetAppDataFolder();
    return root.empty() ? std::string() : root + "/VeltisLog";
}
