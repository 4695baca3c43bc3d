// The browser windows with real pages from a loopback server: an authorised page gets the bridge's
// answers and the login script, an unauthorised one gets neither; web windows by their options.
#include <atomic>
#include <csignal>
#include <filesystem>

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

#include "Common/IClientCore.h"
#include "MainWnd/BrowserWnd.h"
#include "MainWnd/JsBridgeHandlers.h"
#include "MainWnd/LoginInfo.h"
#include "MainWnd/WebWnd.h"
#include "Services/ClientWindows.h"
#include "browser/CEFWebBrowserUI.h"
#include "browser/CefAutoInit.h"
#include "dui/TestDriver.h"
#include "testing/EventLoop.h"
#include "testing/BrowserTestMain.h"
#include "testing/HttpServer.h"
#include "testing/PageScripts.h"
#include "testing/FakeWindows.h"

using namespace DuiLib;

namespace {

// Gives fixed answers and records the guest question and the web windows opened, so a test can
// tell whether those requests got as far as the host.
class FakeHost : public IBridgeHost {
public:
    std::vector<std::string> calls;
    bool IsGuestAccount() override {
        calls.push_back("guest");
        return true;
    }
    bool BindMobile(HWND) override { return false; }
    void OpenWebWindow(const std::string& url, const stWebWndOptions&) override {
        calls.push_back("web " + url);
    }
    void OpenAddWindow(HWND, int, const std::string&) override {}
    std::string GetLoginUserName() override { return "13800000000"; }
    // Expects the user part of the JID: the page asks about u1@z and "u1" matches, while u9@z
    // finds nothing and ends in the page's failure answer.
    bool FindMemberMobile(const std::string& user, std::string* mobile) override {
        if (user != "u1")
            return false;
        *mobile = "13900000001";
        return true;
    }
};

// Its tokens fetched count the login scripts prepared.
std::shared_ptr<vt::test::CountingLoginInfo> g_loginInfo;

// Sends five requests while it loads and files each answer under its key as "ok:text" or
// "fail:code:text", so that one string comparison covers both outcome and content. initLoginInfo
// is defined up front for the login script to call, and joins its three arguments with "|".
const char* kBridgePage = R"(<!doctype html><html><head><title>bridge</title></head><body><script>
window.results = {};
var veltis = window.veltis || {};
veltis.initLoginInfo = function(jid, token, user) { results.login = [jid, token, user].join('|'); };
window.veltis = veltis;
function ask(key, request) {
  cefQuery({request: request,
            onSuccess: function(text) { results[key] = 'ok:' + text; },
            onFailure: function(code, text) { results[key] = 'fail:' + code + ':' + text; }});
}
ask('type', 'veltis.getLonginType');
ask('mine', 'veltis.getMyTelephone');
ask('user', 'veltis.getUserTelephone {"jid":"u1@z"}');
ask('nouser', 'veltis.getUserTelephone {"jid":"u9@z"}');
ask('select', 'Dialog.getSelectUser {}');
</script></body></html>)";

// Created in SetUpTestSuite and shared by the suite's tests, since main has to start the browser
// environment before any page is served.
vt::test::HttpServer* g_server = nullptr;
FakeHost g_host;

// Saves a grab of the window under VT_SCREENSHOT_DIR, when that is set.
void auxShot(HWND hwnd, const std::string& name) {
    const char* dir = getenv("VT_SCREENSHOT_DIR");
    if (!dir || !*dir)
        return;
    CTestDriver driver(hwnd);
    // The page paints in the web engine's own process: grab once it stands still.
    QImage last;
    // Two equal grabs in a row count as standing still. The first pass has no earlier grab to
    // compare, so it can't end the wait; after the time limit the picture is saved anyway.
    CTestDriver::WaitFor(
        [&] {
            QImage now = driver.Grab();
            const bool still = !last.isNull() && now == last;
            last = std::move(now);
            return still;
        },
        std::chrono::seconds(3));
    driver.SaveGrab(std::string(dir) + "/" + name + ".png");
}
CGlobalMessageHander* g_handler = nullptr;

class BridgeWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../");
        g_server = new vt::test::HttpServer;
        g_server->server().Get("/bridge.html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kBridgePage, "text/html; charset=utf-8");
        });
        g_server->server().Get("/a.html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<!doctype html><title>A</title>a", "text/html");
        });
        g_server->Start();
        g_handler = new CGlobalMessageHander(&g_host);
        CClientHandler::AddGlobalMessageHandler(g_handler);
        // The quotes in the name would break a script that pasted it in unescaped. The page must
        // get it back unchanged, and it joins the values as JID, token, name.
        g_loginInfo = std::make_shared<vt::test::CountingLoginInfo>("13800000000@z/pc", "it's \"me\"",
                                                                    "sign=abc&code=T1");
        SetLoginInfoSource(g_loginInfo);
    }
    static void TearDownTestSuite() {
        // Unregistered before it is deleted, so that no page request can reach a freed handler.
        CClientHandler::RemoveGlobalMessageHandler(g_handler);
        delete g_handler;
        delete g_server;
        SetLoginInfoSource(nullptr);
    }
    // Closes the browser window, runs the pending deferred deletions and waits until the keeper
    // has let go of it; otherwise the next test would be handed the old window.
    void TearDown() override {
        if (CBrowserWnd* open = browser.Window())
            DestroyWindow(open->GetHWND());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(vt::test::PumpUntil([this] { return browser.Window() == nullptr; }));
    }
    std::string Url(const std::string& path, const std::string& host = "127.0.0.1") {
        return "http://" + host + ":" + std::to_string(g_server->port()) + path;
    }
    // Opens the page in the browser window and waits for its load to end.
    CBrowserWnd* OpenAndLoad(const std::string& url, const ClientServices& services = ClientServices()) {
        browser.Open(url, services);
        CBrowserWnd* wnd = browser.Window();
        if (!wnd || !wnd->Browser())
            return nullptr;
        // The address is compared as well, because IsLoading may still be false before the new
        // load has begun. The window is returned even when the 20 seconds run out, so a non-null
        // result alone doesn't prove that the page loaded.
        vt::test::PumpUntil([&] { return wnd->Browser()->GetUrl() == url && !wnd->Browser()->IsLoading(); },
                            std::chrono::seconds(20));
        return wnd;
    }

    CBrowserWndKeeper browser;
    CWebWndKeeper webWindows;
};

using vt::test::ScriptRecorder;

TEST_F(BridgeWindowTest, AuthorisedPageGetsTheBridgesAnswersAndTheLoginScript) {
    CClientHandler::SetAuthorizedHosts({"127.0.0.1"});
    g_host.calls.clear();
    CBrowserWnd* wnd = OpenAndLoad(Url("/bridge.html"));
    ASSERT_NE(wnd, nullptr);
    ScriptRecorder rec;
    // The recorder stands in for the window as receiver of script results while the page is read;
    // the window is put back afterwards, before the recorder goes out of scope.
    wnd->Browser()->SetJavascriptReturn(&rec);
    QVariantMap r = rec.PageResults(wnd->Browser(), {"type", "mine", "user", "nouser", "select", "login"});
    wnd->Browser()->SetJavascriptReturn(wnd);
    // IsGuestAccount answers true, which the page sees as 1.
    EXPECT_EQ(r.value("type"), QVariant("ok:1"));
    EXPECT_EQ(r.value("mine"), QVariant("ok:13800000000"));
    EXPECT_EQ(r.value("user"), QVariant("ok:13900000001"));
    EXPECT_EQ(r.value("nouser"), QVariant(QString::fromUtf8("fail:-1:未找到")));
    EXPECT_EQ(r.value("select"), QVariant(QString::fromUtf8("fail:-1:用户取消操作")));  // no selector here
    // a token instead of the password, the values escaped
    EXPECT_EQ(r.value("login"), QVariant("13800000000@z/pc|sign=abc&code=T1|it's \"me\""));
    // The lookups of the login name and the mobile leave no entry in calls, so a single "guest" is
    // the whole record of this page.
    EXPECT_EQ(g_host.calls, (std::vector<std::string>{"guest"}));
    auxShot(wnd->GetHWND(), "browser-window");
}

// A selector that picks one person on the web page's options.
class PickingWindows : public CFakeClientWindows {
public:
    // Answers at once without showing a window. The entry goes into the shared selection before
    // done is called, so the callback already finds the choice there.
    void ShowSelectUserWnd(HWND, std::shared_ptr<stSelectUserParam> param,
                           std::function<void(int)> done) override {
        options.push_back(param->optionBits);
        param->selection->emplace(1, "a@z");
        done(6);
    }
    std::vector<int> options;
};

TEST_F(BridgeWindowTest, APagesSelectorRequestGetsTheChoiceBack) {
    CClientHandler::SetAuthorizedHosts({"127.0.0.1"});
    PickingWindows picking;
    ClientServices services;
    // With a selector present the request succeeds; the first test passes no windows, and the same
    // request comes back as cancelled.
    services.windows = &picking;
    CBrowserWnd* wnd = OpenAndLoad(Url("/bridge.html"), services);
    ASSERT_NE(wnd, nullptr);
    ScriptRecorder rec;
    wnd->Browser()->SetJavascriptReturn(&rec);
    QVariantMap r = rec.PageResults(wnd->Browser(), {"select"});
    wnd->Browser()->SetJavascriptReturn(wnd);
    // The entry placed by PickingWindows, type 1 and "a@z", comes back to the page as a JSON array
    // of one object.
    EXPECT_EQ(r.value("select"), QVariant(R"(ok:[{"name":"a@z","type":1}])"));
    EXPECT_EQ(picking.options, (std::vector<int>{0x20E}));
}

TEST_F(BridgeWindowTest, UnauthorisedPageGetsNoAnswers) {
    CClientHandler::SetAuthorizedHosts({"", "localhost.example", ".127.0.0.2"});
    g_host.calls.clear();
    // The login source is shared by the suite, so counts from earlier loads are cleared before
    // this one.
    g_loginInfo->fetches = 0;
    CBrowserWnd* wnd = OpenAndLoad(Url("/bridge.html"));
    ASSERT_NE(wnd, nullptr);
    ScriptRecorder rec;
    wnd->Browser()->SetJavascriptReturn(&rec);
    // "login" is not among the awaited keys, as no script should deliver it; the fetch count and
    // the absent key are checked instead.
    QVariantMap r = rec.PageResults(wnd->Browser(), {"type", "mine", "user", "nouser", "select"});
    wnd->Browser()->SetJavascriptReturn(wnd);
    // a login script would have fetched its token when the load began
    EXPECT_EQ(g_loginInfo->fetches, 0);
    for (const char* key : {"type", "mine", "user", "nouser", "select"})
        EXPECT_EQ(r.value(key), QVariant("fail:-1:unauthorized")) << key;
    EXPECT_FALSE(r.contains("login"));
    // Refusing the page has to come before the host is asked, so not even the guest question may
    // show up.
    EXPECT_TRUE(g_host.calls.empty());
    // The list of hosts outlives the test, so the served host is put back.
    CClientHandler::SetAuthorizedHosts({"127.0.0.1"});
}

TEST_F(BridgeWindowTest, OneBrowserWindowReusedAndWebWindowsByAddress) {
    CClientHandler::SetAuthorizedHosts({"127.0.0.1"});
    CBrowserWnd* first = OpenAndLoad(Url("/a.html"));
    ASSERT_NE(first, nullptr);
    HWND h = first->GetHWND();
    // The second Open meets a minimised window and must load into the same handle instead of
    // creating another.
    ShowWindow(h, SW_MINIMIZE);
    browser.Open(Url("/bridge.html"), ClientServices());
    ASSERT_NE(browser.Window(), nullptr);
    EXPECT_EQ(browser.Window()->GetHWND(), h);
    EXPECT_TRUE(vt::test::PumpUntil([&] { return first->CurrentUrl() == Url("/bridge.html"); }));

    stWebWndOptions o;
    o.title = "网页";
    o.width = 500;
    o.height = 300;
    o.refreshButton = true;
    // The null ClientWindows is enough here, as CWebWnd checks the pointer before it passes an
    // address on.
    HWND web1 = webWindows.Open(Url("/a.html"), o, nullptr);
    ASSERT_TRUE(IsWindow(web1));
    EXPECT_EQ(webWindows.Open(Url("/a.html"), o, nullptr), web1);  // the same address brings it up
    CTestDriver d(web1);
    EXPECT_EQ(d.GetText("title"), "网页");
    EXPECT_TRUE(d.IsVisible("refreshbtn"));
    // The options never mention the maximise button, so this checks that it is hidden by default,
    // whereas the refresh button was asked for.
    EXPECT_FALSE(d.IsVisible("maxbtn"));
    auxShot(web1, "web-window");
    // TearDown closes just the browser window, so the web window is destroyed here.
    DestroyWindow(web1);
}

}  // namespace

int main(int argc, char** argv) {
    CV8ExtensionHandler extension;
    // Must be set before RunBrowserTests receives the extension: the default path lies under the
    // program folder, while the tests use the script in the source tree.
    CV8ExtensionHandler::ExtensionFile() =
        std::string(VT_TEST_SOURCE_DIR) + "/cef/extension/veltis.extension";
    vt::test::RunBrowserTests(argc, argv, "vtmainwnd", {&extension});
}
