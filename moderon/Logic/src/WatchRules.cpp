#include "moderon_logic/WatchRules.h"

#include <utility>

namespace moderon {

MeetingPollReport MeetingWatch::poll(bool meetingRunning) {
    if (meetingRunning) {
        m_running = true;
        return MeetingPollReport::Running;
    }
    if (m_running) {
        m_running = false;
        return MeetingPollReport::Ended;
    }
    return MeetingPollReport::Nothing;
}

RefreshGate::RefreshGate(Clock clock, int holdMs) : m_clock(std::move(clock)), m_holdMs(holdMs) {}

bool RefreshGate::isOpen() const { return !m_closed || m_clock() >= m_openAt; }

bool RefreshGate::tryPass() {
    if (!isOpen())
        return false;
    m_closed = true;
    m_openAt = m_clock() + m_holdMs;
    return true;
}

TrayPicture trayPicture(int status, int extraStatus) {
    if (status == 0)
        return TrayPicture::Greyed;
    return extraStatus != 0 ? TrayPicture::Badged : TrayPicture::Plain;
}

}  // namespace moderon
