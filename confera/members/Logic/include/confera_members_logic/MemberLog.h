// The members page's "Member" log lines (levels debug, info, warning, error), written through the
// process logger. Any thread.
#pragma once

namespace confera_members {

void memberLogDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void memberLogInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void memberLogWarn(const char* format, ...) __attribute__((format(printf, 1, 2)));
void memberLogError(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace confera_members
