#include "Web/FileProcessHandler.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

FileProcessHandler::FileProcessHandler(const std::string& target, int64_t maxBytes)
    : m_target(target), m_maxBytes(maxBytes) {
    std::random_device random;
    for (int attempt = 0; attempt < 8 && m_fd < 0; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%08x.part", random());
        m_temp = target + suffix;
        m_fd = ::open(m_temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
}

FileProcessHandler::~FileProcessHandler() {
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(m_temp.c_str());
    }
}

bool FileProcessHandler::write(const char* data, size_t size) {
    if (m_fd < 0 || m_failed)
        return false;
    if (m_written + static_cast<int64_t>(size) > m_maxBytes) {
        m_failed = true;
        return false;
    }
    while (size > 0) {
        ssize_t n = ::write(m_fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_failed = true;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
        m_written += n;
    }
    return true;
}

bool FileProcessHandler::commit() {
    if (m_fd < 0 || m_failed)
        return false;
    const bool flushed = ::fsync(m_fd) == 0;
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    if (!flushed || !closed || ::rename(m_temp.c_str(), m_target.c_str()) != 0) {
        ::unlink(m_temp.c_str());
        return false;
    }
    return true;
}
