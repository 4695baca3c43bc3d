// Building log lines at a call site. A levelled line reads
//   Class::Method(File.cpp:123) - [warn]message
// and a method trace "[Class::Method](File.cpp:123) - [method]Enter" (or "Exit").
// The level is tested before any text is built.
#pragma once

#include "LogFile/Hidden.h"

#include <sstream>
#include <string>
#include <string_view>

#include "LogFile/LogFile.h"
#include "LogFile/LogLevel.h"

namespace VTLOG_HIDDEN vtlog {

// "Class::Method" out of the compiler's full signature text (template arguments filled in).
std::string FunctionName(std::string_view prettyFunction);
// The part after the last "/" or "\" (names from peers may use either), the whole text without
// one, "" for a text that ends in one; a view into path. Source files in log lines, file paths in
// messages.
std::string_view GetFileNameOfPath(std::string_view path);

std::string LevelledText(std::string_view function, std::string_view file, int line, int severity,
                         std::string_view message);
std::string TraceText(std::string_view function, std::string_view file, int line, std::string_view what);

// Writes the levelled line when the level lets it through.
void WriteLevelled(std::string_view function, std::string_view file, int line, int severity,
                   std::string_view message);

}  // namespace vtlog

// VT_LOG_INFO("n = " << n); the stream expression is evaluated only when the line is written.
#define VT_LOG_AT(severity, functionName, streamExpr)                                                  \
    do {                                                                                               \
        if (vtlog::IsLogLevelOn(severity)) {                                                           \
            std::ostringstream vt_log_os_;                                                             \
            vt_log_os_ << streamExpr;                                                                  \
            vtlog::WriteLevelled(functionName, vtlog::GetFileNameOfPath(__FILE__), __LINE__, severity, \
                                 vt_log_os_.str());                                                    \
        }                                                                                              \
    } while (0)

#define VT_LOG(severity, streamExpr) VT_LOG_AT(severity, vtlog::FunctionName(__PRETTY_FUNCTION__), streamExpr)
#define VT_LOG_DEBUG(streamExpr) VT_LOG(vtlog::LOG_LEVEL_DEBUG, streamExpr)
#define VT_LOG_INFO(streamExpr) VT_LOG(vtlog::LOG_LEVEL_INFO, streamExpr)
#define VT_LOG_WARN(streamExpr) VT_LOG(vtlog::LOG_LEVEL_WARN, streamExpr)
#define VT_LOG_ERROR(streamExpr) VT_LOG(vtlog::LOG_LEVEL_ERROR, streamExpr)
