#include "win/Folders.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <fcntl.h>
#include <pwd.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Env(const char* name) {
    const char* v = getenv(name);
    return v && *v ? v : "";
}

std::string Home() {
    std::string h = Env("HOME");
    if (!h.empty())
        return h;
    struct passwd pw, *res = nullptr;
    char buf[4096];
    if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &res) == 0 && res)
        return pw.pw_dir;
    return "/tmp";
}

// Creates the folder (and its parents) when missing; new folders get 0700.
bool EnsureFolder(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return true;
    fs::path p(path);
    if (p.has_parent_path() && p.parent_path() != p && !fs::is_directory(p.parent_path(), ec))
        EnsureFolder(p.parent_path().string());
    return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

std::string RandomName(size_t n) {
    static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char raw[64];
    n = std::min(n, sizeof raw);
    if (getrandom(raw, n, 0) != ssize_t(n)) {
        std::random_device rd;
        for (size_t i = 0; i < n; ++i)
            raw[i] = static_cast<unsigned char>(rd());
    }
    std::string s;
    for (size_t i = 0; i < n; ++i)
        s += kAlphabet[raw[i] % (sizeof kAlphabet - 1)];
    return s;
}

// Quotes one argument for the Exec key of a desktop entry.
std::string QuoteExecArg(const std::string& a) {
    bool plain = !a.empty() && a.find_first_of(" \t\n\"'\\><~|&;$*?#()`=%") == std::string::npos;
    if (plain)
        return a;
    std::string out = "\"";
    for (char c : a) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            out += '\\';
        out += c;
        if (c == '%')
            out += '%';  // field codes
    }
    out += '"';
    return out;
}

// Desktop-entry string values escape backslashes once more.
std::string EscapeValue(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::string UnescapeValue(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char n = s[++i];
            out += n == 'n' ? '\n' : n == 's' ? ' ' : n == 't' ? '\t' : n;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::vector<std::string> SplitExec(const std::string& exec) {
    std::vector<std::string> args;
    std::string cur;
    bool inArg = false, quoted = false;
    for (size_t i = 0; i < exec.size(); ++i) {
        char c = exec[i];
        if (quoted) {
            if (c == '\\' && i + 1 < exec.size()) {
                cur += exec[++i];
            } else if (c == '"') {
                quoted = false;
            } else if (c == '%' && i + 1 < exec.size() && exec[i + 1] == '%') {
                cur += c;
                ++i;
            } else {
                cur += c;
            }
        } else if (c == '%' && i + 1 < exec.size() && exec[i + 1] == '%') {
            cur += c;
            ++i;
            inArg = true;
        } else if (c == '"') {
            quoted = inArg = true;
        } else if (c == ' ' || c == '\t') {
            if (inArg)
                args.push_back(cur);
            cur.clear();
            inArg = false;
        } else {
            cur += c;
            inArg = true;
        }
    }
    if (inArg)
        args.push_back(cur);
    return args;
}

bool ValidEntryName(const std::string& name) {
    return !name.empty() && name.size() <= 128 && name.find('/') == std::string::npos && name != "." &&
           name != "..";
}

std::string AutostartPath(const std::string& name) {
    return GetConfigFolder() + "/autostart/" + name + ".desktop";
}

}  // namespace

std::string GetAppDataFolder() {
    std::string p = Env("APPDATA");
    if (p.empty())
        p = Env("XDG_DATA_HOME");
    if (p.empty())
        p = Home() + "/.local/share";
    EnsureFolder(p);
    return p;
}

std::string GetConfigFolder() {
    std::string p = Env("XDG_CONFIG_HOME");
    if (p.empty())
        p = Home() + "/.config";
    EnsureFolder(p);
    return p;
}

std::string GetPrivateTempFolder() {
    std::string base = Env("TMPDIR");
    if (base.empty())
        base = "/tmp";
    std::string path = base + "/veltis-" + std::to_string(getuid());
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return "";
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
        return "";
    if ((st.st_mode & 0777) != 0700 && chmod(path.c_str(), 0700) != 0)
        return "";
    return path;
}

int CreateUniqueTempFile(const std::string& prefix, const std::string& suffix, std::string* path) {
    std::string folder = GetPrivateTempFolder();
    if (folder.empty() || prefix.find('/') != std::string::npos || suffix.find('/') != std::string::npos) {
        SetLastError(ERROR_ACCESS_DENIED);
        return -1;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string p = folder + "/" + prefix + RandomName(12) + suffix;
        int fd = open(p.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            if (path)
                *path = p;
            return fd;
        }
        if (errno != EEXIST) {
            SetLastError(errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND);
            return -1;
        }
    }
    SetLastError(ERROR_ALREADY_EXISTS);
    return -1;
}

std::string GetProgramPath() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return "";
    return std::string(buf, size_t(n));
}

std::string GetProgramFolder() { return fs::path(GetProgramPath()).parent_path().string(); }

BOOL SetAutoStart(const std::string& name, const std::vector<std::string>& argv) {
    if (!ValidEntryName(name) || argv.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string folder = GetConfigFolder() + "/autostart";
    if (!EnsureFolder(folder)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    std::string exec;
    for (const auto& a : argv) {
        if (!exec.empty())
            exec += ' ';
        exec += QuoteExecArg(a);
    }
    std::ostringstream s;
    s << "[Desktop Entry]\nType=Application\nName=" << EscapeValue(name) << "\nExec=" << EscapeValue(exec)
      << "\nX-GNOME-Autostart-enabled=true\nTerminal=false\n";
    std::string target = AutostartPath(name);
    std::string tmp = target + ".tmp" + RandomName(6);
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f << s.str();
        if (!f) {
            std::error_code ec;
            fs::remove(tmp, ec);
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
    }
    if (rename(tmp.c_str(), target.c_str()) != 0) {
        unlink(tmp.c_str());
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
}

BOOL RemoveAutoStart(const std::string& name) {
    if (!ValidEntryName(name)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (unlink(AutostartPath(name).c_str()) != 0 && errno != ENOENT) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
}

BOOL QueryAutoStart(const std::string& name, std::vector<std::string>* argv) {
    if (!ValidEntryName(name))
        return FALSE;
    std::ifstream f(AutostartPath(name));
    if (!f)
        return FALSE;
    std::string line;
    bool hidden = false;
    std::string exec;
    while (std::getline(f, line)) {
        if (line.rfind("Exec=", 0) == 0)
            exec = UnescapeValue(line.substr(5));
        else if (line == "Hidden=true" || line == "X-GNOME-Autostart-enabled=false")
            hidden = true;
    }
    if (hidden || exec.empty())
        return FALSE;
    if (argv)
        *argv = SplitExec(exec);
    return TRUE;
}
