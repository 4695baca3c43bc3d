#include "updater/UpdaterContext.h"

#include <signal.h>

#include "base/Texts.h"
#include "base/TraceManager.h"
#include "updater/UpdaterText.h"
#include "win/Process.h"
#include "win/Sync.h"
#include "win/Thread.h"

namespace launchet {

const char* ResultCodeName(int code) {
    static const char* const names[] = {"URC_NO_ERR",
                                        "URC_UNKNOW_ERR",
                                        "URC_PARAM_ERR",
                                        "URC_NEED_RESETUP",
                                        "URC_MEETINFO_ERR",
                                        "URC_USR_CANCEL",
                                        "URC_DOWNLOAD_ERR",
                                        "URC_SVR_ERR",
                                        "URC_LOCAL_STATE_ERR",
                                        "URC_START_NEWUPDATE_ERR",
                                        "URC_LOCAL_UPDATE_ERR",
                                        "URC_START_MEET_ERR",
                                        "URC_LOCAL_FILE_COPY_ERR",
                                        "URC_SVR_MEET_STOPPED",
                                        "BUTT"};
    if (code > 14)
        return "NewPID";
    if (code < 0)
        return "unknow";
    return names[code];
}

bool IsUpdateFailure(int code) { return code < 15 && code != 0 && code != 13; }

unsigned DialogColour(const std::string& colours, const std::string& key) {
    CmdParamDeal table;
    table.Parse(colours, ';', '=');
    std::string value;
    if (!table.GetValue(key, value))
        return 0;
    return ParseRgb(value);
}

UpdaterContext& Context() {
    static UpdaterContext context;
    return context;
}

std::string GetMeetingNoun() { return GetRoleText("MEETING"); }

CSingleUpdaterBlock::~CSingleUpdaterBlock() {
    if (block_)
        UnmapViewOfFile(const_cast<uint32_t*>(block_));
    if (mapping_)
        CloseHandle(mapping_);
    if (mutex_)
        CloseHandle(mutex_);
}

bool CSingleUpdaterBlock::Open() {
    if (block_)
        return true;
    std::string mutexName = name_ + "Mut";
    mutex_ = CreateMutex(nullptr, FALSE, mutexName.c_str());
    if (mutex_ == nullptr)
        return false;
    WaitForSingleObject(mutex_, INFINITE);
    mapping_ = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 128, name_.c_str());
    if (mapping_)
        block_ = static_cast<volatile uint32_t*>(MapViewOfFile(mapping_, FILE_MAP_WRITE, 0, 0, 128));
    DWORD error = GetLastError();
    ReleaseMutex(mutex_);
    if (block_ == nullptr)
        SetLastError(error);
    return block_ != nullptr;
}

bool CSingleUpdaterBlock::StopPreviousUpdater(const std::string& productName,
                                              const std::string& programPath) {
    name_ = "NBFD_" + productName;
    if (!Open()) {
        DownError("CFileDownloadApp: Open %s failed! errCode:%u", name_.c_str(), GetLastError());
        return false;
    }
    WaitForSingleObject(mutex_, INFINITE);
    DWORD self = GetCurrentProcessId();
    DWORD pid = block_[0];
    if (pid != 0 && pid != self) {
        DownDebug("CFileDownloadApp: kill pre-FileUpdate pid:%u", pid);
        for (int i = 0; i < 10 && kill(static_cast<pid_t>(pid), 0) == 0; ++i)
            Sleep(10);
        // Only an updater of this program and this user is ended; a reused pid is left alone.
        if (kill(static_cast<pid_t>(pid), 0) == 0 && !TerminateProcessById(pid, programPath)) {
            DWORD error = GetLastError();
            if (error == ERROR_ACCESS_DENIED) {
                DownError("CFileDownloadApp: Open pre-FileUpdate failed! errCode:%u", error);
            } else if (error != ERROR_INVALID_PARAMETER) {
                DownError("CFileDownloadApp: Terminate preFileUpdate failed! errCode:%u", error);
                ReleaseMutex(mutex_);
                return false;
            }
        }
    }
    block_[0] = self;
    ReleaseMutex(mutex_);
    return true;
}

void CSingleUpdaterBlock::ExitInstance() {
    if (!block_) {
        DownError("Open sharemem2 failed! errCode:%u", static_cast<unsigned>(ERROR_INVALID_HANDLE));
        return;
    }
    WaitForSingleObject(mutex_, INFINITE);
    if (block_[0] == GetCurrentProcessId())
        block_[0] = 0;
    ReleaseMutex(mutex_);
}

}  // namespace launchet
