// The disconnected page's count-down: 30 s from a lost line or a failed reconnect, one tick a
// second, then a reconnect; "Retry now" reconnects at once. The page owns the 1000 ms timer and
// calls tick(); the count-down says what to show.
#pragma once

#include <QString>

namespace moderon {

class LineOffCountdown {
public:
    enum class State { Idle, Counting, Reconnecting };

    // Starts counting from 30 for the error code (11000 for a lost line); the first tick runs at
    // once. The page starts its timer.
    void start(int code);
    // One second passed (or "Retry now" after retryNow()): true when the reconnect is due now (the
    // page stops its timer and logs in again).
    bool tick();
    // Skips the wait: the next tick reconnects.
    void retryNow() { m_secondsLeft = 0; }
    // A login succeeded.
    void reset();

    State state() const { return m_state; }
    int secondsLeft() const { return m_secondsLeft; }
    int code() const { return m_code; }
    // The label's text in the state (translated in the context "LineOffPage").
    QString text() const;

private:
    State m_state = State::Idle;
    int m_secondsLeft = 0;
    int m_code = 11000;
};

}  // namespace moderon
