// What the meeting does once its event loop has returned, decided from the engine's answer and the
// way the meeting was left. The caller runs the steps in this order: report upload and watchdog
// cancelled, the pause, the forwarding pause, the watchdog armed, the engine stopped, the
// temporary folders emptied, then the exit (log closed, process ended with the loop's code).
#pragma once

namespace confera {

// How the meeting was left: 1 the user left (default), 2 ended for everyone. The leave dialog sets it.
constexpr int kExitTypeLeave = 1;
constexpr int kExitTypeEndForAll = 2;
int exitType();
void setExitType(int type);

// Lets the last requests leave before the engine is asked whether it still forwards.
constexpr int kAfterLoopPauseMs = 500;

struct AfterLoopPlan {
    int forwardingPauseMs = 0;   // 2000 while the media server still forwards
    bool logForwarding = false;  // "MSC is not forwarding!"
    int watchdogMs = 10000;      // the process ends at the latest this long after arming
    bool clearTmpDirs = false;   // only a meeting ended for everyone
};
AfterLoopPlan afterLoopPlan(bool mscForwarding, int exitType);

}  // namespace confera
