#include "confera_shared/NBlogger_Impl.h"

#include "scrivo/Scrivo.h"

namespace confera {

NBlogger_Impl& NBlogger_Impl::instance() {
    // Never freed: the engine keeps the pointer until the process ends.
    static NBlogger_Impl* logger = new NBlogger_Impl();
    return *logger;
}

int NBlogger_Impl::log(int level, const char* module, const char* format, va_list args) {
    return ScrivoWriteV(level, module, format, args);
}

}  // namespace confera
