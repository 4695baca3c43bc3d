#include "WrapperLog.h"

#include <atomic>
#include <cstdarg>
#include <cstring>

#include "pagelens/NBlogger.h"

namespace bridgeon {

namespace {

std::atomic<NBlogger*> g_logger{nullptr};

void Forward(NBlogger* logger, int level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    logger->log(level, "Wrapper", format, args);
    va_end(args);
}

const char* BaseName(const char* path) {
    const char* base = path;
    for (const char* p = path; *p; ++p) {
        if (*p == '/' || *p == '\\')
            base = p + 1;
    }
    return base;
}

}  // namespace

void SetLogger(NBlogger* logger) { g_logger = logger; }

NBlogger* Logger() { return g_logger; }

void WrapperLog(int level, const char* file, int line, const char* function, const std::string& message) {
    NBlogger* logger = g_logger;
    if (!logger)
        return;
    const std::string text =
        std::string("[") + BaseName(file) + ":" + std::to_string(line) + ":" + function + "]:" + message;
    Forward(logger, level, "%s", text.c_str());
}

}  // namespace bridgeon
