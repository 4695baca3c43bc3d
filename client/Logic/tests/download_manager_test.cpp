// The download manager against a loopback HTTP server: where files end up, one transfer per
// address and key with every listener told, progress to the windows that asked for it, a removed
// listener, copies of an address fetched before, resuming a part file, and stopping.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>

#include <QObject>
#include <QThread>
#include <gtest/gtest.h>

#include "Common/AppFolders.h"
#include "Common/MsgPayloads.h"
#include "Logic/DownloadManger.h"
#include "testing/EventLoop.h"
#include "testing/HttpServer.h"
#include "StallingFile.h"
#include "testing/TempEnv.h"
#include "testing/Wait.h"
#include "utilix/MD5.h"
#include "win/MessagePayload.h"

namespace fs = std::filesystem;

namespace {

// A window that keeps the completions and progress reports it receives.
class DownloadWnd : public IWindowProc {
public:
    DownloadWnd() { hwnd = RegisterWindowHandle(&context, this); }
    ~DownloadWnd() override { DestroyWindowHandle(hwnd); }
    // The message carries its payload in w, and taking it makes this window responsible for it. A
    // payload that can't be taken is skipped, so done and progress hold real reports only.
    LRESULT WindowProc(HWND, UINT msg, WPARAM w, LPARAM) override {
        if (msg == MSG_DOWNLOAD_COMPLETED) {
            if (auto p = TakeMessagePayload<MSG_DOWNLOAD_COMPLETED>(w))
                done.push_back(*p);
        } else if (msg == MSG_TRANS_PROGRESS) {
            if (auto p = TakeMessagePayload<MSG_TRANS_PROGRESS>(w))
                progress.push_back(*p);
        }
        return 0;
    }
    QObject context;
    HWND hwnd = nullptr;
    std::vector<stDownloadData> done;  // UI thread only
    std::vector<stFileTransProgress> progress;
};

// A listening window on a thread of its own, which counts what it receives.
class ThreadWnd {
public:
    ThreadWnd() {
        m_thread.start();
        // The context has to live on the running thread before the window is registered with it,
        // so that the handler is called there and goes on receiving while the test's own thread
        // pumps nothing.
        m_context.moveToThread(&m_thread);
        hwnd = RegisterWindowHandle(&m_context, [this](HWND, UINT msg, WPARAM w, LPARAM) -> LRESULT {
            if (msg == MSG_DOWNLOAD_COMPLETED) {
                if (auto p = TakeMessagePayload<MSG_DOWNLOAD_COMPLETED>(w)) {
                    // The handler fills the list on m_thread while the test reads it through
                    // Done(), so both take the mutex. The progress counter is atomic instead and
                    // needs no lock.
                    std::lock_guard lock(m_mutex);
                    m_done.push_back(*p);
                }
            } else if (msg == MSG_TRANS_PROGRESS && TakeMessagePayload<MSG_TRANS_PROGRESS>(w)) {
                ++progress;
            }
            return 0;
        });
    }
    ~ThreadWnd() {
        // The window is destroyed on the thread that handles its messages, and the call blocks
        // until that is done. It must come before quit(), since a stopped event loop would not run
        // it and the wait would not end.
        QMetaObject::invokeMethod(
            &m_context, [h = hwnd] { DestroyWindowHandle(h); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        // A QThread must have finished before its object is destroyed.
        m_thread.wait();
    }
    // Returns a copy made under the lock, so the caller can look at it while more completions
    // arrive.
    std::vector<stDownloadData> Done() {
        std::lock_guard lock(m_mutex);
        return m_done;
    }
    HWND hwnd = nullptr;
    std::atomic<int> progress{0};

private:
    QThread m_thread;
    QObject m_context;
    std::mutex m_mutex;
    std::vector<stDownloadData> m_done;
};

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// 20000 bytes of the alphabet over and over, with byte i being 'a' + i % 26. Byte 5000 is an 'i'
// (5000 = 192 * 26 + 8), so a resumed piece joined at a slightly wrong place shows up as a
// different text, not just as a different length.
const std::string kBody = [] {
    std::string body;
    for (int i = 0; i < 20000; ++i)
        body += static_cast<char>('a' + i % 26);
    return body;
}();

class DownloadManagerTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        // Handlers run on the server's threads, hence the lock around the counter and the ranges.
        // The body is set whole in each case; httplib itself cuts it down when the request names a
        // range.
        http.server().Get("/pic.png", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(mutex);
                ++hits;
                ranges.push_back(req.get_header_value("Range"));
            }
            res.set_content(kBody, "image/png");
        });
        slow.Install(http.server(), "/slow.bin");
        http.Start();
    }
    void TearDown() override {
        // A handler still held back in /slow.bin is let go first, so that ending the manager and
        // later the server does not wait on it. The manager then goes while the windows it reports
        // to still exist.
        slow.Release();
        mgr.reset();
    }
    stDownloadData Record(const std::string& path, const std::string& target, HWND hwnd,
                          bool progress = false) {
        stDownloadData d;
        d.url = http.base() + path;
        d.target = target;
        d.hwnd = hwnd;
        d.progress = progress;
        return d;
    }
    int Hits() {
        std::lock_guard lock(mutex);
        return hits;
    }

    CStallingFile slow;  // outlives the server's handlers
    vt::test::HttpServer http;
    // Two workers for a key, unless a test replaces the manager to get just one.
    std::unique_ptr<CDownloadManger> mgr = std::make_unique<CDownloadManger>(2);
    DownloadWnd a, b;
    std::mutex mutex;
    int hits = 0;
    std::vector<std::string> ranges;
};

TEST_F(DownloadManagerTest, FinalPathOfTargetsAndNames) {
    const std::string folder = env.path("pics").string();
    fs::create_directories(folder);
    const std::string md5 = MD5("http://h/p/name").toString();
    // The rules, row by row: the query is no part of the name; an existing folder, or a target
    // ending in a slash, takes the name from the address; an empty target means the receive
    // folder; a name without an extension gets the address's digest in front; a given file name
    // keeps just its last part, so "../../evil.txt" stays inside the folder as evil.txt; and a
    // name with nothing usable left, such as "..", becomes the digest alone.
    struct Case {
        std::string url, target, fileName, expected;
    } cases[] = {
        {"http://h/p/a.png?x=1", env.path("one.png").string(), "", env.path("one.png").string()},
        {"http://h/p/a.png?x=1", folder, "", folder + "/a.png"},
        {"http://h/p/a.png", folder + "/new/", "", folder + "/new/a.png"},
        {"http://h/p/a.png", "", "", GetFileRecvDir() + "/a.png"},
        {"http://h/p/name", folder, "", folder + "/" + md5 + "name"},
        {"http://h/p/a.png", folder, "../../evil.txt", folder + "/evil.txt"},
        {"http://h/p/a.png", folder, "..", folder + "/" + MD5("http://h/p/a.png").toString()},
        // hidden and device names are the address's digest too
        {"http://h/p/a.png", folder, ".bashrc", folder + "/" + MD5("http://h/p/a.png").toString()},
        {"http://h/p/a.png", folder, "x/CON.txt", folder + "/" + MD5("http://h/p/a.png").toString()},
        {"http://h/p/.profile", folder, "", folder + "/" + MD5("http://h/p/.profile").toString()},
    };
    for (const Case& c : cases) {
        stDownloadData d;
        d.url = c.url;
        d.target = c.target;
        d.fileName = c.fileName;
        EXPECT_EQ(CDownloadManger::FinalPath(d), c.expected) << c.url << " " << c.target << " " << c.fileName;
    }
}

TEST_F(DownloadManagerTest, OneTransferPerAddressAndKeyTellsEveryListener) {
    const std::string first = env.path("first").string(), second = env.path("second").string();
    fs::create_directories(first);
    fs::create_directories(second);
    // the key's one worker is busy, so both requests for the picture meet one queued download
    mgr = std::make_unique<CDownloadManger>(1);
    // The blocker has no window, so its end adds nothing to the completions counted below.
    mgr->AddDownload(Record("/slow.bin", env.path("blocker.bin").string(), nullptr), "k");
    // Until the slow transfer has really started, the one worker could still pick the picture
    // first.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return slow.Started(); }));
    mgr->AddDownload(Record("/pic.png", first, a.hwnd, true), "k");
    mgr->AddDownload(Record("/pic.png", second, b.hwnd), "k");
    // This key has its own worker, so it finishes while "k" is still blocked. That is why b has
    // one completion and the server one hit before the release.
    mgr->AddDownload(Record("/pic.png", second, b.hwnd), "other");  // another key: a transfer of its own
    ASSERT_TRUE(vt::test::PumpUntil([&] { return b.done.size() == 1; }));
    EXPECT_EQ(Hits(), 1);
    slow.Release();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return a.done.size() == 1 && b.done.size() == 2; }));
    // Three requests, two transfers: one for "other" and one shared by both listeners of "k". The
    // shared one was already queued when the other key finished, so it still goes to the server.
    EXPECT_EQ(Hits(), 2);
    EXPECT_EQ(a.done[0].result, 0);
    EXPECT_EQ(a.done[0].localPath, first + "/pic.png");
    EXPECT_EQ(Read(a.done[0].localPath), kBody);
    for (const stDownloadData& d : b.done) {
        EXPECT_EQ(d.result, 0);
        EXPECT_EQ(d.localPath, second + "/pic.png");
    }
    EXPECT_EQ(Read(second + "/pic.png"), kBody);
    // progress only to the window that asked for it, counting up to the whole file
    EXPECT_FALSE(a.progress.empty());
    EXPECT_TRUE(b.progress.empty());
    // The check above does not end the test when it fails, and back() needs a report to look at.
    if (!a.progress.empty())
        EXPECT_EQ(a.progress.back().done + a.progress.back().resumeOffset,
                  static_cast<int32_t>(kBody.size()));
}

TEST_F(DownloadManagerTest, ARemovedListenerHearsNothingAndTheDownloadGoesOn) {
    // This listener has a thread of its own, so it can receive reports while the test's thread
    // deliberately leaves its queue alone.
    ThreadWnd other;
    mgr->AddDownload(Record("/slow.bin", env.path("s1.bin").string(), a.hwnd, true), "");
    mgr->AddDownload(Record("/slow.bin", env.path("s2.bin").string(), other.hwnd, true), "");
    // Reports go to a, the first listener, before the other: once the other has one, a report to a
    // waits in this thread's queue, which is not served meanwhile.
    ASSERT_TRUE(vt::test::WaitUntil([&] { return other.progress > 0; }));
    // The target "anything" matches no request: a listener is found by address, key and window.
    // The report already queued for a must be dropped too, or the pumping below would deliver it.
    mgr->RemoveListener(Record("/slow.bin", "anything", a.hwnd), "");
    slow.Release();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return other.Done().size() == 1; }));
    // anything to a would have been posted before the other's end
    vt::test::PumpFor(std::chrono::milliseconds(0));
    EXPECT_TRUE(a.done.empty());
    EXPECT_TRUE(a.progress.empty());
    const stDownloadData done = other.Done()[0];
    EXPECT_EQ(done.result, 0);
    // The whole 1 MiB (1048576 bytes) arrives, although the listener that started the transfer has
    // left.
    EXPECT_EQ(fs::file_size(done.localPath), 1u << 20);
}

TEST_F(DownloadManagerTest, AnAddressFetchedBeforeIsOnlyCopied) {
    mgr->AddDownload(Record("/pic.png", env.path("one.png").string(), a.hwnd), "");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return a.done.size() == 1; }));
    // The key differs from the first request's on purpose: an address fetched under one key is
    // known under the others.
    mgr->AddDownload(Record("/pic.png", env.path("two.png").string(), b.hwnd), "moments");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return b.done.size() == 1; }));
    EXPECT_EQ(Hits(), 1);
    EXPECT_EQ(b.done[0].result, 0);
    EXPECT_EQ(Read(env.path("two.png")), kBody);
    // gone from the disk: fetched again
    fs::remove(env.path("one.png"));
    // Both files go, as either could still serve as the source of a copy.
    fs::remove(env.path("two.png"));
    mgr->AddDownload(Record("/pic.png", env.path("three.png").string(), b.hwnd), "");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return b.done.size() == 2; }));
    EXPECT_EQ(Hits(), 2);
    EXPECT_EQ(Read(env.path("three.png")), kBody);
}

TEST_F(DownloadManagerTest, APartFileIsResumed) {
    const fs::path target = env.path("resume.png");
    {
        // The unfinished file lies beside the target under the target's name plus ".part". It is
        // closed at the end of this block, before the manager looks for it.
        std::ofstream part(target.string() + ".part", std::ios::binary);
        part << kBody.substr(0, 5000);
    }
    mgr->AddDownload(Record("/pic.png", target.string(), a.hwnd, true), "");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return a.done.size() == 1; }));
    EXPECT_EQ(a.done[0].result, 0);
    EXPECT_EQ(Read(target), kBody);
    EXPECT_FALSE(fs::exists(target.string() + ".part"));
    {
        std::lock_guard lock(mutex);
        // Exactly one request, asking for everything from byte 5000 on. A start from zero, or a
        // second attempt, would make this list differ.
        EXPECT_EQ(ranges, std::vector<std::string>{"bytes=5000-"});
    }
    ASSERT_FALSE(a.progress.empty());
    const stFileTransProgress& last = a.progress.back();
    // The report keeps the two amounts apart: done counts the bytes of this transfer, 15000 at the
    // end, and resumeOffset the 5000 that were there before. Together they make the 20000 of the
    // file.
    EXPECT_EQ(last.resumeOffset, 5000);
    EXPECT_EQ(last.done + last.resumeOffset, static_cast<int32_t>(kBody.size()));
}

TEST_F(DownloadManagerTest, StopEndsTheRunningDownloadAndRefusesNewOnes) {
    const fs::path target = env.path("slow.bin");
    mgr->AddDownload(Record("/slow.bin", target.string(), a.hwnd), "");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return slow.Started(); }));
    // Stop runs on a thread of its own, so this one stays free to pump a's completion and then
    // release the server's handler.
    std::thread stopper([&] { mgr->Stop(); });
    // the server's piece is cut short when the transfer stops; let the handler end
    ASSERT_TRUE(vt::test::PumpUntil([&] { return a.done.size() == 1; }));
    slow.Release();
    stopper.join();
    EXPECT_NE(a.done[0].result, 0);
    // A failed download names no file, and the target itself must not exist either, so that half a
    // file can't be taken for a whole one.
    EXPECT_TRUE(a.done[0].localPath.empty());
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(fs::exists(target.string() + ".part"));  // kept for a later resume
    mgr->AddDownload(Record("/pic.png", env.path("late.png").string(), b.hwnd), "");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return b.done.size() == 1; }));
    // A request after Stop is still answered, with an error, so its window does not wait for ever.
    // Hits() stays 0 because the server is not even asked.
    EXPECT_NE(b.done[0].result, 0);
    EXPECT_EQ(Hits(), 0);
}

}  // namespace
