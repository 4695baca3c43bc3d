// What the login window's tray icon and tray menu lead to, and the presence chosen before signing
// in.
#include <gtest/gtest.h>

#include "Common/MsgDefine.h"
#include "LoginLogic/LoginTray.h"
#include "win/WinUser.h"

TEST(LoginTray, TrayAndMenuMessagesBecomeCommands) {
    using C = LoginTrayCommand;
    // The WPARAM column is passed on but has no effect on the command. For the icon's callback the
    // mouse message is in the LPARAM, so a mere mouse move gives None.
    const struct {
        UINT msg;
        WPARAM w;
        LPARAM l;
        C command;
    } cases[] = {
        {MSG_TRAY_CALLBACK, 1, WM_LBUTTONUP, C::ShowInFront},
        {MSG_TRAY_CALLBACK, 1, WM_LBUTTONDBLCLK, C::ShowInFront},
        {MSG_TRAY_CALLBACK, 1, WM_RBUTTONUP, C::OpenTrayMenu},
        {MSG_TRAY_CALLBACK, 1, WM_MOUSEMOVE, C::None},
        {MSG_MENU_SHOW_MAINWND, 0, 0, C::ShowInFront},
        {MSG_USER_STATUS_CHANGE, 0, 4, C::SetStatus},
        {MSG_USER_STATUS_CHANGE, 0, 2, C::SetStatus},  // the status itself is checked when it is kept
        {MSG_MAINWND_REQUEST, 0x2015, 0, C::None},     // nobody is signed in yet
        {MSG_TRAY_MENU_TO_ALL, 0, 0, C::None},
        {WM_CLOSE, 0, 0, C::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoginTrayCommandOf(c.msg, c.w, c.l), c.command) << std::hex << c.msg << " " << c.l;
}

TEST(LoginTray, OnlyAPresenceIsKeptAndOnlineNeedsNoTelling) {
    CSignInStatus status;
    // A fresh object is already online (1), which is why nothing needs telling before a choice is
    // made.
    EXPECT_EQ(status.Status(), 1);
    EXPECT_FALSE(status.NeedsTelling());
    // The steps run in order on one object. After 4 is kept, the refused 2, 0 and 5 must leave 4
    // in place; 3 then replaces it, and 1 switches the telling off again.
    const struct {
        LPARAM chosen;
        bool kept;
        int status;
        bool tell;
    } steps[] = {
        {4, true, 4, true}, {2, false, 4, true}, {0, false, 4, true},   {5, false, 4, true},
        {3, true, 3, true}, {1, true, 1, false}, {-1, false, 1, false},
    };
    // Status and telling are checked after refused choices too, to catch a value stored before its
    // check.
    for (const auto& s : steps) {
        EXPECT_EQ(status.Choose(s.chosen), s.kept) << s.chosen;
        EXPECT_EQ(status.Status(), s.status) << s.chosen;
        EXPECT_EQ(status.NeedsTelling(), s.tell) << s.chosen;
    }
}
