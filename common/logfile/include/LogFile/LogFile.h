// The module's run log: one file per process start under <app data>/VeltisLog, named after the
// module ("<module>_YYYYMMDDhhmmss.log"), UTF-8 with a byte-order mark, one line per write call.
#pragma once

#include "LogFile/Hidden.h"

#include <shared_mutex>
#include <string>
#include <string_view>

namespace VTLOG_HIDDEN vtlog {

class CLogFile {
public:
    // The module's log file, opened by the first call; closed at process exit. Never destroyed,
    // so lines written by late destructors are safe.
    static CLogFile* GetInstance();

    // Opens <folder>/<module>_<local time>.log. A second process of the module starting in the
    // same second appends to the same file instead of overwriting it. Called by GetInstance.
    void Init();
    // Writes "YYYY.MM.DD hh:mm:ss.mmm [tid][p][c] text\r\n" with one write call.
    void WriteLine(std::string_view text);
    void Close();

    bool IsFileLoggingOn() const;
    std::string GetPath() const;

    // The name part of the file: the module file's base name without "lib" and extension.
    static std::string ModuleBaseName();
    // The formatted line (without writing it).
    static std::string FormatLine(std::string_view text);
    // Opens path for appending (0600, no symbolic link); writes the byte-order mark only when this
    // call created the file. -1 on failure.
    static int OpenForAppend(const std::string& path);

    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

private:
    CLogFile() = default;
    ~CLogFile() = default;

    mutable std::shared_mutex m_mutex;  // writers share it; Close takes it alone
    std::string m_path;
    int m_fd = -1;
};

}  // namespace vtlog

using vtlog::CLogFile;
