/*
 * Generates the three log functions from one macro, which passes the variable arguments on to
 * ScrivoWriteV as a va_list under the "IM" tag.
 */
#include "confera_chat_logic/ChatLog.h"

#include <cstdarg>

#include "scrivo/Scrivo.h"

namespace confera_chat {

#define CONFERA_CHAT_LOG(name, level)              \
    void name(const char* format, ...) {           \
        va_list args;                              \
        va_start(args, format);                    \
        ScrivoWriteV((level), "IM", format, args); \
        va_end(args);                              \
    }

CONFERA_CHAT_LOG(chatLogInfo, SCRIVO_INFO)
CONFERA_CHAT_LOG(chatLogWarn, SCRIVO_WARN)
CONFERA_CHAT_LOG(chatLogError, SCRIVO_ERROR)

#undef CONFERA_CHAT_LOG

}  // namespace confera_chat
