// User-activity bookkeeping of the meeting application object: which events count as activity,
// the last activity and input ticks, and when the auto-exit timer restarts. GUI thread only.
#pragma once

#include <cstdint>

namespace confera {

// What one event does to the bookkeeping (event type numbers as Qt's QEvent::Type).
struct ActivityEffect {
    bool mousePressed = false;  // report the press (mouse button press)
    bool counted = false;       // moves the activity tick and restarts the auto-exit timer
    bool input = false;         // moves the input tick too (not a mouse move)
    bool activate = false;      // application activated
    bool deactivate = false;    // application deactivated
};
ActivityEffect activityEffect(int eventType);

class ActivityClock {
public:
    explicit ActivityClock(uint32_t now) : m_lastActivity(now), m_lastInput(now) {}

    // Applies an event at tick now; true when the auto-exit timer must restart.
    bool onEvent(int eventType, uint32_t now) { return onEffect(activityEffect(eventType), now); }
    // The same for an event already classified.
    bool onEffect(const ActivityEffect& effect, uint32_t now);

    void setAutoExitSecs(int secs);
    int autoExitSecs() const { return m_autoExitSecs; }
    uint32_t lastActivity() const { return m_lastActivity; }
    uint32_t lastInput() const { return m_lastInput; }
    bool active() const { return m_active; }

private:
    uint32_t m_lastActivity;
    uint32_t m_lastInput;
    int m_autoExitSecs = 21600;
    bool m_active = false;
};

}  // namespace confera
