// The login window's decisions against a recording core and view: the upgrade gate, sign-in
// refusals, what each connection state leads to, the lookup results and the hand-over.
#include <gtest/gtest.h>

#include <gloox/gloox.h>

#include "Common/ConfigMgr.h"
#include "LoginLogic/LoginFlow.h"
#include "LoginLogic/LoginSettings.h"
#include "LoginLogic/LoginTexts.h"
#include "Records/ConnectionLoss.h"
#include "Records/UpgradeInfo.h"
#include "testing/TempEnv.h"

namespace {

using Calls = std::vector<std::string>;

// Writes each command as one line of text, in call order, so a test can compare the whole sequence
// at once. The query IsAccountLoggedIn leaves no line.
class RecordingCore : public ILoginCore {
public:
    Calls calls;
    std::set<std::string> loggedIn;
    void LoginWithAccount(const std::string& account, const std::string& password, int kind) override {
        // The line holds account, password and kind: the default Request() gives "login
        // 13800000001 secret 1".
        calls.push_back("login " + account + " " + password + " " + std::to_string(kind));
    }
    bool Login() override {
        calls.push_back("login again");
        return true;
    }
    bool ApplyLoginServer() override {
        calls.push_back("apply server");
        return true;
    }
    bool IsAccountLoggedIn(const std::string& account) override { return loggedIn.count(account) > 0; }
    void CheckUpgrade() override { calls.push_back("check upgrade"); }
};

// The tip and the busy flag hold only the latest value, while upgrades, delays and the count of
// opened windows add up over the test.
class RecordingView : public ILoginView {
public:
    std::string tip;
    bool busy = false;
    // The answer OpenMainWindow gives; an attempt is counted even when this is false.
    bool opens = true;
    int opened = 0;
    std::vector<std::string> upgrades;
    std::vector<int> delays;
    void ShowTip(const std::string& text) override { tip = text; }
    void SetBusy(bool b) override { busy = b; }
    void ShowUpgrade(const stUpgradeInfo& record) override { upgrades.push_back(record.targetVersion); }
    void ApplyServerAfter(int ms) override { delays.push_back(ms); }
    bool OpenMainWindow() override {
        ++opened;
        return opens;
    }
};

// The kind, remember and autoLogin stay at the struct's own defaults; the expected call lines show
// that the default kind is 1.
stLoginRequest Request(const std::string& account = "13800000001", const std::string& password = "secret") {
    stLoginRequest r;
    r.account = account;
    r.password = password;
    return r;
}

// Mode "0" is the mandatory upgrade that blocks logins, mode "1" the optional one that lets them
// pass.
stUpgradeInfo Upgrade(const std::string& mode) {
    stUpgradeInfo u;
    u.targetVersion = "2.0.0.1";
    u.upgradeMode = mode;
    return u;
}

// A flow of its own, for the cases of a table.
struct FreshFlow {
    // Members are built in the order of their declaration, so core and view exist before the flow
    // that is given them, and outlive it. The structured bindings in the tests depend on the same
    // order: core, view, flow.
    explicit FreshFlow(IConfigMgr* config) : flow(core, view, config) {}
    RecordingCore core;
    RecordingView view;
    CLoginFlow flow;
};

class LoginFlowTest : public ::testing::Test {
protected:
    // The gate opened by a "no upgrade" answer.
    void OpenGate() {
        // Start asks for the upgrade check and the null record answers it. The calls are then
        // cleared, so that a test lists only what it causes itself.
        flow.Start();
        flow.OnUpgradeResult(nullptr);
        core.calls.clear();
    }
    // The order of these members matters: config takes its path from env, and flow takes core,
    // view and config, so flow must stay last.
    vt::test::TempEnv env;
    CConfigMgr config{env.path("config.ini").string()};
    RecordingCore core;
    RecordingView view;
    CLoginFlow flow{core, view, &config};
};

// The request is submitted between Start and the answer, so the flow has to hold it. With no
// record or mode "1" the held login goes out when the answer comes; with mode "0" it never does,
// and the window stops being busy.
TEST_F(LoginFlowTest, ALoginWaitsForTheUpgradeAnswer) {
    struct Case {
        const char* name;
        std::optional<std::string> mode;  // none: the answer carries no record
        Calls calls;
        std::string tip;
        bool busy;
    };
    const Case cases[] = {
        {"no newer client", std::nullopt, {"check upgrade", "login 13800000001 secret 1"}, "", true},
        {"optional upgrade", std::string("1"), {"check upgrade", "login 13800000001 secret 1"}, "", true},
        {"mandatory upgrade", std::string("0"), {"check upgrade"}, UpgradeRequiredText("2.0.0.1"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshFlow f(&config);
        // These names hide the fixture's own core, view and flow; without them the checks would
        // look at objects this case never touched.
        auto& [core, view, flow] = f;
        flow.Start();
        flow.Submit(Request());
        EXPECT_EQ(core.calls, Calls{"check upgrade"}) << "nothing before the answer";
        EXPECT_TRUE(view.busy);
        std::optional<stUpgradeInfo> record;
        if (c.mode)
            record = Upgrade(*c.mode);
        // No mode means a null pointer, which the flow takes as "no newer client".
        flow.OnUpgradeResult(record ? &*record : nullptr);
        EXPECT_EQ(core.calls, c.calls);
        EXPECT_EQ(view.tip, c.tip);
        EXPECT_EQ(view.busy, c.busy);
        EXPECT_EQ(view.upgrades.size(), c.mode ? 1u : 0u);
    }
}

// Here the answer comes before the request, the reverse of the table above: the refusal has to
// last after the answer was handled.
TEST_F(LoginFlowTest, AClosedGateRefusesEveryLaterLogin) {
    flow.Start();
    stUpgradeInfo record = Upgrade("0");
    flow.OnUpgradeResult(&record);
    flow.Submit(Request());
    EXPECT_EQ(core.calls, Calls{"check upgrade"});
    EXPECT_EQ(view.tip, UpgradeRequiredText("2.0.0.1"));
    // The literal pins the wording itself; the check against UpgradeRequiredText would still pass
    // if that function's text changed.
    EXPECT_EQ(view.tip, "发现新版本2.0.0.1，请升级后再登录");
}

TEST_F(LoginFlowTest, AnUnsentCheckShowsTheConnectionTextAndIsAskedAgain) {
    flow.Start();
    flow.Submit(Request());
    flow.OnUpgradeNotSent();
    EXPECT_EQ(view.tip, "对不起，连接失败，请检查网络！");
    EXPECT_FALSE(view.busy);
    EXPECT_FALSE(flow.LoggingIn());
    // After clearing, the next Submit must ask for the check again before it logs in. The single
    // login line at the end also shows that the first request was dropped with the failed check
    // and not sent later.
    core.calls.clear();
    flow.Submit(Request());
    EXPECT_EQ(core.calls, Calls{"check upgrade"});
    flow.OnUpgradeResult(nullptr);
    EXPECT_EQ(core.calls, (Calls{"check upgrade", "login 13800000001 secret 1"}));
}

TEST_F(LoginFlowTest, RefusedSignIns) {
    OpenGate();
    // Marks the account as online for the third row; the first two rows are refused for their
    // input alone.
    core.loggedIn.insert("13800000002");
    struct Case {
        const char* name;
        stLoginRequest request;
        std::string tip;
    };
    const Case cases[] = {
        {"no account", Request("  ", "x"), "请输入账号"},
        {"no password", Request("13800000001", ""), "请输入密码"},
        {"the account is online already", Request("13800000002", "x"), kTextAlreadyLoggedIn},
    };
    // All rows share one flow, so a refusal must leave it idle: a flow still logging in would
    // ignore the next row's Submit. The account of two blanks counts as no account.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flow.Submit(c.request);
        EXPECT_EQ(view.tip, c.tip);
        EXPECT_TRUE(core.calls.empty());
        EXPECT_FALSE(flow.LoggingIn());
    }
}

// An error worth another try is answered with "login again" until kMaxRetries is used up, and the
// next one shows the text. A row with 0 shows its text at the first error.
TEST_F(LoginFlowTest, ConnectionErrorsShowTheirTextOrTryAgain) {
    struct Case {
        const char* name;
        int error;
        int againTimes;  // logins again before the text
        std::string tip;
    };
    const Case cases[] = {
        {"wrong password", gloox::ConnAuthenticationFailed, 0, "账号或密码错误，请重新输入"},
        {"refused connection", gloox::ConnConnectionRefused, CLoginFlow::kMaxRetries, kTextConnectFailed},
        {"error 20", 20, CLoginFlow::kMaxRetries, kTextConnectFailed},
        {"i/o error", gloox::ConnIoError, 0, kTextConnectFailed},
        {"stream error", gloox::ConnStreamError, 0, LoginReasonText(gloox::ConnStreamError)},
        {"unknown error", 99, 0, "登录失败（错误 99），请稍后再试"},
    };
    // Each row needs a flow of its own, as retries counted in one row would shorten the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshFlow f(&config);
        auto& [core, view, flow] = f;
        flow.Start();
        flow.OnUpgradeResult(nullptr);
        flow.Submit(Request());
        // While tries are left the window stays busy and shows nothing, so the user does not see
        // the failures in between.
        for (int i = 0; i < c.againTimes; ++i) {
            flow.OnConnectState(0, c.error);
            EXPECT_TRUE(view.busy);
            EXPECT_EQ(view.tip, "");
        }
        // One error more than the retries allow: this one ends the login.
        flow.OnConnectState(0, c.error);
        EXPECT_EQ(view.tip, c.tip);
        EXPECT_FALSE(view.busy);
        EXPECT_FALSE(flow.LoggingIn());
        // One full login, then a "login again" for each retry; a count of 0 inserts nothing.
        Calls expected{"check upgrade", "login 13800000001 secret 1"};
        expected.insert(expected.end(), c.againTimes, "login again");
        EXPECT_EQ(core.calls, expected);
        EXPECT_EQ(view.opened, 0);
    }
}

// The window logic judges the core's reasons by the records' names, which must be the XMPP
// library's numbers.
TEST(ConnectionLossTest, TheNamesAreTheXmppLibrarysNumbers) {
    struct Case {
        ConnectionLoss named;
        gloox::ConnectionError library;
    } const cases[] = {
        {kConnStreamError, gloox::ConnStreamError},
        {kConnStreamVersionError, gloox::ConnStreamVersionError},
        {kConnStreamClosed, gloox::ConnStreamClosed},
        {kConnIoError, gloox::ConnIoError},
        {kConnParseError, gloox::ConnParseError},
        {kConnConnectionRefused, gloox::ConnConnectionRefused},
        {kConnDnsError, gloox::ConnDnsError},
        {kConnAuthenticationFailed, gloox::ConnAuthenticationFailed},
        {kConnUserDisconnected, gloox::ConnUserDisconnected},
        {kConnNotConnected, gloox::ConnNotConnected},
    };
    // The two enums are separate types, so their values are compared as int.
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int>(c.named), static_cast<int>(c.library)) << c.named;
}

TEST_F(LoginFlowTest, ALogoutEndNeedsNoTextAndAMainWindowErrorIsShown) {
    OpenGate();
    // No login of this window is waiting here, and the end of a connection the user asked for
    // leaves the tip empty.
    flow.OnConnectState(0, gloox::ConnUserDisconnected);
    EXPECT_EQ(view.tip, "");
    // the main window hands a stream error to the new login window
    flow.OnConnectState(0, gloox::ConnStreamError);
    EXPECT_EQ(view.tip, LoginReasonText(gloox::ConnStreamError));
    // Neither report may start a retry, since there is no login to repeat.
    EXPECT_TRUE(core.calls.empty());
}

TEST_F(LoginFlowTest, OnlineSavesTheSignInAndHandsOver) {
    OpenGate();
    stLoginRequest r = Request();
    r.remember = true;
    r.autoLogin = true;
    flow.Submit(r);
    // An error of 0 reports the connection as online; this is the point where the sign-in is saved
    // and the main window opened.
    flow.OnConnectState(0, 0);
    EXPECT_EQ(view.opened, 1);
    EXPECT_TRUE(flow.HandedOver());
    EXPECT_FALSE(view.busy);
    stRememberedLogin saved = ReadRememberedLogin(config, "13800000001");
    EXPECT_EQ(saved.password, "secret");
    EXPECT_TRUE(saved.autoLogin);
    EXPECT_EQ(ReadSignedInAccounts(config), std::vector<std::string>{"13800000001"});
    // nothing more once handed over
    flow.OnConnectState(0, gloox::ConnIoError);
    flow.OnLoginCompleted();
    EXPECT_EQ(view.opened, 1);
    EXPECT_EQ(view.tip, "");
}

// A login another window started (the registration's, with the new account) is followed to the
// main window; nothing of it is remembered.
TEST_F(LoginFlowTest, OnlineWithoutALoginOfThisWindowHandsOverToo) {
    // Nothing is submitted, so the flow has no request whose account or password it could save.
    OpenGate();
    flow.OnConnectState(0, 0);
    EXPECT_EQ(view.opened, 1);
    EXPECT_TRUE(flow.HandedOver());
    EXPECT_TRUE(ReadSignedInAccounts(config).empty());
    // The completion report arrives after the hand-over and must not open a second main window.
    flow.OnLoginCompleted();
    EXPECT_EQ(view.opened, 1);
}

TEST_F(LoginFlowTest, AMainWindowThatCannotOpenLeavesTheLoginWindow) {
    OpenGate();
    // The attempt is made but fails: the flow must not count itself as handed over, since the
    // window's OnClose would then close without ending the program.
    view.opens = false;
    flow.Submit(Request());
    flow.OnConnectState(0, 0);
    EXPECT_EQ(view.tip, kTextMainWindowFailed);
    EXPECT_FALSE(flow.HandedOver());
}

TEST_F(LoginFlowTest, ACodeLoginKeepsTheRememberedPassword) {
    // Remembers a password first, so the test can tell whether the code login replaces it.
    SaveSignIn(config, "13800000001", "secret", true, false);
    OpenGate();
    // The login code travels in the password field; only the kind, 5 in the call line, tells it
    // from a password.
    stLoginRequest r = Request("13800000001", "483920");
    r.kind = kCodeLogin;
    flow.Submit(r);
    EXPECT_EQ(core.calls, Calls{"login 13800000001 483920 5"});
    flow.OnConnectState(0, 0);
    // Still "secret" and not "483920": going online with a code leaves the stored password alone.
    EXPECT_EQ(ReadRememberedLogin(config, "13800000001").password, "secret");
}

// The steps share one flow and build on each other: the login submitted in the second step is the
// one that the failed lookup ends in the third.
TEST_F(LoginFlowTest, LookupResults) {
    OpenGate();
    // found, no login waiting: the server is applied
    flow.OnServerLookupDone(true);
    EXPECT_EQ(core.calls, Calls{"apply server"});
    // found while a login waits: it goes on
    core.calls.clear();
    flow.Submit(Request());
    // The waiting login is repeated through Login(), not through a second LoginWithAccount.
    flow.OnServerLookupDone(true);
    EXPECT_EQ(core.calls, (Calls{"login 13800000001 secret 1", "login again"}));
    // not found: the waiting login ends with the connection text, the server is asked again later
    core.calls.clear();
    // The flow has no timer of its own. It asks the view for a delay, which is only recorded here,
    // and the test then calls the timer's handler by hand.
    flow.OnServerLookupDone(false);
    EXPECT_EQ(view.tip, kTextConnectFailed);
    EXPECT_FALSE(flow.LoggingIn());
    EXPECT_EQ(view.delays, std::vector<int>{CLoginFlow::kApplyServerDelayMs});
    flow.OnApplyServerTimer();
    EXPECT_EQ(core.calls, Calls{"apply server"});
}

// The second request is dropped, not queued or put in place of the first: only the first account
// reaches the core.
TEST_F(LoginFlowTest, ASecondSubmitWhileLoggingInIsIgnored) {
    OpenGate();
    flow.Submit(Request());
    flow.Submit(Request("13800000002", "other"));
    EXPECT_EQ(core.calls, Calls{"login 13800000001 secret 1"});
}

// This report ends the login at once, with no "login again" needed before the text, unlike a
// refused connection.
TEST_F(LoginFlowTest, TheServiceUnreachableEndsTheLogin) {
    OpenGate();
    flow.Submit(Request());
    flow.OnServiceUnreachable();
    EXPECT_EQ(view.tip, kTextConnectFailed);
    EXPECT_FALSE(flow.LoggingIn());
}

}  // namespace
