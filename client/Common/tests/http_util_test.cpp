#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QObject>
#include <curl/curl.h>
#include <gtest/gtest.h>

#include "Common/HttpUtil.h"
#include "Common/KeyValueParams.h"
#include "Common/MsgPayloads.h"
#include "testing/EventLoop.h"
#include "testing/HttpServer.h"
#include "testing/TempEnv.h"
#include "win/WinUser.h"

namespace fs = std::filesystem;
using vt::test::ReadFile;
using vt::test::WriteFile;

namespace {

std::string Body(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>('a' + (i * 7) % 26);
    return s;
}

// The server library answers Range requests on its own; these handlers answer them themselves.
void TakeOverRanges(const httplib::Request& req) { const_cast<httplib::Request&>(req).ranges.clear(); }

// A file server that answers ranges itself (or, when told, ignores them).
class FileServer {
public:
    explicit FileServer(std::string content) : content_(std::move(content)) {
        auto& s = server_.server();
        s.Get("/file", [this](const httplib::Request& req, httplib::Response& res) {
            TakeOverRanges(req);
            std::lock_guard lock(m_);
            ranges_.push_back(req.get_header_value("Range"));
            std::string range = req.get_header_value("Range");
            long long start = 0;
            if (!range.empty() && !ignoreRange_ && sscanf(range.c_str(), "bytes=%lld-", &start) == 1) {
                if (wrongStart_)
                    start = 0;
                res.status = 206;
                res.set_header("Content-Range", "bytes " + std::to_string(start) + "-" +
                                                    std::to_string(content_.size() - 1) + "/" +
                                                    std::to_string(content_.size()));
                res.body = content_.substr(static_cast<size_t>(start));
                res.set_header("Content-Type", "application/octet-stream");
            } else {
                res.status = 200;
                res.body = content_;
                res.set_header("Content-Type", "application/octet-stream");
            }
        });
        s.Get("/missing", [](const httplib::Request& req, httplib::Response& res) {
            TakeOverRanges(req);
            res.status = 404;
            res.set_content("<html>not found</html>", "text/html");
        });
        s.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            int n = std::stoi(req.matches[1]);
            res.set_redirect(n == 0 ? "/file" : "/hop/" + std::to_string(n - 1));
        });
        s.Get("/toftp", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1/file");
        });
        // Answers only once the server ends (at most after 10 s): the client has given up long before.
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(m_);
            ending_.wait_for(lock, std::chrono::seconds(10), [this] { return ended_; });
            res.set_content("late", "text/plain");
        });
        s.Post("/json", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_);
            lastContentType_ = req.get_header_value("Content-Type");
            lastBody_ = req.body;
            res.set_content("{\"ok\":1}", "application/json");
        });
        s.Post("/upload", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_);
            lastExpect_ = req.get_header_value("Expect");
            hasFile_ = req.has_file("file");
            if (hasFile_) {
                auto f = req.get_file_value("file");
                lastFileName_ = f.filename;
                lastFileType_ = f.content_type;
                lastBody_ = f.content;
            }
            hasEmptyName_ = req.has_file("name");
            if (hasEmptyName_) {
                auto f = req.get_file_value("name");
                lastFileName_ = f.filename;
                lastBody_ = f.content;
            }
            res.status = uploadStatus_;
            res.set_content("{\"url\":\"http://fs/FileTransfer/down?&fileId=1\"}", "application/json");
        });
        server_.Start();
    }
    ~FileServer() {
        {
            std::lock_guard lock(m_);
            ended_ = true;
        }
        ending_.notify_all();
    }
    std::string Url(const std::string& path) const { return server_.base() + path; }

    std::mutex m_;
    std::string content_;
    std::vector<std::string> ranges_;
    bool ignoreRange_ = false, wrongStart_ = false;
    int uploadStatus_ = 200;
    std::string lastContentType_, lastBody_, lastExpect_, lastFileName_, lastFileType_;
    bool hasFile_ = false, hasEmptyName_ = false;

private:
    std::condition_variable ending_;
    bool ended_ = false;
    vt::test::HttpServer server_;
};

class HttpUtilTest : public vt::test::TempEnvTest {
protected:
    std::string Target(const std::string& name) { return env.path(name).string(); }
};

TEST_F(HttpUtilTest, DownloadResumesFromThePartFile) {
    FileServer server(Body(1000));
    std::string target = Target("a.bin");
    WriteFile(target + ".part", Body(1000).substr(0, 400));
    stFileTransProgress record;
    record.path = target;
    EXPECT_EQ(HttpDownloadFile(server.Url("/file"), target, &record), 206);
    EXPECT_EQ(record.resumeOffset, 400);
    EXPECT_EQ(server.ranges_.back(), "bytes=400-");
    EXPECT_EQ(ReadFile(target), Body(1000));
    EXPECT_FALSE(fs::exists(target + ".part"));
}

TEST_F(HttpUtilTest, FailedOrMisbehavingAnswersNeverCorruptThePartFile) {
    FileServer server(Body(1000));
    const std::string prefix = Body(1000).substr(0, 300);

    // 404: the error page never reaches the part file
    std::string target = Target("b.bin");
    WriteFile(target + ".part", prefix);
    EXPECT_EQ(HttpDownloadFile(server.Url("/missing"), target, nullptr), 404);
    EXPECT_EQ(ReadFile(target + ".part"), prefix);
    EXPECT_FALSE(fs::exists(target));

    // a 206 that starts elsewhere than asked is refused
    server.wrongStart_ = true;
    EXPECT_EQ(HttpDownloadFile(server.Url("/file"), target, nullptr), CURLE_WRITE_ERROR);
    EXPECT_EQ(ReadFile(target + ".part"), prefix);
    server.wrongStart_ = false;

    // a server that ignores Range sends the whole file, which replaces the part
    server.ignoreRange_ = true;
    EXPECT_EQ(HttpDownloadFile(server.Url("/file"), target, nullptr), 0);
    EXPECT_EQ(ReadFile(target), Body(1000));
    EXPECT_FALSE(fs::exists(target + ".part"));
}

TEST_F(HttpUtilTest, RedirectionsAreLimitedToFiveOverHttp) {
    FileServer server(Body(100));
    const struct {
        const char* path;
        int result;
    } cases[] = {
        {"/hop/4", 0},  // five redirections
        {"/hop/5", CURLE_TOO_MANY_REDIRECTS},
        {"/toftp", CURLE_UNSUPPORTED_PROTOCOL},
    };
    int i = 0;
    for (const auto& c : cases) {
        std::string target = Target("r" + std::to_string(i++));
        EXPECT_EQ(HttpDownloadFile(server.Url(c.path), target, nullptr), c.result) << c.path;
        EXPECT_EQ(fs::exists(target), c.result == 0) << c.path;
        if (c.result == 0)
            EXPECT_EQ(ReadFile(target), Body(100));
        else
            EXPECT_EQ(fs::file_size(target + ".part"), 0u) << c.path;
    }
}

TEST_F(HttpUtilTest, CancelStopsATransferAndLeavesTheCancelSet) {
    FileServer server(Body(4 << 20));
    std::string target = Target("c.bin");
    stFileTransProgress record;
    record.path = target;
    HttpCancelTransfer(target);
    EXPECT_EQ(HttpDownloadFile(server.Url("/file"), target, &record), CURLE_ABORTED_BY_CALLBACK);
    EXPECT_FALSE(IsHttpCancelPending(target));
    EXPECT_TRUE(fs::exists(target + ".part")) << "a cancelled download keeps its part file";
    EXPECT_FALSE(fs::exists(target));

    std::string path = Target("up.bin");
    WriteFile(path, Body(1 << 20));
    stFileTransProgress up;
    up.path = path;
    std::string answer;
    HttpCancelTransfer(path);
    EXPECT_EQ(HttpUploadFile(server.Url("/upload"), path, answer, &up, 0), CURLE_ABORTED_BY_CALLBACK);
    EXPECT_FALSE(IsHttpCancelPending(path));
}

TEST_F(HttpUtilTest, UploadSendsTheFileFromItsOffsetAsOneFormPart) {
    FileServer server("");
    std::string path = Target("my pic's 100%.png");
    WriteFile(path, Body(10000));
    std::string answer;
    EXPECT_EQ(HttpUploadFile(server.Url("/upload"), path, answer, nullptr, 4096), 0);
    EXPECT_EQ(answer, "{\"url\":\"http://fs/FileTransfer/down?&fileId=1\"}");
    EXPECT_TRUE(server.hasFile_);
    EXPECT_EQ(server.lastFileName_, "my pic's 100%.png");
    EXPECT_EQ(server.lastFileType_, "application/octet-stream; charset=utf-8");
    EXPECT_EQ(server.lastBody_.size(), 5904u);
    EXPECT_EQ(server.lastBody_, Body(10000).substr(4096));
    EXPECT_EQ(server.lastExpect_, "");

    server.uploadStatus_ = 500;
    answer.clear();
    EXPECT_EQ(HttpUploadFile(server.Url("/upload"), path, answer, nullptr, 0), 500);
    EXPECT_EQ(HttpUploadFile(server.Url("/upload"), Target("none"), answer, nullptr, 0),
              HTTP_FILE_OPEN_FAILED);

    server.uploadStatus_ = 200;
    answer.clear();
    EXPECT_EQ(HttpPostEmptyForm(server.Url("/upload"), answer), 0);
    EXPECT_TRUE(server.hasEmptyName_);
    EXPECT_EQ(server.lastFileName_, "data");
    EXPECT_EQ(server.lastBody_, "");
}

TEST_F(HttpUtilTest, JsonPostAndGetWithTheirLimits) {
    FileServer server(Body(10));
    CKeyValueParams params;
    params.Set("jid", "13800138000@z/pc_win");
    params.Set("a", "quote \" and \\ and 中");
    params.Set(nullptr, "x");
    params.Set("b", nullptr);
    std::string json;
    params.ToJson(json);
    EXPECT_EQ(json, "{\"a\":\"quote \\\" and \\\\ and 中\",\"jid\":\"13800138000@z/pc_win\"}");
    std::string answer;
    EXPECT_EQ(HttpPostJson(server.Url("/json"), json, answer), 0);
    EXPECT_EQ(answer, "{\"ok\":1}");
    EXPECT_EQ(server.lastContentType_, "application/json;charset=UTF-8");
    EXPECT_EQ(server.lastBody_, json);

    answer.clear();
    EXPECT_EQ(HttpGet(server.Url("/missing"), answer), 0) << "GET does not look at the status";
    answer.clear();
    EXPECT_EQ(HttpGet(server.Url("/slow"), answer), CURLE_OPERATION_TIMEDOUT);
    EXPECT_EQ(HttpUrlEscape("a b&c=d/é"), "a%20b%26c%3Dd%2F%C3%A9");
}

// Collects progress records posted to it.
class ProgressWnd : public IWindowProc {
public:
    ProgressWnd() { hwnd = RegisterWindowHandle(&context, this); }
    ~ProgressWnd() override { DestroyWindowHandle(hwnd); }
    LRESULT WindowProc(HWND, UINT msg, WPARAM w, LPARAM) override {
        if (msg == MSG_TRANS_PROGRESS)
            received.push_back(*TakeMessagePayload<MSG_TRANS_PROGRESS>(w));
        return 0;
    }
    QObject context;
    HWND hwnd = nullptr;
    std::vector<stFileTransProgress> received;
};

TEST_F(HttpUtilTest, ProgressCopiesReachTheStartingWindow) {
    FileServer server(Body(200000));
    ProgressWnd wnd;
    std::string target = Target("p.bin");
    stFileTransProgress record;
    record.hwnd = wnd.hwnd;
    record.key = "peer@z";
    record.path = target;
    std::atomic<int> result{-1};
    std::thread worker([&] { result = HttpDownloadFile(server.Url("/file"), target, &record); });
    worker.join();
    EXPECT_EQ(result, 0);
    ASSERT_TRUE(
        vt::test::PumpUntil([&] { return !wnd.received.empty() && wnd.received.back().done == 200000; }));
    EXPECT_EQ(wnd.received.back().key, "peer@z");
    EXPECT_EQ(wnd.received.back().total, 200000);
}

}  // namespace
