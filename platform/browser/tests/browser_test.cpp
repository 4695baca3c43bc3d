// The browser control with real pages from a loopback server: load events, history, scripts and
// their results, page queries and page functions for authorised and unauthorised hosts.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

#include <QApplication>
#include <gtest/gtest.h>

#include "browser/CEFWebBrowserUI.h"
#include "browser/CefAutoInit.h"
#include "browser/ClientHandler.h"
#include "browser/JavascriptReturn.h"
#include "browser/V8BaseHandler.h"
#include "dui/UIlib.h"
#include "testing/EventLoop.h"
#include "testing/GuiExit.h"
#include "testing/HttpServer.h"

using namespace DuiLib;

namespace {

// Page functions of the test extension: Twice is computed in the page, Sum and OpenUrl in here.
class TestExtension : public CV8BaseHandler {
public:
    // Names that reached Execute, in call order. The one extension object serves every test, so
    // SetUp empties the list.
    std::vector<std::string> executed;

    bool RegisterExtension() override {
        // Each native declaration sits inside its wrapper, and Execute gets that inner name:
        // "Sum", not "vttest.Sum".
        return CefRegisterExtension("v8/vttest", R"JS(
var vttest;
if (!vttest) vttest = {};
(function() {
  vttest.Twice = function(n) { native function Twice(); return Twice(n); };
  vttest.Sum = function(a, b) { native function Sum(); return Sum(a, b); };
  vttest.OpenUrl = function(url) { native function OpenUrl(); return OpenUrl(url); };
})();
)JS",
                                    this);
    }
    // The result tells whether the call was taken. A call that is taken but fails also returns
    // true and puts its text in exception, while an unknown name, or Sum without exactly two
    // arguments, ends in false.
    bool Execute(const std::string& name, const QVariantList& args, QVariant& retval,
                 std::string& exception) override {
        executed.push_back(name);
        if (name == "Sum" && args.size() == 2) {
            // The sum is a double: 2 and 3 give 5.0, which the page's string join turns into
            // "ok:5".
            retval = args[0].toDouble() + args[1].toDouble();
            return true;
        }
        if (name == "OpenUrl") {
            // The type is compared, not converted, so a page that passes a number gets the
            // exception instead of a message with the number's text.
            if (args.size() != 1 || args[0].type() != QVariant::String) {
                exception = "one text expected";
                return true;
            }
            // Without a current browser nothing is sent, yet the call still counts as taken. The
            // name goes as the first list entry, ahead of the address.
            if (CCEFWebBrowserUI* b = GetCurrentBrowser())
                b->SendProcessMessage(kJsCallCppMessage, {"OpenUrl", args[0].toString().toStdString()});
            return true;
        }
        return false;
    }
    // Only Twice has a body to run in the page, so 21 becomes 42 there and the name never shows up
    // in executed.
    std::string GetPageFunction(const std::string& name) const override {
        return name == "Twice" ? "function(n) { return n * 2; }" : "";
    }
};

// Takes "test.*" queries: echo answers at once, fail fails, later keeps its callback.
class TestHandler : public CClientHandler::Handler {
public:
    std::vector<std::string> requests;
    std::vector<int64_t> canceled;
    std::shared_ptr<CClientHandler::Callback> held;
    int64_t heldId = 0;

    // False leaves the query to others; true means the callback was answered here or is kept for
    // later. A request is recorded before its command is looked at, so even an unknown "test."
    // command leaves a trace in requests.
    bool OnQuery(CCEFWebBrowserUI*, int64_t, int64_t queryId, const std::string& request, bool,
                 std::shared_ptr<CClientHandler::Callback> callback) override {
        if (request.rfind("test.", 0) != 0)
            return false;
        requests.push_back(request);
        if (request.rfind("test.echo ", 0) == 0)
            callback->Success(request.substr(10));
        else if (request == "test.fail")
            callback->Failure(7, "nope");
        else if (request == "test.later") {
            // The shared pointer outlives this call and keeps the query unanswered. Its id is
            // stored so that a test can match it with the one in canceled; a second "test.later"
            // would replace both.
            held = callback;
            heldId = queryId;
        } else
            return false;
        return true;
    }
    void OnQueryCanceled(CCEFWebBrowserUI*, int64_t, int64_t queryId) override {
        canceled.push_back(queryId);
    }
};

// A browser control's own handler, asked before the global ones.
class LocalHandler : public CClientHandler::Handler {
public:
    // Takes the exact text "local" only. Anything else is declined, which is how the "test."
    // requests of the same page still get to TestHandler.
    bool OnQuery(CCEFWebBrowserUI*, int64_t, int64_t, const std::string& request, bool,
                 std::shared_ptr<CClientHandler::Callback> callback) override {
        if (request != "local")
            return false;
        callback->Success("from the window");
        return true;
    }
};

// Handed to CCefAutoInit in main by address; as a global it outlives that object.
TestExtension g_extension;
std::string g_folder;  // private temporary folder of the run

const char* kSkin = R"(<Window size="640,480">
  <VerticalLayout>
    <CEFWebBrowser name="web"/>
  </VerticalLayout>
</Window>)";

// Records what the control reports, through two channels: notices arrive in Notify, script results
// and page calls through IJavascriptReturn. The tests pump the event loop until the expected
// record is there.
class BrowserWnd : public WindowImplBase, public IJavascriptReturn {
public:
    BrowserWnd() : WindowImplBase("VtBrowserTestWnd", kSkin, true) {}

    // Set by InitWindow while the window is created; null when the skin has no control of that
    // name, which SetUp checks.
    CCEFWebBrowserUI* web = nullptr;
    std::vector<std::pair<std::string, std::string>> events;  // load events with their texts
    // The key is the script's full text, so a second run of the same script overwrites the first
    // result. Eval erases the old entry for that reason.
    std::map<std::string, QVariant> results;                  // script -> result
    std::vector<std::vector<std::string>> pageCalls;
    std::vector<std::string> newWindows;
    // Called from within Notify at each UrlLoadStart, with the notice's text; leave it empty for
    // no action.
    std::function<void(const std::string&)> onLoadStart;

    void InitWindow() override {
        // The name must match the one in kSkin, and the cast is unchecked, so that element has to
        // stay a CEFWebBrowser.
        web = static_cast<CCEFWebBrowserUI*>(m_PaintManager.FindControl("web"));
        if (web)
            web->SetJavascriptReturn(this);
    }
    void Notify(TNotifyUI& msg) override {
        if (msg.sType == "MSG_OPENURL")
            newWindows.push_back(CCEFWebBrowserUI::NotifyText(msg));
        if (msg.sType == "UrlLoadStart" || msg.sType == "AddressChange" || msg.sType == "UrlLoadEnd") {
            const std::string text = CCEFWebBrowserUI::NotifyText(msg);
            // Recorded before the hook runs, so events keeps its order even if the hook sets off
            // further notices.
            events.emplace_back(msg.sType, text);
            if (msg.sType == "UrlLoadStart" && onLoadStart)
                onLoadStart(text);
        }
        WindowImplBase::Notify(msg);
    }
    void OnExecuteJsCodeReturn(const std::string& code, const QVariant& result) override {
        results[code] = result;
    }
    // Flattens the call into one list, function first and then its arguments, so a test can
    // compare it with a single vector.
    void OpenUrl(const std::string& function, const std::vector<std::string>& arguments) override {
        std::vector<std::string> call{function};
        call.insert(call.end(), arguments.begin(), arguments.end());
        pageCalls.push_back(call);
    }
};

const char* kPageA = "<!doctype html><html><head><title>A</title></head><body>a</body></html>";
const char* kPageB = "<!doctype html><html><head><title>B</title></head><body>b</body></html>";
// Each answer lands in window.results under its key, which PageResults polls. Twice returns its
// value directly, while Sum and OpenUrl return promises. On an authorised page "later" gets no
// entry, because TestHandler keeps that callback.
const char* kBridgePage = R"(<!doctype html><html><head><title>bridge</title></head><body><script>
window.results = {};
function ask(key, request) {
  cefQuery({request: request,
            onSuccess: function(text) { results[key] = 'ok:' + text; },
            onFailure: function(code, text) { results[key] = 'fail:' + code + ':' + text; }});
}
ask('echo', 'test.echo hello 你好');
ask('fail', 'test.fail');
ask('unknown', 'nobody.knows');
ask('local', 'local');
ask('later', 'test.later');
results.twice = vttest.Twice(21);
vttest.Sum(2, 3).then(function(v) { results.sum = 'ok:' + v; }, function(e) { results.sum = 'fail:' + e.message; });
vttest.OpenUrl('http://example.invalid/next').then(function() { results.open = 'ok'; },
                                                   function(e) { results.open = 'fail:' + e.message; });
</script></body></html>)";

// What waits on the web engine: the first page of a test starts the engine's render process,
// which takes far longer than the page itself on a loaded machine.
constexpr std::chrono::seconds kEngineWait(60);

// The server and the global handler are shared by the suite; the window and its local handler are
// new for each test. State that a test changes in the shared objects has to be put back in SetUp.
class BrowserTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server = new vt::test::HttpServer;
        auto page = [](const char* body) {
            // Captures only the pointer, which stays valid because the page texts are string
            // literals.
            return [body](const httplib::Request& req, httplib::Response& res) {
                {
                    // Requests are handled on the server's threads while the tests read these
                    // strings on their own, so both sides take the lock.
                    std::lock_guard<std::mutex> lock(headersMutex);
                    lastAcceptLanguage = req.get_header_value("Accept-Language");
                    lastUserAgent = req.get_header_value("User-Agent");
                }
                res.set_content(body, "text/html; charset=utf-8");
            };
        };
        server->server().Get("/a.html", page(kPageA));
        server->server().Get("/b.html", page(kPageB));
        server->server().Get("/bridge.html", page(kBridgePage));
        // An authorised page with a frame of another host that looks for the bridge for a second.
        server->server().Get("/outer.html", [](const httplib::Request& req, httplib::Response& res) {
            const std::string host = req.get_header_value("Host");
            const std::string port = host.substr(host.find(':') + 1);
            res.set_content(
                "<!doctype html><html><body><script>window.results = {};"
                "window.addEventListener('message', function(e) { results.inner = e.data; });"
                "</script><iframe src='http://localhost:" +
                    port + "/inner.html'></iframe></body></html>",
                "text/html");
        });
        server->server().Get("/inner.html", [](const httplib::Request&, httplib::Response& res) {
            // Looks once at once and then after 19 pauses of 50 ms, so "none" is posted after
            // about 950 ms. Looking only once could miss a bridge that is set up after the script
            // starts.
            res.set_content(R"(<!doctype html><html><body><script>
var tries = 0;
(function look() {
  if (typeof qt !== 'undefined' && qt.webChannelTransport) { parent.postMessage('transport', '*'); return; }
  if (typeof cefQuery !== 'undefined') { parent.postMessage('query function', '*'); return; }
  if (++tries < 20) setTimeout(look, 50); else parent.postMessage('none', '*');
})();
</script></body></html>)",
                            "text/html");
        });
        server->server().Get("/file", [](const httplib::Request&, httplib::Response& res) {
            // The suggested name climbs two folders and starts with a dot, to show what becomes of
            // both. The 7 bytes of "payload" are the size the download test looks for.
            res.set_header("Content-Disposition", "attachment; filename=\"../../.evil.txt\"");
            res.set_content("payload", "application/octet-stream");
        });
        server->server().Get("/last", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Content-Disposition", "attachment; filename=\"last.txt\"");
            // 12 bytes, a length unlike that of "payload", so the download test can tell the two
            // files apart by size.
            res.set_content("the last one", "application/octet-stream");
        });
        server->Start();
        CClientHandler::AddGlobalMessageHandler(&handler);
    }
    static void TearDownTestSuite() {
        // The handler is static and outlives the suite, so it is taken off the global list here
        // rather than by its destructor.
        CClientHandler::RemoveGlobalMessageHandler(&handler);
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        // Set again for each test, because the list is global and one test replaces it.
        CClientHandler::SetAuthorizedHosts({"127.0.0.1"});
        handler.requests.clear();
        handler.canceled.clear();
        handler.held.reset();
        g_extension.executed.clear();
        wnd = new BrowserWnd;
        ASSERT_NE(wnd->Create(nullptr, "browser", UI_WNDSTYLE_FRAME, 0), nullptr);
        ASSERT_NE(wnd->web, nullptr);
        ASSERT_TRUE(wnd->web->IsValid());
        // The handler is a fixture member and so outlives the window, which TearDown destroys
        // first.
        wnd->web->GetClientHandler()->AddMessageHandler(&local);
    }
    void TearDown() override {
        // The window goes first, then its deferred deletes, then whatever those posted. Stopping
        // earlier would carry leftovers of this test into the next one.
        wnd->DestroyWindow();
        delete wnd;
        // The control hands its view to the event loop to delete.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        vt::test::PumpFor(std::chrono::milliseconds(0));  // what the view's end posted
    }
    // Both host names lead to the same server, so a test picks an authorised or an unauthorised
    // page just by the name in the address.
    std::string Url(const std::string& path, const std::string& host = "127.0.0.1") {
        return "http://" + host + ":" + std::to_string(server->port()) + path;
    }
    // Loads and waits for the end of the load.
    bool Load(const std::string& url) {
        // Must come before the load: WaitForLoadEnd looks at the last event, and an old UrlLoadEnd
        // could end the wait at once.
        wnd->events.clear();
        wnd->web->LoadUrl(url);
        return WaitForLoadEnd();
    }
    bool WaitForLoadEnd() {
        return vt::test::PumpUntil(
            [&] {
                // Only the last event counts, so a load that starts again after an end keeps the
                // wait going. Callers that navigate without Load clear events themselves.
                return !wnd->events.empty() && wnd->events.back().first == "UrlLoadEnd" &&
                       !wnd->web->IsLoading();
            },
            kEngineWait);
    }
    // Turns the asynchronous call into a blocking one by pumping events until
    // OnExecuteJsCodeReturn has stored the result. An invalid value means that the script gave
    // none or that no result came within kEngineWait.
    QVariant Eval(const std::string& code) {
        wnd->results.erase(code);
        wnd->web->ExecuteJsCodeAsync(code);
        vt::test::PumpUntil([&] { return wnd->results.count(code) > 0; }, kEngineWait);
        return wnd->results.count(code) ? wnd->results[code] : QVariant();
    }
    // The page's results once the named ones are all in.
    QVariantMap PageResults(const std::vector<QString>& keys) {
        QVariantMap r;
        vt::test::PumpUntil(
            [&] {
                // Reads the whole object anew on each poll, and Eval pumps events itself, so the
                // page's answers keep arriving meanwhile. After a timeout the map holds what was
                // there, and a missing key reads as an invalid value.
                r = Eval("window.results").toMap();
                for (const auto& k : keys)
                    if (!r.contains(k))
                        return false;
                return true;
            },
            kEngineWait);
        return r;
    }

    static vt::test::HttpServer* server;
    static TestHandler handler;
    // Guards the two header strings below, which the page handlers write.
    static std::mutex headersMutex;
    static std::string lastAcceptLanguage;
    static std::string lastUserAgent;
    LocalHandler local;
    BrowserWnd* wnd = nullptr;
};

vt::test::HttpServer* BrowserTest::server = nullptr;
TestHandler BrowserTest::handler;
std::mutex BrowserTest::headersMutex;
std::string BrowserTest::lastAcceptLanguage;
std::string BrowserTest::lastUserAgent;

TEST_F(BrowserTest, LoadEventsHistoryAndScriptResults) {
    const std::string a = Url("/a.html"), b = Url("/b.html");
    ASSERT_TRUE(Load(a));
    // The whole sequence is compared, so an extra or repeated notice fails the test as well as a
    // missing one.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"UrlLoadStart", a}, {"AddressChange", a}, {"UrlLoadEnd", a}};
    EXPECT_EQ(wnd->events, expected);
    EXPECT_EQ(wnd->web->GetUrl(), a);
    EXPECT_FALSE(wnd->web->CanGoBack());
    {
        std::lock_guard<std::mutex> lock(headersMutex);
        // rfind at position 0 tests the start only, so what follows zh-CN is left open. The user
        // agent must match in full; both values come from the settings in main.
        EXPECT_EQ(lastAcceptLanguage.rfind("zh-CN", 0), 0u) << lastAcceptLanguage;
        EXPECT_EQ(lastUserAgent, "VeltisTest/1.0");
    }

    ASSERT_TRUE(Load(b));
    EXPECT_TRUE(wnd->web->CanGoBack());
    EXPECT_FALSE(wnd->web->CanGoForward());
    EXPECT_EQ(Eval("document.title"), QVariant("B"));

    // GoBack does not go through Load, so the events of the last load are cleared here; GoForward
    // below needs the same.
    wnd->events.clear();
    wnd->web->GoBack();
    ASSERT_TRUE(WaitForLoadEnd());
    EXPECT_EQ(wnd->web->GetUrl(), a);
    EXPECT_TRUE(wnd->web->CanGoForward());
    EXPECT_EQ(Eval("document.title"), QVariant("A"));

    wnd->events.clear();
    wnd->web->GoForward();
    ASSERT_TRUE(WaitForLoadEnd());
    EXPECT_EQ(wnd->web->GetUrl(), b);

    // Dictionaries come back as maps; a script that throws gives an invalid value.
    const QVariantMap digest = Eval("({title: document.title, n: 2})").toMap();
    EXPECT_EQ(digest.value("title"), QVariant("B"));
    EXPECT_EQ(digest.value("n").toInt(), 2);
    EXPECT_FALSE(Eval("(function() { throw new Error('x'); })()").isValid());

    // A new window becomes a notice to the owner; the page stays where it is.
    wnd->web->ExecuteJsCode("window.open('" + a + "');");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !wnd->newWindows.empty(); }, kEngineWait));
    EXPECT_EQ(wnd->newWindows, std::vector<std::string>{a});
    EXPECT_EQ(wnd->web->GetUrl(), b);
}

TEST_F(BrowserTest, ScriptRunAtLoadStartLandsInTheNewPage) {
    ASSERT_TRUE(Load(Url("/a.html")));
    // The hook runs while page A's load has ended and B's has only begun. A script that ran in A
    // would set a property that disappears with A's window object.
    wnd->onLoadStart = [this](const std::string&) {
        wnd->web->ExecuteJsCode("window.loginInfo = 'set at start';");
    };
    ASSERT_TRUE(Load(Url("/b.html")));
    // Cleared so that later loads of this window do not run the script again.
    wnd->onLoadStart = nullptr;
    EXPECT_EQ(Eval("document.title"), QVariant("B"));
    EXPECT_EQ(Eval("window.loginInfo"), QVariant("set at start"));
}

TEST_F(BrowserTest, AuthorisedPageGetsAnswersAndReachesTheWindow) {
    ASSERT_TRUE(Load(Url("/bridge.html")));
    // "later" is left out on purpose: its callback is held, so waiting for it would use up the
    // whole kEngineWait.
    const QVariantMap r = PageResults({"echo", "fail", "unknown", "local", "twice", "sum", "open"});
    EXPECT_EQ(r.value("echo"), QVariant("ok:hello 你好"));
    EXPECT_EQ(r.value("fail"), QVariant("fail:7:nope"));
    // Neither LocalHandler nor TestHandler takes "nobody.knows", and a query that nobody takes
    // fails with code -1.
    EXPECT_EQ(r.value("unknown"), QVariant("fail:-1:unhandled"));
    EXPECT_EQ(r.value("local"), QVariant("ok:from the window"));
    EXPECT_EQ(r.value("twice").toInt(), 42);
    EXPECT_EQ(r.value("sum"), QVariant("ok:5"));
    EXPECT_EQ(r.value("open"), QVariant("ok"));
    // The call reaches the window as a message of its own, separate from the promise the page
    // waits on, so it needs its own wait.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !wnd->pageCalls.empty(); }, kEngineWait));
    // The name appears twice: once as the function, then as the first entry of the list that
    // Execute sent, followed by the address.
    const std::vector<std::string> call = {"OpenUrl", "OpenUrl", "http://example.invalid/next"};
    EXPECT_EQ(wnd->pageCalls.front(), call);
    EXPECT_EQ(g_extension.executed, (std::vector<std::string>{"Sum", "OpenUrl"}));

    // The held query ends with the page: its handler hears it, and a late answer goes nowhere.
    ASSERT_NE(handler.held, nullptr);
    ASSERT_TRUE(Load(Url("/a.html")));
    EXPECT_TRUE(vt::test::PumpUntil([&] { return !handler.canceled.empty(); }, kEngineWait));
    // Exactly one id: the other queries were answered before the page went, so only the held one
    // is left to cancel.
    EXPECT_EQ(handler.canceled, std::vector<int64_t>{handler.heldId});
    handler.held->Success("too late");
    // Page A never defines window.results, so the value is invalid unless something put the object
    // there.
    EXPECT_FALSE(Eval("window.results").isValid());
}

TEST_F(BrowserTest, UnauthorisedPagesGetFailuresOnly) {
    // every query answered: nothing of the page is on its way to us any more
    const std::vector<QString> keys = {"echo", "fail", "unknown", "local", "later", "twice", "sum", "open"};
    for (const std::string host : {"localhost", "127.0.0.1"}) {
        if (host == "127.0.0.1")
            CClientHandler::SetAuthorizedHosts({"", ".127.0.0.1", "localhost.example"});
        SCOPED_TRACE(host);
        ASSERT_TRUE(Load(Url("/bridge.html", host)));
        const QVariantMap r = PageResults(keys);
        // Known and unknown requests get the same answer, so the refusal comes before any handler
        // is asked.
        for (const char* key : {"echo", "fail", "unknown", "local", "later"})
            EXPECT_EQ(r.value(key), QVariant("fail:-1:unauthorized")) << key;
        EXPECT_EQ(r.value("sum"), QVariant("fail:unauthorized"));
        EXPECT_EQ(r.value("open"), QVariant("fail:unauthorized"));
        EXPECT_EQ(r.value("twice").toInt(), 42);  // computed in the page, nothing of ours
    }
    // A frame of another host inside an authorised page finds no way to the bridge.
    CClientHandler::SetAuthorizedHosts({"127.0.0.1"});
    ASSERT_TRUE(Load(Url("/outer.html")));
    EXPECT_EQ(PageResults({"inner"}).value("inner"), QVariant("none"));

    // Covers all the loads above, as nothing clears these records within the test. TestHandler
    // notes each "test." request before deciding, so one that slipped through would show.
    EXPECT_TRUE(handler.requests.empty());
    EXPECT_TRUE(g_extension.executed.empty());
    EXPECT_TRUE(wnd->pageCalls.empty());
}

TEST_F(BrowserTest, DownloadsLandInTheDownloadFolderUnderSafeNames) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(g_folder) / "downloads";
    ASSERT_TRUE(Load(Url("/a.html")));
    wnd->web->SetDownloadPath(folder.string());
    // Counts finished downloads in the folder plus any "evil" file elsewhere under g_folder. A
    // stray file thus raises the count and then fails the parent_path check below.
    auto files = [&] {
        std::vector<fs::path> found;
        std::error_code ec;
        // The error_code forms give an empty walk instead of an exception while a folder does not
        // exist yet.
        for (const auto& e : fs::recursive_directory_iterator(g_folder, ec))
            if (e.is_regular_file() && e.path().string().find("/downloads/") == std::string::npos &&
                e.path().filename().string().find("evil") != std::string::npos)
                found.push_back(e.path());  // anything that escaped the download folder
        for (const auto& e : fs::directory_iterator(folder, ec))
            if (e.is_regular_file() && fs::file_size(e.path()) == 7)
                found.push_back(e.path());
        return found;
    };
    // Both downloads suggest the same name. If the second replaced the first, the count would stay
    // at 1 and the wait for 2 would run out.
    for (size_t n = 1; n <= 2; ++n) {
        wnd->web->LoadUrl(Url("/file"));
        ASSERT_TRUE(vt::test::PumpUntil([&] { return files().size() == n; }, kEngineWait)) << n;
    }
    // a last download of another file: the two before have left everything they write
    wnd->web->LoadUrl(Url("/last"));
    ASSERT_TRUE(vt::test::PumpUntil(
        [&] {
            std::error_code ec;
            // For a missing file this overload returns the largest value of its type, not 0 and
            // not an exception, so the wait simply goes on.
            return fs::file_size(folder / "last.txt", ec) == 12;
        },
        kEngineWait));
    const auto found = files();
    ASSERT_EQ(found.size(), 2u);
    for (const auto& f : found) {
        EXPECT_EQ(f.parent_path(), folder);
        EXPECT_NE(f.filename().string().front(), '.') << f;
    }
    EXPECT_NE(found[0].filename(), found[1].filename());
}

}  // namespace

int main(int argc, char** argv) {
    // A write to a connection the other end has closed then returns an error instead of ending the
    // process.
    signal(SIGPIPE, SIG_IGN);
    ::testing::InitGoogleTest(&argc, argv);
    // Under Xvfb the GL integration only adds a software GL whose allocations are never freed.
    if (qgetenv("QT_XCB_GL_INTEGRATION").isEmpty())
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    // A reference, because mkdtemp replaces the X's in place and the tests must see the final name
    // in g_folder.
    std::string& folder = g_folder;
    folder = (std::filesystem::temp_directory_path() / "vtbrowser-XXXXXX").string();
    if (!mkdtemp(folder.data()))
        return 1;
    CCefSettings settings;
    // The first test compares this text and the language below, so change them together.
    settings.userAgent = "VeltisTest/1.0";
    settings.dataPath = folder + "/data";
    settings.cachePath = folder + "/cache";
    settings.acceptLanguage = "zh-CN,zh;q=0.9";
    // Stays 1 when the engine does not start, so a run without tests counts as failed.
    int rc = 1;
    {
        // Declared before the application object and therefore destroyed after it; the inner block
        // ends both before the folders are removed.
        CCefAutoInit cef(settings, {&g_extension});
        QApplication app(argc, argv);
        if (cef.IsInitSucc())
            rc = RUN_ALL_TESTS();
    }
    // The engine has ended with the application object and writes to its folders no more.
    std::error_code ec;
    // With an error_code a failed removal neither throws nor changes the exit code of the run.
    std::filesystem::remove_all(folder, ec);
    vt::test::ExitWithoutHandlers(rc);
}
