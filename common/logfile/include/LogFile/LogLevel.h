// The process's log level and the level words. Compiled into each module that writes its own log
// file; the symbols stay hidden, so every module keeps its own level.
#pragma once

#include "LogFile/Hidden.h"

#include <atomic>
#include <string_view>

namespace VTLOG_HIDDEN vtlog {

enum LogLevel : int {
    LOG_LEVEL_DEBUG = 20,
    LOG_LEVEL_INFO = 30,
    LOG_LEVEL_WARN = 40,
    LOG_LEVEL_ERROR = 50,
    LOG_LEVEL_FATAL = 60,
    LOG_LEVEL_NOLOG = 0x7FFFFFFF,
};

// Starts at 30; read without a lock on every logging call.
extern std::atomic<int> g_logLevel;

inline int GetLogLevel() { return g_logLevel.load(std::memory_order_relaxed); }
inline void SetLogLevel(int level) { g_logLevel.store(level, std::memory_order_relaxed); }
inline bool IsLogLevelOn(int severity) { return GetLogLevel() <= severity; }

// "debug", "info", "warn", "error" for the line severities; empty for others.
std::string_view LevelWord(int severity);
// The level a word of the service's log command names ("debug" ... "nolog"); false when unknown.
bool LevelFromWord(std::string_view word, int* level);

}  // namespace vtlog
