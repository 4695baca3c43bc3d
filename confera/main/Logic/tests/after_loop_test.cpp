#include "confera_logic/AfterLoop.h"

#include <gtest/gtest.h>

namespace {

TEST(AfterLoop, PlanFollowsForwardingAndExitType) {
    const struct {
        bool forwarding;
        int exitType;
        int forwardingPauseMs;
        bool logForwarding;
        bool clearTmp;
    } cases[] = {{false, 1, 0, false, false},
                 {true, 1, 2000, true, false},
                 {false, 2, 0, false, true},
                 {true, 2, 2000, true, true},
                 {false, 0, 0, false, false}};
    for (const auto& c : cases) {
        confera::AfterLoopPlan plan = confera::afterLoopPlan(c.forwarding, c.exitType);
        EXPECT_EQ(plan.watchdogMs, 10000);
        EXPECT_EQ(plan.forwardingPauseMs, c.forwardingPauseMs) << c.forwarding << c.exitType;
        EXPECT_EQ(plan.logForwarding, c.logForwarding) << c.forwarding << c.exitType;
        EXPECT_EQ(plan.clearTmpDirs, c.clearTmp) << c.forwarding << c.exitType;
    }
}

TEST(AfterLoop, ExitTypeDefaultsToLeave) {
    EXPECT_EQ(confera::exitType(), confera::kExitTypeLeave);
    confera::setExitType(confera::kExitTypeEndForAll);
    EXPECT_EQ(confera::exitType(), confera::kExitTypeEndForAll);
    confera::setExitType(confera::kExitTypeLeave);
}

}  // namespace
