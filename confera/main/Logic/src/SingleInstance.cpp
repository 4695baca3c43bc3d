/*
 * Keeps one running instance by means of a record (pid, window, meeting) in shared memory. A
 * starting process calls checkOneInstance, which offers the meeting to the recorded instance and
 * either yields to it or stops it and records itself. The window is added later through
 * saveOwnWindow. Each access to the record happens under the block's lock.
 */
#include "confera_logic/SingleInstance.h"

#include "confera_shared/MainLog.h"

namespace confera {

namespace {

// Holds the block's lock for a scope.
class BlockLock {
public:
    explicit BlockLock(CShareMemory& block) : m_block(block), m_locked(block.lock()) {}
    ~BlockLock() {
        if (m_locked)
            m_block.unlock();
    }
    bool locked() const { return m_locked; }

private:
    CShareMemory& m_block;
    bool m_locked;
};

}  // namespace

// Sign extension makes a domain of -1 match a wParam of 0xFFFFFFFFFFFFFFFF.
bool isOwnMeetingRequest(int ownDomain, int ownMeetId, uint64_t wParam, int64_t lParam) {
    // The sender widens both from int; anything wider is another meeting.
    return wParam == uint64_t(int64_t(ownDomain)) && lParam == int64_t(ownMeetId);
}

SingleInstance::SingleInstance(CShareMemory& block, DWORD ownPid, SendActivate send, StopProcess stop)
    : m_block(block), m_ownPid(ownPid), m_send(std::move(send)), m_stop(std::move(stop)) {}

// Returns 1 when the running instance took the meeting over, and 0 when the caller should go on,
// which includes a failed lock.
int SingleInstance::checkOneInstance(int domain, int meetId, bool multiMeet) {
    BlockLock lock(m_block);
    if (!lock.locked())
        return 0;
    InstanceRecord* rec = record();
    if (rec->pid != 0) {
        // The other instance's record stays untouched, so this process is not recorded and
        // saveOwnWindow will return false for it.
        if (multiMeet)
            return 0;
        DWORD wait = 0;
        if (rec->hwnd != 0 && m_send) {
            uint64_t reply = 0;
            if (m_send(rec->hwnd, domain, meetId, reply)) {
                if (reply == kActivateTakenOver)
                    return 1;
                if (reply == kActivateStopping)
                    wait = 2000;
            }
        }
        // Takes the lock again while this method still holds it, so lock() has to allow nesting.
        stopPreInstance(wait);
    }
    rec->pid = int32_t(m_ownPid);
    rec->hwnd = 0;
    return 0;
}

int SingleInstance::stopPreInstance(DWORD wait) {
    mainLogInfo("Stop pre-instace(type:%s)...", "MeetApp");
    BlockLock lock(m_block);
    if (!lock.locked())
        return 1;
    InstanceRecord* rec = record();
    if (rec->pid != 0) {
        mainLogDebug("MeetingApp: kill pre-instace pid:%d, wait:%d", int(rec->pid), int(wait));
        DWORD err = m_stop ? m_stop(DWORD(rec->pid), wait) : ERROR_INVALID_PARAMETER;
        if (err != 0)
            mainLogWarn("terminate pre-instace Err! (err:%d)", int(err));
        else
            mainLogDebug("MeetingApp: kill pre-instace pid:%d, success!", int(rec->pid));
        // Cleared even when the stop failed, and the return value is 1 either way; the error
        // reaches the log alone.
        rec->pid = 0;
        rec->hwnd = 0;
    }
    return 1;
}

void SingleInstance::saveInfo(DWORD pid, uint64_t hwnd) {
    BlockLock lock(m_block);
    if (!lock.locked())
        return;
    record()->pid = int32_t(pid);
    record()->hwnd = hwnd;
}

bool SingleInstance::saveOwnWindow(uint64_t hwnd) {
    BlockLock lock(m_block);
    if (!lock.locked() || DWORD(record()->pid) != m_ownPid)
        return false;
    record()->hwnd = hwnd;
    return true;
}

void SingleInstance::saveMeetId(int meetId) {
    BlockLock lock(m_block);
    if (lock.locked())
        record()->meetId = meetId;
}

DWORD SingleInstance::sharedPid() {
    BlockLock lock(m_block);
    return lock.locked() ? DWORD(record()->pid) : 0;
}

void SingleInstance::clearOwnRecord() {
    BlockLock lock(m_block);
    // A successor may have recorded itself already, and its entry must survive this process's
    // exit.
    if (lock.locked() && DWORD(record()->pid) == m_ownPid) {
        record()->pid = 0;
        record()->hwnd = 0;
    }
}

}  // namespace confera
