/*
 * Turns an idle online user away and back again. m_switched records that the away status was set
 * here, so one the user chose is not undone.
 */
#include "MainWndLogic/IdleAway.h"
#include "Records/UserStatus.h"

namespace {

constexpr int64_t kStepMs = 300000;

}  // namespace

// Choices 0, 1 and 2 mean 5, 10 and 15 minutes; any other falls back to 5.
CIdleAway::CIdleAway(bool autoSwitch, int leaveChoice)
    : m_enabled(autoSwitch),
      m_leaveMs(kStepMs * ((leaveChoice >= 0 && leaveChoice <= 2) ? leaveChoice + 1 : 1)) {}

CIdleAway::CIdleAway(bool autoSwitch, LeaveTime leave) : m_enabled(autoSwitch), m_leaveMs(leave.ms) {}

CIdleAway CIdleAway::FromStoredSeconds(bool autoSwitch, uint32_t seconds) {
    const bool offered = seconds == 600 || seconds == 900;
    const bool shorter = seconds > 0 && seconds < kStepMs / 1000;
    // 600 gives 600000 ms and 120 gives 120000, but 0 or 700 gives 300000.
    return CIdleAway(autoSwitch, LeaveTime{offered || shorter ? int64_t(seconds) * 1000 : kStepMs});
}

int CIdleAway::OnCheck(int64_t idleMs, int status) {
    if (!m_enabled)
        return 0;
    if (m_switched && status != UserStatus::Away)
        m_switched = false;  // the user chose a status meanwhile: it stays
    if (!m_switched) {
        if (status != UserStatus::Online || idleMs < m_leaveMs)
            return 0;
        m_switched = true;
        return UserStatus::Away;
    }
    if (idleMs >= m_leaveMs)
        return 0;
    m_switched = false;
    return UserStatus::Online;
}
