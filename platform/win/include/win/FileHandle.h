// Owners of open files. UniqueFd closes a descriptor when it goes. FileHandle is an open file with
// the sharing rules of Windows files that the updater relies on: opened for reading, others may read
// it too; opened for writing, it is held exclusively (an flock that every FileHandle respects).
// Sizes and positions are 64-bit; failures set the last error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "win/WinDef.h"

class VTWIN_API UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    ~UniqueFd();
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int get() const { return fd_; }
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

class VTWIN_API FileHandle {
public:
    enum Access { kRead = 1, kWrite = 2 };

    FileHandle() = default;
    ~FileHandle();
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    // create: open the file or create it; otherwise it must exist. truncate cuts it to 0 bytes.
    bool Open(const std::string& path, int access, bool create, bool truncate);
    // Flushes to the disk, then closes; true when both worked (or nothing was open).
    bool Close();
    bool IsOpen() const { return fd_ >= 0; }

    // Succeed only when the whole count was transferred; writing 0 bytes succeeds at once.
    bool Read(void* buffer, size_t count);
    bool Write(const void* buffer, size_t count);

    int64_t Size() const;                // -1 on failure
    bool Seek(int64_t position);         // from the start
    bool SetEnd();                       // cuts or extends the file at the current position
    bool SetTimes(int64_t unixSeconds);  // access and modification time

private:
    int fd_ = -1;
};
