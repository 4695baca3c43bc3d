// An exclusive flock on "<file>.lock", shared by every thread and process that uses the file. The
// companion is removed while still locked when the lock ends; a locker that finds its companion
// removed or replaced starts over, so removal never lets two lockers in at once.
#pragma once

#include <string>

#include "qtutil/Namespace.h"

namespace QTUTIL_HIDDEN qtutil {

class CompanionLock {
public:
    explicit CompanionLock(const std::string& file);
    ~CompanionLock();
    CompanionLock(const CompanionLock&) = delete;
    CompanionLock& operator=(const CompanionLock&) = delete;

    // False when the companion could not be made (the caller goes on unlocked).
    bool locked() const { return fd_ >= 0; }

private:
    std::string path_;
    int fd_ = -1;
};

}  // namespace qtutil
