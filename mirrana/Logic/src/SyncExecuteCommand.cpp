/*
 * Starts a program and waits for its end, tests whether a file in a folder can be written, and
 * gives the host program's folder.
 */
#include "mirrana/SyncExecuteCommand.h"

#include <cerrno>

#include <unistd.h>

#include "win/Folders.h"
#include "win/Process.h"
#include "win/Sync.h"

bool SyncExecuteCommand(const std::string& program, const std::vector<std::string>& args, DWORD* exitCode,
                        bool elevate) {
    HANDLE process = nullptr;
    const BOOL started = elevate ? StartElevated(program, args, &process, nullptr)
                                 : StartProcess(program, args, StartOptions{}, &process, nullptr);
    if (!started)
        return false;
    // Blocks the calling thread for as long as the program runs.
    WaitForSingleObject(process, INFINITE);
    GetExitCodeProcess(process, exitCode);
    CloseHandle(process);
    return true;
}

bool IsWritableHere(const std::string& folder, const std::string& file) {
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return false;
    const std::string path = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + file;
    // errno is looked at only when access has just failed, so ENOENT means that the file is
    // missing; the folder test above has already shown it can be created.
    return access(path.c_str(), W_OK) == 0 || errno == ENOENT;
}

std::string GetModuleDir() {
    std::string dir = GetProgramFolder();
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir;
}
