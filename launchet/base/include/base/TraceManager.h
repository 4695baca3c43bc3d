// The trace log of Launchet: callers format a line and queue it, one writer thread appends the
// queued lines in batches to a log file (every line) and an error file (ERR lines only). Several
// Launchet processes may write the same two files; every batch is written under an flock on a lock
// file in the log folder, so lines of different processes never mix.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "win/WinDef.h"

namespace launchet {

enum TraceLevel { TRACE_DBG = 0, TRACE_INF = 1, TRACE_WAR = 2, TRACE_ERR = 3 };

struct TraceConfig {
    std::string logPath;  // receives every line
    int64_t logMax = 0;   // size at which the log file is renamed to logPath + ".bak"
    std::string errPath;  // receives the ERR lines
    int64_t errMax = 0;   // size at which the error file starts again empty
};

// Name of the lock file that orders the batches of all processes writing one log folder.
inline constexpr const char* kTraceLockName = "NBLogMutex.lock";
inline constexpr size_t kTraceLineCapacity = 2048;
inline constexpr size_t kTraceQueueLimit = 2000;

// printf into buf, always terminated; a result that does not fit is cut at capacity - 1 bytes (at a
// UTF-8 character boundary). Returns the length written, or -1 when the format cannot be applied.
int FormatBoundedV(char* buf, size_t capacity, const char* format, va_list args);
int FormatBounded(char* buf, size_t capacity, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Builds one complete line "[time][level][module:tid] message\n" into buf (capacity bytes, at least
// 2). Newlines inside the line become carriage returns; the line always ends with one newline.
size_t FormatTraceLine(char* buf, size_t capacity, const SYSTEMTIME& time, int level, const char* module,
                       DWORD threadId, const char* format, va_list args);

class CTraceManager {
public:
    // The process-wide instance.
    static CTraceManager& Instance();

    CTraceManager() = default;
    virtual ~CTraceManager();
    CTraceManager(const CTraceManager&) = delete;
    CTraceManager& operator=(const CTraceManager&) = delete;

    // False when a writer already runs or its thread cannot start.
    bool Start(const TraceConfig& config);
    // Writes everything queued, then ends the writer. Lines traced afterwards are dropped.
    void Stop();
    bool IsRunning() const { return running_.load(); }

    // Formats on the caller's thread and queues; never waits for the disk. Any thread.
    void Trace(int level, const char* module, const char* format, ...) __attribute__((format(printf, 4, 5)));
    void TraceV(int level, const char* module, const char* format, va_list args);

    // The last length bytes of the log (error) file after everything queued has been written;
    // returns the count copied (0 for a null buffer or length <= 0). The caller terminates the text.
    int ReadLogTail(char* buffer, int length);
    int ReadErrTail(char* buffer, int length, bool deleteAfterwards);

    // Lets the writer write everything queued so far and starts a new one at once.
    void Restart();

private:
    struct Record {
        int kind = 0;                // bit 0: log file, bit 1: error file
        const char* text = nullptr;  // null: stop marker
        size_t length = 0;
        std::unique_ptr<char[]> owned;
    };

    void Queue(Record record);
    bool StartLocked();
    void StopLocked(bool final);
    void WriterMain();
    bool WriteBatch(std::deque<Record>& batch);
    int ReadTail(const std::string& path, char* buffer, int length, bool deleteAfterwards);
    int OpenLockFile() const;

    std::mutex stateMutex_;  // Start, Stop, Restart
    std::thread writer_;
    std::atomic<bool> running_{false};
    std::atomic<int> minLevel_{0};
    TraceConfig config_;

    std::mutex queueMutex_;  // taken after stateMutex_ when both are held
    std::condition_variable queueWake_;
    std::deque<Record> queue_;
    int stopsQueued_ = 0;
};

// Front-ends with a fixed level and module: "AgentMain" for the launcher, "DownLoad" for the
// updater and the command decoder.
void AgentError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void AgentInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void AgentWarn(const char* format, ...) __attribute__((format(printf, 1, 2)));
void DownDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void DownInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void DownWarn(const char* format, ...) __attribute__((format(printf, 1, 2)));
void DownError(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace launchet
