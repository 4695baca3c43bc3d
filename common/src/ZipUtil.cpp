#include "utilix/ZipUtil.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <minizip/zip.h>
#include <zlib.h>

#include "utilix/FileUtil.h"
#include "win/Text.h"

namespace {

constexpr size_t kMaxEntryName = 518;
constexpr uLong kMadeByUnix = (3 << 8) | 30;  // host Unix, format 3.0

bool IsStored(const std::string& name) {
    static const char* const kStored[] = {".Z", ".zip", ".zoo", ".arc", ".lzh", ".arj", ".gz", ".tgz"};
    for (const char* ext : kStored) {
        size_t n = strlen(ext);
        if (name.size() >= n && strcasecmp(name.c_str() + name.size() - n, ext) == 0)
            return true;
    }
    return false;
}

class Archive {
public:
    explicit Archive(const std::string& path) : zip_(zipOpen64(path.c_str(), APPEND_STATUS_CREATE)) {}
    ~Archive() { Close(); }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool IsOpen() const { return zip_ != nullptr; }

    bool Close() {
        if (!zip_)
            return false;
        bool ok = zipClose(zip_, nullptr) == ZIP_OK;
        zip_ = nullptr;
        return ok;
    }

    // Adds one file; false (and nothing or an incomplete entry added) on any failure.
    bool Add(const std::string& source, std::string name) {
        std::replace(name.begin(), name.end(), '\\', '/');
        if (name.empty() || name.size() > kMaxEntryName || !IsValidUtf8(name))
            return false;
        int fd = open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            return false;
        struct stat st;
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            close(fd);
            return false;
        }
        zip_fileinfo info = {};
        struct tm tm;
        time_t mtime = st.st_mtime;
        if (localtime_r(&mtime, &tm)) {
            info.tmz_date.tm_sec = static_cast<uInt>(tm.tm_sec);
            info.tmz_date.tm_min = static_cast<uInt>(tm.tm_min);
            info.tmz_date.tm_hour = static_cast<uInt>(tm.tm_hour);
            info.tmz_date.tm_mday = static_cast<uInt>(tm.tm_mday);
            info.tmz_date.tm_mon = static_cast<uInt>(tm.tm_mon);
            info.tmz_date.tm_year = static_cast<uInt>(std::max(tm.tm_year + 1900, 1980));
        }
        // Made on Unix: readers then take the names as they are (UTF-8 with bit 11) instead of
        // translating them from a DOS code page, and the mode below applies.
        info.external_fa = static_cast<uLong>(S_IFREG | 0644) << 16;
        const bool ascii = std::all_of(name.begin(), name.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        const uLong utf8Flag = ascii ? 0 : (1u << 11);
        const int zip64 = static_cast<uint64_t>(st.st_size) >= 0xFFFFFFFFull ? 1 : 0;
        const bool stored = IsStored(name);
        if (zipOpenNewFileInZip4_64(zip_, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                    stored ? 0 : Z_DEFLATED, stored ? 0 : Z_DEFAULT_COMPRESSION, 0,
                                    -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, kMadeByUnix,
                                    utf8Flag, zip64) != ZIP_OK) {
            close(fd);
            return false;
        }
        bool ok = true;
        std::string buffer(1 << 16, '\0');
        for (;;) {
            ssize_t n = read(fd, buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0)
                break;
            if (zipWriteInFileInZip(zip_, buffer.data(), static_cast<unsigned>(n)) != ZIP_OK) {
                ok = false;
                break;
            }
        }
        close(fd);
        if (zipCloseFileInZip(zip_) != ZIP_OK)
            ok = false;
        return ok;
    }

private:
    zipFile zip_;
};

bool Readable(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    close(fd);
    return ok;
}

}  // namespace

int Zip(const std::string& zipPath, const std::string& sourcePath, const std::string& entryName) {
    try {
        if (zipPath.empty() || !Readable(sourcePath))
            return 0;
        Archive archive(zipPath);
        if (!archive.IsOpen())
            return 0;
        std::string name = entryName.empty() ? GetFileNameFromPath(sourcePath, true) : entryName;
        bool first = archive.Add(sourcePath, name);
        bool second = archive.Add(sourcePath, "b.xxx");
        bool closed = archive.Close();
        return first && second && closed ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

int Zip(const std::string& zipPath, const std::map<std::string, std::string>& files) {
    try {
        Archive archive(zipPath);
        if (!archive.IsOpen())
            return 0;
        bool ok = true;
        for (const auto& [source, name] : files)
            ok = archive.Add(source, name) && ok;
        return archive.Close() && ok ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

int Zip(const std::string& zipPath, const std::vector<std::string>& files) {
    try {
        Archive archive(zipPath);
        if (!archive.IsOpen())
            return 0;
        bool ok = true;
        for (const auto& source : files)
            ok = archive.Add(source, GetFileNameFromPath(source, true)) && ok;
        return archive.Close() && ok ? 1 : 0;
    } catch (...) {
        return 0;
    }
}
