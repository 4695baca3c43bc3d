#include "confera_logic/ActivityClock.h"

#include <QEvent>
#include <gtest/gtest.h>

namespace {

TEST(ActivityClock, EventsMoveTheirTicks) {
    const struct {
        QEvent::Type type;
        bool restarts;
        bool movesActivity;
        bool movesInput;
        bool pressed;
    } cases[] = {
        {QEvent::MouseButtonPress, true, true, true, true},
        {QEvent::MouseMove, true, true, false, false},
        {QEvent::KeyPress, true, true, true, false},
        {QEvent::Wheel, true, true, true, false},
        {QEvent::MouseButtonRelease, false, false, false, false},
        {QEvent::MouseButtonDblClick, false, false, false, false},
        {QEvent::KeyRelease, false, false, false, false},
        {QEvent::Paint, false, false, false, false},
    };
    for (const auto& c : cases) {
        confera::ActivityClock clock(1000);
        EXPECT_EQ(clock.onEvent(c.type, 5000), c.restarts) << c.type;
        EXPECT_EQ(clock.lastActivity(), c.movesActivity ? 5000u : 1000u) << c.type;
        EXPECT_EQ(clock.lastInput(), c.movesInput ? 5000u : 1000u) << c.type;
        EXPECT_EQ(confera::activityEffect(c.type).mousePressed, c.pressed) << c.type;
    }
}

TEST(ActivityClock, ActivationSetsBothTicksWithoutRestart) {
    confera::ActivityClock clock(10);
    EXPECT_FALSE(clock.active());
    EXPECT_FALSE(clock.onEvent(QEvent::ApplicationActivate, 700));
    EXPECT_TRUE(clock.active());
    EXPECT_EQ(clock.lastActivity(), 700u);
    EXPECT_EQ(clock.lastInput(), 700u);
    EXPECT_FALSE(clock.onEvent(QEvent::ApplicationDeactivate, 900));
    EXPECT_FALSE(clock.active());
    EXPECT_EQ(clock.lastActivity(), 700u);
}

TEST(ActivityClock, AutoExitSecondsAreNormalised) {
    confera::ActivityClock clock(0);
    EXPECT_EQ(clock.autoExitSecs(), 21600);
    clock.setAutoExitSecs(-1);
    EXPECT_EQ(clock.autoExitSecs(), 2592000);
    clock.setAutoExitSecs(60);
    EXPECT_EQ(clock.autoExitSecs(), 60);
}

}  // namespace
