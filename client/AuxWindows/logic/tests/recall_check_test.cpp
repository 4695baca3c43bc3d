#include <gtest/gtest.h>

#include "AuxWindowsLogic/RecallCheck.h"
#include "testing/TempEnv.h"

TEST(RecallCheck, AllowedUpTo119SecondsEitherWay) {
    const struct {
        int64_t delta;  // server time minus send time
        bool allowed;
    } cases[] = {{0, true},    {59, true},   {60, true},   {119, true},
                 {120, false}, {600, false}, {-119, true}, {-120, false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsRecallAllowed(1'700'000'000 + c.delta, 1'700'000'000), c.allowed) << c.delta;
}

TEST(RecallCheck, ServerTimeText) {
    vt::test::TempEnv env("UTC");
    EXPECT_EQ(ParseServerTime("20240102030405"), 1704164645);
    // a message sent 120 s before the server's time
    EXPECT_FALSE(IsRecallAllowed(ParseServerTime("20240102030405"), 1704164645 - 120));
    EXPECT_TRUE(IsRecallAllowed(ParseServerTime("20240102030405"), 1704164645 - 119));
}
