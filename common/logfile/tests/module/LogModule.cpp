// A module of its own that links the log file: its lines must go to its own file.
#include "LogFile/LogFile.h"
#include "LogFile/LogLevel.h"

extern "C" __attribute__((visibility("default"))) void vt_log_module_write(const char* text) {
    vtlog::CLogFile::GetInstance()->WriteLine(text);
}

extern "C" __attribute__((visibility("default"))) int vt_log_module_level() { return vtlog::GetLogLevel(); }
