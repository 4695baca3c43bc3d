// Return in a chat input sends or breaks the line as the user's send-key setting says.
#include <gtest/gtest.h>

#include "MainWndLogic/SendKey.h"

TEST(SendKeyTest, TheSettingChoosesWhichReturnSends) {
    const struct {
        int32_t setting;
        bool ctrl;
        ReturnAction action;
    } cases[] = {
        {0, false, ReturnAction::Send},       // absent or 0: Return sends
        {0, true, ReturnAction::BreakLine},   // and Ctrl+Return breaks the line
        {1, true, ReturnAction::Send},        // 1: Ctrl+Return sends
        {1, false, ReturnAction::BreakLine},  // and Return breaks the line
        {2, true, ReturnAction::Send},        // as the menu reads any value but 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReturnActionOf(c.setting, c.ctrl), c.action) << c.setting << " " << c.ctrl;
}
