// The management client's part of the instance block it shares with the meeting application:
// one running client, a second start bringing the first to the front, and the launcher's "stop".
// The block is locked around every access (its mutex is recursive for the holder). GUI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "confera_shared/CShareMemory.h"

namespace moderon {

// Messages to the recorded client window: come to the front; do you run with a user logged in.
constexpr UINT kMgrActivateMessage = 1424;
constexpr UINT kMgrRunStateMessage = 1426;
// Replies: done (logged in); the receiver asks to be stopped after a grace of 2000 ms.
constexpr uint64_t kMgrReplyTaken = 0x11110001;
constexpr uint64_t kMgrReplyStopping = 0x11110002;
// The block: 1024 bytes named "NBLIVE_" + brand key.
constexpr DWORD kMgrBlockSize = 1024;

// The client's words in the block, after the meeting application's record.
struct ManagerRecord {
    confera::InstanceRecord meeting;
    int32_t pid;    // the running client, 0 when none
    uint32_t hwnd;  // its main window, 0 until a user logged in
};
static_assert(sizeof(ManagerRecord) == 24 && offsetof(ManagerRecord, pid) == 16 &&
              offsetof(ManagerRecord, hwnd) == 20);

class ManagerInstance {
public:
    // Sends msg to the window; false when it cannot be delivered or is not answered in 2000 ms.
    using SendMessage = std::function<bool(uint64_t hwnd, UINT msg, uint64_t& reply)>;
    // Waits up to ms for the process to end, then ends it when it is still this user's launcher;
    // 0 or the system error.
    using StopProcess = std::function<DWORD(DWORD pid, DWORD ms)>;

    ManagerInstance(confera::CShareMemory& block, DWORD ownPid, SendMessage send, StopProcess stop);

    // 1 when a running client came to the front (this start ends), else 0 (recorded).
    int checkOneInstance(bool multiMeet);
    // True when a client was recorded (stopped or not; its record is cleared).
    bool stopPreInstance(DWORD wait);
    // 0 nothing recorded, 1 stopped, 2 the meeting application could not be stopped.
    int stopMeetingApp(DWORD wait);
    // 0 no client, 1 a client with a user logged in, 2 a client without.
    int runState();
    void setMainWndInfo(DWORD pid, uint64_t hwnd);
    // Clears the client's record when it is this process's.
    void clearInstanceInfo();

private:
    ManagerRecord* record() const { return static_cast<ManagerRecord*>(m_block.data()); }

    confera::CShareMemory& m_block;
    DWORD m_ownPid;
    SendMessage m_send;
    StopProcess m_stop;
};

// "NBLIVE_" + the brand key.
std::string mgrBlockName();
// Opens the block on the instance block (1024 bytes): 0, or -1 with an error line.
int openMgrBlock(confera::CShareMemory& block);

// The "stop" command's answer: the exit code (38 done, -1 the meeting application survived).
int runStopCommand(ManagerInstance& instance, int& storedState);

}  // namespace moderon
