#include "moderon_logic/WatchRules.h"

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

TrayPicture trayPicture(int status, int extraStatus) {
    if (status == 0)
        return TrayPicture::Greyed;
    return extraStatus != 0 ? TrayPicture::Badged : TrayPicture::Plain;
}

}  // namespace moderon
