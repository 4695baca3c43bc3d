#include <gtest/gtest.h>

#include "AuxWindowsLogic/MenuCommands.h"
#include "Common/MsgDefine.h"

TEST(MenuCommands, RowsOfTheTable) {
    const struct {
        MenuKind menu;
        const char* item;
        const char* notify;
        UINT msg;
        WPARAM w;
        LPARAM l;
        MenuArg arg;
        bool closeFirst;
    } cases[] = {
        {MenuKind::UserStatus, "dnd", "itemclick", 0xA004, 0, 3, MenuArg::None, false},
        {MenuKind::Tray, "leave", "itemclick", 0xA004, 0, 4, MenuArg::None, false},
        {MenuKind::Tray, "logout", "itemclick", 0xA008, 0x2015, 0, MenuArg::None, true},
        {MenuKind::Tray, "exitNimbrel", "itemclick", 0x0010, 0, 0, MenuArg::None, false},
        {MenuKind::SendFail, "delete", "itemclick", 0x9023, 0, 0, MenuArg::Text, false},
        {MenuKind::PicRButton, "save_as", "itemclick", 0xA017, 0, 0, MenuArg::Text, false},
        {MenuKind::TextRB, "textRBMU_RecallMsg", "itemclick", 0xA12D, 0, 0, MenuArg::Recall, false},
        {MenuKind::InputEdtPaste, "inputEdt_cut", "itemclick", 0xA059, 0, 0, MenuArg::Control, false},
        {MenuKind::SessionRButton, "viewinfo", "itemclick", 0xA057, 0, 0, MenuArg::None, true},
        {MenuKind::MucMemAt, "menuList", "itemselect", 0xA078, 0, 0, MenuArg::RoomMember, false},
        {MenuKind::MucMemList, "CancleAdmin", "itemclick", 0xA130, 0, 0, MenuArg::RoomMember, false},
        {MenuKind::PlusSign, "PlusSignMenu", "itemselect", 0xA056, 0, 0, MenuArg::Index, true},
        {MenuKind::Main, "anyList", "itemselect", 0xA138, 0, 0, MenuArg::Index, true},
        {MenuKind::RichTextTransmit, "l", "itemselect", 0xA129, 0, 0, MenuArg::IndexText, false},
    };
    for (const auto& c : cases) {
        stMenuCommand cmd = FindMenuCommand(c.menu, c.item, c.notify);
        ASSERT_TRUE(cmd.found) << c.item;
        EXPECT_EQ(cmd.msg, c.msg) << c.item;
        EXPECT_EQ(cmd.wParam, c.w) << c.item;
        EXPECT_EQ(cmd.lParam, c.l) << c.item;
        EXPECT_EQ(cmd.arg, c.arg) << c.item;
        EXPECT_EQ(cmd.closeFirst, c.closeFirst) << c.item;
    }
}

TEST(MenuCommands, UnnamedChoicesPostNothing) {
    EXPECT_FALSE(FindMenuCommand(MenuKind::MsgRem, "Rem_without_voice", "itemclick").found);
    EXPECT_FALSE(FindMenuCommand(MenuKind::UserStatus, "online", "click").found);
    EXPECT_FALSE(FindMenuCommand(MenuKind::PlusSign, "other", "itemselect").found);
    EXPECT_STREQ(MenuWindowClass(MenuKind::Tray), "VeltisTRAYMENU");
    EXPECT_STREQ(MenuSkin(MenuKind::PicRButton), "skin\\PicRButtonMeny.xml");
    EXPECT_STREQ(MenuWindowClass(MenuKind::Main), "VeltisVTGuiFrame");
}
