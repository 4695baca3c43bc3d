// Writes a download's body, piece by piece as it arrives, to a new private file beside the target;
// commit renames it over the target, and a handler destroyed without commit removes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class FileProcessHandler {
public:
    FileProcessHandler(const std::string& target, int64_t maxBytes);
    ~FileProcessHandler();
    FileProcessHandler(const FileProcessHandler&) = delete;
    FileProcessHandler& operator=(const FileProcessHandler&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // Appends what arrived; false when the file did not take all of it or the limit is passed.
    bool write(const char* data, size_t size);
    bool commit();
    int64_t written() const { return m_written; }

private:
    std::string m_target;
    std::string m_temp;
    int m_fd = -1;
    int64_t m_maxBytes;
    int64_t m_written = 0;
    bool m_failed = false;
};
