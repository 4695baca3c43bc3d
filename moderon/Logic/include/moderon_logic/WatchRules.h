// Small state keepers of the management client: the running-meeting watch, the refresh button's
// hold and the tray's picture choice. GUI thread only.
#pragma once

#include <cstdint>
#include <functional>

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

// The refresh button: one refresh, then closed for holdMs by the clock (milliseconds).
class RefreshGate {
public:
    using Clock = std::function<int64_t()>;
    explicit RefreshGate(Clock clock, int holdMs = kRefreshHoldMs);
    // True (and the gate closes) when the gate is open.
    bool tryPass();
    bool isOpen() const;
    // Opens the gate at once (the hold timer has run out).
    void open() {
        m_openAt = 0;
        m_closed = false;
    }

private:
    Clock m_clock;
    int m_holdMs;
    int64_t m_openAt = 0;
    bool m_closed = false;
};

// The tray's picture for a user status and extra status.
enum class TrayPicture { Greyed, Plain, Badged };
TrayPicture trayPicture(int status, int extraStatus);

}  // namespace moderon
