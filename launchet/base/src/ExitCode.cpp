#include "base/ExitCode.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

#include "win/Folders.h"
#include "win/Process.h"

namespace launchet {

std::string ExitStatusFilePath(DWORD pid) {
    std::string folder = GetPrivateTempFolder();
    if (folder.empty())
        return std::string();
    return folder + "/launchet-exit-" + std::to_string(pid);
}

int ExitStatusFor(int result) {
    if (result >= 0 && result < kExitStatusInFile)
        return result;
    if (result == -1)
        return kExitStatusFailed;
    std::string path = ExitStatusFilePath(GetCurrentProcessId());
    if (!path.empty()) {
        unlink(path.c_str());  // left by an earlier process with our id
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            std::string text = std::to_string(result);
            ssize_t n = write(fd, text.data(), text.size());
            close(fd);
            if (n != static_cast<ssize_t>(text.size()))
                unlink(path.c_str());
        }
    }
    return kExitStatusInFile;
}

int ResultFromExitStatus(DWORD pid, DWORD status) {
    if (status == kExitStatusFailed)
        return -1;
    if (status != kExitStatusInFile)
        return static_cast<int>(status);
    std::string path = ExitStatusFilePath(pid);
    int fd = path.empty() ? -1 : open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return kExitStatusInFile;
    char buf[32] = {};
    ssize_t n = read(fd, buf, sizeof buf - 1);
    close(fd);
    unlink(path.c_str());
    if (n <= 0)
        return kExitStatusInFile;
    errno = 0;
    char* end = nullptr;
    long value = strtol(buf, &end, 10);
    if (errno != 0 || end == buf || *end != '\0' || value < INT32_MIN || value > INT32_MAX)
        return kExitStatusInFile;
    return static_cast<int>(value);
}

}  // namespace launchet
