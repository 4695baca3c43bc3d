/*
 * Forwards formatted log lines to the one logger shared by the library.
 */
#include "PagelensLog.h"

#include <atomic>
#include <cstdarg>

#include <QFile>

namespace pagelens {

namespace {
std::atomic<NBlogger*> g_logger{nullptr};
}

void setLogger(NBlogger* logger) { g_logger.store(logger); }

NBlogger* logger() { return g_logger.load(); }

void logLine(int level, const char* format, ...) {
    // Loaded once, so the null check and the call use the same pointer even if setLogger runs in
    // between.
    NBlogger* target = g_logger.load();
    if (!target)
        return;
    va_list args;
    va_start(args, format);
    target->log(level, "VPrnt", format, args);
    va_end(args);
}

QByteArray logName(const QString& file) { return QFile::encodeName(file); }

}  // namespace pagelens
