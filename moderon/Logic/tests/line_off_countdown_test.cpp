// The disconnected page's count-down, tick by tick.
#include <gtest/gtest.h>

#include "moderon_logic/LineOffCountdown.h"
#include "qtutil/CustomTextTable.h"

namespace {

using moderon::LineOffCountdown;

TEST(LineOffCountdownTest, CountsThirtyDownAndReconnectsOnTheTickReachingZero) {
    qtutil::CustomTextTable::instance().initFromText("en_US", "");
    LineOffCountdown countdown;
    EXPECT_EQ(countdown.text(), "Disconnected from the server.");
    countdown.start(11000);
    EXPECT_EQ(countdown.secondsLeft(), 30);
    EXPECT_EQ(
        countdown.text(),
        "Disconnected from the server(network communication error), automatic reconnect after 30 seconds.");
    for (int left = 29; left >= 1; --left) {
        ASSERT_FALSE(countdown.tick()) << left;
        EXPECT_EQ(countdown.secondsLeft(), left);
    }
    EXPECT_TRUE(countdown.tick());
    EXPECT_EQ(countdown.state(), LineOffCountdown::State::Reconnecting);
    EXPECT_EQ(countdown.text(), "Reconnecting the server...");
    EXPECT_FALSE(countdown.tick()) << "no second reconnect while one runs";
}

TEST(LineOffCountdownTest, RetryNowFailureTextAndReset) {
    LineOffCountdown countdown;
    countdown.start(11000);
    countdown.tick();
    countdown.retryNow();
    EXPECT_TRUE(countdown.tick()) << "reconnects at once";
    countdown.start(3);
    EXPECT_EQ(countdown.code(), 3);
    EXPECT_EQ(
        countdown.text(),
        "Disconnected from the server(account password is incorrect), automatic reconnect after 30 seconds.");
    countdown.reset();
    EXPECT_EQ(countdown.state(), LineOffCountdown::State::Idle);
    EXPECT_EQ(countdown.secondsLeft(), 0);
    EXPECT_EQ(countdown.text(), "Disconnected from the server.");
    EXPECT_FALSE(countdown.tick());
}

}  // namespace
