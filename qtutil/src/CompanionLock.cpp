/*
 * Holds an exclusive lock for the lifetime of the object, retrying until the locked file is also
 * the one found under the path.
 */
#include "CompanionLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace QTUTIL_HIDDEN qtutil {

CompanionLock::CompanionLock(const std::string& file) : path_(file + ".lock") {
    if (file.empty())
        return;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno == ELOOP && ::unlink(path_.c_str()) == 0)
                continue;  // a link planted in the companion's place is never followed
            return;
        }
        int r;
        do
            r = flock(fd, LOCK_EX);
        while (r != 0 && errno == EINTR);
        struct stat held {
        }, named{};
        // Device and inode must match: flock() holds the opened file, which may have lost its name
        // while this caller waited.
        if (r == 0 && fstat(fd, &held) == 0 && ::lstat(path_.c_str(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            fd_ = fd;
            return;
        }
        ::close(fd);  // removed or replaced while we waited: take the new one
        if (r != 0)
            return;
    }
}

// The name goes first and close() then releases the lock. In the other order, a new holder could
// lose the name it had just verified.
CompanionLock::~CompanionLock() {
    if (fd_ < 0)
        return;
    ::unlink(path_.c_str());
    ::close(fd_);
}

}  // namespace qtutil
