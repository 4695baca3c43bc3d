// The upgrade window under Xvfb with installers from a loopback HTTP server: the question of an
// optional offer, a mandatory one closing the other windows first, the download with its progress,
// the check of the installer, the clean the user agrees to and closing during the download.
#include <gtest/gtest.h>

#include <QObject>
#include <atomic>
#include <filesystem>
#include <mutex>

#include "AutoUpdate/UpgradeWnd.h"
#include "Common/NotifyUI.h"
#include "dui/TestDriver.h"
#include "testing/HttpServer.h"
#include "testing/TempEnv.h"
#include "utilix/MD5.h"

using namespace DuiLib;
namespace fs = std::filesystem;

namespace {

// A window that records the closes it is sent.
class CloseRecorder : public IWindowProc {
public:
    // Registers a bare handle without a visible window, so closes posted to it arrive in
    // WindowProc like those of a real one.
    CloseRecorder() { hwnd = RegisterWindowHandle(&context, this); }
    ~CloseRecorder() override { DestroyWindowHandle(hwnd); }
    LRESULT WindowProc(HWND, UINT msg, WPARAM w, LPARAM) override {
        // Keeps the wParam, which tells the main window's close (3) from the asking window's
        // (256), and does not act on it.
        if (msg == WM_CLOSE)
            closes.push_back(static_cast<int>(w));
        return 0;
    }
    // Still alive when the destructor body releases the handle, since members are destroyed after
    // it.
    QObject context;
    HWND hwnd = nullptr;
    std::vector<int> closes;
};

// The doc pictures, when VT_SCREENSHOT_DIR is set.
void Screenshot(HWND hwnd, const std::string& name) { EXPECT_TRUE(CTestDriver(hwnd).SaveDocGrab(name)); }

// 256 KiB, so the 64 KiB the server lets through before a hold are exactly 25 percent.
const std::string kInstaller(256 * 1024, 'i');

// Joins the window to a loopback server, two recording windows and hooks that note calls instead
// of acting. A test can hold the download halfway, look at the window and let it go on.
class UpgradeWndTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../");
        notify = std::make_shared<CNotifyUI>();
        notify->SetMainWnd(mainWnd.hwnd);
        server.server().Get("/v.deb", [this](const httplib::Request&, httplib::Response& res) {
            // Counted on a server thread while the test reads it, hence the atomic. It also shows
            // whether a second download was started.
            ++hits;
            res.set_content_provider(kInstaller.size(), "application/octet-stream",
                                     [this](size_t offset, size_t length, httplib::DataSink& sink) {
                                         // the rest waits while the test holds the download
                                         if (offset >= 64 * 1024) {
                                             std::unique_lock lock(holdMutex);
                                             holdGoOn.wait(lock, [this] { return !hold; });
                                         }
                                         // Small pieces give several progress steps: the first
                                         // four, up to 64 KiB, pass even while the test holds the
                                         // rest.
                                         const size_t n = std::min<size_t>(length, 16 * 1024);
                                         return sink.write(kInstaller.data() + offset, n);
                                     });
        });
        server.Start();
        tempDir = env.path("tmp").string();
        appData = env.path("appdata").string();
        fs::create_directories(tempDir);
        // Flag 1 marks the question about local data, which gets the test's answer; the plain
        // notices are answered with 1.
        hooks.messageBox = [this](const std::string& text, HWND, const std::string&, uint32_t flags) {
            boxes.push_back(text);
            return flags == 1 ? answerClean : 1;
        };
        hooks.install = [this](const std::string& path) {
            installed.push_back(path);
            return true;
        };
        // Counts instead of ending the application, so the test goes on after the window has asked
        // to quit.
        hooks.quit = [this] { ++quits; };
        hooks.closeOthers = [this](HWND spare) {
            othersClosed.push_back(spare);
            // True if no request had reached the server when the other windows were told to close.
            closedBeforeDownload = hits.load() == 0;
        };
        hooks.tempDir = tempDir;
        hooks.appDataDir = appData;
        hooks.notify = notify.get();
    }
    void TearDown() override {
        // Comes first: a server thread still waiting on the hold could not finish, and stopping
        // the server would wait for it.
        Release();
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
        CTestDriver::Pump(std::chrono::milliseconds(10));
        server.Stop();
    }
    void Release() {
        {
            // The flag changes under the lock the waiting thread uses, so the wake-up below cannot
            // be missed.
            std::lock_guard lock(holdMutex);
            hold = false;
        }
        holdGoOn.notify_all();
    }
    std::shared_ptr<stUpgradeInfo> Offer(const std::string& mode, const std::string& verify) {
        auto r = std::make_shared<stUpgradeInfo>();
        r->targetVersion = "9.1.0.0";
        r->url = server.base() + "/v.deb";
        // The leading "../" must be dropped, leaving the file directly in the temporary folder.
        r->fileName = "../veltis_9.1.0.0.deb";
        r->desc = "新的消息提醒；更快的文件传输";
        r->upgradeMode = mode;
        r->verifyCode = verify;
        return r;
    }
    static std::string Md5Of(const std::string& bytes) { return MD5(bytes).toString(); }
    bool WaitForQuit() {
        // A plain counter is enough, as the quit hook runs on the UI thread, which is also the
        // test's.
        return CTestDriver::WaitFor([&] { return quits > 0; }, std::chrono::seconds(20));
    }

    std::shared_ptr<CNotifyUI> notify;
    CloseRecorder mainWnd, parent;
    vt::test::HttpServer server;
    std::atomic<int> hits{0};
    std::mutex holdMutex;
    std::condition_variable holdGoOn;
    bool hold = false;
    std::string tempDir, appData;
    stUpgradeWndHooks hooks;
    std::vector<std::string> boxes, installed;
    std::vector<HWND> othersClosed;
    bool closedBeforeDownload = false;
    // Zero refuses the clean until a test chooses otherwise.
    int answerClean = 0;
    int quits = 0;
    HWND hwnd = nullptr;
};

TEST_F(UpgradeWndTest, AnOptionalOfferAsksThenDownloadsWithProgressAndInstalls) {
    // Set before the window opens, so the server cannot send the whole file before the progress is
    // examined.
    hold = true;
    // Not modal: Show would otherwise return only after the window had closed, with no chance to
    // click.
    hwnd = CUpgradeWnd::Show(Offer("1", Md5Of(kInstaller)), parent.hwnd, hooks, false);
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(GetWindowText(hwnd), "Veltis升级");
    CTestDriver d(hwnd);
    EXPECT_EQ(d.GetText("upgradewnd_newVersion"), "9.1.0.0");
    EXPECT_EQ(d.GetText("upgradewnd_newFeatures_should"), "新的消息提醒；更快的文件传输");
    EXPECT_TRUE(d.IsVisible("upgradewnd_btnUpgrade"));
    EXPECT_TRUE(othersClosed.empty()) << "nothing closes before the user agrees";
    Screenshot(hwnd, "upgrade-window");

    ASSERT_TRUE(d.Click("upgradewnd_btnUpgrade"));
    EXPECT_EQ(othersClosed, std::vector<HWND>{parent.hwnd}) << "every other window but the one that asked";
    ASSERT_TRUE(d.IsVisible("upgradewnd_progress"));
    EXPECT_EQ(d.GetText("upgradewnd_newVersionMust"), "9.1.0.0");
    // a part of the file has come, the rest is held back
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.GetValue("upgradewnd_progress") >= 25; }));
    EXPECT_LT(d.GetValue("upgradewnd_progress"), 100);
    // Text and bar are set from the same report, so they must agree at whatever percent the
    // transfer stands.
    EXPECT_EQ(d.GetText("upgradewnd_downloadPercent"),
              "（" + std::to_string(d.GetValue("upgradewnd_progress")) + "%）");
    Screenshot(hwnd, "upgrade-downloading");
    // the upgrade button again (hidden now, as a keyboard could still reach it): no second download
    d.GetManager()->SendNotify(d.Find("upgradewnd_btnUpgrade"), "click");
    Release();

    ASSERT_TRUE(WaitForQuit());
    // The second click found the download thread already set and returned without another request.
    EXPECT_EQ(hits.load(), 1);
    EXPECT_EQ(mainWnd.closes, std::vector<int>{3});
    ASSERT_EQ(installed.size(), 1u);
    // "../veltis_9.1.0.0.deb" is cut after its slash and joined to the temporary folder.
    EXPECT_EQ(installed[0], tempDir + "/veltis_9.1.0.0.deb") << "the name the service gave, as a base name";
    EXPECT_EQ(vt::test::ReadFile(installed[0]), kInstaller);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(UpgradeWndTest, AMandatoryOfferClosesTheOtherWindowsFirstAndDownloadsAtOnce) {
    // The default modal argument does not block here, because only the asking mode enters the
    // modal loop.
    hwnd = CUpgradeWnd::Show(Offer("0", Md5Of(kInstaller)), parent.hwnd, hooks);
    ASSERT_TRUE(hwnd);
    // A null handle means that no window is spared, not even the one that asked.
    EXPECT_EQ(othersClosed, std::vector<HWND>{nullptr});
    EXPECT_TRUE(closedBeforeDownload);
    CTestDriver d(hwnd);
    EXPECT_EQ(d.GetText("upgradewnd_newFeatures_must"), "新的消息提醒；更快的文件传输");
    ASSERT_TRUE(WaitForQuit());
    // The parent receives its own close value, 256, while the main window is told 3 through
    // notify.
    EXPECT_EQ(parent.closes, std::vector<int>{256});
    EXPECT_EQ(mainWnd.closes, std::vector<int>{3});
    EXPECT_EQ(installed.size(), 1u);
}

// Covers both refusals: a file that came but is not accepted is deleted and reported, and one that
// never came gives the other message. In both, the client is still told to quit.
TEST_F(UpgradeWndTest, AnInstallerThatFailsItsCheckOrNeverCameIsRefused) {
    struct Case {
        const char* name;
        std::string verify;
        std::string url;
        const char* box;
    };
    const Case cases[] = {
        {"wrong digest", Md5Of("something else"), "", "抱歉，下载升级文件有误"},
        {"no check value", "", "", "抱歉，下载升级文件有误"},
        {"not found", Md5Of(kInstaller), "/missing.deb", "下载升级文件失败！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        quits = 0;
        auto offer = Offer("0", c.verify);
        // An empty url keeps the address of the good installer, so those cases fail by their check
        // value alone.
        if (!c.url.empty())
            offer->url = server.base() + c.url;
        HWND w = CUpgradeWnd::Show(offer, nullptr, hooks);
        ASSERT_TRUE(w);
        ASSERT_TRUE(WaitForQuit());
        EXPECT_EQ(boxes, std::vector<std::string>{c.box});
        EXPECT_TRUE(installed.empty());
        // The cases share one target path, so a file left by one would also reach the next.
        EXPECT_FALSE(fs::exists(tempDir + "/veltis_9.1.0.0.deb")) << "nothing unchecked is kept";
        // Waited for separately, because the plain close is only posted and is handled after the
        // quit hook has run.
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(w); })) << "the window closes";
    }
}

TEST_F(UpgradeWndTest, LocalDataIsClearedOnlyWhenTheUserAgrees) {
    vt::test::WriteFile(appData + "/A/Veltis.db", "a");
    vt::test::WriteFile(appData + "/config.ini", "c");
    // Refusal comes first and must leave the database in place, so the second round still has one
    // to remove.
    for (int answer : {0, 1}) {
        SCOPED_TRACE(answer);
        answerClean = answer;
        quits = 0;
        boxes.clear();
        auto offer = Offer("0", Md5Of(kInstaller));
        offer->needClean = true;
        ASSERT_TRUE(CUpgradeWnd::Show(offer, nullptr, hooks));
        ASSERT_TRUE(WaitForQuit());
        ASSERT_EQ(boxes.size(), 1u) << "the user is asked";
        EXPECT_EQ(fs::exists(appData + "/A/Veltis.db"), answer == 0);
        EXPECT_TRUE(fs::exists(appData + "/config.ini"));
    }
    // The list is not cleared between the rounds, so it holds one entry for each answer.
    EXPECT_EQ(installed.size(), 2u) << "the installer starts either way";
}

TEST_F(UpgradeWndTest, ClosingDuringTheDownloadCancelsItAndQuits) {
    hold = true;
    hwnd = CUpgradeWnd::Show(Offer("1", Md5Of(kInstaller)), parent.hwnd, hooks, false);
    ASSERT_TRUE(hwnd);
    CTestDriver d(hwnd);
    ASSERT_TRUE(d.Click("upgradewnd_btnUpgrade"));
    // Progress above zero proves that the transfer is under way, so the close button takes its
    // cancelling path.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.GetValue("upgradewnd_progress") > 0; }));
    ASSERT_TRUE(d.Click("upgradewnd_btnClose"));
    ASSERT_TRUE(WaitForQuit());
    // Released only after the quit, which shows that quitting does not wait for the rest of the
    // file.
    Release();
    EXPECT_TRUE(installed.empty());
}

// Uses mode "2", which is asked about just like "1". The cancel button closes with the plain
// result, so the base class destroys the window and the quit hook is not called.
TEST_F(UpgradeWndTest, CancellingAnOptionalOfferLeavesEverythingAsItWas) {
    hwnd = CUpgradeWnd::Show(Offer("2", Md5Of(kInstaller)), parent.hwnd, hooks, false);
    ASSERT_TRUE(hwnd);
    CTestDriver d(hwnd);
    ASSERT_TRUE(d.Click("upgradewnd_btnCancel"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(hwnd); }));
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(hits.load(), 0);
    EXPECT_TRUE(othersClosed.empty());
    EXPECT_TRUE(mainWnd.closes.empty());
}

}  // namespace
