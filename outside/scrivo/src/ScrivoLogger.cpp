/*
 * Keeps a log file, an error file and an in-memory tail of recent lines behind one mutex. Write
 * builds a complete line, then under the lock appends it to the log, to the error file too from
 * SCRIVO_ERROR up, and to the recent text. Files that are closed are skipped, while the recent
 * text and the line count go on. Append moves a file aside when the next line would take it over
 * the size limit.
 */
#include "ScrivoLogger.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "scrivo/Scrivo.h"

namespace scrivo {

namespace {

bool WriteAll(int fd, const char* p, size_t n) {
    // write may take only part of the data or be interrupted by a signal, so the loop goes on from
    // where it stopped.
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += w;
        n -= size_t(w);
    }
    return true;
}

std::string Prefix(int level, std::string_view module) {
    static const char kLetters[] = "DIWE";
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm lt{};
    localtime_r(&ts.tv_sec, &lt);
    char head[96];
    // The level is clamped before it picks a letter: -2 gives D and 7 gives E, so the index stays
    // inside the table.
    int n = std::snprintf(head, sizeof head, "%04d-%02d-%02d %02d:%02d:%02d.%03d [%ld][%c][",
                          lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min, lt.tm_sec,
                          int(ts.tv_nsec / 1000000), long(gettid()),
                          kLetters[level < 0   ? 0
                                   : level > 3 ? 3
                                               : level]);
    std::string s(head, n > 0 ? size_t(n) : 0);
    s.append(module);
    s += "] ";
    return s;
}

}  // namespace

Logger& Logger::Instance() {
    // Never destroyed: threads of other libraries may log while the process ends.
    static Logger* logger = new Logger;
    return *logger;
}

bool Logger::OpenFile(File& f, const std::string& path, bool truncate) {
    // O_APPEND puts each write at the file's current end, O_CLOEXEC keeps the descriptor out of
    // programs started by exec, and O_NOFOLLOW refuses a path whose last part is a symbolic link.
    int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | (truncate ? O_TRUNC : 0);
    int fd = ::open(path.c_str(), flags, 0600);
    if (fd < 0)
        return false;
    struct stat st {};
    // Text left from an earlier run counts towards the size limit.
    f.size = fstat(fd, &st) == 0 ? st.st_size : 0;
    f.fd = fd;
    f.path = path;
    return true;
}

void Logger::CloseFile(File& f) {
    if (f.fd >= 0) {
        fdatasync(f.fd);
        ::close(f.fd);
    }
    // Resetting fd to -1 makes a second close do nothing.
    f = File{};
}

bool Logger::Open(const std::string& logPath, const std::string& errPath, bool truncate) {
    std::lock_guard<std::mutex> lock(mutex_);
    CloseFile(log_);
    CloseFile(err_);
    // Set before the files are tried, so Location reports the last requested path even when
    // opening fails.
    location_ = logPath;
    // Both files open or neither stays open.
    if (!OpenFile(log_, logPath, truncate) || !OpenFile(err_, errPath, truncate)) {
        CloseFile(log_);
        CloseFile(err_);
        return false;
    }
    return true;
}

void Logger::Close() {
    std::lock_guard<std::mutex> lock(mutex_);
    CloseFile(log_);
    CloseFile(err_);
}

void Logger::Flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (File* f : {&log_, &err_}) {
        if (f->fd >= 0)
            fdatasync(f->fd);
    }
}

void Logger::Append(File& f, const std::string& line) {
    if (f.fd < 0)
        return;
    // The f.size > 0 test lets a line longer than the limit go into an empty file instead of
    // moving that file aside. A limit of 0 turns the check off.
    if (maxFileSize_ > 0 && f.size > 0 && f.size + (long long)line.size() > maxFileSize_) {
        std::string path = f.path;
        std::string old = path + ".1";
        ::close(f.fd);
        // If reopening fails, the file stays marked closed and later lines skip it.
        f.fd = -1;
        std::rename(path.c_str(), old.c_str());
        if (!OpenFile(f, path, true))
            return;
    }
    if (WriteAll(f.fd, line.data(), line.size()))
        f.size += (long long)line.size();
}

// With the default limit of 20480, trimming starts above 45056 bytes and cuts back to 20480. In
// between, recent_ holds more than the limit, so readers must cap it themselves.
void Logger::Remember(const std::string& line) {
    recent_ += line;
    // Trim lazily, so appending stays cheap.
    if (recent_.size() > 2 * recentLimit_ + 4096)
        recent_.erase(0, recent_.size() - recentLimit_);
}

int Logger::Write(int level, std::string_view module, std::string_view text) {
    // Only one line end is dropped, since one is added below.
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    std::string line = Prefix(level, module);
    line.append(text);
    line += '\n';
    std::lock_guard<std::mutex> lock(mutex_);
    Append(log_, line);
    if (level >= SCRIVO_ERROR)
        Append(err_, line);
    Remember(line);
    ++lines_;
    return int(line.size());
}

size_t Logger::CopyRecent(char* buffer, size_t size, bool wholeLines) {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t have = std::min(recent_.size(), recentLimit_);
    size_t n = std::min(have, size);
    size_t start = recent_.size() - n;
    // Unless the copy starts right after a line end, it moves on to the next line. For "ab\ncd\n"
    // and a size of 4, start goes from 2 to 3 and "cd\n" is returned.
    if (wholeLines && start > 0 && recent_[start - 1] != '\n') {
        size_t eol = recent_.find('\n', start);
        start = eol == std::string::npos ? recent_.size() : eol + 1;
        n = recent_.size() - start;
    }
    std::memcpy(buffer, recent_.data() + start, n);
    return n;
}

void Logger::SetOption(int option, int value) {
    // Zero and negative values are ignored, so a file limit once set can be changed but not
    // switched off.
    if (value <= 0)
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (option == SCRIVO_OPT_MAX_FILE_SIZE) {
        maxFileSize_ = value;
    } else if (option == SCRIVO_OPT_RECENT_SIZE) {
        recentLimit_ = size_t(value);
        if (recent_.size() > recentLimit_)
            recent_.erase(0, recent_.size() - recentLimit_);
    }
}

int Logger::Query(int question) {
    std::lock_guard<std::mutex> lock(mutex_);
    switch (question) {
    case SCRIVO_Q_RECENT_BYTES: return int(std::min(recent_.size(), recentLimit_));
    // Counts lines written while no file was open too.
    case SCRIVO_Q_LINES: return int(lines_);
    case SCRIVO_Q_IS_OPEN: return log_.fd >= 0 ? 1 : 0;
    default: return -1;
    }
}

std::string Logger::Location() {
    std::lock_guard<std::mutex> lock(mutex_);
    return location_;
}

}  // namespace scrivo
