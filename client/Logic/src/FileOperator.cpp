/*
 * Reads or writes one transferred file in binary and counts its bytes against the announced size,
 * so that the transfer code can ask whether it failed, ended or is complete.
 */
#include "Logic/FileOperator.h"

#include <cerrno>

#include "LogFile/LogLine.h"

int CFileOperator::open(const std::string& path, std::ios::openmode mode) {
    m_file.open(path, mode | std::ios::binary);
    if (!m_file.is_open()) {
        VT_LOG_ERROR("file==null e = " << errno);
        return -1;
    }
    m_path = path;
    return 0;
}

// With size 100 and 90 bytes done, a block of 20 has room for 10: those are written, the transfer
// is marked failed and false is returned.
bool CFileOperator::write(const char* data, int64_t length) {
    const int64_t room = m_size - m_done;
    if (length > room) {
        // more than the offer announced: the file is not what the sender said
        m_failed = true;
        length = room > 0 ? room : 0;
    }
    if (!m_file.is_open()) {
        m_failed = true;
        m_done += length;
        return false;
    }
    m_file.write(data, static_cast<std::streamsize>(length));
    m_done += length;
    if (!m_file) {
        m_failed = true;
        return false;
    }
    if (complete()) {
        // a full disk shows only when the buffered tail is written out
        m_file.flush();
        if (!m_file)
            m_failed = true;
    }
    return !m_failed;
}

bool CFileOperator::read(char* buffer, int64_t n) {
    m_lastRead = 0;
    if (!m_file.is_open()) {
        m_failed = true;
        m_eof = true;
        return false;
    }
    m_file.read(buffer, static_cast<std::streamsize>(n));
    m_lastRead = m_file.gcount();
    m_done += m_lastRead;
    // A short last block also sets the stream's fail bit, so the end of the file is tested first
    // and is no failure.
    if (m_file.eof()) {
        m_eof = true;
    } else if (!m_file) {
        m_failed = true;
        m_eof = true;
        return false;
    }
    return true;
}

void CFileOperator::close() {
    if (m_file.is_open())
        m_file.close();
}
