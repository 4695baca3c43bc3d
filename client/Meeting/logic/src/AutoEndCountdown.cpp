/*
 * Counts down to the meeting's automatic end; a Request while m_open is set restarts the time but
 * returns false.
 */
#include "MeetingLogic/MeetingWndLogic.h"

namespace meeting_wnd {

bool CAutoEndCountdown::Request(int seconds) {
    m_remainingMs = static_cast<int64_t>(seconds) * 1000;
    if (m_open)
        return false;
    m_open = true;
    return true;
}

bool CAutoEndCountdown::Step() {
    // Clamped at 0: after Request(2) the second step returns true, as does any later one.
    m_remainingMs = m_remainingMs > 1000 ? m_remainingMs - 1000 : 0;
    return m_remainingMs == 0;
}

std::string CAutoEndCountdown::Text() const {
    char text[64];
    std::snprintf(text, sizeof text, "%us后自动结束会议？", static_cast<unsigned>(m_remainingMs / 1000));
    return text;
}

}  // namespace meeting_wnd
