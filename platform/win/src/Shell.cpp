// Opening files and web addresses through xdg-open.
#include "win/Shell.h"

#include "win/Process.h"

BOOL ShellOpen(const std::string& fileOrUrl) {
    if (fileOrUrl.empty() || fileOrUrl.find('\0') != std::string::npos) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A leading '-' would make xdg-open read an option; as a relative path it means the same file.
    std::string arg = fileOrUrl[0] == '-' ? "./" + fileOrUrl : fileOrUrl;
    // No handle: the process is reaped in the background when it ends.
    return StartProcess("xdg-open", {arg}, StartOptions{}, nullptr, nullptr);
}
