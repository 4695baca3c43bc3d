#include "KitLog.h"

#include <cstdarg>

#include "scrivo/Scrivo.h"

namespace UICTL_HIDDEN ui_controls {

void imLogWarn(const char* format, ...) {
    va_list args;
    va_start(args, format);
    ScrivoWriteV(SCRIVO_WARN, "IM", format, args);
    va_end(args);
}

void mainLogDebug(const char* format, ...) {
    va_list args;
    va_start(args, format);
    ScrivoWriteV(SCRIVO_DEBUG, "Main", format, args);
    va_end(args);
}

}  // namespace ui_controls
