// The no-operation count-down's texts and its 121 ticks.
#include <gtest/gtest.h>

#include "confera_logic/AutoExitCountdown.h"

using confera::AutoExitCountdown;

TEST(AutoExitCountdown, TimeTextsJoinMinutesAndSecondsWithoutABlank) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{120, "2 minutes0 seconds"}, {119, "1 minutes59 seconds"}, {61, "1 minutes1 seconds"},
                 {60, "1 minutes0 seconds"},  {59, "59 seconds"},           {0, "0 seconds"}};
    for (const auto& c : cases)
        EXPECT_EQ(AutoExitCountdown::timeText(c.seconds), c.text) << c.seconds;
}

TEST(AutoExitCountdown, TheFirstTickShowsTwoMinutesAndTheHundredAndTwentyFirstExpires) {
    AutoExitCountdown countdown;
    QString text;
    EXPECT_FALSE(countdown.tick("meeting", &text));
    EXPECT_EQ(text,
              "As a long time with no operation,\"2 minutes0 seconds\" later the meeting will exit "
              "automatically!");
    for (int tick = 2; tick <= 120; ++tick)
        ASSERT_FALSE(countdown.tick("meeting", &text)) << tick;
    EXPECT_EQ(text,
              "As a long time with no operation,\"1 seconds\" later the meeting will exit automatically!");
    EXPECT_TRUE(countdown.tick("meeting", &text)) << "tick 121";
    EXPECT_EQ(text,
              "As a long time with no operation,\"0 seconds\" later the meeting will exit automatically!");
    EXPECT_EQ(countdown.remaining(), -1);
}
