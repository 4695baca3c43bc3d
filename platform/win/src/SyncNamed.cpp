// The runtime folder, names of named objects, and the guard/presence files that give a named
// object its life across processes.
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "KernelObject.h"

namespace vtwin {

namespace {

std::string StripTrailingSlashes(std::string s) {
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

bool IsPrivateFolder(const struct stat& st) {
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

// Returns the folder and its identity, or an empty text with the last error set.
std::string RuntimeFolder(struct stat* st) {
    if (const char* x = getenv("XDG_RUNTIME_DIR"); x && x[0] == '/') {
        std::string dir = StripTrailingSlashes(x);
        if (lstat(dir.c_str(), st) == 0 && IsPrivateFolder(*st))
            return dir;
    }
    const char* t = getenv("TMPDIR");
    std::string dir =
        StripTrailingSlashes(t && t[0] == '/' ? t : "/tmp") + "/vt-runtime-" + std::to_string(geteuid());
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        SetLastError(ErrorFromErrno(errno, ErrnoFor::KernelObjects));
        return {};
    }
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        SetLastError(ERROR_ACCESS_DENIED);  // a symbolic link or not a folder
        return {};
    }
    bool ok = fstat(fd, st) == 0 && S_ISDIR(st->st_mode) && st->st_uid == geteuid();
    if (ok && (st->st_mode & 077) != 0)
        ok = fchmod(fd, 0700) == 0 && fstat(fd, st) == 0;
    close(fd);
    if (!ok || !IsPrivateFolder(*st)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return {};
    }
    return dir;
}

uint64_t Mix(uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

uint64_t Fnv1a(std::string_view s, uint64_t h) {
    for (unsigned char c : s) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return Mix(h ^ s.size());
}

int LockGuard(const std::string& path) {
    // The guard of an object that is being removed may be unlinked while we wait for it: retry until
    // the locked file is the one at the path.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        int fd = OpenPrivateFile(path, true);
        if (fd < 0)
            return -1;
        int rc;
        while ((rc = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        struct stat held, now;
        if (rc == 0 && fstat(fd, &held) == 0 && lstat(path.c_str(), &now) == 0 && held.st_dev == now.st_dev &&
            held.st_ino == now.st_ino)
            return fd;
        int err = errno;
        close(fd);
        if (rc != 0) {
            errno = err;
            return -1;
        }
    }
    errno = EAGAIN;
    return -1;
}

}  // namespace

int OpenPrivateFile(const std::string& path, bool create) {
    return open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
}

bool NamedPathsFor(const char* kind, const std::string& name, NamedPaths* out) {
    struct stat st;
    std::string dir = RuntimeFolder(&st);
    if (dir.empty())
        return false;
    // A readable part for people looking at the folder; the hash alone tells names apart.
    std::string readable;
    for (char c : name) {
        if (readable.size() >= 24)
            break;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
            c == '-')
            readable += c;
    }
    char hash[40];
    snprintf(hash, sizeof hash, "%016" PRIx64 "%016" PRIx64, Fnv1a(name, 0xcbf29ce484222325ull),
             Fnv1a(name, 0x6a09e667f3bcc908ull));
    out->base = dir + "/vt-" + kind + "-" + readable + "-" + hash;
    char shm[160];
    snprintf(shm, sizeof shm, "/vt-%x-%" PRIx64 "-%" PRIx64 "-%s-%s", static_cast<unsigned>(geteuid()),
             static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), kind, hash);
    out->shmName = shm;
    return true;
}

NamedSlot::Result NamedSlot::Join(const NamedPaths& paths, bool mayCreate,
                                  const std::function<bool(bool)>& setup,
                                  const std::function<void()>& removeAll) {
    paths_ = paths;
    int guard = LockGuard(paths.lock());
    if (guard < 0) {
        SetLastError(ErrorFromErrno(errno, ErrnoFor::KernelObjects));
        return Result::Failed;
    }
    int presence = OpenPrivateFile(paths.presence(), true);
    if (presence < 0) {
        SetLastError(ErrorFromErrno(errno, ErrnoFor::KernelObjects));
        close(guard);
        return Result::Failed;
    }
    // Holders keep shared locks, taken only under the guard: an exclusive one succeeds exactly
    // when nobody holds the object.
    bool isNew = flock(presence, LOCK_EX | LOCK_NB) == 0;
    auto removeFiles = [&] {
        removeAll();
        unlink(paths.presence().c_str());
        unlink(paths.lock().c_str());
    };
    Result result = isNew ? Result::Created : Result::Opened;
    if (isNew && !mayCreate) {
        removeFiles();
        SetLastError(ERROR_FILE_NOT_FOUND);
        result = Result::NotFound;
    } else if (!setup(isNew)) {
        DWORD err = GetLastError();
        if (isNew)
            removeFiles();
        SetLastError(err);
        result = Result::Failed;
    } else if (flock(presence, LOCK_SH | LOCK_NB) != 0) {
        SetLastError(ErrorFromErrno(errno, ErrnoFor::KernelObjects));
        result = Result::Failed;
    }
    if (result == Result::Created || result == Result::Opened)
        presence_ = presence;
    else
        close(presence);
    close(guard);
    return result;
}

void NamedSlot::Leave(const std::function<void()>& closeOwn, const std::function<void()>& removeAll) {
    if (presence_ < 0)
        return;
    int guard = LockGuard(paths_.lock());
    closeOwn();
    // Unlocked explicitly: a child between fork and exec may briefly share the descriptor.
    flock(presence_, LOCK_UN);
    close(presence_);
    presence_ = -1;
    if (guard < 0)
        return;
    int probe = OpenPrivateFile(paths_.presence(), false);
    bool last = probe >= 0 ? flock(probe, LOCK_EX | LOCK_NB) == 0 : errno == ENOENT;
    if (last) {
        removeAll();
        unlink(paths_.presence().c_str());
        unlink(paths_.lock().c_str());
    }
    if (probe >= 0)
        close(probe);
    close(guard);
}

}  // namespace vtwin
