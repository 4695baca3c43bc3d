#include "LogFile/LogFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "win/Folders.h"
#include "win/Thread.h"
#include "win/Time.h"

namespace vtlog {

namespace {

void CloseAtExit() { CLogFile::GetInstance()->Close(); }

const char kModuleAnchor = 0;  // its address names the module holding this log object

}  // namespace

CLogFile* CLogFile::GetInstance() {
    static CLogFile* instance = [] {
        auto* f = new CLogFile;
        f->Init();
        std::atexit(CloseAtExit);
        return f;
    }();
    return instance;
}

std::string CLogFile::ModuleBaseName() {
    Dl_info info{};
    std::string file;
    if (dladdr(&kModuleAnchor, &info) && info.dli_fname)
        file = info.dli_fname;
    if (file.empty())
        file = GetProgramPath();
    size_t slash = file.find_last_of('/');
    if (slash != std::string::npos)
        file.erase(0, slash + 1);
    size_t so = file.find(".so");
    if (so != std::string::npos) {
        file.erase(so);
        if (file.rfind("lib", 0) == 0 && file.size() > 3)
            file.erase(0, 3);
    } else {
        size_t dot = file.find_last_of('.');
        if (dot != std::string::npos && dot > 0)
            file.erase(dot);
    }
    return file;
}

void CLogFile::Init() {
    std::unique_lock lock(m_mutex);
    if (m_fd >= 0)
        return;
    std::string folder = GetAppDataFolder();
    if (folder.empty())
        return;
    folder += "/VeltisLog";
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return;

    SYSTEMTIME st;
    GetLocalTime(&st);
    char stamp[64];
    snprintf(stamp, sizeof stamp, "_%04u%02u%02u%02u%02u%02u.log", st.wYear, st.wMonth, st.wDay, st.wHour,
             st.wMinute, st.wSecond);
    m_path = folder + "/" + ModuleBaseName() + stamp;

    m_fd = OpenForAppend(m_path);
}

int CLogFile::OpenForAppend(const std::string& path) {
    // A process of the same module that started in the same second keeps its lines: the file is
    // only appended to, and only its creator writes the byte-order mark.
    const int flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW;
    int fd = open(path.c_str(), flags | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
        static const char kBom[] = "\xEF\xBB\xBF";
        if (write(fd, kBom, 3) != 3) {
            // the lines still follow; a reader copes without the mark
        }
    } else if (errno == EEXIST) {
        fd = open(path.c_str(), flags);
    }
    return fd;
}

std::string CLogFile::FormatLine(std::string_view text) {
    SYSTEMTIME st;
    GetLocalTime(&st);
    char head[96];
    int n = snprintf(head, sizeof head, "%04u.%02u.%02u %02u:%02u:%02u.%03u [%u][p][c] ", st.wYear, st.wMonth,
                     st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds, GetCurrentThreadId());
    std::string line;
    line.reserve(static_cast<size_t>(n) + text.size() + 2);
    line.append(head, static_cast<size_t>(n));
    line.append(text);
    line.append("\r\n");
    return line;
}

void CLogFile::WriteLine(std::string_view text) {
    std::shared_lock lock(m_mutex);
    if (m_fd < 0)
        return;
    try {
        std::string line = FormatLine(text);
        if (write(m_fd, line.data(), line.size()) < 0) {
            // ignored: the next line tries again
        }
    } catch (const std::bad_alloc&) {
        // the line is lost
    }
}

void CLogFile::Close() {
    std::unique_lock lock(m_mutex);
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
}

bool CLogFile::IsFileLoggingOn() const {
    std::shared_lock lock(m_mutex);
    return m_fd >= 0;
}

std::string CLogFile::GetPath() const {
    std::shared_lock lock(m_mutex);
    return m_path;
}

}  // namespace vtlog
