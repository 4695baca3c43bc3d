#include "confera_shared/MainLog.h"

#include <cstdarg>

#include "scrivo/Scrivo.h"

namespace confera {

#define CONFERA_MAIN_LOG(name, level, module)          \
    void name(const char* format, ...) {               \
        va_list args;                                  \
        va_start(args, format);                        \
        ScrivoWriteV((level), (module), format, args); \
        va_end(args);                                  \
    }

CONFERA_MAIN_LOG(mainLogDebug, SCRIVO_DEBUG, "Main")
CONFERA_MAIN_LOG(mainLogInfo, SCRIVO_INFO, "Main")
CONFERA_MAIN_LOG(mainLogWarn, SCRIVO_WARN, "Main")
CONFERA_MAIN_LOG(mainLogErr, SCRIVO_ERROR, "Main")
CONFERA_MAIN_LOG(audioLogDebug, SCRIVO_DEBUG, "Audio")

#undef CONFERA_MAIN_LOG

}  // namespace confera
