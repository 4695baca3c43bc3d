// The crash file of the updater: on a fatal signal, a file "log/FileDownload.dmp" with a small
// report and the appendix (text, a zero byte, the 32-bit little-endian appendix size). The text
// is prepared when the handler is installed; the handler only formats numbers and calls write(2).
#pragma once

#include <string>

namespace launchet {

// The run information ("Module:...\nMeetVer:...\n") goes in two parts with the line
// "DumpTime:<local time>" between them. logPath: the trace log, whose last 20480 bytes are
// appended as "LastLogData:". False when the handler cannot be set.
bool InstallCrashFile(const std::string& dumpPath, const std::string& extraBeforeTime,
                      const std::string& extraAfterTime, const std::string& logPath);

// The appendix for a fault (for tests and the handler): "\nException code:0x..\nFault address:0x..\n"
// followed by extra, a zero byte and the size.
std::string BuildCrashAppendix(unsigned code, unsigned long long address, const std::string& extra);

}  // namespace launchet
