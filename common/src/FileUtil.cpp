#include "utilix/FileUtil.h"

#include <cerrno>
#include <climits>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "utilix/TimeUtil.h"
#include "win/FileHandle.h"

namespace {

constexpr int kMaxCandidates = 254;

// Something is there, also a dangling link; an unreadable folder counts as taken.
bool Exists(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) == 0)
        return true;
    return errno != ENOENT && errno != ENOTDIR;
}

// Cuts s to at most max bytes without splitting a UTF-8 sequence.
std::string CutUtf8(const std::string& s, size_t max) {
    if (s.size() <= max)
        return s;
    size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80)
        --cut;
    return s.substr(0, cut);
}

// Empties the open folder dirFd (which it takes over); failures of single entries are ignored.
void EmptyFolder(int dirFd) {
    DIR* dir = fdopendir(dirFd);
    if (!dir) {
        close(dirFd);
        return;
    }
    while (struct dirent* e = readdir(dir)) {
        const char* name = e->d_name;
        if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0)
            continue;
        struct stat st;
        if (fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            int child = openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child >= 0)
                EmptyFolder(child);
            unlinkat(dirFd, name, AT_REMOVEDIR);
        } else {
            unlinkat(dirFd, name, 0);
        }
    }
    closedir(dir);
}

}  // namespace

int64_t GetFileSizeUtil(const std::string& path) {
    UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st;
    if (fd.get() < 0 || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    return static_cast<int64_t>(st.st_size);
}

std::string GetFileSizeString(const std::string& path) { return TransFileSize(GetFileSizeUtil(path)); }

std::string ReNameExistFilepath(const std::string& path) {
    try {
        if (!Exists(path))
            return path;
        size_t slash = path.rfind('/');
        size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
        size_t dot = path.rfind('.');
        if (dot == std::string::npos || dot < nameStart)
            dot = path.size();
        const std::string folder = path.substr(0, nameStart);
        const std::string stem = path.substr(nameStart, dot - nameStart);
        const std::string ext = path.substr(dot);
        for (int n = 1; n <= kMaxCandidates; ++n) {
            const std::string number = "(" + std::to_string(n) + ")";
            if (number.size() + ext.size() >= NAME_MAX)
                return std::string();
            std::string name = CutUtf8(stem, NAME_MAX - number.size() - ext.size()) + number + ext;
            std::string candidate = folder + name;
            if (candidate.size() >= PATH_MAX)
                return std::string();
            if (!Exists(candidate))
                return candidate;
        }
        return std::string();
    } catch (...) {
        return std::string();
    }
}

std::string FilterSpecialSymbolForFileName(std::string text) {
    static const char kForbidden[] = "\"*/:<>?\\|";
    std::string out;
    try {
        out.reserve(text.size());
        for (char c : text)
            if (!strchr(kForbidden, c) || c == '\0')
                out += c;
    } catch (...) {
        return std::string();
    }
    return out;
}

std::string GetFileNameFromPath(const std::string& path, bool keepExtension) {
    try {
        size_t sep = path.rfind('\\');
        if (sep == std::string::npos)
            sep = path.rfind('/');
        std::string name = sep == std::string::npos ? path : path.substr(sep + 1);
        if (!keepExtension) {
            size_t dot = name.rfind('.');
            if (dot != std::string::npos)
                name.resize(dot);
        }
        return name;
    } catch (...) {
        return std::string();
    }
}

int DeleteDirectory(const std::string& path) {
    try {
        std::string p = path;
        // "a/b/" would follow a link named b: open the name itself.
        while (p.size() > 1 && p.back() == '/')
            p.pop_back();
        if (p.empty())
            return 0;
        int fd = open(p.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return 0;
        EmptyFolder(fd);
        return rmdir(p.c_str()) == 0 ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

int ReadFileUtil(const std::string& path, std::string& out) {
    try {
        UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
        struct stat st;
        if (fd.get() < 0 || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0)
            return 0;
        std::string content;
        content.reserve(static_cast<size_t>(st.st_size));
        char buffer[65536];
        for (;;) {
            ssize_t n = read(fd.get(), buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return 0;
            if (n == 0)
                break;
            content.append(buffer, static_cast<size_t>(n));
        }
        if (content.empty())
            return 0;
        // meant for text files: the text ends at the first zero byte
        size_t zero = content.find('\0');
        if (zero != std::string::npos)
            content.resize(zero);
        out.swap(content);
        return 1;
    } catch (...) {
        return 0;
    }
}

int WriteFileUtil(const std::string& path, const std::string& bytes) {
    UniqueFd fd(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (fd.get() < 0)
        return 0;
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return 0;
        done += static_cast<size_t>(n);
    }
    return close(fd.release()) == 0 ? 1 : 0;
}
