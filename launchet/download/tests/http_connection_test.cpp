#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "download/HttpConnection.h"
#include "download/WinHttpConnection.h"
#include "testing/UpdateServer.h"
#include "testing/Wait.h"

using namespace launchet;

namespace {

struct Recorder : CConnectionCallBack {
    std::mutex m;
    std::condition_variable cv;
    std::vector<int> fins;
    std::vector<int64_t> sizes, sent;
    std::string data;
    int64_t firstPos = -1;
    void OnRecvFileSize(CHttpConnection*, int, int64_t s) override {
        std::lock_guard<std::mutex> g(m);
        sizes.push_back(s);
    }
    void OnSendProgress(CHttpConnection*, int64_t n) override {
        std::lock_guard<std::mutex> g(m);
        sent.push_back(n);
    }
    void OnRecvData(CHttpConnection*, int64_t pos, int len, const char* d) override {
        std::lock_guard<std::mutex> g(m);
        if (firstPos < 0)
            firstPos = pos;
        EXPECT_LE(len, 10240);
        data.append(d, len);
    }
    void OnTransfFin(CHttpConnection*, int code) override {
        std::lock_guard<std::mutex> g(m);
        fins.push_back(code);
        cv.notify_all();
    }
    size_t FinCount() {
        std::lock_guard<std::mutex> g(m);
        return fins.size();
    }
    bool HasData() {
        std::lock_guard<std::mutex> g(m);
        return !data.empty();
    }
    int WaitFin() {
        std::unique_lock<std::mutex> g(m);
        cv.wait_for(g, std::chrono::seconds(30), [this] { return !fins.empty(); });
        return fins.empty() ? 999 : fins.back();
    }
};

// Answers every connection with its answer as it stands (status line, headers and body, whatever
// they are), then closes it.
class RawAnswerServer {
public:
    RawAnswerServer() {
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        EXPECT_EQ(bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(m_listener, 8), 0);
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~RawAnswerServer() {
        shutdown(m_listener, SHUT_RDWR);
        close(m_listener);
        m_thread.join();
    }
    void SetAnswer(const std::string& answer) {
        std::lock_guard<std::mutex> g(m_mutex);
        m_answer = answer;
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/f"; }

private:
    void Serve() {
        for (;;) {
            const int fd = accept(m_listener, nullptr, nullptr);
            if (fd < 0)
                return;
            std::string request;
            char buffer[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                request.append(buffer, static_cast<size_t>(n));
            }
            std::string answer;
            {
                std::lock_guard<std::mutex> g(m_mutex);
                answer = m_answer;
            }
            send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
            shutdown(fd, SHUT_WR);
            close(fd);
        }
    }
    int m_listener = -1;
    uint16_t m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::string m_answer;
};

struct Conn {
    Conn() : c(CreateHttpConnection(0)) {}
    ~Conn() { c->Release(); }
    CHttpConnection* operator->() { return c; }
    CHttpConnection* c;
};

}  // namespace

TEST(HttpConnection, TransfersAndTheirEndCodes) {
    vt::test::UpdateServer server;
    std::string content(30000, '\0');
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7);
    server.SetFile("/f", content);
    struct Case {
        const char* name;
        std::string url;
        int64_t start, length;
        bool ignoreRange;
        int code;
        std::string range;
    } cases[] = {
        {"whole file", server.base() + "/f?x=1", 0, -1, false, 0, ""},
        {"a range", server.base() + "/f", 100, 200, false, 0, "bytes=100-299"},
        {"a 200 answer to a range", server.base() + "/f", 100, 200, true, HTTP_ERR_INVALID_SERVER_RESPONSE,
         "bytes=100-299"},
        {"a 200 answer from byte 0", server.base() + "/f", 0, 200, true, 0, "bytes=0-199"},
        {"not found", server.base() + "/none", 0, -1, false, HTTP_ERR_INVALID_SERVER_RESPONSE, ""},
        {"https", "https://127.0.0.1:1/f", 0, -1, false, HTTP_ERR_INVALID_PARAMETER, ""},
        {"nobody listening", "http://127.0.0.1:1/f", 0, -1, false, HTTP_ERR_CANNOT_CONNECT, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.SetIgnoreRange(c.ignoreRange);
        size_t before = server.requests().size();
        Recorder rec;
        Conn conn;
        ASSERT_TRUE(conn->DoTransfer(&rec, c.url, c.start, c.length, ""));
        EXPECT_FALSE(conn->DoTransfer(&rec, c.url, c.start, c.length, ""));  // busy
        EXPECT_EQ(rec.WaitFin(), c.code);
        if (c.code == 0) {
            int64_t len = c.length < 0 ? static_cast<int64_t>(content.size()) : c.length;
            if (c.ignoreRange)
                len = static_cast<int64_t>(content.size());
            EXPECT_EQ(rec.data, content.substr(c.start, len));
            EXPECT_EQ(rec.firstPos, c.start);
        }
        if (c.length == -1 && c.code == 0) {
            EXPECT_EQ(rec.sizes, std::vector<int64_t>{static_cast<int64_t>(content.size())});
        }
        auto reqs = server.requests();
        if (reqs.size() > before) {
            EXPECT_EQ(reqs.back().range, c.range);
            EXPECT_EQ(reqs.back().path.find('?'), std::string::npos);
        }
        EXPECT_EQ(rec.fins.size(), 1u);
    }
    server.SetIgnoreRange(false);
    EXPECT_STREQ(HttpErrorName(12175), "SECURE_FAILURE");
    EXPECT_STREQ(HttpErrorName(85), "unknow");
    EXPECT_EQ(CWinHttpConnection::MapCurlError(CURLE_OPERATION_TIMEDOUT), 12002);
    EXPECT_EQ(CWinHttpConnection::MapCurlError(CURLE_COULDNT_RESOLVE_HOST), 12007);
}

TEST(HttpConnection, BodiesGoInPiecesAndAbortsEndWithMinusOne) {
    vt::test::UpdateServer server;
    server.SetReply("/post", "ok");
    std::string body(25000, 'b');
    body[3] = '\0';
    {
        Recorder rec;
        Conn conn;
        ASSERT_TRUE(conn->DoTransfer(&rec, server.base() + "/post", 0, -1, body));
        EXPECT_EQ(rec.WaitFin(), 0);
        EXPECT_EQ(rec.sent, (std::vector<int64_t>{10240, 20480, 25000}));
        EXPECT_EQ(rec.data, "ok");
        EXPECT_EQ(server.requests().back().body, body);
    }
    server.SetFile("/slow", std::string(100000, 's'));
    server.SetStall("/slow");
    Recorder rec;
    Conn conn;
    conn->Abort();  // idle: nothing
    ASSERT_TRUE(conn->DoTransfer(&rec, server.base() + "/slow", 0, -1, ""));
    ASSERT_TRUE(vt::test::WaitUntil([&] { return rec.HasData(); }));
    conn->Abort();
    EXPECT_EQ(rec.WaitFin(), -1);
    EXPECT_EQ(rec.FinCount(), 1u);
    // The next transfer works on a fresh connection once it counts as idle (the end notice comes first).
    ASSERT_TRUE(vt::test::WaitUntil([&] { return !conn->IsBusy(); }));
    server.SetFile("/after", "again");
    Recorder rec2;
    ASSERT_TRUE(conn->DoTransfer(&rec2, server.base() + "/after", 0, -1, ""));
    EXPECT_EQ(rec2.WaitFin(), 0);
    EXPECT_EQ(rec2.data, "again");
}

namespace {

// Keeps the connection's thread inside its end notice until Let.
struct HoldingRecorder : Recorder {
    std::mutex hm;
    std::condition_variable hcv;
    bool inside = false, let = false;
    void OnTransfFin(CHttpConnection* c, int code) override {
        Recorder::OnTransfFin(c, code);
        std::unique_lock<std::mutex> g(hm);
        inside = true;
        hcv.notify_all();
        hcv.wait_for(g, std::chrono::seconds(30), [this] { return let; });
    }
    bool WaitInside() {
        std::unique_lock<std::mutex> g(hm);
        return hcv.wait_for(g, std::chrono::seconds(30), [this] { return inside; });
    }
    void Let() {
        std::lock_guard<std::mutex> g(hm);
        let = true;
        hcv.notify_all();
    }
};

}  // namespace

// The downloader may handle an end notice before the connection's thread has left it: the
// connection still counts as busy then (not every notice is out), but takes the next transfer.
TEST(HttpConnection, TheNextTransferIsTakenWhileTheEndNoticeIsPosted) {
    vt::test::UpdateServer server;
    server.SetFile("/first", "one");
    server.SetFile("/second", "two");
    HoldingRecorder rec;
    Recorder rec2;
    Conn conn;
    ASSERT_TRUE(conn->DoTransfer(&rec, server.base() + "/first", 0, -1, ""));
    ASSERT_TRUE(rec.WaitInside());
    EXPECT_TRUE(conn->IsBusy());
    conn->Abort();  // the transfer has ended: nothing
    EXPECT_TRUE(conn->DoTransfer(&rec2, server.base() + "/second", 0, -1, ""));
    EXPECT_FALSE(conn->DoTransfer(&rec2, server.base() + "/second", 0, -1, ""));
    rec.Let();
    EXPECT_EQ(rec2.WaitFin(), 0);
    EXPECT_EQ(rec2.data, "two");
    std::lock_guard<std::mutex> g(rec.m);
    EXPECT_EQ(rec.fins, std::vector<int>{0});
    EXPECT_EQ(rec.data, "one");
}

// Two broken answers, one after the other, on one connection: the second transfer read memory that
// the handle kept from the first had freed; each transfer now starts from a handle of its own.
TEST(HttpConnection, BrokenAnswersLeaveNothingToTheNextTransfer) {
    RawAnswerServer server;
    const std::string answers[] = {
        "HTTP/|HT;AP/rmfl;06\nepO\xe2 "
        ":OOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOb_1=dlfl;a.lfl;a\\|\\HTTP/|HT;dll;;;-ype\n",
        "HTTP/|HT;AP/rmfl;06\\|\\HTTP/|HT;AP/rmfl;06\n "
        "\xe2pe:OOOOO|HOTOb_1=dlfl;a.lfl;a.dll;3;0;;a.dll;;;-ype\n"};
    Conn conn;
    for (const std::string& answer : answers) {
        server.SetAnswer(answer);
        Recorder rec;
        ASSERT_TRUE(conn->DoTransfer(&rec, server.Url(), 4096, -1, ""));
        const int code = rec.WaitFin();
        EXPECT_NE(code, 0);
        EXPECT_NE(code, 999);  // no end notice
        EXPECT_TRUE(rec.data.empty());
    }
}
