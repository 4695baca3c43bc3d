// The library's logger: one pointer for the whole library, set by CreateDisplayMgr; lines go to it
// with the module name "VPrnt". Callable from any thread.
#pragma once

#include <QByteArray>
#include <QString>

#include "pagelens/NBlogger.h"

namespace pagelens {

enum LogLevel { LOG_PROGRESS = 0, LOG_ERROR = 2 };

void setLogger(NBlogger* logger);
NBlogger* logger();

// Nothing is written while no logger is set.
void logLine(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// A file name as log lines show it (the local 8-bit form of the path).
QByteArray logName(const QString& file);

}  // namespace pagelens
