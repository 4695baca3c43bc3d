#include <filesystem>
#include <mutex>
#include <random>

#include <gtest/gtest.h>

#include "base/TraceManager.h"
#include "download/MultiDownloadMgr.h"
#include "testing/TempEnv.h"
#include "testing/UpdateServer.h"

namespace fs = std::filesystem;
using namespace launchet;

namespace {

std::string Payload(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(rng());
    return s;
}

struct Recorder : CMutilTransferCallBack {
    std::mutex m;
    std::vector<std::pair<int, int>> finished;
    int allCalls = 0;
    bool all = false;
    int64_t lastTransferred = -1;
    void OnProgress(int, int64_t, int64_t t, int) override {
        std::lock_guard<std::mutex> g(m);
        lastTransferred = t;
    }
    void OnFileFinished(int id, int err, int) override {
        std::lock_guard<std::mutex> g(m);
        finished.emplace_back(id, err);
    }
    void OnAllFinished(int, bool ok) override {
        std::lock_guard<std::mutex> g(m);
        ++allCalls;
        all = ok;
    }
};

// The downloader with its deleter.
struct Downloader {
    explicit Downloader(const char* name) : t(CreateMultiDownload(name)) {}
    ~Downloader() { t->Destroy(); }
    CMutilTransfer* operator->() { return t; }
    CMutilTransfer* t;
};

std::string Servers(const std::string& hostPort, int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += (i % 2 ? "http://" + hostPort + "/" : hostPort) + ";";
    return s;
}

class MultiDownloadTest : public vt::test::TempEnvTest {
protected:
    std::string Local(const std::string& name) { return env.path("dl/" + name).string(); }
    vt::test::UpdateServer server;
};

}  // namespace

TEST_F(MultiDownloadTest, FilesArriveByteIdenticalOverOneToFiveConnections) {
    const std::vector<std::pair<std::string, std::string>> files = {{"big.bin", Payload(400000, 1)},
                                                                    {"mid.bin", Payload(30000, 2)},
                                                                    {"tiny.bin", Payload(60, 3)},
                                                                    {"empty.bin", ""},
                                                                    {"dir/sub.bin", Payload(20481, 4)}};
    for (auto& [name, content] : files)
        server.SetFile("/" + name, content);
    for (bool ignoreRange : {false, true}) {
        server.SetIgnoreRange(ignoreRange);
        for (int conns = 1; conns <= 5; ++conns) {
            SCOPED_TRACE("connections " + std::to_string(conns) + (ignoreRange ? ", range ignored" : ""));
            fs::remove_all(env.path("dl"));
            Recorder rec;
            Downloader d("MutiDL");
            d->SetCallBack(&rec);
            ASSERT_TRUE(d->SetSverInfo(Servers(server.hostPort(), conns)));
            d->SetMaxConnNum(5);
            int id = 0;
            for (auto& [name, content] : files)
                ASSERT_TRUE(d->getFile(id++, name, Local(name) + ".tmp", true, ""));
            ASSERT_TRUE(d->start(0, true));
            d->WaitForStop();
            EXPECT_TRUE(rec.all);
            ASSERT_EQ(rec.finished.size(), files.size());
            for (size_t i = 0; i < files.size(); ++i) {
                EXPECT_EQ(rec.finished[i], std::make_pair(static_cast<int>(i), 0));
                EXPECT_EQ(vt::test::ReadFile(Local(files[i].first) + ".tmp"), files[i].second)
                    << files[i].first;
            }
        }
    }
    // With ranges honoured and several connections, ranged requests were made.
    bool ranged = false;
    for (auto& r : server.requests())
        ranged = ranged || !r.range.empty();
    EXPECT_TRUE(ranged);
}

TEST_F(MultiDownloadTest, OneServerNeverAsksForRanges) {
    server.SetFile("/f.bin", Payload(100000, 5));
    Recorder rec;
    Downloader d("one");
    d->SetCallBack(&rec);
    ASSERT_TRUE(d->SetSverInfo(server.hostPort()));
    ASSERT_TRUE(d->getFile(7, "/f.bin", Local("f.tmp"), true, ""));
    ASSERT_TRUE(d->start(0, true));
    d->WaitForStop();
    ASSERT_EQ(rec.finished.size(), 1u);
    EXPECT_EQ(rec.finished[0].second, 0);
    for (auto& r : server.requests())
        EXPECT_TRUE(r.range.empty());
    EXPECT_EQ(rec.lastTransferred, 100000);
}

TEST_F(MultiDownloadTest, FailedFilesEndWithTheirCodes) {
    server.SetFile("/ok.bin", "fine");
    server.SetFile("/stall.bin", Payload(50000, 6));
    server.SetStall("/stall.bin");
    fs::create_directories(env.path("ro"));
    vt::test::WriteFile(env.path("blocker"), "x");
    struct Case {
        const char* name;
        std::string svr, local;
        int code;
    } cases[] = {
        {"stalled answer", "stall.bin", Local("s.tmp"), DL_TIMEOUT},
        {"missing on the server", "nope.bin", Local("n.tmp"), DL_TIMEOUT},
        {"local folder cannot be made", "ok.bin", env.path("blocker/x.tmp").string(), DL_LOCAL_FILE},
    };
    TraceConfig trace;
    trace.logPath = env.path("trace.log").string();
    trace.errPath = env.path("trace.err").string();
    trace.logMax = trace.errMax = 64 << 20;
    // The downloader's own account of a failure goes with it.
    ASSERT_TRUE(CTraceManager::Instance().Start(trace));
    struct StopTrace {
        ~StopTrace() { CTraceManager::Instance().Stop(); }
    } stopTrace;
    auto traceTail = [] {
        std::string t(64000, '\0');
        t.resize(CTraceManager::Instance().ReadLogTail(&t[0], static_cast<int>(t.size())));
        return t;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool stopOnFail : {true, false}) {
            Recorder rec;
            Downloader d("fail");
            d->SetCallBack(&rec);
            ASSERT_TRUE(d->SetSverInfo(Servers(server.hostPort(), 2)));
            // The file after a failed one starts while its connections may still wait out the
            // back-off of the failures (2000 ms after the second, 4000 after the third): this
            // time-out leaves it room for that and for a slow machine.
            d->SetTimeout(4500);
            ASSERT_TRUE(d->getFile(1, c.svr, c.local, true, ""));
            ASSERT_TRUE(d->getFile(2, "ok.bin", Local("ok.tmp"), true, ""));
            ASSERT_TRUE(d->start(0, stopOnFail));
            d->WaitForStop();
            EXPECT_FALSE(rec.all);
            ASSERT_GE(rec.finished.size(), 1u);
            EXPECT_EQ(rec.finished[0], std::make_pair(1, c.code));
            if (stopOnFail) {
                EXPECT_EQ(rec.finished.size(), 1u);
            } else {
                ASSERT_EQ(rec.finished.size(), 2u);
                EXPECT_EQ(rec.finished[1], std::make_pair(2, 0)) << traceTail();
            }
        }
    }
}

TEST_F(MultiDownloadTest, AFileThatTimesOutLeavesItsConnectionsToTheNext) {
    // The end notices of the aborted requests race the end of the file: none of them may start a new
    // request for it, which would stall with the others and keep the connections from the next file.
    server.SetFile("/ok.bin", "fine");
    server.SetFile("/stall.bin", Payload(50000, 6));
    server.SetStall("/stall.bin");
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Recorder rec;
        Downloader d("next");
        d->SetCallBack(&rec);
        ASSERT_TRUE(d->SetSverInfo(Servers(server.hostPort(), 3)));
        d->SetTimeout(1500);
        ASSERT_TRUE(d->getFile(1, "stall.bin", Local("s.tmp"), true, ""));
        ASSERT_TRUE(d->getFile(2, "ok.bin", Local("ok.tmp"), true, ""));
        ASSERT_TRUE(d->start(0, false));
        d->WaitForStop();
        ASSERT_EQ(rec.finished.size(), 2u);
        EXPECT_EQ(rec.finished[0], std::make_pair(1, int(DL_TIMEOUT)));
        EXPECT_EQ(rec.finished[1], std::make_pair(2, 0));
    }
}

TEST_F(MultiDownloadTest, ServerListsAndRunningStateAreChecked) {
    Recorder rec;
    Downloader d("cfg");
    d->SetCallBack(&rec);
    EXPECT_FALSE(d->SetSverInfo(""));
    EXPECT_FALSE(d->SetSverInfo(";" + server.hostPort()));
    ASSERT_TRUE(d->SetSverInfo(server.hostPort()));
    ASSERT_TRUE(d->start(3, true));  // an empty queue ends at once, all succeeded
    EXPECT_FALSE(d->getFile(1, "a", Local("a"), false, ""));
    EXPECT_FALSE(d->SetSverInfo(server.hostPort()));
    d->WaitForStop();
    EXPECT_EQ(rec.allCalls, 1);
    EXPECT_TRUE(rec.all);
    // A POST body with zero bytes inside goes out whole.
    std::string body("a\0b\0c", 5);
    server.SetReply("/servlet/QueryClientVer", "-SPVER=1\n");
    ASSERT_TRUE(d->getFile(1, "servlet/QueryClientVer", Local("rsp"), false, body));
    ASSERT_TRUE(d->start(0, true));
    d->WaitForStop();
    EXPECT_EQ(vt::test::ReadFile(Local("rsp")), "-SPVER=1\n");
    auto reqs = server.requests();
    ASSERT_FALSE(reqs.empty());
    EXPECT_EQ(reqs.back().method, "POST");
    EXPECT_EQ(reqs.back().body, body);
}
