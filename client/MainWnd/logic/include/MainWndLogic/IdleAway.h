// The switch of the own status to "away" once the user has left the computer alone for the chosen
// time ("AutoSwitchState", "TimeForLeaveState"), and back to "online" on the next input. Plain
// state, no window: the main window checks the input idle time every kCheckMs and sets the
// status it gets back. UI thread only.
#pragma once

#include <cstdint>

class CIdleAway {
public:
    static constexpr int kCheckMs = 3000;

    // autoSwitch: whether the switch is on; leaveChoice: the settings' choice of idle time, 0, 1
    // or 2 for 5, 10 or 15 minutes (anything else counts as 0).
    CIdleAway(bool autoSwitch, int leaveChoice);
    // The idle time as "TimeForLeaveState" stores it: 300, 600 or 900 seconds as the settings
    // window writes them; a shorter time written by hand (a demonstration, a test) is taken as it
    // is; anything else, and 0, is 300 seconds.
    static CIdleAway FromStoredSeconds(bool autoSwitch, uint32_t seconds);

    bool Enabled() const { return m_enabled; }
    int64_t LeaveMs() const { return m_leaveMs; }

    // A check: idleMs the time since the last input, status the own status shown now (1 online,
    // 3 do not disturb, 4 away). Returns the status to set, or 0 to leave it.
    int OnCheck(int64_t idleMs, int status);

private:
    struct LeaveTime {
        int64_t ms;
    };
    CIdleAway(bool autoSwitch, LeaveTime leave);

    bool m_enabled;
    int64_t m_leaveMs;
    bool m_switched = false;  // away was set here, not by the user
};
