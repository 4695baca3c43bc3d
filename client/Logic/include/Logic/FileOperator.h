// The open file of one user-to-user transfer and its byte counts. Owned by CFileTrans's file map
// of its direction; used under that map's lock by the thread that moves the transfer's bytes.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

class CFileOperator {
public:
    CFileOperator() = default;
    ~CFileOperator() { close(); }
    CFileOperator(const CFileOperator&) = delete;
    CFileOperator& operator=(const CFileOperator&) = delete;

    // mode: std::ios::in for sending, std::ios::out (emptying the file) for receiving. 0, or -1
    // when the file cannot be opened (logged).
    int open(const std::string& path, std::ios::openmode mode);
    // Appends at most what the announced size still allows; false when the file is not open, a
    // write fails or more bytes arrive than announced (the operator is then failed).
    bool write(const char* data, int64_t length);
    // Reads up to n bytes; the count of the last read is gcount().
    bool read(char* buffer, int64_t n);
    bool eof() const { return m_eof; }
    int64_t gcount() const { return m_lastRead; }
    bool complete() const { return m_done == m_size && !m_failed; }
    bool failed() const { return m_failed; }
    void fail() { m_failed = true; }
    bool isOpen() const { return m_file.is_open(); }
    void close();

    int64_t size() const { return m_size; }
    int64_t done() const { return m_done; }
    const std::string& path() const { return m_path; }
    const std::string& sid() const { return m_sid; }
    const std::string& jid() const { return m_jid; }
    void setSize(int64_t size) { m_size = size; }
    void setSid(const std::string& sid) { m_sid = sid; }
    void setJid(const std::string& jid) { m_jid = jid; }
    // True when the progress moved at least step bytes since the last report, or is complete.
    bool reportDue(int64_t step) {
        if (m_done - m_reported < step && m_done != m_size)
            return false;
        m_reported = m_done;
        return true;
    }

private:
    std::string m_sid;
    std::string m_jid;  // the peer's bare JID
    std::fstream m_file;
    std::string m_path;
    int64_t m_size = 0;  // sending: the file's size; receiving: the size the offer announced
    int64_t m_done = 0;
    int64_t m_lastRead = 0;
    int64_t m_reported = 0;
    bool m_eof = false;
    bool m_failed = false;
};
