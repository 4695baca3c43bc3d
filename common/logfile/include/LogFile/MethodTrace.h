// Writes an "Enter" line when a scope is entered and an "Exit" line when it is left, whatever the
// log level.
#pragma once

#include "LogFile/Hidden.h"

#include <string>

#include "LogFile/LogFile.h"
#include "LogFile/LogLine.h"

namespace VTLOG_HIDDEN vtlog {

class CMethodTrace {
public:
    CMethodTrace(const std::string& enterLine, std::string exitLine) : m_exitLine(std::move(exitLine)) {
        CLogFile::GetInstance()->WriteLine(enterLine);
    }
    ~CMethodTrace() { CLogFile::GetInstance()->WriteLine(m_exitLine); }
    CMethodTrace(const CMethodTrace&) = delete;
    CMethodTrace& operator=(const CMethodTrace&) = delete;

private:
    std::string m_exitLine;
};

}  // namespace vtlog

using vtlog::CMethodTrace;

#define VT_METHOD_TRACE_CONCAT2(a, b) a##b
#define VT_METHOD_TRACE_CONCAT(a, b) VT_METHOD_TRACE_CONCAT2(a, b)
#define VT_METHOD_TRACE()                                                                              \
    vtlog::CMethodTrace VT_METHOD_TRACE_CONCAT(vt_method_trace_, __LINE__)(                            \
        vtlog::TraceText(vtlog::FunctionName(__PRETTY_FUNCTION__), vtlog::GetFileNameOfPath(__FILE__), \
                         __LINE__, "Enter"),                                                           \
        vtlog::TraceText(vtlog::FunctionName(__PRETTY_FUNCTION__), vtlog::GetFileNameOfPath(__FILE__), \
                         __LINE__, "Exit"))
