#include "confera_video_logic/VideoLog.h"

#include <cstdarg>

#include "scrivo/Scrivo.h"

namespace confera {

void videoLogWarn(const char* format, ...) {
    va_list args;
    va_start(args, format);
    ScrivoWriteV(SCRIVO_WARN, "Video", format, args);
    va_end(args);
}

}  // namespace confera
