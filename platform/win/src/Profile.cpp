/*
 * Answers the Win32 private-profile calls over ini files on a POSIX file system. Readers go
 * through Load into a process-wide cache of parsed, read-only files and copy the answer into the
 * caller's buffer or into strings. Writers check that their text fits the line format, then hand
 * WriteProfile an edit that turns the old bytes into new ones under a folder lock. They never
 * touch the cache: a replaced file shows there through its changed stat data. Exceptions stop at
 * Guard, which turns them into a last-error code and a fallback result.
 */
#include "win/Profile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <mutex>
#include <unordered_map>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ProfileParser.h"
#include "win/FileHandle.h"
#include "win/Text.h"

namespace pf = vtwin::profile;

namespace {

// Files larger than this are not ini files we keep; reading one fails instead of allocating.
constexpr size_t kMaxFileSize = 64u << 20;
// With kMaxCacheEntries this caps the raw bytes kept between calls at 16 * 1 MiB = 16 MiB; a
// larger file is parsed again on each read.
constexpr size_t kMaxCachedSize = 1u << 20;
constexpr size_t kMaxCacheEntries = 16;
// A file whose last change is at least this old can be trusted to show any later change in its
// stat data; younger ones may change again within the same timestamp tick.
constexpr int64_t kSettleNs = 2'000'000'000;

BOOL Fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

// Wall-clock time, because the result is compared with file timestamps; a monotonic clock has
// another starting point.
int64_t RealtimeNs() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

int64_t Ns(const timespec& ts) { return int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec; }

// Reads the rest of fd; false on an error or when the file passes kMaxFileSize.
bool ReadAll(int fd, std::string& out, off_t sizeHint) {
    out.clear();
    // The hint only sizes the buffer. The loop reads to the end, so a file that grew since fstat,
    // or one that reports size 0, still comes in full.
    if (sizeHint > 0 && size_t(sizeHint) <= kMaxFileSize)
        out.reserve(size_t(sizeHint));
    char chunk[16384];
    for (;;) {
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        if (out.size() + size_t(n) > kMaxFileSize) {
            // No system call has failed here, so errno is set by hand for WriteProfile, which
            // turns it into an error code.
            errno = ENOMEM;
            return false;
        }
        out.append(chunk, size_t(n));
    }
}

// write may take fewer bytes than asked: if 6 of 10 bytes go out, the next call starts at byte 6
// and asks for 4. Empty data succeeds without a call.
bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// A rename over the path changes ino and an in-place write changes the times. ctime also reveals a
// write whose mtime was set back afterwards, as programs can set mtime but not ctime.
struct FileKey {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    int64_t mtime = 0;
    int64_t ctime = 0;
    bool operator==(const FileKey&) const = default;
};

FileKey KeyOf(const struct stat& st) {
    return {st.st_dev, st.st_ino, st.st_size, Ns(st.st_mtim), Ns(st.st_ctim)};
}

// Parsed files by path. An entry is served without reading the file only when its stat data
// still match and the file had settled when it was read; otherwise the file is read again and
// the parse is reused only for identical bytes.
class ProfileCache {
public:
    // Null means that path could not be read as a regular file. The mutex covers map access only,
    // not reading or parsing, so two threads may parse the same file at once and the later one to
    // store wins. The returned pointer keeps its parse alive even after the entry is evicted.
    std::shared_ptr<const pf::ProfileData> Load(const std::string& path) {
        struct stat st {};
        // Tested before open because opening a FIFO for reading can block. The fstat below repeats
        // the test on the descriptor, since the path may have changed in between.
        if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            return nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = entries_.find(path);
            if (it != entries_.end() && it->second.trusted && it->second.key == KeyOf(st)) {
                it->second.used = ++clock_;
                return it->second.data;
            }
        }
        // Taken before the file is opened, so its age is never overstated by the time the read
        // takes.
        int64_t start = RealtimeNs();
        int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return nullptr;
        struct stat before {
        }, after{};
        std::string content;
        bool ok = fstat(fd, &before) == 0 && S_ISREG(before.st_mode) &&
                  ReadAll(fd, content, before.st_size) && fstat(fd, &after) == 0;
        close(fd);
        if (!ok)
            return nullptr;
        // The size comparison that follows also keeps out files whose st_size does not describe
        // their content, such as one that reports 0 bytes yet delivers text.
        FileKey key = KeyOf(before);
        // Changed while being read (someone writing in place): use it, but do not keep it.
        bool stable = key == KeyOf(after) && content.size() == size_t(before.st_size);

        // A file that was touched, or had not settled, costs a read and a byte comparison here but
        // no new parse.
        std::shared_ptr<const pf::ProfileData> data;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = entries_.find(path);
            if (it != entries_.end() && it->second.content == content)
                data = it->second.data;
        }
        if (!data)
            data = pf::ParseProfile(content);
        // An older entry for path may stay in the map; it is still guarded by its own key and
        // content.
        if (!stable || content.size() > kMaxCachedSize)
            return data;

        std::lock_guard<std::mutex> lock(mutex_);
        Entry& e = entries_[path];
        e.key = key;
        e.content = std::move(content);
        e.data = data;
        // For a file changed at 10.0 s and read at 11.5 s, 10.0 < 9.5 is false, so the next Load
        // reads it again. Read at 12.5 s, 10.0 < 10.5 holds and later calls need only stat.
        e.trusted = key.ctime < start - kSettleNs && key.mtime < start - kSettleNs;
        e.used = ++clock_;
        // One store adds at most one entry, so one eviction restores the limit. The entry just
        // stored is passed over.
        if (entries_.size() > kMaxCacheEntries) {
            auto oldest = entries_.end();
            for (auto it = entries_.begin(); it != entries_.end(); ++it) {
                if (it->first != path && (oldest == entries_.end() || it->second.used < oldest->second.used))
                    oldest = it;
            }
            if (oldest != entries_.end())
                entries_.erase(oldest);
        }
        return data;
    }

private:
    // content stays beside the parse for the byte comparison in Load, the only way an entry with
    // trusted == false is reused.
    struct Entry {
        FileKey key;
        std::string content;
        std::shared_ptr<const pf::ProfileData> data;
        bool trusted = false;
        uint64_t used = 0;
    };
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
    // A use counter, not a time. It grows on each hit or store under mutex_, so the smallest used
    // value marks the least recently used entry.
    uint64_t clock_ = 0;
};

ProfileCache& Cache() {
    static ProfileCache* cache = new ProfileCache;  // never destroyed: readers may run at exit
    return *cache;
}

// A null or empty name counts as a missing file, which makes the readers fall back to their
// defaults.
std::shared_ptr<const pf::ProfileData> Load(const char* file) {
    if (!file || !*file)
        return nullptr;
    return Cache().Load(file);
}

// Exclusive lock over the writers of one folder, across threads and processes: flock on a fresh
// descriptor of the folder. Where the file system has no flock, writers of this process are still
// serialised.
class FolderLock {
public:
    // There is no unlock call: the flock ends when dirFd is closed, so the descriptor must outlive
    // the guarded work. flock belongs to the open file description, which is why a separate open
    // per write also makes threads of one process wait for each other.
    explicit FolderLock(int dirFd) {
        while (flock(dirFd, LOCK_EX) != 0) {
            if (errno == EINTR)
                continue;
            fallback_ = std::unique_lock<std::mutex>(FallbackMutex());
            break;
        }
    }

private:
    static std::mutex& FallbackMutex() {
        static std::mutex m;
        return m;
    }
    // Owns nothing when flock succeeded; otherwise it holds the mutex until the FolderLock is
    // destroyed.
    std::unique_lock<std::mutex> fallback_;
};

using Edit = std::function<std::optional<std::string>(std::string_view content)>;

// Runs edit on the file's current content under the folder lock and replaces the file by the
// result through a temporary file and rename.
BOOL WriteProfile(const char* file, const Edit& edit) {
    if (!file || !*file)
        return Fail(ERROR_INVALID_PARAMETER);
    std::string target = file;
    struct stat lst {};
    if (lstat(target.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
        // Write where the link points, so the link stays.
        char* real = realpath(target.c_str(), nullptr);
        // A dangling link ends here, so no file is created through one.
        if (!real)
            return Fail(ErrorFromErrno(errno, ErrnoFor::Profiles));
        target = real;
        free(real);
    }
    std::filesystem::path p(target);
    std::string dir = p.parent_path().string();
    if (dir.empty())
        dir = ".";
    // A path that ends in a slash has an empty filename and is refused with the dot names.
    std::string base = p.filename().string();
    if (base.empty() || base == "." || base == "..")
        return Fail(ERROR_INVALID_PARAMETER);

    UniqueFd dirFd(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.get() < 0)
        return Fail(ErrorFromErrno(errno, ErrnoFor::Profiles));
    // The content must be read after this point, or two writers could edit the same old bytes and
    // the later rename would drop the earlier change. The folder is locked rather than the file
    // because each rename puts a new inode under the name, and a lock on the old inode would not
    // hold off a writer opening the new one.
    FolderLock lock(dirFd.get());

    std::string content;
    struct stat st {};
    bool exists = false;
    {
        // Links were resolved above, so one found here appeared since then; O_NOFOLLOW makes the
        // open fail instead of following it.
        UniqueFd in(open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
        if (in.get() >= 0) {
            if (fstat(in.get(), &st) != 0)
                return Fail(ErrorFromErrno(errno, ErrnoFor::Profiles));
            if (!S_ISREG(st.st_mode))
                return Fail(ERROR_ACCESS_DENIED);
            if (!ReadAll(in.get(), content, st.st_size))
                return Fail(ErrorFromErrno(errno, ErrnoFor::Profiles));
            exists = true;
        } else if (errno == EISDIR) {
            return Fail(ERROR_ACCESS_DENIED);
        } else if (errno != ENOENT) {
            return Fail(ErrorFromErrno(errno, ErrnoFor::Profiles));
        }
    }

    // A missing file arrives as empty content. SetKey can thus build a new file, while the delete
    // edits return nullopt and succeed without creating one.
    std::optional<std::string> updated = edit(content);
    if (!updated) {
        SetLastError(ERROR_SUCCESS);
        return TRUE;
    }
    // The rename would replace a file the user may not write; refuse like Windows does.
    if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return Fail(ErrorFromErrno(errno, ErrnoFor::Profiles));

    // Staying in the target's folder keeps the rename within one file system, where it is atomic.
    // The cut gives a name of at most 1 + 200 + 7 = 208 bytes, below the usual limit of 255.
    std::string tmp = dir + "/." + base.substr(0, 200) + ".XXXXXX";
    UniqueFd out(mkostemp(tmp.data(), O_CLOEXEC));
    if (out.get() < 0)
        return Fail(ErrorFromErrno(errno, ErrnoFor::Profiles));
    // Takes the error as an argument so that errno is read before unlink can overwrite it.
    auto discard = [&](int error) {
        unlink(tmp.c_str());
        return Fail(ErrorFromErrno(error, ErrnoFor::Profiles));
    };
    if (exists) {
        // The owner is set before the mode because chown can clear the set-user-ID and
        // set-group-ID bits. Its failure is tolerated, as an unprivileged writer may not give
        // files away; the new file then belongs to the writer.
        if (st.st_uid != geteuid() || st.st_gid != getegid())
            (void)fchown(out.get(), st.st_uid, st.st_gid);
        if (fchmod(out.get(), st.st_mode & 07777) != 0)
            return discard(errno);
    }
    // The data is flushed before the rename; otherwise a crash could leave the name pointing at a
    // file whose bytes never reached the disk.
    if (!WriteAll(out.get(), *updated) || fsync(out.get()) != 0)
        return discard(errno);
    // release gives up ownership so the descriptor is not closed twice. The result counts because
    // some file systems report write errors only at close.
    if (close(out.release()) != 0)
        return discard(errno);
    if (rename(tmp.c_str(), target.c_str()) != 0)
        return discard(errno);
    // Makes the rename itself durable. The new content is already visible under the name, so the
    // result does not change the outcome.
    fsync(dirFd.get());
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// True when "[app]" reads back as the section app.
bool ValidSection(std::string_view app) {
    if (HasLineBreak(app))
        return false;
    // Both sides are compared trimmed, so " a " passes and SetKey writes it as [a]. An empty name
    // passes too, as [].
    std::string line = "[" + std::string(app) + "]";
    pf::LineInfo info = pf::ClassifyLine(line);
    return info.kind == pf::LineKind::Section && info.name == pf::Trim(app);
}

// True when "key=value" reads back as that key and value.
bool ValidKeyLine(std::string_view key, std::string_view value) {
    if (HasLineBreak(key) || HasLineBreak(value))
        return false;
    // The whole line is tested because key and value can combine: "[a" with "b]" gives "[a=b]", a
    // section header. A key ";x" turns into a comment, and "a=b" reads back as key "a"; all three
    // are refused.
    std::string line = std::string(pf::Trim(key)) + "=" + std::string(value);
    pf::LineInfo info = pf::ClassifyLine(line);
    return info.kind == pf::LineKind::Key && info.name == pf::Trim(key) && info.value == pf::Trim(value);
}

// Needs size >= 1, as size - 1 would wrap at 0. "abc" with size 3 leaves "ab" plus '\0', sets
// ERROR_MORE_DATA and returns 2; with size 4 it fits and returns 3.
DWORD CopyString(std::string_view s, char* buf, DWORD size) {
    if (s.size() < size) {
        std::memcpy(buf, s.data(), s.size());
        buf[s.size()] = '\0';
        return DWORD(s.size());
    }
    std::memcpy(buf, s.data(), size - 1);
    buf[size - 1] = '\0';
    SetLastError(ERROR_MORE_DATA);
    return size - 1;
}

// Writes items as a list of '\0'-terminated strings closed by one more '\0' (size >= 1). A list that
// does not fit is cut after size - 2 characters and closed by two '\0'; the result is then size - 2.
template <class Items, class Get>
DWORD CopyList(const Items& items, Get get, char* buf, DWORD size) {
    if (size == 1) {
        buf[0] = '\0';
        return 0;
    }
    // With size 6 and the items "ab" and "cd", limit is 4. "ab" needs 0 + 2 + 2 = 4 and leaves n
    // at 3; "cd" would need 3 + 2 + 2 = 7, so only "c" is copied, two '\0' follow, and the result
    // is 4.
    const size_t limit = size - 2;
    size_t n = 0;
    for (const auto& item : items) {
        std::string_view s = get(item);
        if (s.empty())
            continue;  // an empty name would end the list early
        // This string, its '\0' and the closing '\0' must fit; n may already be limit + 1.
        if (n + s.size() + 2 > size) {
            if (n < limit)
                std::memcpy(buf + n, s.data(), limit - n);
            buf[limit] = '\0';
            buf[limit + 1] = '\0';
            SetLastError(ERROR_MORE_DATA);
            return DWORD(limit);
        }
        std::memcpy(buf + n, s.data(), s.size());
        n += s.size();
        buf[n++] = '\0';
    }
    buf[n] = '\0';
    // An empty list is closed by two '\0' as well; size is at least 2 here, so buf[1] exists.
    if (n == 0)
        buf[1] = '\0';
    return DWORD(n);
}

// The views point into *data, so the caller must hold its shared_ptr while using them. Null data
// gives an empty list.
std::vector<std::string_view> SectionNames(const pf::ProfileData* data) {
    std::vector<std::string_view> names;
    if (data) {
        for (const auto& s : data->sections) {
            if (!s.name.empty())
                names.push_back(s.name);
        }
    }
    return names;
}

std::vector<std::string_view> KeyNames(const pf::ProfileData* data, std::string_view app) {
    std::vector<std::string_view> names;
    const pf::ProfileSection* s = data ? data->FindSection(app) : nullptr;
    if (!s)
        return names;
    for (size_t i = 0; i < s->entries.size(); ++i) {
        const pf::ProfileEntry& e = s->entries[i];
        if (!e.isKey || e.name.empty())
            continue;
        // keyIndex holds the position of the first entry per folded name. For a=1 followed by A=2
        // it maps "a" to 0, so the entry at 1 is left out.
        auto it = s->keyIndex.find(pf::FoldCase(e.name));
        if (it != s->keyIndex.end() && it->second == i)  // first of duplicate keys only
            names.push_back(e.name);
    }
    return names;
}

std::vector<std::string_view> SectionLines(const pf::ProfileData* data, std::string_view app) {
    std::vector<std::string_view> lines;
    const pf::ProfileSection* s = data ? data->FindSection(app) : nullptr;
    if (s) {
        // Unlike KeyNames, this keeps duplicate keys and lines without '='.
        for (const auto& e : s->entries)
            lines.push_back(e.line);
    }
    return lines;
}

// Windows' reading of a number: blanks, sign, decimal or 0x hex digits; wraps like a DWORD.
UINT ParseProfileInt(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    UINT base = 10;
    // The prefix is taken even when no digit follows, so "0x" yields 0.
    if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    UINT v = 0;
    for (; i < s.size(); ++i) {
        const int d = HexDigitValue(s[i]);
        if (d < 0 || d >= int(base))
            break;
        // Unsigned arithmetic wraps modulo 2^32: "4294967297" gives 1. Reading stops at the first
        // character that is no digit of the base, so "-12 px" gives 0u - 12 = 4294967284.
        v = v * base + UINT(d);
    }
    return negative ? 0u - v : v;
}

// onError is built before f runs, so the handler need not construct a result while memory is
// short.
template <class F>
auto Guard(F&& f, decltype(f()) onError) -> decltype(f()) {
    try {
        return f();
    } catch (...) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return onError;
    }
}

}  // namespace

DWORD GetPrivateProfileString(const char* app, const char* key, const char* def, char* buf, DWORD size,
                              const char* file) {
    if (!buf || size == 0)
        return 0;
    buf[0] = '\0';
    return Guard(
        [&]() -> DWORD {
            auto data = Load(file);
            // Must come before the copy: CopyList and CopyString replace the code with
            // ERROR_MORE_DATA when they cut, and otherwise leave it as it is.
            SetLastError(data ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
            auto view = [](std::string_view s) { return s; };
            // A null app lists the sections whatever key is. A null key with an unknown app gives
            // an empty list, still with ERROR_SUCCESS if the file was loaded.
            if (!app)
                return CopyList(SectionNames(data.get()), view, buf, size);
            if (!key)
                return CopyList(KeyNames(data.get(), app), view, buf, size);
            const pf::ProfileEntry* e = data ? data->FindKey(app, key) : nullptr;
            if (e)
                return CopyString(e->value, buf, size);
            // Set again because the file may exist without the key. A default that does not fit
            // changes the code once more, to ERROR_MORE_DATA.
            SetLastError(ERROR_FILE_NOT_FOUND);
            return CopyString(pf::TrimRight(def ? def : ""), buf, size);
        },
        DWORD(0));
}

// Has no listing form: an empty app or key is looked up as a name.
std::string GetPrivateProfileString(const std::string& app, const std::string& key, const std::string& def,
                                    const std::string& file) {
    return Guard(
        [&]() -> std::string {
            auto data = Load(file.c_str());
            const pf::ProfileEntry* e = data ? data->FindKey(app, key) : nullptr;
            SetLastError(e ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
            return e ? e->value : std::string(pf::TrimRight(def));
        },
        std::string());
}

UINT GetPrivateProfileInt(const char* app, const char* key, int def, const char* file) {
    if (!app || !key)
        return UINT(def);
    return Guard(
        [&]() -> UINT {
            auto data = Load(file);
            const pf::ProfileEntry* e = data ? data->FindKey(app, key) : nullptr;
            SetLastError(e ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
            // An empty value yields def although the key was found. A value without leading
            // digits, such as "none", goes through ParseProfileInt and yields 0, not def.
            if (!e || e->value.empty())
                return UINT(def);
            return ParseProfileInt(e->value);
        },
        UINT(def));
}

DWORD GetPrivateProfileSection(const char* app, char* buf, DWORD size, const char* file) {
    if (!buf || size == 0)
        return 0;
    buf[0] = '\0';
    if (!app) {
        if (size > 1)
            buf[1] = '\0';
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Guard(
        [&]() -> DWORD {
            auto data = Load(file);
            SetLastError(data && data->FindSection(app) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
            return CopyList(
                SectionLines(data.get(), app), [](std::string_view s) { return s; }, buf, size);
        },
        DWORD(0));
}

DWORD GetPrivateProfileSectionNames(char* buf, DWORD size, const char* file) {
    // The null app selects the section listing in GetPrivateProfileString.
    return GetPrivateProfileString(nullptr, nullptr, nullptr, buf, size, file);
}

BOOL WritePrivateProfileString(const char* app, const char* key, const char* value, const char* file) {
    return Guard(
        [&]() -> BOOL {
            if (!app && !key && !value) {  // "flush the cache": nothing is ever held back
                SetLastError(ERROR_SUCCESS);
                return TRUE;
            }
            if (!app || !ValidSection(app))
                return Fail(ERROR_INVALID_PARAMETER);
            std::string_view section = app;
            // Tested before value, so a null key removes the whole section even when a value is
            // passed.
            if (!key)
                return WriteProfile(file, [&](std::string_view c) { return pf::DeleteSection(c, section); });
            std::string_view k = key;
            if (!value)
                return WriteProfile(file, [&](std::string_view c) { return pf::DeleteKey(c, section, k); });
            std::string_view v = value;
            if (!ValidKeyLine(k, v))
                return Fail(ERROR_INVALID_PARAMETER);
            return WriteProfile(file, [&](std::string_view c) { return pf::SetKey(c, section, k, v); });
        },
        FALSE);
}

BOOL WritePrivateProfileSection(const char* app, const char* lines, const char* file) {
    return Guard(
        [&]() -> BOOL {
            if (!app || !ValidSection(app))
                return Fail(ERROR_INVALID_PARAMETER);
            std::string_view section = app;
            // Null removes the header as well; an empty list ("") goes on to ReplaceSection, which
            // clears the body and keeps the header.
            if (!lines)
                return WriteProfile(file, [&](std::string_view c) { return pf::DeleteSection(c, section); });
            std::vector<std::string_view> list;
            for (const char* p = lines; *p; p += std::strlen(p) + 1) {
                std::string_view l = p;
                // A header among the lines would end the section early and start another. Comments
                // and lines without '=' are accepted.
                if (HasLineBreak(l) || pf::ClassifyLine(l).kind == pf::LineKind::Section)
                    return Fail(ERROR_INVALID_PARAMETER);
                list.push_back(l);
            }
            // list holds views into the caller's buffer, which works because WriteProfile runs the
            // edit before it returns.
            return WriteProfile(file,
                                [&](std::string_view c) { return pf::ReplaceSection(c, section, list); });
        },
        FALSE);
}

std::vector<std::string> GetPrivateProfileSectionLines(const std::string& app, const std::string& file) {
    return Guard(
        [&]() {
            auto data = Load(file.c_str());
            auto lines = SectionLines(data.get(), app);
            // Copied into strings because the views point into data, whose reference is dropped
            // when the lambda returns.
            return std::vector<std::string>(lines.begin(), lines.end());
        },
        std::vector<std::string>());
}

std::vector<std::string> GetPrivateProfileSectionNameList(const std::string& file) {
    return Guard(
        [&]() {
            auto data = Load(file.c_str());
            auto names = SectionNames(data.get());
            return std::vector<std::string>(names.begin(), names.end());
        },
        std::vector<std::string>());
}

std::vector<std::string> GetPrivateProfileKeyNames(const std::string& app, const std::string& file) {
    return Guard(
        [&]() {
            auto data = Load(file.c_str());
            auto names = KeyNames(data.get(), app);
            return std::vector<std::string>(names.begin(), names.end());
        },
        std::vector<std::string>());
}
