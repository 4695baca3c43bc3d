/*
 * Pins the target screen as 1 for main screen 0 and as 0 for the other tested values, -1 included.
 */
#include <gtest/gtest.h>

#include "confera_logic/DualDisplayRules.h"

TEST(DualDisplayRules, TheOtherOfTheFirstTwoScreens) {
    const struct {
        int main;
        int target;
    } cases[] = {{0, 1}, {1, 0}, {2, 0}, {-1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(confera::dualDisplayTargetScreen(c.main), c.target) << c.main;
}
