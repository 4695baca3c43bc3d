// Keeps one meeting process per block: the check a starting process runs against the record of
// the running one, and the record's updates. The block is locked around every access. GUI thread.
#pragma once

#include <cstdint>
#include <functional>

#include "confera_shared/CShareMemory.h"

namespace confera {

// Replies of the running meeting window to the activation message.
constexpr uint64_t kActivateTakenOver = 0x11110001;
constexpr uint64_t kActivateStopping = 0x11110002;

// Messages between meeting processes, sent to the window recorded in the block: a newcomer asks the
// running meeting to take over (wParam: domain, lParam: meeting id); anyone may ask it to log out
// and quit. Both are answered with kActivateTakenOver.
constexpr UINT kActivateMeetingMessage = 1424;
constexpr UINT kForceStopMeetingMessage = 1425;

// Whether an activation request names the running meeting itself (then it only comes to the front).
bool isOwnMeetingRequest(int ownDomain, int ownMeetId, uint64_t wParam, int64_t lParam);

class SingleInstance {
public:
    // Sends the activation message (domain, meeting id) to the running window; false when it
    // cannot be delivered or is not answered in time.
    using SendActivate = std::function<bool(uint64_t hwnd, int domain, int meetId, uint64_t& reply)>;
    // Waits up to ms for the process to end and ends it when it is still the expected program;
    // 0 or the system error.
    using StopProcess = std::function<DWORD(DWORD pid, DWORD ms)>;

    SingleInstance(CShareMemory& block, DWORD ownPid, SendActivate send, StopProcess stop);

    // 1 when a running meeting took over (the newcomer ends), else 0 (recorded as starting).
    int checkOneInstance(int domain, int meetId, bool multiMeet);
    int stopPreInstance(DWORD wait);
    void saveInfo(DWORD pid, uint64_t hwnd);
    // Records this process's window when the record is this process's (with several meetings the
    // first one's record stays); false otherwise.
    bool saveOwnWindow(uint64_t hwnd);
    void saveMeetId(int meetId);
    DWORD sharedPid();
    // Clears the record when it is this process's.
    void clearOwnRecord();

private:
    InstanceRecord* record() const { return static_cast<InstanceRecord*>(m_block.data()); }

    CShareMemory& m_block;
    DWORD m_ownPid;
    SendActivate m_send;
    StopProcess m_stop;
};

}  // namespace confera
