#include "base/TraceManager.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/Texts.h"
#include "win/Thread.h"
#include "win/Time.h"

namespace launchet {

namespace {

constexpr char kNoMemory[] = "not enough memory!\n";
constexpr const char* kLevelNames[] = {"DBG", "INF", "WAR", "ERR"};
constexpr auto kWriterPause = std::chrono::milliseconds(20);
constexpr size_t kFlushAt = 64 * 1024;

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

void LockFile(int fd) {
    while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

// One of the two files as the writer holds it during a batch.
struct BatchFile {
    BatchFile(const std::string* p, int64_t m, bool r) : path(p), max(m), rotate(r) {}
    BatchFile(const BatchFile&) = delete;
    BatchFile& operator=(const BatchFile&) = delete;

    const std::string* path;
    int64_t max;
    bool rotate;
    bool tried = false;
    int fd = -1;
    std::string pending;

    void Open() {
        tried = true;
        if (path->empty())
            return;
        fd = open(path->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            return;
        struct stat st {};
        if (fstat(fd, &st) == 0 && static_cast<int64_t>(st.st_size) < max)
            return;
        close(fd);
        int flags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC;
        if (rotate) {
            std::string bak = *path + ".bak";
            unlink(bak.c_str());
            rename(path->c_str(), bak.c_str());
        } else {
            flags |= O_TRUNC;
        }
        fd = open(path->c_str(), flags, 0644);
    }

    void Append(const char* text, size_t length) {
        if (!tried)
            Open();
        if (fd < 0)
            return;
        pending.append(text, length);
        if (pending.size() >= kFlushAt)
            Flush();
    }

    void Flush() {
        if (fd >= 0 && !pending.empty())
            WriteAll(fd, pending.data(), pending.size());
        pending.clear();
    }

    ~BatchFile() {
        Flush();
        if (fd >= 0)
            close(fd);
    }
};

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

int FormatBoundedV(char* buf, size_t capacity, const char* format, va_list args) {
    if (capacity < 1)
        return 0;
    int n = vsnprintf(buf, capacity, format, args);
    if (n < 0) {
        buf[0] = '\0';
        return -1;
    }
    if (static_cast<size_t>(n) < capacity)
        return n;
    size_t cut = Utf8CutLength(buf, capacity - 1);
    buf[cut] = '\0';
    return static_cast<int>(cut);
}

int FormatBounded(char* buf, size_t capacity, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = FormatBoundedV(buf, capacity, format, args);
    va_end(args);
    return n;
}

size_t FormatTraceLine(char* buf, size_t capacity, const SYSTEMTIME& t, int level, const char* module,
                       DWORD threadId, const char* format, va_list args) {
    level = std::clamp(level, 0, 3);
    auto prefix = [&](const char* levelName) {
        return FormatBounded(buf, capacity, "[%04d-%02d-%02d %02d:%02d:%02d.%03d][%s][%s:%d] ", t.wYear,
                             t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds, levelName,
                             module, static_cast<int>(threadId));
    };
    size_t length = static_cast<size_t>(std::max(prefix(kLevelNames[level]), 0));
    va_list copy;
    va_copy(copy, args);
    int message = FormatBoundedV(buf + length, capacity - length, format, copy);
    va_end(copy);
    if (message < 0) {
        // The arguments do not fit the format: keep the format text itself, as an error.
        length = static_cast<size_t>(std::max(prefix(kLevelNames[TRACE_ERR]), 0));
        size_t room = capacity - length - 1;
        size_t raw = Utf8CutLength(format, std::min(strlen(format), room));
        memcpy(buf + length, format, raw);
        length += raw;
        buf[length] = '\0';
    } else {
        length += static_cast<size_t>(message);
    }
    for (size_t i = 0; i + 1 < length; ++i) {
        if (buf[i] == '\n')
            buf[i] = '\r';
    }
    if (length == 0 || buf[length - 1] != '\n') {
        if (length + 1 < capacity) {
            buf[length++] = '\n';
        } else {
            length = Utf8CutLength(buf, length - 1);
            buf[length++] = '\n';
        }
        buf[length] = '\0';
    }
    return length;
}

CTraceManager& CTraceManager::Instance() {
    static CTraceManager instance;
    return instance;
}

CTraceManager::~CTraceManager() { Stop(); }

bool CTraceManager::Start(const TraceConfig& config) {
    std::lock_guard state(stateMutex_);
    if (writer_.joinable())
        return false;
    minLevel_ = 0;
    config_ = config;
    return StartLocked();
}

bool CTraceManager::StartLocked() {
    running_ = true;
    try {
        writer_ = StartWorkerThread("TraceWriter", [this] { WriterMain(); });
    } catch (...) {
        running_ = false;
        return false;
    }
    return true;
}

void CTraceManager::Stop() {
    std::lock_guard state(stateMutex_);
    StopLocked(true);
}

void CTraceManager::Restart() {
    std::lock_guard state(stateMutex_);
    if (!writer_.joinable())
        return;
    StopLocked(false);
    StartLocked();
}

void CTraceManager::StopLocked(bool final) {
    if (!writer_.joinable())
        return;
    if (final)
        running_ = false;
    Queue(Record{});
    writer_.join();
    if (final) {
        std::lock_guard lock(queueMutex_);
        queue_.clear();
        stopsQueued_ = 0;
    }
}

void CTraceManager::Trace(int level, const char* module, const char* format, ...) {
    va_list args;
    va_start(args, format);
    TraceV(level, module, format, args);
    va_end(args);
}

void CTraceManager::TraceV(int level, const char* module, const char* format, va_list args) {
    level = std::min(level, 3);
    if (level < minLevel_ || !running_)
        return;
    int kind = level == TRACE_ERR ? 3 : 1;
    Record record;
    record.kind = kind;
    record.owned.reset(new (std::nothrow) char[kTraceLineCapacity]);
    if (!record.owned) {
        record.text = kNoMemory;
        record.length = sizeof(kNoMemory) - 1;
        Queue(std::move(record));
        return;
    }
    SYSTEMTIME now;
    GetLocalTime(&now);
    record.length = FormatTraceLine(record.owned.get(), kTraceLineCapacity, now, level, module ? module : "",
                                    GetCurrentThreadId(), format ? format : "", args);
    record.text = record.owned.get();
    Queue(std::move(record));
}

void CTraceManager::Queue(Record record) {
    std::lock_guard lock(queueMutex_);
    bool stop = record.text == nullptr;
    if (queue_.size() >= kTraceQueueLimit) {
        if (!stop)
            return;  // the record (and its text) is dropped
        queue_.pop_back();
    }
    queue_.push_back(std::move(record));
    if (stop) {
        ++stopsQueued_;
        queueWake_.notify_one();
    }
}

int CTraceManager::OpenLockFile() const {
    std::string folder = FolderOf(config_.logPath.empty() ? config_.errPath : config_.logPath);
    if (folder.empty())
        return -1;
    // Read-only is enough for flock, and works for a lock file another user created.
    return open((folder + kTraceLockName).c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
}

void CTraceManager::WriterMain() {
    for (;;) {
        std::deque<Record> batch;
        {
            std::lock_guard lock(queueMutex_);
            batch.swap(queue_);
            stopsQueued_ = 0;
        }
        if (!batch.empty() && WriteBatch(batch))
            return;
        std::unique_lock lock(queueMutex_);
        queueWake_.wait_for(lock, kWriterPause, [this] { return stopsQueued_ > 0; });
    }
}

bool CTraceManager::WriteBatch(std::deque<Record>& batch) {
    bool stop = false;
    int lockFd = OpenLockFile();
    if (lockFd >= 0)
        LockFile(lockFd);
    {
        BatchFile log(&config_.logPath, config_.logMax, true);
        BatchFile err(&config_.errPath, config_.errMax, false);
        for (Record& r : batch) {
            if (!r.text) {
                stop = true;  // what follows the marker is dropped
                break;
            }
            if (r.kind & 1)
                log.Append(r.text, r.length);
            if (r.kind & 2)
                err.Append(r.text, r.length);
        }
    }
    if (lockFd >= 0)
        close(lockFd);  // releases the lock
    return stop;
}

int CTraceManager::ReadLogTail(char* buffer, int length) {
    std::string path;
    {
        std::lock_guard state(stateMutex_);
        path = config_.logPath;
    }
    return ReadTail(path, buffer, length, false);
}

int CTraceManager::ReadErrTail(char* buffer, int length, bool deleteAfterwards) {
    std::string path;
    {
        std::lock_guard state(stateMutex_);
        path = config_.errPath;
    }
    return ReadTail(path, buffer, length, deleteAfterwards);
}

int CTraceManager::ReadTail(const std::string& path, char* buffer, int length, bool deleteAfterwards) {
    if (!buffer || length <= 0 || path.empty())
        return 0;
    Restart();
    int lockFd;
    {
        std::lock_guard state(stateMutex_);
        lockFd = OpenLockFile();
    }
    if (lockFd >= 0)
        LockFile(lockFd);
    int copied = 0;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        struct stat st {};
        if (fstat(fd, &st) == 0) {
            int64_t size = st.st_size;
            int64_t pos = std::max<int64_t>(0, size - length);
            while (copied < length) {
                ssize_t n = pread(fd, buffer + copied, static_cast<size_t>(length - copied), pos + copied);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    break;
                copied += static_cast<int>(n);
            }
        }
        close(fd);
        if (deleteAfterwards)
            unlink(path.c_str());
    }
    if (lockFd >= 0)
        close(lockFd);
    return copied;
}

#define LAUNCHET_FRONT_END(name, level, module)                        \
    void name(const char* format, ...) {                               \
        va_list args;                                                  \
        va_start(args, format);                                        \
        CTraceManager::Instance().TraceV(level, module, format, args); \
        va_end(args);                                                  \
    }

LAUNCHET_FRONT_END(AgentError, TRACE_ERR, "AgentMain")
LAUNCHET_FRONT_END(AgentInfo, TRACE_INF, "AgentMain")
LAUNCHET_FRONT_END(AgentWarn, TRACE_WAR, "AgentMain")
LAUNCHET_FRONT_END(DownDebug, TRACE_DBG, "DownLoad")
LAUNCHET_FRONT_END(DownInfo, TRACE_INF, "DownLoad")
LAUNCHET_FRONT_END(DownWarn, TRACE_WAR, "DownLoad")
LAUNCHET_FRONT_END(DownError, TRACE_ERR, "DownLoad")

#undef LAUNCHET_FRONT_END

}  // namespace launchet
