// The idle switch to "away" and back: the chosen idle time, only from "online", back on input,
// and a status the user chose meanwhile stays.
#include <vector>

#include <gtest/gtest.h>

#include "MainWndLogic/IdleAway.h"

// Choices 0, 1 and 2 stand for five, ten and fifteen minutes; anything else, such as 3 or -1,
// falls back to five. Switching the feature off does not touch the time: choice 1 still reports
// 600000.
TEST(IdleAway, TheChoiceGivesTheIdleTime) {
    const struct {
        bool on;
        int choice;
        int64_t leaveMs;
    } cases[] = {{true, 0, 300000}, {true, 1, 600000},  {true, 2, 900000},
                 {true, 3, 300000}, {true, -1, 300000}, {false, 1, 600000}};
    for (const auto& c : cases) {
        CIdleAway idle(c.on, c.choice);
        EXPECT_EQ(idle.Enabled(), c.on) << c.choice;
        EXPECT_EQ(idle.LeaveMs(), c.leaveMs) << c.choice;
    }
}

// Below 300 the stored seconds are taken as they are, so 299 gives 299000 ms. From 300 up only
// 300, 600 and 900 count; 450 and 1200 fall back to 300000, as does 0.
TEST(IdleAway, TheStoredSecondsGiveTheIdleTime) {
    const struct {
        uint32_t seconds;
        int64_t leaveMs;
    } cases[] = {{300, 300000},  {600, 600000}, {900, 900000}, {0, 300000}, {450, 300000},
                 {1200, 300000}, {3, 3000},     {299, 299000}, {1, 1000}};
    for (const auto& c : cases) {
        const CIdleAway idle = CIdleAway::FromStoredSeconds(true, c.seconds);
        EXPECT_TRUE(idle.Enabled()) << c.seconds;
        EXPECT_EQ(idle.LeaveMs(), c.leaveMs) << c.seconds;
    }
    EXPECT_FALSE(CIdleAway::FromStoredSeconds(false, 3).Enabled());
    // a short time steps as the offered ones do
    CIdleAway idle = CIdleAway::FromStoredSeconds(true, 3);
    // The limit itself counts as idle: 2999 ms changes nothing, 3000 ms sets 4.
    EXPECT_EQ(idle.OnCheck(2999, 1), 0);
    EXPECT_EQ(idle.OnCheck(3000, 1), 4);
    EXPECT_EQ(idle.OnCheck(10, 4), 1);
}

TEST(IdleAway, StepsThroughIdleAndInput) {
    // each step: idle time, the status shown, the status to set
    struct Step {
        // In status and set, 1 is online, 3 do not disturb and 4 away; a set of 0 means the status
        // is left alone.
        int64_t idleMs;
        int status;
        int set;
    };
    // The same input can give different answers, because the object remembers whether it made the
    // switch to away itself. {10, 4} gives 1 after its own switch at 300000, but 0 where 4 was
    // already shown. Seeing another status meanwhile, such as 3 at 310000, ends that memory.
    const struct {
        const char* name;
        bool on;
        std::vector<Step> steps;
    } cases[] = {
        {"away after five minutes, back on input",
         true,
         {{3000, 1, 0},
          {299999, 1, 0},
          {300000, 1, 4},
          {303000, 4, 0},
          {900000, 4, 0},
          {10, 4, 1},
          {20, 1, 0}}},
        {"switched off: nothing", false, {{300000, 1, 0}, {10, 4, 0}}},
        {"do not disturb stays", true, {{400000, 3, 0}, {10, 3, 0}}},
        {"away chosen by the user stays on input", true, {{400000, 4, 0}, {10, 4, 0}}},
        {"a status chosen while away stays",
         true,
         {{300000, 1, 4}, {310000, 3, 0}, {10, 3, 0}, {400000, 3, 0}}},
        {"online chosen from the menu: away again after the next idle time",
         true,
         {{300000, 1, 4}, {10, 1, 0}, {299000, 1, 0}, {300000, 1, 4}}},
    };
    for (const auto& c : cases) {
        // One object runs through all steps of a case, since each answer depends on the steps
        // before it; a new one per case starts without that memory.
        CIdleAway idle(c.on, 0);
        for (size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(idle.OnCheck(c.steps[i].idleMs, c.steps[i].status), c.steps[i].set)
                << c.name << " step " << i;
    }
}
