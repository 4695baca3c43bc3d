#include "moderon_logic/ManagerInstance.h"

#include "confera_shared/CProductInfo.h"
#include "confera_shared/MainLog.h"

namespace moderon {

using confera::mainLogDebug;
using confera::mainLogInfo;
using confera::mainLogWarn;

namespace {

// Holds the block's mutex for a scope.
class ManagerBlockLock {
public:
    explicit ManagerBlockLock(confera::CShareMemory& block) : m_block(block), m_locked(block.lock()) {}
    ~ManagerBlockLock() {
        if (m_locked)
            m_block.unlock();
    }
    bool locked() const { return m_locked; }

private:
    confera::CShareMemory& m_block;
    bool m_locked;
};

}  // namespace

ManagerInstance::ManagerInstance(confera::CShareMemory& block, DWORD ownPid, SendMessage send,
                                 StopProcess stop)
    : m_block(block), m_ownPid(ownPid), m_send(std::move(send)), m_stop(std::move(stop)) {}

int ManagerInstance::checkOneInstance(bool multiMeet) {
    ManagerBlockLock lock(m_block);
    if (!lock.locked())
        return 0;
    ManagerRecord* rec = record();
    if (rec->pid == 0) {
        rec->pid = int32_t(m_ownPid);
        rec->hwnd = 0;
        return 0;
    }
    if (multiMeet)
        return 0;
    DWORD wait = 0;
    if (rec->hwnd != 0) {
        uint64_t reply = 0;
        if (m_send(rec->hwnd, kMgrActivateMessage, reply)) {
            if (reply == kMgrReplyTaken)
                return 1;
            if (reply == kMgrReplyStopping)
                wait = 2000;
        }
    }
    stopPreInstance(wait);
    rec->pid = int32_t(m_ownPid);
    rec->hwnd = 0;
    return 0;
}

bool ManagerInstance::stopPreInstance(DWORD wait) {
    mainLogInfo("Stop pre-Moderon_instace...");
    ManagerBlockLock lock(m_block);
    if (!lock.locked())
        return false;
    ManagerRecord* rec = record();
    if (rec->pid == 0)
        return false;
    const DWORD err = m_stop(DWORD(rec->pid), wait);
    if (err != 0)
        mainLogWarn("Moderon: terminate pre-instace Err! (err:%d)", int(err));
    else
        mainLogDebug("Moderon: kill pre-instace pid:%d, success!", int(rec->pid));
    rec->pid = 0;
    rec->hwnd = 0;
    return true;
}

int ManagerInstance::stopMeetingApp(DWORD wait) {
    mainLogInfo("Stop MeetingApp...");
    ManagerBlockLock lock(m_block);
    if (!lock.locked())
        return 0;
    ManagerRecord* rec = record();
    if (rec->meeting.pid == 0)
        return 0;
    const DWORD err = m_stop(DWORD(rec->meeting.pid), wait);
    int result = 1;
    if (err != 0) {
        mainLogWarn("terminate MeetingApp Err! (err:%d)", int(err));
        result = 2;
    } else {
        mainLogDebug("Moderon: kill MeetingApp pid:%d, success!", int(rec->meeting.pid));
    }
    rec->meeting.pid = 0;
    rec->meeting.hwnd = 0;
    return result;
}

int ManagerInstance::runState() {
    mainLogInfo("GetMgrAppRunState...");
    ManagerBlockLock lock(m_block);
    if (!lock.locked())
        return 0;
    ManagerRecord* rec = record();
    if (rec->pid == 0)
        return 0;
    if (rec->hwnd == 0)
        return 2;
    uint64_t reply = 0;
    if (m_send(rec->hwnd, kMgrRunStateMessage, reply) && reply == kMgrReplyTaken)
        return 1;
    return 2;
}

void ManagerInstance::setMainWndInfo(DWORD pid, uint64_t hwnd) {
    ManagerBlockLock lock(m_block);
    if (!lock.locked())
        return;
    record()->pid = int32_t(pid);
    record()->hwnd = uint32_t(hwnd);
}

void ManagerInstance::clearInstanceInfo() {
    ManagerBlockLock lock(m_block);
    if (!lock.locked())
        return;
    if (record()->pid == int32_t(m_ownPid)) {
        record()->pid = 0;
        record()->hwnd = 0;
    }
}

std::string mgrBlockName() {
    return (QStringLiteral("NBLIVE_") + confera::CProductInfo::instance().skinKey())
        .toLocal8Bit()
        .toStdString();
}

int openMgrBlock(confera::CShareMemory& block) {
    const std::string name = mgrBlockName();
    const DWORD err = block.open(name, kMgrBlockSize);
    if (err == 0)
        return 0;
    confera::mainLogErr("Moderon open sh(%s) err! (err:%d)", name.c_str(), int(err));
    return -1;
}

int runStopCommand(ManagerInstance& instance, int& storedState) {
    storedState = instance.runState();
    instance.stopPreInstance(1000);
    if (instance.stopMeetingApp(1000) == 2) {
        mainLogWarn("Moderon stop MeetingApp err!");
        return -1;
    }
    return 38;
}

}  // namespace moderon
