#include "LogFile/LogLevel.h"

namespace vtlog {

std::atomic<int> g_logLevel{LOG_LEVEL_INFO};

std::string_view LevelWord(int severity) {
    switch (severity) {
    case LOG_LEVEL_DEBUG: return "debug";
    case LOG_LEVEL_INFO: return "info";
    case LOG_LEVEL_WARN: return "warn";
    case LOG_LEVEL_ERROR: return "error";
    default: return {};
    }
}

bool LevelFromWord(std::string_view word, int* level) {
    static const struct {
        std::string_view word;
        int level;
    } kWords[] = {{"debug", LOG_LEVEL_DEBUG}, {"info", LOG_LEVEL_INFO},   {"warn", LOG_LEVEL_WARN},
                  {"error", LOG_LEVEL_ERROR}, {"fatal", LOG_LEVEL_FATAL}, {"nolog", LOG_LEVEL_NOLOG}};
    for (const auto& w : kWords) {
        if (w.word == word) {
            *level = w.level;
            return true;
        }
    }
    return false;
}

}  // namespace vtlog
