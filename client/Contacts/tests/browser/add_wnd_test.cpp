// The add window under Xvfb over the fake services: the number typed and looked up, a second opening,
// and the live-class page on a loopback HTTP server, under an authorised host and under another.
#include <csignal>
#include <filesystem>

#include <QApplication>
#include <gtest/gtest.h>

#include "Common/MsgDefine.h"
#include "Contacts/AddWnd.h"
#include "Services/ClientWindows.h"
#include "browser/CEFWebBrowserUI.h"
#include "browser/ClientHandler.h"
#include "dui/TestDriver.h"
#include "testing/EventLoop.h"
#include "testing/FakeServices.h"
#include "testing/BrowserTestMain.h"
#include "testing/HttpServer.h"
#include "testing/PageScripts.h"
#include "testing/FakeWindows.h"

using namespace DuiLib;

namespace {

// Keeps the card and page requests in call order instead of opening windows, so a test can compare
// the whole list and also catch a request too many.
class RecordingWindows : public CFakeClientWindows {
public:
    void ShowMemberCard(const std::string& id, bool byProfileId) override {
        // The suffix tells which kind of id was passed: "13812345678" with byProfileId false is
        // stored as "13812345678:mobile".
        cards.push_back(id + (byProfileId ? ":profile" : ":mobile"));
    }
    void OpenPage(const std::string& url) override { pages.push_back(url); }
    std::vector<std::string> cards, pages;
};

// The page records what it is told.
const char* kSearchPage = R"(<!doctype html><html><head><title>search</title></head><body><script>
window.results = {loaded: 1};
var veltis = window.veltis || {};
veltis.initLoginInfo = function(jid, token, user) { results.login = [jid, token, user].join('|'); };
window.veltis = veltis;
</script></body></html>)";

class AddWndTest : public ::testing::Test {
protected:
    // The routes are registered before the server starts, and the services get pointers to fakes
    // that the fixture itself owns.
    void SetUp() override {
        CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../");
        server.server().Get("/search.html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kSearchPage, "text/html; charset=utf-8");
        });
        // The same page answers at the default address too, so the case that falls back to it
        // still finds a page that sets results.loaded.
        server.server().Get("/Tavlo/pc/tavlonew/index.html",
                            [](const httplib::Request&, httplib::Response& res) {
                                res.set_content(kSearchPage, "text/html; charset=utf-8");
                            });
        server.Start();
        account.online = true;
        account.ownJid = "13800000001@z/pc";
        services.account = &account;
        services.org = &org;
        services.windows = &windows;
    }
    // A test may end with the window open or already destroyed, so the handle is checked first.
    void TearDown() override {
        if (HWND h = kept.Handle())
            DestroyWindow(h);
        // the browser's widgets go while the application lives
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(vt::test::PumpUntil([this] { return kept.Handle() == nullptr; }));
        // The host list is static and outlives the fixture; emptying it keeps one test's hosts
        // from reaching the next.
        CClientHandler::SetAuthorizedHosts({});
    }
    // The host is the caller's choice while the port is the one the running server has, so this is
    // of use only after Start.
    std::string Url(const std::string& host, const std::string& path) {
        return "http://" + host + ":" + std::to_string(server.port()) + path;
    }

    vt::test::HttpServer server;
    FakeAccountService account;
    FakeOrgService org;
    RecordingWindows windows;
    ClientServices services;
    // Declared last and so destroyed first, while the services and fakes above it still exist.
    CKeptWindow<CAddWnd> kept;
};

TEST_F(AddWndTest, TypedNumbersTheLookupAndASecondOpening) {
    HWND h = CAddWnd::Show(kept, services, "", 0, server.base() + "/", nullptr);
    ASSERT_TRUE(h);
    CTestDriver d(h);
    CControlUI* edit = d.Find("search_user_by_mobile_Edt");
    ASSERT_TRUE(edit);
    // "12" is refused while being typed, and "13" clears that tip again as a possible beginning.
    // Ten digits are refused on Enter; eleven pass.
    const struct {
        const char* text;
        bool enter;
        const char* tip;
    } cases[] = {{"12", false, kBadMobileTip},
                 {"13", false, ""},
                 {"1381234567", true, kBadMobileTip},
                 {"13812345678", true, ""}};
    for (const auto& c : cases) {
        // Typing adds to what is in the edit, so each case starts from an empty one.
        edit->SetText("");
        ASSERT_TRUE(d.Type("search_user_by_mobile_Edt", c.text));
        if (c.enter)
            ASSERT_TRUE(d.SendKey(VK_RETURN));
        ASSERT_TRUE(vt::test::PumpUntil([&] { return d.GetText("search_user_tip") == c.tip; })) << c.text;
        EXPECT_EQ(d.IsVisible("search_user_tip"), std::string(c.tip) != "") << c.text;
    }
    // Comparing the whole list proves that the ten-digit number never reached the service.
    EXPECT_EQ(org.asked, (std::vector<std::string>{"mobile 13812345678"}));
    // The test posts the lookup's result itself: a first parameter of 0 shows the no-result tip, 1
    // opens the member card. The message carries no number, so the card's number comes from what
    // the window kept.
    PostMessage(h, MSG_USER_NAME_RESULT, 0, 0);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return d.GetText("search_user_tip") == kNoResultTip; }));
    EXPECT_TRUE(d.SaveDocGrab("add-window"));
    PostMessage(h, MSG_USER_NAME_RESULT, 1, 0);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !windows.cards.empty(); }));
    EXPECT_EQ(windows.cards, std::vector<std::string>{"13812345678:mobile"});

    // a second opening only brings it forward
    EXPECT_EQ(
        CAddWnd::Show(kept, services, Url("127.0.0.1", "/search.html"), 1, server.base() + "/", nullptr), h);
    // The second call asked for tab 1, yet the tab chosen by the first call's 0 stays selected.
    EXPECT_TRUE(d.IsSelected("searchfriendOpt"));

    // the page's "OpenUrl" opens web addresses only
    kept.Get()->OpenUrl("OpenUrl", {"x", "file:///etc/passwd"});
    // A web address under another name must be ignored as well; the address is the second
    // argument.
    kept.Get()->OpenUrl("Other", {"x", "https://a.example/"});
    kept.Get()->OpenUrl("OpenUrl", {"x", "https://a.example/"});
    EXPECT_EQ(windows.pages, std::vector<std::string>{"https://a.example/"});
}

TEST_F(AddWndTest, OnlyAnAuthorisedPageGetsTheLoginScript) {
    const struct {
        std::vector<std::string> hosts;
        bool authorised;
    } cases[] = {{{"127.0.0.1"}, true}, {{"localhost.example"}, false}};
    for (const auto& c : cases) {
        CClientHandler::SetAuthorizedHosts(c.hosts);
        // Made anew for each case, so the fetch count starts at zero.
        auto loginInfo = std::make_shared<vt::test::CountingLoginInfo>("13800000001@z/pc", "13800000001",
                                                                       "sign=abc&code=T1");
        const std::string own = Url("127.0.0.1", "/search.html");
        HWND h = CAddWnd::Show(kept, services, own, 1, server.base() + "/", loginInfo);
        ASSERT_TRUE(h);
        CAddWnd* wnd = kept.Get();
        // a page of another host is not loaded: the default one is
        EXPECT_EQ(wnd->SearchPage(), c.authorised ? own : server.base() + "/" + kSearchTavloPath);
        CTestDriver d(h);
        EXPECT_TRUE(d.IsSelected("searchTavloOpt"));
        vt::test::ScriptRecorder rec;
        wnd->Browser()->SetJavascriptReturn(&rec);
        // The page sets "loaded" by itself, but "login" appears only once initLoginInfo has been
        // called, so each case asks for the key it can expect.
        QVariantMap r = rec.PageResults(wnd->Browser(), {c.authorised ? "login" : "loaded"});
        ASSERT_TRUE(r.contains("loaded"));
        if (c.authorised) {
            // the JID, a sign-in token and the user name, never a password
            EXPECT_EQ(r.value("login"), QVariant("13800000001@z/pc|sign=abc&code=T1|13800000001"));
        } else {
            // no script was even prepared for the loaded page
            EXPECT_EQ(loginInfo->fetches, 0);
            EXPECT_FALSE(r.contains("login"));
        }
        // The recorder is local to this pass of the loop, so the window becomes the receiver again
        // before the recorder goes.
        wnd->Browser()->SetJavascriptReturn(wnd);
        DestroyWindow(h);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The next case needs an empty holder: with a window still in it, Show would only bring
        // that one forward with its old page.
        ASSERT_TRUE(vt::test::PumpUntil([this] { return kept.Handle() == nullptr; }));
    }
}

}  // namespace

int main(int argc, char** argv) { vt::test::RunBrowserTests(argc, argv, "vtcontacts"); }
