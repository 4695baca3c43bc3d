#include "win/FileHandle.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Fail(int error) {
    SetLastError(ErrorFromErrno(error));
    return false;
}

}  // namespace

UniqueFd::~UniqueFd() {
    if (fd_ >= 0)
        close(fd_);
}

FileHandle::~FileHandle() { Close(); }

bool FileHandle::Open(const std::string& path, int access, bool create, bool truncate) {
    Close();
    bool write = access & kWrite;
    int flags = O_CLOEXEC | (write ? ((access & kRead) ? O_RDWR : O_WRONLY) : O_RDONLY);
    if (create)
        flags |= O_CREAT;
    int fd = open(path.c_str(), flags, 0644);
    if (fd < 0)
        return Fail(errno);
    struct stat st {};
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        int e = S_ISDIR(st.st_mode) ? EISDIR : errno;
        close(fd);
        return Fail(e);
    }
    if (flock(fd, (write ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        int e = errno;
        close(fd);
        return Fail(e);
    }
    if (truncate && write && ftruncate(fd, 0) != 0) {
        int e = errno;
        close(fd);
        return Fail(e);
    }
    fd_ = fd;
    return true;
}

bool FileHandle::Close() {
    if (fd_ < 0)
        return true;
    bool ok = fsync(fd_) == 0 || errno == EINVAL || errno == EBADF;
    int e = errno;
    if (close(fd_) != 0 && ok) {
        ok = false;
        e = errno;
    }
    fd_ = -1;
    return ok ? true : Fail(e);
}

bool FileHandle::Read(void* buffer, size_t count) {
    auto* p = static_cast<char*>(buffer);
    while (count > 0) {
        ssize_t n = read(fd_, p, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Fail(errno);
        if (n == 0) {
            SetLastError(ERROR_HANDLE_EOF);
            return false;
        }
        p += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}

bool FileHandle::Write(const void* buffer, size_t count) {
    const auto* p = static_cast<const char*>(buffer);
    while (count > 0) {
        ssize_t n = write(fd_, p, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Fail(errno);
        p += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}

int64_t FileHandle::Size() const {
    struct stat st {};
    if (fstat(fd_, &st) != 0) {
        Fail(errno);
        return -1;
    }
    return st.st_size;
}

bool FileHandle::Seek(int64_t position) {
    if (position < 0 || lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0)
        return Fail(position < 0 ? EINVAL : errno);
    return true;
}

bool FileHandle::SetEnd() {
    off_t pos = lseek(fd_, 0, SEEK_CUR);
    if (pos < 0 || ftruncate(fd_, pos) != 0)
        return Fail(errno);
    return true;
}

bool FileHandle::SetTimes(int64_t unixSeconds) {
    timespec times[2];
    times[0].tv_sec = static_cast<time_t>(unixSeconds);
    times[0].tv_nsec = 0;
    times[1] = times[0];
    if (futimens(fd_, times) != 0)
        return Fail(errno);
    return true;
}
