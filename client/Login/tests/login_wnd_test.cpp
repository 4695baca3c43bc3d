// The login window against the scripted service and the real client core: a wrong password, a
// refused upgrade, auto-login, a second login of an account, the hand-over to the main window and
// the quit message of a window the user closes; its tray icon and tray menu.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QSystemTrayIcon>
#include <QTimer>

#include "AuxWindows/CommonWindows.h"

#include "testing/CoreFixture.h"
#include "testing/FakeWindows.h"
#include "Login/LoginWnd.h"
#include "LoginLogic/LoginSettings.h"
#include "LoginLogic/LoginTexts.h"
#include "Logic/CoreServices.h"
#include "Logic/LoginMutex.h"
#include "Records/UpgradeInfo.h"
#include "WindowParts/TrayIcon.h"
#include "dui/TestDriver.h"

using namespace DuiLib;

namespace {

using coretest::kPassword;
using coretest::kUser;

// The doc pictures, when VT_SCREENSHOT_DIR is set.
void Screenshot(HWND hwnd, const std::string& name) { EXPECT_TRUE(CTestDriver(hwnd).SaveDocGrab(name)); }

// The common windows, recording the upgrade windows asked for.
class RecordingWindows : public CFakeWindowsBesideCommon, public CCommonWindows {
public:
    std::vector<std::string> upgrades;
    void ShowUpgrade(const stUpgradeInfo& record, HWND) override { upgrades.push_back(record.targetVersion); }
};

class RecordingOpener : public IMainWindowOpener {
public:
    int opened = 0;
    std::function<void()> onOpen;  // stands in for the main window's start
    RecordingWindows windows;
    ClientWindows* menus = nullptr;  // another factory instead of the recording one
    bool OpenMainWindow() override {
        ++opened;
        if (onOpen)
            onOpen();
        return true;
    }
    ClientWindows* Windows() override { return menus ? menus : &windows; }
};

// The core of the client tests on the scripted service, with no main window: the core's reports
// reach the login window.
class LoginWndTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../");
        CoreTest::SetUp();
        notify->SetMainWnd(nullptr);
        notify->RemoveWnd(main.hwnd);
        MakeCore();
        account = std::make_unique<CCoreAccountService>(*core);
        // the upgrade service's answer, as the check posts it
        loginCore = std::make_unique<CClientLoginCore>(*account, [this] {
            if (upgrade)
                notify->PostCopiesToEnabledWnds<MSG_UPGRADE_RESULT>(*upgrade);
            else
                notify->PostToEnabledWnds(MSG_UPGRADE_RESULT, 0, 0);
        });
    }
    void TearDown() override {
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
        loginCore.reset();
        account.reset();
        CoreTest::TearDown();
    }
    // The window registers with the core's notifier, as the program opens it.
    HWND Open(stLoginOpening opening = {}) {
        if (!opening.notify)
            opening.notify = notify.get();
        wnd = CLoginWnd::Open(*loginCore, opener, std::move(opening));
        hwnd = wnd ? wnd->GetHWND() : nullptr;
        return hwnd;
    }
    bool SignIn(CTestDriver& d, const std::string& password) {
        return d.Type("accountEdit", kUser) && d.Type("passwordEdit", password) && d.Click("loginBtn");
    }
    bool WaitForTip(CTestDriver& d, const std::string& tip) {
        return CTestDriver::WaitFor([&] { return d.GetText("tipText") == tip; }, std::chrono::seconds(20));
    }

    std::unique_ptr<CCoreAccountService> account;
    std::unique_ptr<CClientLoginCore> loginCore;
    std::optional<stUpgradeInfo> upgrade;
    RecordingOpener opener;
    CLoginWnd* wnd = nullptr;  // valid while hwnd is a window
    HWND hwnd = nullptr;
};

TEST_F(LoginWndTest, TheWindowAsStartUpOpensIt) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(FindWindow(kLoginWndClass, nullptr), hwnd);
    EXPECT_EQ(GetWindowText(hwnd), "登录Veltis");
    CTestDriver d(hwnd);
    EXPECT_TRUE(d.IsVisible("loginBtn"));
    EXPECT_EQ(d.GetText("tipText"), "");
    Screenshot(hwnd, "login-window");
}

TEST_F(LoginWndTest, TheTwoAccountButtonsOpenRegistrationAndPasswordReset) {
    class AccountWindows : public CFakeClientWindows {
    public:
        void ShowRegister(HWND parent) override { opened.emplace_back("register", parent); }
        void ShowPasswordReset(HWND parent) override { opened.emplace_back("reset", parent); }
        std::vector<std::pair<std::string, HWND>> opened;
    } windows;
    opener.menus = &windows;
    ASSERT_TRUE(Open());
    CTestDriver d(hwnd);
    ASSERT_TRUE(d.Click("registerBtn"));
    ASSERT_TRUE(d.Click("btnForgetPassword"));
    EXPECT_EQ(windows.opened,
              (std::vector<std::pair<std::string, HWND>>{{"register", hwnd}, {"reset", hwnd}}));
}

TEST_F(LoginWndTest, AWindowWithoutItsSkinIsNotOpened) {
    CPaintManagerUI::SetResourcePath(env.path("no-skins").string());
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(FindWindow(kLoginWndClass, nullptr), nullptr);
}

TEST_F(LoginWndTest, AWrongPasswordShowsItsText) {
    ASSERT_TRUE(Open());
    CTestDriver d(hwnd);
    ASSERT_TRUE(SignIn(d, "wrong"));
    ASSERT_TRUE(WaitForTip(d, "账号或密码错误，请重新输入")) << d.GetText("tipText");
    EXPECT_TRUE(d.IsEnabled("loginBtn"));
    EXPECT_EQ(opener.opened, 0);
    EXPECT_EQ(ReadSignedInAccounts(*config), std::vector<std::string>{}) << "a failed sign-in is not kept";
    Screenshot(hwnd, "login-wrong-password");
}

TEST_F(LoginWndTest, ARequiredUpgradeRefusesTheLogin) {
    upgrade = stUpgradeInfo{};
    upgrade->targetVersion = "9.1.0.0";
    upgrade->upgradeMode = "0";
    ASSERT_TRUE(Open());
    CTestDriver d(hwnd);
    ASSERT_TRUE(WaitForTip(d, "发现新版本9.1.0.0，请升级后再登录"));
    ASSERT_TRUE(SignIn(d, kPassword));
    EXPECT_EQ(d.GetText("tipText"), "发现新版本9.1.0.0，请升级后再登录");
    EXPECT_TRUE(svc.AllReceived().empty()) << "no login went to the service";
    EXPECT_EQ(opener.opened, 0);
    EXPECT_EQ(opener.windows.upgrades, std::vector<std::string>{"9.1.0.0"})
        << "the upgrade window was asked for";
    Screenshot(hwnd, "login-upgrade-required");
}

TEST_F(LoginWndTest, ALoginReachesTheMainWindowOpenerAndTheWindowCloses) {
    ASSERT_TRUE(Open());
    CTestDriver d(hwnd);
    ASSERT_TRUE(d.Click("rememberPwd"));
    ASSERT_TRUE(SignIn(d, kPassword));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return opener.opened == 1; }, std::chrono::seconds(20)));
    EXPECT_TRUE(svc.WaitForOnline("u1001@z", std::chrono::seconds(5)));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(hwnd); }));
    EXPECT_EQ(ReadSignedInAccounts(*config), std::vector<std::string>{kUser});
    EXPECT_EQ(ReadRememberedLogin(*config, kUser).password, kPassword);
    EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());
}

// The registration window signs its new account in itself (login kind 0) and closes: the login
// window follows that login to the main window.
TEST_F(LoginWndTest, ALoginTheRegistrationStartedIsFollowedToTheMainWindow) {
    ASSERT_TRUE(Open());
    CTestDriver d(hwnd);
    ASSERT_TRUE(CTestDriver::WaitFor([&] {
        std::string host;
        uint16_t port = 0;
        return core->GetLoadServer()->GetLoginServer(host, port);
    }));
    account->LoginWithAccount(kUser, kPassword, 0);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return opener.opened == 1; }, std::chrono::seconds(20)))
        << "tip: " << d.GetText("tipText");
    EXPECT_TRUE(svc.WaitForOnline("u1001@z", std::chrono::seconds(5)));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(hwnd); }));
    EXPECT_TRUE(ReadSignedInAccounts(*config).empty()) << "a sign-in of this window only is remembered";
}

TEST_F(LoginWndTest, ARememberedAccountSignsInByItself) {
    SaveSignIn(*config, kUser, kPassword, true, true);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return opener.opened == 1; }, std::chrono::seconds(20)));
    EXPECT_TRUE(svc.WaitForOnline("u1001@z", std::chrono::seconds(5)));
}

// Without auto-login, or in a window opened again after a sign-out, the remembered account waits
// in the form for the user.
TEST_F(LoginWndTest, ARememberedPasswordWithoutAutoLoginWaitsForTheUser) {
    struct Case {
        const char* name;
        bool autoLogin;
        bool startUp;
    };
    const Case cases[] = {{"no auto-login", false, true}, {"after a sign-out", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveSignIn(*config, kUser, kPassword, true, c.autoLogin);
        ASSERT_TRUE(Open({c.startUp, std::nullopt}));
        CTestDriver d(hwnd);
        EXPECT_EQ(d.GetText("accountEdit"), kUser);
        EXPECT_EQ(d.GetText("passwordEdit"), kPassword);
        EXPECT_TRUE(d.IsSelected("rememberPwd"));
        EXPECT_EQ(d.IsSelected("autoLogin"), c.autoLogin);
        EXPECT_TRUE(d.IsEnabled("loginBtn")) << "a login waiting for the upgrade answer disables it";
        DestroyWindow(hwnd);
    }
    // the user signs in with what the form holds
    ASSERT_TRUE(Open({false, std::nullopt}));
    CTestDriver d(hwnd);
    ASSERT_TRUE(d.Click("loginBtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return opener.opened == 1; }, std::chrono::seconds(20)));
}

// The accounts that signed in are offered most recent first; choosing one fills what is remembered
// of it.
TEST_F(LoginWndTest, TheAccountListFillsTheFormOfTheChosenAccount) {
    SaveSignIn(*config, kUser, kPassword, true, false);
    SaveSignIn(*config, "13800000002", "other", false, false);
    ASSERT_TRUE(Open());
    CTestDriver d(hwnd);
    EXPECT_EQ(d.GetText("accountEdit"), "13800000002");
    EXPECT_EQ(d.GetText("passwordEdit"), "");
    EXPECT_FALSE(d.IsSelected("rememberPwd"));
    auto* list = static_cast<CComboUI*>(d.Find("accountList"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetItemAt(0)->GetText(), "13800000002");
    ASSERT_TRUE(list->SelectItem(1));
    ASSERT_TRUE(d.WaitForNotify("itemselect", "accountList"));
    EXPECT_EQ(d.GetText("accountEdit"), kUser);
    EXPECT_EQ(d.GetText("passwordEdit"), kPassword);
    EXPECT_TRUE(d.IsSelected("rememberPwd"));
    ASSERT_TRUE(d.Click("loginBtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return opener.opened == 1; }, std::chrono::seconds(20)));
    EXPECT_EQ(ReadSignedInAccounts(*config), (std::vector<std::string>{"13800000002", kUser}));
}

TEST_F(LoginWndTest, ASecondLoginOfAnOnlineAccountIsRefused) {
    bool existed = false;
    std::unique_ptr<CLoginMutex> online = CLoginMutex::Create(kUser, &existed);  // another process's login
    ASSERT_TRUE(online);
    ASSERT_TRUE(Open());
    CTestDriver d(hwnd);
    ASSERT_TRUE(SignIn(d, kPassword));
    EXPECT_EQ(d.GetText("tipText"), kTextAlreadyLoggedIn);
    EXPECT_TRUE(svc.AllReceived().empty());
    EXPECT_EQ(opener.opened, 0);
}

TEST_F(LoginWndTest, TheMainWindowsHandOverSignsInWithTheCode) {
    svc.AddAccount({"13800000009", "483920", "u1009"});
    stLoginRequest handover;
    handover.account = "13800000009";
    handover.password = "483920";
    handover.kind = kCodeLogin;
    ASSERT_TRUE(Open({false, handover}));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return opener.opened == 1; }, std::chrono::seconds(20)));
    EXPECT_TRUE(svc.WaitForOnline("u1009@z", std::chrono::seconds(5)));
    EXPECT_EQ(ReadRememberedLogin(*config, "13800000009").password, "") << "a login code is never remembered";
}

// The tray icon: a click brings the minimised window back, as the tray menu's "open_panel" does; a
// right click opens the tray menu.
TEST_F(LoginWndTest, TheTrayIconBringsTheWindowBackAndOpensItsMenu) {
    ASSERT_TRUE(Open());
    ASSERT_NE(wnd->GetTrayIcon(), nullptr);
    EXPECT_EQ(wnd->GetTrayIcon()->GetTip(), "登录Veltis");
    const struct {
        const char* name;
        std::function<void()> bringBack;
    } cases[] = {
        {"a click", [&] { wnd->GetTrayIcon()->OnActivated(QSystemTrayIcon::Trigger); }},
        {"a double click", [&] { wnd->GetTrayIcon()->OnActivated(QSystemTrayIcon::DoubleClick); }},
        {"the menu's open_panel",
         [&] {
             wnd->GetTrayIcon()->OnActivated(QSystemTrayIcon::Context);
             HWND menu = nullptr;
             ASSERT_TRUE(
                 CTestDriver::WaitFor([&] { return (menu = FindWindow("VeltisTRAYMENU", nullptr)); }));
             ASSERT_TRUE(CTestDriver(menu).Click("open_panel"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShowWindow(hwnd, SW_MINIMIZE);
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return IsIconic(hwnd) != FALSE; }));
        c.bringBack();
        EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsIconic(hwnd) && IsWindowVisible(hwnd); }));
    }
    EXPECT_EQ(FindWindow("VeltisTRAYMENU", nullptr), nullptr) << "the menu closed after its choice";
}

// A presence chosen in the tray menu before signing in goes on with the main window; online is
// how every connection starts and is not told again.
TEST_F(LoginWndTest, ThePresenceChosenInTheTrayMenuGoesOnWithTheMainWindow) {
    opener.onOpen = [this] { notify->SetMainWnd(main.hwnd); };
    const struct {
        const char* item;  // "" chooses nothing
        std::vector<LPARAM> told;
    } cases[] = {{"leave", {4}}, {"dnd", {3}}, {"online", {}}, {"", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        notify->SetMainWnd(nullptr);
        const size_t before = main.Count(MSG_USER_STATUS_CHANGE);
        opener.opened = 0;
        ASSERT_TRUE(Open());
        if (*c.item) {
            wnd->GetTrayIcon()->OnActivated(QSystemTrayIcon::Context);
            HWND menu = nullptr;
            ASSERT_TRUE(CTestDriver::WaitFor([&] { return (menu = FindWindow("VeltisTRAYMENU", nullptr)); }));
            ASSERT_TRUE(CTestDriver(menu).Click(c.item));
            ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(menu); }));
        }
        ASSERT_TRUE(
            CTestDriver::WaitFor([&] { return wnd->SignInStatus() == (c.told.empty() ? 1 : c.told[0]); }));
        CTestDriver d(hwnd);
        d.Find("accountEdit")->SetText("");  // the account of the case before fills it
        ASSERT_TRUE(SignIn(d, kPassword));
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return opener.opened == 1; }, std::chrono::seconds(20)))
            << d.GetText("tipText");
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(hwnd); }));
        // the post, when there is one, comes before the window's own close
        std::vector<LPARAM> told;
        const auto seen = main.Of(MSG_USER_STATUS_CHANGE);
        for (size_t i = before; i < seen.size(); ++i)
            told.push_back(seen[i].l);
        EXPECT_EQ(told, c.told);
        // the next case signs in once this connection is gone and its end reached the main window:
        // a later report would reach the next login window and end its sign-in
        coretest::RecordingWnd::Seen ended{};
        size_t ends = 0;
        for (const auto& s : main.Of(MSG_CONNECT_STATE))
            ends += s.l != 0;
        core->Logout();
        ASSERT_TRUE(WaitForDisconnect(ends + 1, &ended));
        ASSERT_TRUE(CTestDriver::WaitFor([&] {
            for (const auto& conn : svc.Connections())
                if (conn.open)
                    return false;
            return !core->IsOnline();
        }));
    }
}

// A window the user closes ends the message loop; one that handed over or that a mandatory upgrade
// closed does not. (A quit ends every later loop of the process at once, so it comes last.)
TEST_F(LoginWndTest, OnlyAUserCloseQuits) {
    enum Action { kSignIn, kUserClose, kUpgradeClose };
    struct Case {
        const char* name;
        Action action;
        int loopResult;
    };
    const Case cases[] = {{"handed over", kSignIn, 7},
                          {"closed for an upgrade", kUpgradeClose, 7},
                          {"closed by the user", kUserClose, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Open());
        QEventLoop loop;
        QTimer::singleShot(0, [&] {
            CTestDriver d(hwnd);
            if (c.action == kSignIn)
                SignIn(d, kPassword);
            else if (c.action == kUpgradeClose)
                PostMessage(hwnd, WM_CLOSE, CLoginWnd::kCloseForUpgrade, 0);
            else
                d.Click("closebtn");
        });
        QTimer watch;
        // queued, so that a quit of the same round of events is not overwritten
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!IsWindow(hwnd))
                QMetaObject::invokeMethod(
                    &loop, [&] { loop.exit(7); }, Qt::QueuedConnection);
        });
        watch.start(10);
        EXPECT_EQ(loop.exec(), c.loopResult);
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(hwnd); }));
        core->Logout();
    }
}

}  // namespace
