#include "ConvertLoger.h"

#include <cstdio>
#include <string>

#include "kernova_data/KernovaLog.h"

ConvertLoger& ConvertLoger::instance() {
    static ConvertLoger logger;
    return logger;
}

int ConvertLoger::log(int level, const char* module, const char* format, va_list args) {
    char text[1024];
    std::vsnprintf(text, sizeof text, format ? format : "", args);
    kernova::writeLog(level, std::string("[") + (module ? module : "") + "]" + ":" + text);
    return 0;
}
