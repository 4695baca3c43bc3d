// The frame's commands and the order of sign-out and exit.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "Common/MsgDefine.h"
#include "MainWndLogic/MainWndCommands.h"
#include "win/WinUser.h"

TEST(MainWndCommands, TrayAndMenuMessagesBecomeCommands) {
    using C = MainWndCommand;
    // Which parameter decides depends on the message: the tray callback and the status change are
    // read from l, the menus and MSG_MAINWND_REQUEST from w. The same index means different things
    // in the two menus: 2 opens the settings in one and ManageOrgs in the other. Values without a
    // meaning, such as status 2 or main menu entry 4, must give None rather than a neighbouring
    // command.
    const struct {
        UINT msg;
        WPARAM w;
        LPARAM l;
        C command;
    } cases[] = {
        {MSG_TRAY_CALLBACK, 0, WM_LBUTTONUP, C::ShowInFront},
        {MSG_TRAY_CALLBACK, 0, WM_LBUTTONDBLCLK, C::ShowInFront},
        {MSG_TRAY_CALLBACK, 0, WM_RBUTTONUP, C::OpenTrayMenu},
        {MSG_TRAY_CALLBACK, 0, WM_MOUSEMOVE, C::None},
        {MSG_MENU_SHOW_MAINWND, 0, 0, C::ShowInFront},
        {MSG_MAINWND_REQUEST, 0x2015, 0, C::SignOut},
        {MSG_MAINWND_REQUEST, 0x2016, 0, C::None},
        {WM_CLOSE, 0, 0, C::Exit},
        {MSG_USER_STATUS_CHANGE, 0, 1, C::SetStatus},
        {MSG_USER_STATUS_CHANGE, 0, 3, C::SetStatus},
        {MSG_USER_STATUS_CHANGE, 0, 4, C::SetStatus},
        {MSG_USER_STATUS_CHANGE, 0, 2, C::None},
        {MSG_TRAY_MENU_TO_ALL, 0, 0, C::SoundTipToggled},
        {MSG_MENU_MAIN, 2, 0, C::OpenSettings},
        {MSG_MENU_MAIN, 0, 0, C::OpenDocuments},
        {MSG_MENU_MAIN, 1, 0, C::OpenMoments},
        {MSG_MENU_MAIN, 3, 0, C::OpenProjection},
        {MSG_MENU_MAIN, 4, 0, C::None},
        {MSG_MENU_PLUS, 4, 0, C::StartMeeting},
        {MSG_MENU_PLUS, 6, 0, C::CreateSchool},
        {MSG_MENU_PLUS, 1, 0, C::AddContact},
        {MSG_MENU_PLUS, 2, 0, C::ManageOrgs},
        {MSG_MENU_PLUS, 3, 0, C::ManageOrgs},
        {MSG_MENU_PLUS, 0, 0, C::CreateGroup},
        {MSG_MENU_PLUS, 5, 0, C::None},
        {MSG_SETTINGS_REQUEST, 0, 0, C::OpenSettings},
        {MSG_SHOW_MESSAGE, 0, 0, C::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandOf(c.msg, c.w, c.l), c.command) << std::hex << c.msg << " " << c.w << " " << c.l;
}

TEST(MainWndCommands, TheWindowHidesForAScreenshotOnlyWhenAskedAndOnTheScreen) {
    // Any stored value but 0 counts as yes, -1 included, yet a window that is not on the screen is
    // not hidden.
    const struct {
        int32_t stored;
        bool onScreen;
        bool hides;
    } cases[] = {
        {0, true, false}, {1, true, true},   {2, true, true},
        {-1, true, true}, {1, false, false}, {0, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HidesForScreenshot(c.stored, c.onScreen), c.hides) << c.stored << " " << c.onScreen;
}

TEST(MainWndCommands, SignOutAndExitRunTheirStepsInOrder) {
    using S = MainWndStep;
    // Also false when either step is missing, so each check below proves that both steps exist as
    // well as their order. Only the first occurrence of a step is compared.
    auto before = [](const std::vector<S>& steps, S a, S b) {
        auto ia = std::find(steps.begin(), steps.end(), a);
        auto ib = std::find(steps.begin(), steps.end(), b);
        return ia != steps.end() && ib != steps.end() && ia < ib;
    };
    // Together the checks fix the chain FlushPresenceCache, SaveDrafts, Logout, Destroy, HandBack.
    // Steps not compared with each other, such as CloseOtherWindows and SaveDrafts, may change
    // places.
    const std::vector<S> out = SignOutSteps();
    EXPECT_TRUE(before(out, S::SaveDrafts, S::Logout));
    EXPECT_TRUE(before(out, S::FlushPresenceCache, S::SaveDrafts))
        << "presences are written before the drafts";
    EXPECT_TRUE(before(out, S::FlushPresenceCache, S::Logout));
    EXPECT_TRUE(before(out, S::CloseOtherWindows, S::Logout));
    EXPECT_TRUE(before(out, S::Logout, S::Destroy));
    EXPECT_TRUE(before(out, S::Unregister, S::Destroy));
    EXPECT_TRUE(before(out, S::ClearOrgCache, S::HandBack));
    EXPECT_TRUE(before(out, S::Destroy, S::HandBack))
        << "the login window comes after the main window is gone";
    EXPECT_EQ(out.back(), S::HandBack);
    // Signing out leads back to the login window, so the message loop has to keep running; a quit
    // posted here would end it.
    EXPECT_EQ(std::count(out.begin(), out.end(), S::PostQuit), 0);

    // Exit mirrors sign-out at the end: it finishes with PostQuit and must not hand back to the
    // login window.
    const std::vector<S> exit = ExitSteps();
    EXPECT_TRUE(before(exit, S::SaveDrafts, S::UnregisterHandlers));
    EXPECT_TRUE(before(exit, S::CloseModuleWindows, S::Destroy));
    EXPECT_TRUE(before(exit, S::CloseOtherWindows, S::Destroy));
    EXPECT_EQ(exit.back(), S::PostQuit);
    EXPECT_EQ(std::count(exit.begin(), exit.end(), S::HandBack), 0);
    EXPECT_EQ(std::count(exit.begin(), exit.end(), S::Logout), 0)
        << "the core's destructor ends the connection";
}

TEST(MainWndCommands, LeavingWaitsForTransfersAndModalWindows) {
    // The first argument wins: when it is true the answer is Stay, whatever the second says. Only
    // when it is false does the second choose between Go and BringToFront.
    EXPECT_EQ(LeaveGateOf(false, true), LeaveGate::Go);
    EXPECT_EQ(LeaveGateOf(true, true), LeaveGate::Stay);
    EXPECT_EQ(LeaveGateOf(true, false), LeaveGate::Stay);
    EXPECT_EQ(LeaveGateOf(false, false), LeaveGate::BringToFront);
}

TEST(MainWndCommands, RunningTransfersAreAskedAboutBeforeLeaving) {
    // An empty question means that nothing needs asking, which covers 0 and also a negative count.
    // The number itself does not appear in the text; signOut only selects the wording for signing
    // out or for exiting.
    const struct {
        int running;
        bool signOut;
        const char* question;
    } cases[] = {
        {0, true, ""},
        {0, false, ""},
        {-1, true, ""},
        {1, true, "有文件正在传输，注销将中断传输，确定要注销吗？"},
        {3, false, "有文件正在传输，退出将中断传输，确定要退出吗？"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeaveQuestion(c.running, c.signOut), c.question) << c.running << " " << c.signOut;
}

TEST(MainWndCommands, TheUpgradeCheckTipSaysWhatTheCheckFound) {
    // The first flag stands for a check still running. Once it is false, the second tells whether
    // a new version was found, and only that tip contains the version.
    EXPECT_EQ(UpgradeCheckTip(true, false, ""), "正在检查更新…");
    EXPECT_EQ(UpgradeCheckTip(false, false, ""), "当前已是最新版本");
    EXPECT_EQ(UpgradeCheckTip(false, true, "3.2.1.0"), "发现新版本 3.2.1.0");
}
