// The main window over a real client core signed in to the scripted service: the tray menu's
// commands, sign-out and exit, the reconnect state on a lost connection, the own-status menu and
// the settings window.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include <QCoreApplication>
#include <QFileDialog>
#include <QSystemTrayIcon>
#include <QTimer>
#include <gloox/tag.h>

#include "AuxWindows/CommonWindows.h"
#include "WindowParts/VTGuiFrame.h"
#include "Common/ConfigMgr.h"
#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "Common/ProcessValues.h"
#include "Data/DataMgr.h"
#include "Logic/LoginMutex.h"
#include "Logic/NimbrelPCClient.h"
#include "Logic/PresenceMgr.h"
#include "Services/PresenceStatus.h"
#include "Bodies/ServerMessage.h"
#include "Logic/xmpp/LoadServer.h"
#include "MainWnd/MainWnd.h"
#include "MainWnd/SettingWnd.h"
#include "Trees/TavloTreeHelper.h"
#include "WindowParts/TrayIcon.h"
#include "Records/LiveClassRecords.h"
#include "Records/UpgradeInfo.h"
#include "signedin/SignedInMainWnd.h"
#include "testing/HttpServer.h"
#include "dui/TestDriver.h"
#include "service/Pushes.h"
#include "service/ScriptedService.h"
#include "tavloservice/TavloService.h"
#include "testing/EventLoop.h"
#include "testing/FakeServices.h"
#include "testing/FileDialogs.h"
#include "testing/TempEnv.h"
#include "utilix/SysUtil.h"

using namespace DuiLib;
using namespace std::chrono_literals;

namespace {

using mainwndtest::kPassword;
using mainwndtest::kUser;

// Writes a picture only when VT_SCREENSHOT_DIR names a folder; unset or empty, it returns at once,
// so the tests can call it anywhere without needing a place for files.
void Screenshot(HWND hwnd, const std::string& name) {
    const char* dir = getenv("VT_SCREENSHOT_DIR");
    if (!dir || !*dir)
        return;
    CTestDriver driver(hwnd);
    // Events still queued are handled first, so the grab shows the window after the changes the
    // test has just made.
    CTestDriver::Pump(50ms);
    driver.SaveGrab(std::string(dir) + "/" + name + ".png");
}

// The fixture for a window signed in as u1001. The window, the core, the configuration and the
// scripted service come from the base class; the helpers here drive the menus as a user would and
// reopen the window with other services.
class MainWndTest : public mainwndtest::SignedInMainWndTest {
protected:
    MainWndTest() : SignedInMainWndTest(std::string(VT_TEST_SOURCE_DIR) + "/../", "u1001") {}
    // Points the core at the scripted tavlo service. A virtual call made in the base constructor
    // would not reach this override, so tavlo is constructed by the time its address is read.
    void AddDeps(stClientDeps& deps) override { deps.tavloService = tavlo.base(); }

    // Holds the settings window between calls of ShowSettingWnd: a second call with the same
    // holder returns the window already open.
    DuiLib::CKeptWindow<CSettingWnd> settingsKept;

    // Opens the tray menu as a right click on the icon does and chooses an item.
    void ChooseFromTray(const std::string& item) {
        // The activation is called directly, so the menu can be opened on a display that has no
        // tray. A failed ASSERT in this helper leaves the helper alone, not the test that called
        // it.
        wnd->GetTrayIcon()->OnActivated(QSystemTrayIcon::Context);
        HWND menu = nullptr;
        ASSERT_TRUE(
            vt::test::PumpUntil([&] { return (menu = FindWindow("VeltisTRAYMENU", nullptr)) != nullptr; }));
        CTestDriver driver(menu);
        ASSERT_TRUE(driver.Click(item));
    }
    // Opens the main menu from its button and chooses one of the tray menu's rows in it.
    void ChooseFromMainMenu(const std::string& row) {
        ASSERT_TRUE(CTestDriver(hwnd).Click("btnMainMenu"));
        HWND menu = nullptr;
        // Other frames share this window class, so the class name alone does not identify the main
        // menu. The wait also asks for the "trayRows" control and for the wanted row to be
        // visible.
        ASSERT_TRUE(vt::test::PumpUntil([&] {
            menu = FindWindow("VeltisVTGuiFrame", nullptr);
            return menu && CTestDriver(menu).Find("trayRows") && CTestDriver(menu).IsVisible(row);
        })) << "no row "
            << row;
        ASSERT_TRUE(CTestDriver(menu).Click(row));
        // The menu must be gone before the helper returns; otherwise a second choice could find
        // the old menu by its class name and click in that.
        ASSERT_TRUE(vt::test::PumpUntil([&] { return !IsWindow(menu); }));
    }
    // The newest connection, which is the signed-in one as long as no reconnection has begun.
    // back() needs at least one connection, and the fixture's sign-in has made it.
    int LastConnection() { return svc.Connections().back().id; }
    // An id the service does not know reads as closed, the same as a connection that has ended.
    bool IsOpen(int conn) {
        for (const auto& c : svc.Connections())
            if (c.id == conn)
                return c.open;
        return false;
    }

    // Opens the main window again over the bundle with files replaced.
    void ReopenWith(IFileService* files, ClientWindows* windows = nullptr) {
        // The old window has to be gone first: Open over a window that still exists brings that
        // one forward and the new bundle would not be used.
        wnd->DestroyWindow();
        ASSERT_TRUE(vt::test::PumpUntil([this] { return mainWindow.Window() == nullptr; }));
        // A copy is changed, so the fixture's own bundle keeps its files and windows for later
        // calls.
        ClientServices bundle = services->Bundle();
        bundle.files = files;
        bundle.windows = windows;
        ASSERT_TRUE(mainWindow.Open(bundle, [this] { ++signedOut; }));
        // wnd and hwnd still refer to the destroyed window here; every later step of a test goes
        // through these two, so they are set anew.
        wnd = mainWindow.Window();
        hwnd = wnd->GetHWND();
    }
    vt::test::TavloService tavlo;
};

}  // namespace

TEST_F(MainWndTest, OpensOnlineWithItsNameTabsAndTrayIcon) {
    CTestDriver driver(hwnd);
    EXPECT_EQ(notify->GetMainWnd(), hwnd);
    EXPECT_EQ(FindWindow("VeltisMAINWND", nullptr), hwnd);
    EXPECT_TRUE(wnd->ShowsOnline());
    EXPECT_TRUE(g_bOnline);
    EXPECT_EQ(driver.GetText("selfName"), kUser);
    EXPECT_EQ(driver.GetText("userStatus"), "我在线上");
    EXPECT_FALSE(driver.IsVisible("netState"));
    EXPECT_EQ(wnd->GetTrayIcon()->GetTip(), std::string("Veltis - ") + kUser + " (我在线上)");
    // a second open brings the same window forward
    EXPECT_TRUE(mainWindow.Open(services->Bundle(), SignedOutHandler()));
    EXPECT_EQ(mainWindow.Window(), wnd);

    // the left options switch the pages of "switch", each under its own header with its own
    // text while its list is empty
    const struct {
        const char* option;
        int page;
        const char* head;
        const char* title;
        const char* empty;
        const char* emptyText;
    } tabs[] = {
        {"group", 1, "headOrg", "组织架构", "orgEmptyTip", "暂无组织，加入或创建组织后在这里查看成员"},
        {"service", 4, "headService", "服务号", "serviceEmptyTip", "暂无关注的服务号"},
        {"message", 0, "headMessages", "最近会话", nullptr, nullptr}};
    auto* pages = static_cast<CTabLayoutUI*>(driver.Find("switch"));
    auto* heads = static_cast<CTabLayoutUI*>(driver.Find("tabHeadMiddle"));
    ASSERT_NE(pages, nullptr);
    ASSERT_NE(heads, nullptr);
    // The message page comes last, so the loop ends on the session list and the final picture
    // shows that page. Its null "empty" entry skips the check for an empty list's text.
    for (const auto& t : tabs) {
        ASSERT_TRUE(driver.Click(t.option));
        EXPECT_TRUE(vt::test::PumpUntil([&] { return pages->GetCurSel() == t.page; })) << t.option;
        // The header is taken from the header layout's own selection, not from the page number:
        // pages 1 and 4 need not have headers at the same positions.
        CControlUI* head = heads->GetItemAt(heads->GetCurSel());
        ASSERT_NE(head, nullptr) << t.option;
        EXPECT_EQ(head->GetName(), t.head) << t.option;
        EXPECT_EQ(head->GetText(), t.title) << t.option;
        if (t.empty) {
            EXPECT_TRUE(driver.IsVisible(t.empty)) << t.option;
            EXPECT_EQ(driver.GetText(t.empty), t.emptyText) << t.option;
        }
        if (t.page == 1)
            Screenshot(hwnd, "main-organisation-tab");
    }
    Screenshot(hwnd, "main-window");
}

TEST_F(MainWndTest, TrayOpenPanelBringsTheWindowBack) {
    ShowWindow(hwnd, SW_MINIMIZE);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return IsIconic(hwnd) != FALSE; }));
    ChooseFromTray("open_panel");
    EXPECT_TRUE(vt::test::PumpUntil([&] { return !IsIconic(hwnd) && IsWindowVisible(hwnd); }));
}

TEST_F(MainWndTest, SignOutClosesTheOtherWindowsLogsOutAndHandsBack) {
    // A window beside the main one, without an owner, to show that a sign-out closes it too and
    // not just the windows the main window owns.
    CVTGuiFrame frame("skin\\VTGuiFrame.xml", false);
    HWND other = frame.Create(nullptr, "frame", UI_WNDSTYLE_DIALOG, 0);
    ASSERT_TRUE(IsWindow(other));
    // Noted before the sign-out, so the later check is about the connection that was signed in at
    // this point.
    const int conn = LastConnection();

    ChooseFromTray("logout");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return signedOut == 1; }));
    EXPECT_FALSE(IsWindow(other));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(mainWindow.Window(), nullptr);
    EXPECT_EQ(notify->GetMainWnd(), nullptr);
    EXPECT_FALSE(g_bOnline);
    // The callback can come before the core has finished logging out, so the closed connection and
    // the released login mutex are waited for instead of checked at once.
    EXPECT_TRUE(vt::test::PumpUntil([&] { return !IsOpen(conn) && !core->IsOnline(); }));
    EXPECT_TRUE(vt::test::PumpUntil([&] { return !CLoginMutex::IsHeld(kUser); }));
    EXPECT_EQ(core->GetLoginPassword(), "");
    // the callback runs once and nothing quits the loop
    CTestDriver::Pump(50ms);
    EXPECT_EQ(signedOut, 1);
}

// "AutoSwitchState" is on and "TimeForLeaveState" unset (five minutes) on a fresh computer.
TEST_F(MainWndTest, IdleInputSwitchesToAwayAndInputBack) {
    // The input source below reads this variable by reference, so assigning it is how the test
    // lets time pass without input. No real idling is needed.
    int64_t idleMs = 0;
    int checks = 0;
    ReopenWith(services->Bundle().files);
    // set before the first check, which comes with the idle timer
    wnd->SetInputIdleSource([&] {
        ++checks;
        return idleMs;
    });
    CTestDriver driver(hwnd);
    // The highest index received so far. Presences up to it, such as the one from signing in,
    // cannot be taken for an answer to a step.
    uint64_t after = 0;
    for (const auto& r : svc.AllReceived())
        after = std::max(after, r.index);
    // Five minutes are 5 * 60 * 1000 = 300000 ms. At 299000 nothing may change, at exactly 300000
    // the status goes to 4 (away), and 40 ms means fresh input, which brings back 1. A null "show"
    // marks a step that must send no presence.
    const struct {
        int64_t idleMs;
        int status;
        const char* text;
        const char* show;
    } steps[] = {{299000, 1, "我在线上", nullptr}, {300000, 4, "离开", "away"}, {40, 1, "我在线上", ""}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.idleMs);
        idleMs = step.idleMs;
        if (!step.show) {
            // two checks pass without a change
            const int seen = checks;
            // The second call of the source shows that the window has already acted on the value
            // the first call returned, so the unchanged status below is a decision and not a check
            // still to come.
            ASSERT_TRUE(vt::test::PumpUntil([&] { return checks >= seen + 2; }, 10s));
            EXPECT_EQ(wnd->OwnStatus(), step.status);
            continue;
        }
        ASSERT_TRUE(vt::test::PumpUntil([&] { return wnd->OwnStatus() == step.status; }, 10s));
        EXPECT_EQ(driver.GetText("userStatus"), step.text);
        auto presence = svc.WaitForReceived(
            [&](const vt::svc::Received& r) {
                if (r.index <= after || r.name != "presence" || !r.tag)
                    return false;
                // An available presence carries no "show" element. A missing one reads as an empty
                // string here, which is what the last step expects.
                const gloox::Tag* show = r.tag->findChild("show");
                return (show ? show->cdata() : std::string()) == step.show;
            },
            5000ms);
        ASSERT_TRUE(presence.has_value());
        // Moves the mark past the presence just matched, so the next step has to find a newer one.
        after = presence->index;
    }
}

TEST_F(MainWndTest, TheHotKeySettingsOpenFromTheTitleBarAndCloseBeforeAScreenshot) {
    // The window uses this factory through a pointer, so it has to outlive the window; the test
    // destroys the window at its end while the factory is still there.
    mainwndtest::CSignedInWindows hotKeys;
    ReopenWith(services->Bundle().files, &hotKeys);
    ASSERT_NE(hotKeys.HotKeys(), nullptr);
    EXPECT_EQ(hotKeys.HotKeys()->Window(), hwnd);
    EXPECT_EQ(hotKeys.HotKeys()->UserKey(), "u1001");  // the own JID's user part
    CTestDriver driver(hwnd);
    HWND popup = nullptr;
    // The second round shows that the popup can be opened again after the key closed it, and that
    // closing it left nothing behind to block the button.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(driver.Click("btnScnShotSetting"));
        ASSERT_TRUE(vt::test::PumpUntil(
            [&] { return (popup = FindWindow("VeltisSCNSHOTMENU", kScnShotMenuCaption)) != nullptr; }));
        EXPECT_EQ(CTestDriver(popup).GetText("ScnShotHKEdt"),
                  hotKeys.HotKeys()->TextOf(GetProcessValues().screenShotHotKeyId));
        // the screenshot key closes it first
        PostMessage(hwnd, WM_HOTKEY, GetProcessValues().screenShotHotKeyId, 0);
        ASSERT_TRUE(vt::test::PumpUntil([&] { return !IsWindow(popup); })) << round;
    }
    // the keys go with the window
    wnd->DestroyWindow();
    ASSERT_TRUE(vt::test::PumpUntil([this] { return mainWindow.Window() == nullptr; }));
    // Null again once the window is gone, though the factory that handed the keys out still lives.
    EXPECT_EQ(hotKeys.HotKeys(), nullptr);
}

// A mobile number bound anew: the sign-out hands its account and login code to the login window,
// also while the binding window, modal over the main window, still disables it.
TEST_F(MainWndTest, ASignOutWithAnAccountAndCodeHandsThemOver) {
    for (const bool disabled : {false, true}) {
        SCOPED_TRACE(disabled ? "under a modal window" : "enabled");
        // In the first round this closes the window the fixture opened, since a callback passed to
        // Open needs a new window. In the second the sign-out has already closed it.
        if (CMainWnd* open = mainWindow.Window()) {
            open->DestroyWindow();
            ASSERT_TRUE(vt::test::PumpUntil([this] { return mainWindow.Window() == nullptr; }));
        }
        // The first round's sign-out logged the core out, so the second has to sign in again
        // before a window can open online.
        if (!core->IsOnline()) {
            core->LoginWithAccount(kUser, kPassword, 1);
            ASSERT_TRUE(vt::test::PumpUntil([&] { return core->IsOnline(); }));
        }
        std::vector<std::pair<std::string, std::string>> handedOver;
        int plain = 0;
        // The callback gets a null pointer for an ordinary sign-out and the account and code for
        // this kind. The strings are copied out at once, so the checks do not depend on how long
        // the object lives.
        ASSERT_TRUE(mainWindow.Open(services->Bundle(), [&](const stSignInHandOver* h) {
            if (h)
                handedOver.emplace_back(h->account, h->code);
            else
                ++plain;
        }));
        hwnd = mainWindow.Window()->GetHWND();
        // Stands in for a modal window, which disables its owner; the posted request must be
        // handled all the same.
        if (disabled)
            EnableWindow(hwnd, FALSE);
        const int conn = LastConnection();
        // The message takes over the payload through the unique_ptr, so the test keeps nothing to
        // free.
        ASSERT_TRUE(PostPayloadMessage<MSG_MAINWND_REQUEST>(
            hwnd, std::make_unique<stSignInHandOver>("13900000077", "launch-code-1")));
        ASSERT_TRUE(vt::test::PumpUntil([&] { return handedOver.size() == 1; }));
        EXPECT_EQ(handedOver[0], std::make_pair(std::string("13900000077"), std::string("launch-code-1")));
        EXPECT_EQ(plain, 0);
        EXPECT_FALSE(IsWindow(hwnd));
        EXPECT_TRUE(vt::test::PumpUntil([&] { return !IsOpen(conn) && !core->IsOnline(); }));
    }
}

// The account id is a number here because stMemberInfo holds the profile id as one: 1001 in the
// record has to match the signed-in user "1001" for the picture to count as the own one.
class OwnAvatarTest : public mainwndtest::SignedInMainWndTest {
protected:
    OwnAvatarTest() : SignedInMainWndTest(std::string(VT_TEST_SOURCE_DIR) + "/../", "1001") {}
};

// An own picture not stored yet is fetched, and shown in the header once stored; till then the
// skin's default picture stays.
TEST_F(OwnAvatarTest, TheOwnPictureIsFetchedAndShownOnceStored) {
    vt::test::HttpServer pictures;
    // Atomic because the server answers on a thread of its own while the test reads the count.
    std::atomic<int> asked{0};
    pictures.server().Get("/own.png", [&asked](const httplib::Request&, httplib::Response& res) {
        ++asked;
        res.set_content(vt::test::TavloService::LogoPng(), "image/png");
    });
    pictures.Start();
    CTestDriver driver(hwnd);
    CControlUI* icon = driver.Find("selfIcon");
    ASSERT_TRUE(icon);
    // The skin's picture is remembered, so the wait below ends on the first change and needs no
    // knowledge of the stored file's name.
    const std::string skinPicture = icon->GetBkImage();
    auto own = std::make_shared<stMemberInfo>();
    own->profileid = 1001;
    own->jid = "1001@z";
    own->name = "林老师";
    own->avatar = pictures.base() + "/own.png";
    ASSERT_TRUE(PostPayloadMessage<MSG_MEMBER_SUMMARY_BY_ACCOUNT>(
        hwnd, std::make_unique<stTaggedMember>(stTaggedMember{own, ""})));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return icon->GetBkImage() != skinPicture; }));
    // The header shows a file on disk by now, not the address the picture came from, and one
    // request was enough for it.
    EXPECT_TRUE(std::filesystem::is_regular_file(icon->GetBkImage())) << icon->GetBkImage();
    EXPECT_EQ(asked.load(), 1);
    EXPECT_EQ(driver.GetText("selfName"), "林老师");
}

TEST_F(MainWndTest, ExitFromTheTrayEndsTheMessageLoop) {
    // Queued so that the menu is used once exec() is running: ending the loop has an effect only
    // on a loop that has started.
    QTimer::singleShot(0, [this] { ChooseFromTray("exitNimbrel"); });
    // the guard only stops a broken build from hanging
    QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });
    // An ordinary exit returns 0 and the guard 99, so a window that never ends the loop fails here
    // and does not block the run.
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(mainWindow.Window(), nullptr);
    // An exit is not a sign-out: the callback that would bring back the login window must not run.
    EXPECT_EQ(signedOut, 0);
    EXPECT_EQ(notify->GetMainWnd(), nullptr);
}

// The upgrade window's close only hides the window: the upgrade window it owns ends the program.
TEST_F(MainWndTest, ACloseForAnUpgradeOnlyHidesTheWindow) {
    // The wParam tells this close from an ordinary one, which the exit tests post with 0 and which
    // destroys the window.
    PostMessage(hwnd, WM_CLOSE, CMainWnd::kCloseForUpgrade, 0);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !IsWindowVisible(hwnd); }));
    // Gives a destruction that might follow the hiding the time to happen before the window is
    // checked.
    CTestDriver::Pump(50ms);
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(mainWindow.Window(), wnd);
    EXPECT_EQ(signedOut, 0);
}

TEST_F(MainWndTest, ALostConnectionShowsTheReconnectStateUntilATAuthLoginSucceeds) {
    CTestDriver driver(hwnd);
    // the first reconnection is closed at its t-auth: the next one waits for the retry pause
    vt::svc::StepAction drop;
    drop.kind = vt::svc::StepAction::Kind::Drop;
    svc.QueueStepAction(vt::svc::Step::TAuth, drop);
    // The count before the cut is also the index of the first connection made after it, where the
    // loop further down starts.
    const size_t connections = svc.Connections().size();
    svc.Reset(LastConnection());
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !wnd->ShowsOnline(); }));
    EXPECT_TRUE(driver.IsVisible("netState"));
    EXPECT_EQ(driver.GetText("netState"), "网络连接已断开，正在重新连接…");
    EXPECT_EQ(driver.GetText("userStatus"), "离线");
    Screenshot(hwnd, "main-reconnecting");

    // Long enough for the dropped attempt, the retry pause and the second attempt together.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return wnd->ShowsOnline() && core->IsOnline(); }, 20s));
    EXPECT_FALSE(driver.IsVisible("netState"));
    EXPECT_TRUE(g_bOnline);
    const auto all = svc.Connections();
    // At least two new connections: the one dropped at its t-auth and the one that signed in. With
    // one before the cut, the list holds three or more.
    ASSERT_GE(all.size(), connections + 2);
    for (size_t i = connections; i < all.size(); ++i) {
        auto items = svc.ReceivedFrom(all[i].id);
        ASSERT_FALSE(items.empty());
        // Each new connection must open with t-auth; anything else as its first item would mean
        // the core had fallen back to another login.
        EXPECT_EQ(items[0].name, "t-auth") << "connection " << all[i].id;
    }
    // the signed-in connection asks for the own summary again (name or avatar may have changed)
    auto asksOwnSummary = [&] {
        for (const auto& item : svc.ReceivedFrom(svc.Connections().back().id))
            if (item.raw.find("get-member-summary-jid") != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(vt::test::PumpUntil(asksOwnSummary, 10s));
    // The scripted service notes what breaks the protocol; the reconnections must not have added
    // anything.
    EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());
}

TEST_F(MainWndTest, TheStatusMenuSetsTheOwnPresence) {
    CTestDriver driver(hwnd);
    const struct {
        // The order matters: the window starts online, so each choice changes the status and sends
        // a presence. Choosing "online" first would change nothing.
        const char* item;
        int status;
        const char* text;
        const char* show;  // the presence's "show", empty for available
    } cases[] = {{"dnd", 3, "请勿打扰", "dnd"}, {"leave", 4, "离开", "away"}, {"online", 1, "我在线上", ""}};
    uint64_t after = 0;  // presences sent before the choice do not count
    for (const auto& r : svc.AllReceived())
        after = std::max(after, r.index);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(driver.Click("userStatus"));
        HWND menu = nullptr;
        ASSERT_TRUE(vt::test::PumpUntil(
            [&] { return (menu = FindWindow("VeltisUSERSTATUSMENU", nullptr)) != nullptr; }));
        CTestDriver menuDriver(menu);
        ASSERT_TRUE(menuDriver.Click(c.item));
        ASSERT_TRUE(vt::test::PumpUntil([&] { return wnd->OwnStatus() == c.status; }));
        EXPECT_EQ(driver.GetText("userStatus"), c.text);
        auto presence = svc.WaitForReceived(
            [&](const vt::svc::Received& r) {
                if (r.index <= after || r.name != "presence" || !r.tag)
                    return false;
                const gloox::Tag* show = r.tag->findChild("show");
                return (show ? show->cdata() : std::string()) == c.show;
            },
            5000ms);
        ASSERT_TRUE(presence.has_value());
        after = presence->index;
        // The next round looks for the menu by its class name, so the closed one has to be gone
        // before the loop goes on.
        ASSERT_TRUE(
            vt::test::PumpUntil([&] { return FindWindow("VeltisUSERSTATUSMENU", nullptr) == nullptr; }));
    }
}

TEST_F(MainWndTest, TheSettingsWindowShowsAndWritesTheAccountsSettings) {
    config->WriteInt(kUser, 1, "AutoLogin");
    config->SetSoundTip(true);
    config->SetPhoneLoginTip(false);
    // The setting is an index into the choices, not minutes: 1 is shown as "10分钟" in the combo.
    config->SetTimeForLeaveState(1);
    HWND settings = CSettingWnd::ShowSettingWnd(settingsKept, hwnd, services->Bundle());
    ASSERT_TRUE(IsWindow(settings));
    EXPECT_EQ(CSettingWnd::ShowSettingWnd(settingsKept, hwnd, services->Bundle()), settings)
        << "one settings window";
    CTestDriver driver(settings);
    EXPECT_TRUE(driver.IsSelected("AutoLogin"));
    EXPECT_TRUE(driver.IsSelected("SoundTip"));
    EXPECT_FALSE(driver.IsSelected("PhoneLoginTip"));
    EXPECT_EQ(driver.GetText("timeCombo"), "10分钟");
    EXPECT_EQ(driver.GetText("saveDir"), config->GetSaveFileDir());
    Screenshot(settings, "main-settings");

    // One click turns each box to its opposite: AutoLogin from 1 to 0, SoundTip from true to
    // false, PhoneLoginTip from false to true. Mixed starting values show that both directions are
    // written.
    for (const char* box : {"AutoLogin", "SoundTip", "PhoneLoginTip"})
        ASSERT_TRUE(driver.Click(box));
    ASSERT_TRUE(driver.Click("btnOk"));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !IsWindow(settings); }));
    // Starts at -1, so a read that finds nothing cannot pass for the expected 0.
    int32_t autoLogin = -1;
    config->ReadInt(kUser, autoLogin, "AutoLogin");
    EXPECT_EQ(autoLogin, 0);
    EXPECT_FALSE(config->GetSoundTip());
    EXPECT_TRUE(config->GetPhoneLoginTip());
    EXPECT_EQ(config->GetTimeForLeaveState(), 1);
}

// The folder chooser of the settings window opens in the save folder it shows, and a folder chosen
// there is what it shows then.
TEST_F(MainWndTest, TheSettingsFolderChooserStartsInTheSaveFolder) {
    const std::filesystem::path saved = env.path("received files");
    // The subfolder must exist before the dialog opens, as the dialog is to accept it as a chosen
    // folder.
    std::filesystem::create_directories(saved / "sub");
    config->SetSaveFileDir(saved.string());
    HWND settings = CSettingWnd::ShowSettingWnd(settingsKept, hwnd, services->Bundle());
    ASSERT_TRUE(IsWindow(settings));
    CTestDriver driver(settings);
    ASSERT_EQ(driver.GetText("saveDir"), saved.string());
    QString startedIn;
    // Registered before the click: the dialog opens later, and this handler is what answers it.
    // startedIn is read first, before typing a name can change the dialog.
    vt::test::WhenFileDialogShown([&](QFileDialog* d) {
        startedIn = d->directory().absolutePath();
        vt::test::TypeFileName(d, QString::fromStdString((saved / "sub").string()));
        // QFileDialog declares accept() protected while QDialog has it public, so the call goes
        // through the base; being virtual, it still runs the file dialog's version.
        static_cast<QDialog*>(d)->accept();
    });
    ASSERT_TRUE(driver.Click("dirBrowser"));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !startedIn.isEmpty(); }));
    EXPECT_EQ(startedIn.toStdString(), saved.string());
    EXPECT_TRUE(vt::test::PumpUntil([&] { return driver.GetText("saveDir") == (saved / "sub").string(); }))
        << driver.GetText("saveDir");
    PostMessage(settings, WM_CLOSE, 0, 0);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !IsWindow(settings); }));
}

// The check the user asks for in the settings window says what it found.
TEST_F(MainWndTest, TheSettingsWindowAsksForAnUpgradeCheckAndShowsItsAnswer) {
    // The fake counts the checks and gives no answer itself; the test posts the answer, which lets
    // it look at the waiting text in between.
    FakeAccountService account;
    ClientServices bundle;
    bundle.account = &account;
    bundle.notify = notify.get();
    HWND settings = CSettingWnd::ShowSettingWnd(settingsKept, hwnd, bundle);
    ASSERT_TRUE(IsWindow(settings));
    CTestDriver driver(settings);
    stUpgradeInfo newer;
    newer.targetVersion = "9.1.0.2";
    newer.upgradeMode = "1";
    const struct {
        const stUpgradeInfo* answer;
        const char* tip;
    } cases[] = {{nullptr, "当前已是最新版本"}, {&newer, "发现新版本 9.1.0.2"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(driver.Click("btnCheckUpgrade"));
        // Checked straight after the click, before any answer has been posted, so this is the text
        // shown while the check is under way.
        EXPECT_EQ(driver.GetText("upgradeTip"), "正在检查更新…");
        // A result without a payload means that no newer version was found; with one, the tip
        // names its target version.
        if (c.answer)
            notify->PostCopiesToEnabledWnds<MSG_UPGRADE_RESULT>(*c.answer);
        else
            notify->PostToEnabledWnds(MSG_UPGRADE_RESULT, 0, 0);
        EXPECT_TRUE(vt::test::PumpUntil([&] { return driver.GetText("upgradeTip") == c.tip; })) << c.tip;
    }
    EXPECT_EQ(account.upgradeChecks, 2);
    // The window holds a bundle that points to the local account, so it is destroyed before that
    // goes out of scope.
    DestroyWindow(settings);
}

// On a desktop without a tray (this test's display) the main menu carries the tray menu's rows:
// each does what it does there. The sound row turns the sounds off and on again, and "注销" signs
// out; "退出" ends the loop (the next case).
TEST_F(MainWndTest, WithoutATrayTheMainMenuSignsOut) {
    // A display with a tray would give the main menu no such rows, so the test stops here with a
    // clear reason.
    ASSERT_FALSE(CTrayIcon::DesktopHasTray()) << "this display has a tray";
    // The starting value is read, not assumed: the first choice must give its opposite and the
    // second must restore it.
    const bool sounds = config->GetSoundTip();
    ChooseFromMainMenu("turnOff_allVoice");
    EXPECT_EQ(config->GetSoundTip(), !sounds);
    ChooseFromMainMenu("turnOff_allVoice");
    EXPECT_EQ(config->GetSoundTip(), sounds);
    ChooseFromMainMenu("logout");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return signedOut == 1; }));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(mainWindow.Window(), nullptr);
}

TEST_F(MainWndTest, WithoutATrayTheMainMenuExits) {
    ASSERT_FALSE(CTrayIcon::DesktopHasTray()) << "this display has a tray";
    QTimer::singleShot(0, [this] { ChooseFromMainMenu("exitNimbrel"); });
    // the guard only stops a broken build from hanging
    QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(mainWindow.Window(), nullptr);
    EXPECT_EQ(signedOut, 0);
}

TEST_F(MainWndTest, TheMainMenusSettingsRowOpensTheSettingsWindow) {
    PostMessage(hwnd, MSG_MENU_MAIN, 2, 0);
    EXPECT_TRUE(vt::test::PumpUntil([] { return FindWindow("VeltisSETTINGWND", nullptr) != nullptr; }));
}

TEST_F(MainWndTest, LiveClassMemberAvatarsShowTheMembersPresence) {
    const std::string me = core->GetClientJid();
    auto push = [&](const std::string& from, const std::string& inner) {
        ASSERT_TRUE(
            svc.Push("u1001@z", "<presence from='" + from + "' to='" + me + "'>" + inner + "</presence>"));
    };
    // Three kinds of presence: away on a computer, available on an Android phone, available on a
    // computer. A presence without "show" means available.
    push("u1002@z/pc_win", "<show>away</show>");
    push("u1003@z/android", "");
    push("u1004@z/pc_win", "");
    PresenceMap record;
    // The service sends the pushes in order on one connection, so once the last one, u1004's, is
    // known, the two before it have been handled as well.
    ASSERT_TRUE(
        vt::test::PumpUntil([&] { return core->Managers().GetPresenceMgr()->GetPresence("u1004", record); }));
    struct Case {
        const char* profile;
        std::string overlay;
    };
    const Case cases[] = {
        {"u1002", CTavloTreeHelper::CMemberNode::PresenceOverlay(kPresencePageAway)},
        {"u1003", CTavloTreeHelper::CMemberNode::PresenceOverlay(kPresencePageAndroid)},
        {"u1004", ""},        // on the computer: no mark
        {"u1009", "before"},  // no presence known: the mark stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        CTavloTreeHelper::CMemberNode node(0);
        // A mark set beforehand tells the last two cases apart: u1004 has it cleared to an empty
        // string, u1009 keeps "before" because nothing is known of it.
        node.GetFolderButton()->SetForeImage("before");
        stTavloMember member;
        member.id = "M1";
        member.profileid = c.profile;
        node.SetMember(&member, services->Bundle().org, services->Bundle().presence);
        EXPECT_EQ(node.GetFolderButton()->GetForeImage(), c.overlay);
        EXPECT_EQ(node.GetUserData(), std::string(c.profile) + "@z");
    }
}

namespace {

// A page that takes the session list's selection of its own row, as the meeting records page takes
// a running meeting's.
class OwnRowPage : public IWndEventMsgHandler {
public:
    explicit OwnRowPage(int* taken) : m_taken(taken) {}
    LRESULT HandleCustomMessage(UINT, WPARAM, LPARAM, BOOL*) override { return 0; }
    bool Notify(TNotifyUI& msg) override {
        auto* list =
            msg.sType == DUI_MSGTYPE_ITEMSELECT && msg.pSender && msg.pSender->GetName() == "listsessions"
                ? static_cast<CListUI*>(msg.pSender->GetInterface("List"))
                : nullptr;
        // GetCurSel is negative when no row is selected, so the index is tested before it is used.
        CControlUI* row = list && list->GetCurSel() >= 0 ? list->GetItemAt(list->GetCurSel()) : nullptr;
        // False leaves the notification to the other handlers, so the rows of ordinary
        // conversations still open their chats.
        if (!row || row->GetUserData() != "r1@meeting.z")
            return false;
        ++*m_taken;
        return true;
    }

private:
    // Points to a counter in the test, which owns it; the page is destroyed with the window and
    // must not free it.
    int* m_taken;
};

}  // namespace

TEST_F(MainWndTest, BackOnTheSessionListAPagesSelectedRowGoesToItsPageNotToAChat) {
    int taken = 0;
    wnd->DestroyWindow();
    ASSERT_TRUE(vt::test::PumpUntil([this] { return mainWindow.Window() == nullptr; }));
    // The pages are made while the window opens, from the list of makers passed here, so the
    // fixture's window has to be replaced to get this one in.
    ASSERT_TRUE(mainWindow.Open(services->Bundle(), [this] { ++signedOut; }, {[&](CPageHost&) {
                                    return std::unique_ptr<IWndEventMsgHandler>(
                                        std::make_unique<OwnRowPage>(&taken));
                                }}));
    wnd = mainWindow.Window();
    hwnd = wnd->GetHWND();
    CPaintManagerUI* pm = wnd->GetPaintManager();
    auto* sessions = static_cast<CListUI*>(pm->FindControl("listsessions"));
    ASSERT_TRUE(sessions);
    auto* row = new CListContainerElementUI;
    row->SetName("r1");
    row->SetUserData("r1@meeting.z");
    ASSERT_TRUE(sessions->AddAt(row, 0));
    // The first selection: the page takes it and the count goes to 1. The row stays selected while
    // the other tab is shown.
    ASSERT_TRUE(sessions->SelectItem(0));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return taken == 1; }));
    CTestDriver d(hwnd);
    ASSERT_TRUE(d.Click("group"));
    // Coming back does not change the selected row, yet its selection must be announced again, and
    // the page takes it a second time.
    ASSERT_TRUE(d.Click("message"));
    EXPECT_TRUE(vt::test::PumpUntil([&] { return taken == 2; })) << "taken " << taken;
    auto* pages = static_cast<CContainerUI*>(pm->FindControl("personChat"));
    ASSERT_TRUE(pages);
    // If the selection had passed the page by, the chat pages would hold one with the row's id as
    // its user data.
    for (int i = 0; i < pages->GetCount(); ++i)
        EXPECT_NE(pages->GetItemAt(i)->GetUserData(), "r1@meeting.z") << "a chat page for the meeting's row";
}
