#include "confera_shared/MainLog.h"

#include <cstdarg>

#include "scrivo/Scrivo.h"

namespace confera {

#define CONFERA_MAIN_LOG(name, level)                \
    void name(const char* format, ...) {             \
        va_list args;                                \
        va_start(args, format);                      \
        ScrivoWriteV((level), "Main", format, args); \
        va_end(args);                                \
    }

CONFERA_MAIN_LOG(mainLogDebug, SCRIVO_DEBUG)
CONFERA_MAIN_LOG(mainLogInfo, SCRIVO_INFO)
CONFERA_MAIN_LOG(mainLogWarn, SCRIVO_WARN)
CONFERA_MAIN_LOG(mainLogErr, SCRIVO_ERROR)

#undef CONFERA_MAIN_LOG

}  // namespace confera
