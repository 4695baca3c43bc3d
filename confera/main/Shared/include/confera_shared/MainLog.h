// The shell's "Main" log lines (levels debug, info, warning, error) and the voice diagnostics'
// "Audio" debug lines, written through the process logger. Any thread.
#pragma once

namespace confera {

void mainLogDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void mainLogInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void mainLogWarn(const char* format, ...) __attribute__((format(printf, 1, 2)));
void mainLogErr(const char* format, ...) __attribute__((format(printf, 1, 2)));
void audioLogDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace confera
