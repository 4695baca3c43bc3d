/*
 * Shows the meeting's running time: OnTick gives zeros and asks for the server time once, until
 * OnServerTime starts the clock.
 */
#include "MeetingLogic/MeetingWndLogic.h"

#include "utilix/TimeUtil.h"

namespace meeting_wnd {

CMeetingClock::Tick CMeetingClock::OnTick(uint64_t nowMs) {
    Tick t;
    if (m_running) {
        // Computed from the starting tick each time, so late or skipped ticks add no drift.
        const uint64_t elapsed = (nowMs - m_tick) / 1000;
        t.text = Format(static_cast<int64_t>(elapsed) + m_base);
        return t;
    }
    if (!m_requested) {
        m_requested = true;
        t.askServerTime = true;
    }
    t.text = "00:00:00";
    return t;
}

bool CMeetingClock::OnServerTime(const std::string* serverTime, std::optional<int64_t> recordTime,
                                 uint64_t nowMs) {
    m_running = true;
    m_tick = nowMs;
    // Without a usable server or record time the clock still runs, from 0.
    m_base = 0;
    if (!serverTime || serverTime->empty() || !recordTime)
        return false;
    m_base = StringToTimeStamp("%4d%2d%2d%2d%2d%2d", serverTime->c_str()) - *recordTime;
    return true;
}

std::string CMeetingClock::Format(int64_t seconds) {
    int64_t inDay = seconds % 86400;
    // A negative remainder wraps into the day: -1 gives 23:59:59.
    if (inDay < 0)
        inDay += 86400;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(inDay / 3600),
                  static_cast<int>(inDay / 60 % 60), static_cast<int>(inDay % 60));
    return text;
}

}  // namespace meeting_wnd
