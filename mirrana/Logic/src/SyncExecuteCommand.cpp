#include "mirrana/SyncExecuteCommand.h"

#include "win/Folders.h"
#include "win/Process.h"
#include "win/Sync.h"

bool SyncExecuteCommand(const std::string& program, const std::vector<std::string>& args, DWORD* exitCode) {
    HANDLE process = nullptr;
    if (!StartElevated(program, args, &process, nullptr))
        return false;
    WaitForSingleObject(process, INFINITE);
    GetExitCodeProcess(process, exitCode);
    CloseHandle(process);
    return true;
}

std::string GetModuleDir() {
    std::string dir = GetProgramFolder();
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir;
}
