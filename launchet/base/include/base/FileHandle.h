// A small owning wrapper around one open file, with the sharing rules the updater relies on:
// opened for reading, others may read it too; opened for writing, it is held exclusively (an flock
// that every FileHandle respects). Sizes and positions are 64-bit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace launchet {

class FileHandle {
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

    int64_t Size() const;  // -1 on failure
    bool Seek(int64_t position);  // from the start
    bool SetEnd();  // cuts or extends the file at the current position
    bool SetTimes(int64_t unixSeconds);  // access and modification time

private:
    int fd_ = -1;
};

}  // namespace launchet
