// Small state keepers of the management client: the running-meeting watch and the tray's picture
// choice. GUI thread only.
#pragma once

namespace moderon {

// One poll's report of the meeting watch.
enum class MeetingPollReport { Nothing, Running, Ended };

// Running is reported on every poll that finds a meeting; Ended once, on the first poll that no
// longer finds the meeting an earlier poll found.
class MeetingWatch {
public:
    MeetingPollReport poll(bool meetingRunning);
    bool running() const { return m_running; }

private:
    bool m_running = false;
};

inline constexpr int kMeetingPollMs = 3000;
inline constexpr int kRefreshHoldMs = 3000;

// The tray's picture for a user status and extra status.
enum class TrayPicture { Greyed, Plain, Badged };
TrayPicture trayPicture(int status, int extraStatus);

}  // namespace moderon
