// The chat's "IM" log lines (levels info, warning, error), written through the process logger.
#pragma once

namespace confera_chat {

void chatLogInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void chatLogWarn(const char* format, ...) __attribute__((format(printf, 1, 2)));
void chatLogError(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace confera_chat
