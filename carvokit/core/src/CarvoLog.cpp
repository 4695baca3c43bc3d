/*
 * Both functions hand their arguments to Scrivo as a va_list, since a variadic argument list
 * cannot be passed on directly, and differ only in the module name.
 */
#include "CarvoLog.h"

#include <cstdarg>

#include <scrivo/Scrivo.h>

namespace carvo {

void CarvoLog(int level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    ScrivoWriteV(level, "Carvo", format, args);
    va_end(args);
}

void ShrLog(int level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    ScrivoWriteV(level, "ScreenShr", format, args);
    va_end(args);
}

}  // namespace carvo
