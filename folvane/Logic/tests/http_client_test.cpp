// The HTTP client against a loopback server: replies, statuses, the part file of downloads, the
// multipart upload, stopping a transfer, and percent-encoding.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "folvane/logic/HttpClient.h"
#include "testing/HttpServer.h"
#include "testing/TempEnv.h"

namespace {

using Logic::CHttpClient;

class RecordingProcess : public CHttpClient::IProcess {
public:
    bool Progress(int64_t dlTotal, int64_t dlNow, int64_t ulTotal, int64_t ulNow) override {
        ++calls;
        lastDownload = dlNow;
        lastUpload = ulNow;
        (void)dlTotal, (void)ulTotal;
        return !stopAfter || calls < stopAfter;
    }
    void End(int code, const std::string& text) override {
        ends++;
        endCode = code;
        endText = text;
    }
    int calls = 0, stopAfter = 0, ends = 0, endCode = 12345;
    int64_t lastDownload = 0, lastUpload = 0;
    std::string endText;
};

class HttpClientTest : public vt::test::TempEnvTest {
protected:
    HttpClientTest() {
        auto& s = server.server();
        s.Get("/json404", [](const httplib::Request&, httplib::Response& r) {
            r.status = 404;
            r.set_content("{\"result\":\"404\"}", "application/json");
        });
        s.Get("/file", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(std::string(300000, 'x'), "application/octet-stream");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& r) {
            r.status = 404;
            r.set_content("not here", "text/plain");
        });
        s.Get("/redirect", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/file"); });
        s.Post("/upload", [this](const httplib::Request& q, httplib::Response& r) {
            std::lock_guard lock(mutex);
            expect = q.has_header("Expect") ? q.get_header_value("Expect") : "<none>";
            encoding = q.get_header_value("Content-Transfer-Encoding");
            if (q.has_file("file")) {
                auto f = q.get_file_value("file");
                part = f.name + "|" + f.filename + "|" + f.content_type + "|" + f.content;
            }
            r.status = 500;
            r.set_content("{\"result\":\"500\"}", "application/json");
        });
        s.Post("/echo", [](const httplib::Request& q, httplib::Response& r) {
            r.set_content(q.method + ":" + q.body, "text/plain");
        });
        server.Start();
    }
    std::string Path(const std::string& rel) { return env.path(rel).string(); }

    vt::test::HttpServer server;
    std::mutex mutex;
    std::string expect, encoding, part;
};

TEST_F(HttpClientTest, GetAndPostHandOverAnyBody) {
    std::string reply = "kept:";
    EXPECT_EQ(CHttpClient().Get(server.base() + "/json404", reply), 0);
    EXPECT_EQ(reply, "kept:{\"result\":\"404\"}");
    std::string echo;
    EXPECT_EQ(CHttpClient().Post(server.base() + "/echo", "", echo), 0);
    EXPECT_EQ(echo, "POST:");
    std::string none;
    EXPECT_NE(CHttpClient().Get("http://127.0.0.1:1/x", none), 0);
}

TEST_F(HttpClientTest, DownloadsGoThroughAPartFileAndFailuresLeaveTheTargetAlone) {
    const std::string target = Path("dl/out.bin");
    std::filesystem::create_directories(Path("dl"));
    vt::test::WriteFile(target, "the user's own file");

    RecordingProcess failed;
    EXPECT_EQ(CHttpClient().Download(server.base() + "/missing", target, &failed), 404);
    EXPECT_EQ(vt::test::ReadFile(target), "the user's own file");
    EXPECT_FALSE(std::filesystem::exists(target + ".part"));
    EXPECT_EQ(failed.endText, "http request error");

    RecordingProcess ok;
    EXPECT_EQ(CHttpClient().Download(server.base() + "/redirect", target, &ok), 0);
    EXPECT_EQ(vt::test::ReadFile(target), std::string(300000, 'x'));
    EXPECT_FALSE(std::filesystem::exists(target + ".part"));
    EXPECT_EQ(ok.ends, 1);
    EXPECT_EQ(ok.endText, "ok");
    EXPECT_EQ(ok.lastDownload, 300000);

    RecordingProcess noFolder;
    EXPECT_EQ(CHttpClient().Download(server.base() + "/file", Path("nowhere/x.bin"), &noFolder), -1);
    EXPECT_EQ(noFolder.endText, "create file error");
    EXPECT_FALSE(std::filesystem::exists(Path("nowhere/x.bin.part")));
}

TEST_F(HttpClientTest, AProgressRefusalOrTheStopFlagEndsTheTransferWith42) {
    const std::string target = Path("stop.bin");
    RecordingProcess refusing;
    refusing.stopAfter = 1;
    EXPECT_EQ(CHttpClient().Download(server.base() + "/file", target, &refusing), 42);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_FALSE(std::filesystem::exists(target + ".part"));

    std::atomic<bool> stop{true};
    std::string reply;
    EXPECT_EQ(CHttpClient(&stop).Get(server.base() + "/file", reply), 42);
    EXPECT_EQ(CHttpClient(&stop).Download(server.base() + "/file", target, nullptr), 42);
}

TEST_F(HttpClientTest, UploadSendsOneBinaryPartAndReportsAStatusOtherThan200) {
    const std::string file = Path("up/report 1.txt");
    vt::test::WriteFile(file, "payload bytes");
    RecordingProcess process;
    std::string reply;
    EXPECT_EQ(CHttpClient().Upload(server.base() + "/upload", file, &process, reply), 500);
    EXPECT_EQ(reply, "{\"result\":\"500\"}");
    EXPECT_EQ(process.endCode, 500);
    EXPECT_EQ(process.endText, reply);
    std::lock_guard lock(mutex);
    EXPECT_EQ(expect, "<none>");
    EXPECT_EQ(encoding, "binary");
    EXPECT_EQ(part, "file|report 1.txt|application/octet-stream; charset=utf-8|payload bytes");
}

TEST_F(HttpClientTest, EscapeEncodesEveryByteButUnreservedOnes) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"", ""},
                 {"a b&c=d", "a%20b%26c%3Dd"},
                 {"Az09-._~", "Az09-._~"},
                 {"文", "%E6%96%87"},
                 {"a/b?c#d+e", "a%2Fb%3Fc%23d%2Be"}};
    for (const auto& c : cases)
        EXPECT_EQ(CHttpClient::Escape(c.in), c.out) << c.in;
}

}  // namespace
