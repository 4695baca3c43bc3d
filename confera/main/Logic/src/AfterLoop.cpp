#include "confera_logic/AfterLoop.h"

#include <atomic>

namespace confera {

namespace {
std::atomic<int> g_meetingExitType{kExitTypeLeave};
}  // namespace

int exitType() { return g_meetingExitType.load(); }

void setExitType(int type) { g_meetingExitType.store(type); }

AfterLoopPlan afterLoopPlan(bool mscForwarding, int type) {
    AfterLoopPlan plan;
    if (mscForwarding) {
        plan.logForwarding = true;
        plan.forwardingPauseMs = 2000;
    }
    plan.clearTmpDirs = type == kExitTypeEndForAll;
    return plan;
}

}  // namespace confera
