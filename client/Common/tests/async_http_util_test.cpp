/*
 * Runs CAsyncHttpUtil against a local HTTP server that counts the requests per picture name and
 * can hold one answer back. The server's handler and the completions run on other threads and
 * share hits, released and done with the test, all guarded by m and signalled through cv. A test
 * first waits until the server has seen a request, then queues more, releases the held answer and
 * waits for the completions. That order makes sure a download really is in flight when the next
 * step runs.
 */
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "Common/AsyncHttpUtil.h"
#include "testing/HttpServer.h"
#include "testing/TempEnv.h"
#include "testing/Wait.h"

namespace fs = std::filesystem;
using vt::test::ReadFile;

namespace {

class AsyncHttpUtilTest : public vt::test::TempEnvTest {
protected:
    AsyncHttpUtilTest() {
        auto& s = server.server();
        s.Get(R"(/pic/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
            std::string name = req.matches[1];
            {
                std::unique_lock lock(m);
                // The hit is counted before the hold below, so WaitHit("held") returns while that
                // download is still unanswered.
                hits[name]++;
                cv.notify_all();
                // The wait gives up m, so other handlers, the completions and Release() can go on.
                // It has no time limit: a test that asks for "held" has to call Release().
                if (name == "held")
                    cv.wait(lock, [&] { return released; });
            }
            if (name == "gone") {
                res.status = 404;
                return;
            }
            res.set_content("picture " + name, "image/png");
        });
        server.Start();
    }

    struct Done {
        int result;
        std::string url, path;
        int value;
    };
    CAsyncHttpUtil::Completion Recorder() {
        return [this](int result, const std::string& url, const std::string& path, int value) {
            std::lock_guard lock(m);
            done.push_back({result, url, path, value});
            cv.notify_all();
        };
    }
    bool WaitDone(size_t n) {
        std::unique_lock lock(m);
        return cv.wait_for(lock, std::chrono::seconds(20), [&] { return done.size() >= n; });
    }
    bool WaitHit(const std::string& name) {
        std::unique_lock lock(m);
        // Looking up a name not yet asked for inserts it with 0, so this read changes the map and
        // needs the lock as well.
        return cv.wait_for(lock, std::chrono::seconds(20), [&] { return hits[name] > 0; });
    }
    void Release() {
        std::lock_guard lock(m);
        released = true;
        cv.notify_all();
    }
    stAsyncHttpRequest Req(const std::string& name, const std::string& file, int value) {
        return {server.base() + "/pic/" + name, env.path(file).string(), value};
    }

    vt::test::HttpServer server;
    std::mutex m;
    std::condition_variable cv;
    std::map<std::string, int> hits;
    bool released = false;
    std::vector<Done> done;
};

TEST_F(AsyncHttpUtilTest, MergedAndJoinedRequestsEachGetTheirCompletion) {
    auto util = std::make_shared<CAsyncHttpUtil>();
    util->AddRequest(Req("held", "held1.png", 1), Recorder());
    // Without this wait the second "held" request could be queued before the first had started,
    // and the join would go untested.
    ASSERT_TRUE(WaitHit("held"));
    // while "held" downloads: two requests for one address are merged, one joins "held"
    util->AddRequest(Req("same", "same1.png", 2), Recorder());
    util->AddRequest(Req("same", "same2.png", 3), Recorder());
    util->AddRequest(Req("held", "held2.png", 4), Recorder());
    Release();
    ASSERT_TRUE(WaitDone(4));
    std::lock_guard lock(m);
    EXPECT_EQ(hits["held"], 1);
    EXPECT_EQ(hits["same"], 1);
    // Keyed by the request's value, so the order of the completions does not matter. A completion
    // delivered twice in place of another would leave fewer than four entries.
    std::map<int, Done> byValue;
    for (const auto& d : done)
        byValue[d.value] = d;
    ASSERT_EQ(byValue.size(), 4u);
    for (int v = 1; v <= 4; ++v) {
        EXPECT_EQ(byValue[v].result, 0) << v;
        EXPECT_EQ(ReadFile(byValue[v].path), v == 1 || v == 4 ? "picture held" : "picture same") << v;
    }
    EXPECT_EQ(byValue[2].path, env.path("same1.png").string());
    EXPECT_EQ(byValue[3].path, env.path("same2.png").string());
}

TEST_F(AsyncHttpUtilTest, AFailedDownloadIsReportedOnceAndNotRetried) {
    auto util = std::make_shared<CAsyncHttpUtil>();
    util->AddRequest(Req("gone", "gone.png", 7), Recorder());
    ASSERT_TRUE(WaitDone(1));
    // The second request also serves as a marker: once it has completed, a retry of "gone" made
    // before it would show in the hit count.
    util->AddRequest(Req("ok", "ok.png", 8), Recorder());
    ASSERT_TRUE(WaitDone(2));
    std::lock_guard lock(m);
    EXPECT_EQ(done[0].result, 404);
    EXPECT_EQ(done[0].value, 7);
    EXPECT_EQ(hits["gone"], 1);
    EXPECT_FALSE(fs::exists(env.path("gone.png")));
    EXPECT_EQ(done[1].result, 0);
}

TEST_F(AsyncHttpUtilTest, DestroyingTheQueueDuringADownloadIsSafe) {
    // the queue's worker is let go: its end shows only in the process's threads
    std::atomic<pid_t> worker{0};
    auto completion = [&, record = Recorder()](int result, const std::string& url, const std::string& path,
                                               int value) {
        // Stored before record() wakes the test thread, so the thread id is set by the time
        // WaitDone(1) returns.
        worker = gettid();
        record(result, url, path, value);
    };
    auto util = std::make_shared<CAsyncHttpUtil>();
    util->AddRequest(Req("held", "h.png", 1), completion);
    util->AddRequest(Req("never", "n.png", 2), completion);
    ASSERT_TRUE(WaitHit("held"));
    util.reset();  // waits 1000 ms, then lets the download finish on its own
    Release();
    ASSERT_TRUE(WaitDone(1));
    // once the worker has ended it can ask for nothing more
    const fs::path task = "/proc/self/task/" + std::to_string(worker.load());
    ASSERT_TRUE(vt::test::WaitUntil([&] { return !fs::exists(task); }));
    std::lock_guard lock(m);
    // The request still queued when the queue was destroyed has to be dropped and not sent.
    EXPECT_EQ(hits["never"], 0);
}

}  // namespace
