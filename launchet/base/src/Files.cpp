#include "base/Files.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/Texts.h"
#include "win/FileHandle.h"
#include "win/Folders.h"
#include "win/Profile.h"
#include "win/Thread.h"

#ifndef LAUNCHET_VERSION
#define LAUNCHET_VERSION "1.0.0.1"
#endif

namespace fs = std::filesystem;

namespace launchet {

namespace {

constexpr int kCopyAttempts = 40;
constexpr DWORD kCopyPauseMs = 500;
constexpr int kDeleteAttempts = 5;
constexpr DWORD kDeletePauseMs = 200;
constexpr int64_t kFileTimeUnixEpoch = 116444736000000000LL;

bool Fail(int error) {
    SetLastError(ErrorFromErrno(error));
    return false;
}

bool CopyOnce(const std::string& source, const std::string& target, bool failIfExists) {
    int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return Fail(errno);
    struct stat st {};
    if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        int e = errno ? errno : EISDIR;
        close(in);
        return Fail(e);
    }
    if (failIfExists && access(target.c_str(), F_OK) == 0) {
        close(in);
        return Fail(EEXIST);
    }
    std::string folder, name;
    size_t slash = target.rfind('/');
    folder = slash == std::string::npos ? std::string("./") : target.substr(0, slash + 1);
    name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string tmp = folder + "." + name.substr(0, 200) + ".XXXXXX";
    int out = mkostemp(tmp.data(), O_CLOEXEC);
    if (out < 0) {
        int e = errno;
        close(in);
        return Fail(e);
    }
    bool ok = true;
    std::vector<char> buf(1 << 16);
    for (;;) {
        ssize_t n = read(in, buf.data(), buf.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        for (ssize_t done = 0; done < n;) {
            ssize_t w = write(out, buf.data() + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w < 0) {
                ok = false;
                break;
            }
            done += w;
        }
        if (!ok)
            break;
    }
    int e = errno;
    close(in);
    ok = ok && fchmod(out, st.st_mode & 07777) == 0;
    if (!ok)
        e = errno;
    if (close(out) != 0 && ok) {
        ok = false;
        e = errno;
    }
    if (ok) {
        // With failIfExists the target must not appear meanwhile: link does not replace.
        if (failIfExists ? link(tmp.c_str(), target.c_str()) != 0
                         : rename(tmp.c_str(), target.c_str()) != 0) {
            ok = false;
            e = errno;
        }
    }
    unlink(tmp.c_str());
    if (!ok)
        return Fail(e);
    return true;
}

}  // namespace

bool FileExists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

void ClearReadOnly(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR))
        chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR);
}

bool CopyFileRetry(const std::string& source, const std::string& target, bool failIfExists) {
    for (int attempt = 1;; ++attempt) {
        if (CopyOnce(source, target, failIfExists))
            return true;
        DWORD error = GetLastError();
        // These will not change by waiting.
        if (error == ERROR_FILE_EXISTS || (error == ERROR_FILE_NOT_FOUND && !FileExists(source)) ||
            attempt >= kCopyAttempts)
            return false;
        Sleep(kCopyPauseMs);
        SetLastError(error);
    }
}

bool DeleteFileRetry(const std::string& path, bool failIfMissing) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) {
            if (failIfMissing)
                return Fail(ENOENT);
            return true;
        }
        return Fail(errno);
    }
    // A read-only file needs no change here: removing it is the folder's business.
    for (int attempt = 1;; ++attempt) {
        if (unlink(path.c_str()) == 0 || errno == ENOENT)
            return true;
        int e = errno;
        if (attempt >= kDeleteAttempts)
            return Fail(e);
        Sleep(kDeletePauseMs);
    }
}

bool CanOpenForRead(const std::string& path) {
    FileHandle f;
    return f.Open(path, FileHandle::kRead, false, false);
}

bool CanOpenExclusive(const std::string& path) {
    FileHandle f;
    return f.Open(path, FileHandle::kRead | FileHandle::kWrite, false, false);
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    FileHandle f;
    if (!f.Open(path, FileHandle::kRead, false, false))
        return false;
    int64_t size = f.Size();
    if (size < 0)
        return false;
    std::string data;
    try {
        data.resize(static_cast<size_t>(size));
    } catch (...) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    if (!f.Read(data.data(), data.size()))
        return false;
    bytes = std::move(data);
    return true;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    FileHandle f;
    return f.Open(path, FileHandle::kWrite, true, true) && f.Write(bytes.data(), bytes.size()) && f.Close();
}

bool GetFindData(const std::string& path, FindData& data) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return Fail(errno);
    std::string p = path;
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    size_t slash = p.rfind('/');
    data.name = slash == std::string::npos ? p : p.substr(slash + 1);
    data.size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
    data.folder = S_ISDIR(st.st_mode);
    data.readOnly = !(st.st_mode & S_IWUSR);
    auto toFileTime = [](const timespec& ts) {
        int64_t v = static_cast<int64_t>(ts.tv_sec) * 10000000 + ts.tv_nsec / 100 + kFileTimeUnixEpoch;
        FILETIME ft;
        ft.dwLowDateTime = static_cast<DWORD>(v);
        ft.dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(v) >> 32);
        return ft;
    };
    data.lastAccess = toFileTime(st.st_atim);
    data.lastWrite = toFileTime(st.st_mtim);
    return true;
}

uint64_t GetFileSize64(const std::string& path) {
    FindData d;
    return GetFindData(path, d) ? d.size : 0;
}

int64_t FileTimeToUnix(const FILETIME& ft) {
    int64_t v = static_cast<int64_t>((static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime);
    return (v - kFileTimeUnixEpoch) / 10000000;
}

FILETIME UnixToFileTime(int64_t seconds) {
    uint64_t v = static_cast<uint64_t>(seconds * 10000000 + kFileTimeUnixEpoch);
    FILETIME ft;
    ft.dwLowDateTime = static_cast<DWORD>(v);
    ft.dwHighDateTime = static_cast<DWORD>(v >> 32);
    return ft;
}

bool SetFileTimes(const std::string& path, int64_t unixSeconds) {
    timespec times[2];
    times[0].tv_sec = static_cast<time_t>(unixSeconds);
    times[0].tv_nsec = 0;
    times[1] = times[0];
    if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
        return Fail(errno);
    return true;
}

std::string GetProgramVersion() { return LAUNCHET_VERSION; }

bool GetFileVersion(const std::string& path, std::string& version) {
    std::error_code ec;
    if (fs::equivalent(path, GetProgramPath(), ec) && !ec) {
        version = GetProgramVersion();
        return true;
    }
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return false;
}

std::string GetIniString(const std::string& file, const std::string& section, const std::string& key,
                         const std::string& def, size_t capacity) {
    if (capacity == 0)
        return std::string();
    std::string value = GetPrivateProfileString(section, key, def, file);
    return Utf8Truncate(value, capacity - 1);
}

}  // namespace launchet
