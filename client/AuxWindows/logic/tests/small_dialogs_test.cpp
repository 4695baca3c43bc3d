#include <gtest/gtest.h>

#include "AuxWindowsLogic/SmallDialogs.h"

TEST(SmallDialogs, Countdown) {
    EXPECT_EQ(CountdownText("%us后自动结束会议？", 5), "5s后自动结束会议？");
    EXPECT_EQ(CountdownText("%s%n%u", 3), "%s%n3");  // only the count is put in
    EXPECT_EQ(CountOf(5000, 1000), 5u);
    EXPECT_EQ(CountOf(500, 1000), 0u);
    EXPECT_EQ(CountOf(5000, 0), 0u);
}

TEST(SmallDialogs, Feedback) {
    EXPECT_FALSE(MaySendFeedback(""));
    EXPECT_FALSE(MaySendFeedback(kFeedbackPlaceholder));
    EXPECT_TRUE(MaySendFeedback("   "));
    EXPECT_TRUE(MaySendFeedback("很好"));
}
