// The core's log line: "[file:line:Class::method]:message", handed with its level (0 debug, 1 info,
// 2 warning, 3 error) to the writer the logic layer sets, which passes it to the host's
// IClient::log; dropped while no writer is set or no client is bound. Any thread.
#pragma once

#include <sstream>
#include <string>

namespace kernova {

using LogWriter = void (*)(int level, const std::string& line);
// Set once, when the library loads; the data layer logs before it knows the host.
void setLogWriter(LogWriter writer);
void writeLog(int level, const std::string& line);
// The file name without folders ("/" first, else "\").
std::string baseFileName(const char* path);
// "Class::method" of a __PRETTY_FUNCTION__ text.
std::string functionName(const char* pretty);
std::string makeLogLine(const char* file, int line, const char* pretty, const std::string& message);
// The XML text for a log line, with the texts of password and token elements replaced.
std::string redactXml(const std::string& xml);

}  // namespace kernova

#define KLOG(level, message)                                                                       \
    do {                                                                                           \
        std::ostringstream kernova_log_stream_;                                                    \
        kernova_log_stream_ << message;                                                            \
        ::kernova::writeLog(level, ::kernova::makeLogLine(__FILE__, __LINE__, __PRETTY_FUNCTION__, \
                                                          kernova_log_stream_.str()));             \
    } while (0)
