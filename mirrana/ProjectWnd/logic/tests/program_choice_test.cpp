/*
 * Checks the chooser's filter, the conversion from a listed window and the title cut. The first
 * two run tables of cases, with SCOPED_TRACE naming the row that failed.
 */
#include <gtest/gtest.h>

#include "ProjectWndLogic/ProgramChoice.h"

TEST(ProgramChoice, Filter) {
    // Each rejected row breaks a single condition, so dropping any one condition from
    // IsChoosableWindow makes a row fail.
    struct Case {
        const char* name;
        ChooserWindowInfo info;
        bool kept;
    } cases[] = {
        {"titled", {true, false, false, 0, "编辑器"}, true},
        {"hidden", {false, false, false, 0, "编辑器"}, false},
        {"tool", {true, true, false, 0, "工具"}, false},
        {"skip taskbar", {true, false, true, 0, "面板"}, false},
        {"owned", {true, false, false, 0x400001, "对话框"}, false},
        {"untitled", {true, false, false, 0, ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsChoosableWindow(c.info), c.kept);
    }
}

// Runs ChooserInfoOf and the filter together, as a listed window passes through them. A dialog or
// a window of unknown type stays choosable; the owned dialog is refused for its owner, not its
// type.
TEST(ProgramChoice, WhatAListedWindowAnnounces) {
    struct Case {
        const char* name;
        TopWindowType type;
        bool hidden, skipTaskbar;
        uint32_t owner;
        bool kept;
    } cases[] = {
        {"normal", TopWindowType::Normal, false, false, 0, true},
        {"dialog", TopWindowType::Dialog, false, false, 0, true},
        {"unknown type", TopWindowType::Other, false, false, 0, true},
        {"utility", TopWindowType::Utility, false, false, 0, false},
        {"toolbar", TopWindowType::Toolbar, false, false, 0, false},
        {"dock", TopWindowType::Dock, false, false, 0, false},
        {"minimised", TopWindowType::Normal, true, false, 0, false},
        {"skip taskbar", TopWindowType::Normal, false, true, 0, false},
        {"owned dialog", TopWindowType::Dialog, false, false, 0x600003, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TopWindowInfo listed;
        listed.window = 0x600001;
        listed.title = "窗口";
        listed.type = c.type;
        listed.hidden = c.hidden;
        listed.skipTaskbar = c.skipTaskbar;
        listed.owner = c.owner;
        const ChooserWindowInfo info = ChooserInfoOf(listed);
        // Title and owner are compared directly, since the filter's yes or no would not show a
        // changed title or a wrong nonzero owner.
        EXPECT_EQ(info.title, "窗口");
        EXPECT_EQ(info.owner, c.owner);
        EXPECT_EQ(IsChoosableWindow(info), c.kept);
    }
}

TEST(ProgramChoice, TitleCut) {
    EXPECT_EQ(ChooserTitle("短"), "短");
    const std::string ascii(300, 'a');
    EXPECT_EQ(ChooserTitle(ascii), std::string(259, 'a'));
    // This character takes three bytes in UTF-8, so the test tells counting characters from
    // counting bytes: a cut at byte 259 would keep 86 characters and one stray byte of the next.
    std::string wide;
    for (int i = 0; i < 300; ++i)
        wide += "字";
    const std::string cut = ChooserTitle(wide);
    EXPECT_EQ(cut.size(), 259u * 3);
    EXPECT_EQ(cut, wide.substr(0, 259 * 3));
    // A title exactly at the limit must come back whole, which guards the comparison in
    // ChooserTitle against being off by one.
    EXPECT_EQ(ChooserTitle(std::string(259, 'b')), std::string(259, 'b'));
}
