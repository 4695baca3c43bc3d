/*
 * Checks the URL, time and hash helpers by themselves, and the token request, plain fetch and
 * download against an HTTP server running inside the test. The fixture registers its routes,
 * starts the server and hands its address to the host setting, from which the helpers build their
 * URLs. A test steers the token route through `body` and reads the account that was asked for from
 * `jid`. The other routes are fixed: one too large, one sent in pieces, one missing.
 */
#include <filesystem>

#include "KernovaHarness.h"
#include "UniversalPlatform.h"
#include "Web/WebHelpers.h"
#include "testing/HttpServer.h"

namespace kernova_test {
namespace {

TEST(WebHelpersTest, UrlsAndWebAddresses) {
    EXPECT_EQ(makeHttpUrl("web.example:8080"), "http://web.example:8080/");
    EXPECT_EQ(makeValidCodeUrl("web.example:8080"),
              "http://web.example:8080/SolvarGateWay/authToken/getValidCode.do");
    struct Case {
        const char* text;
        bool web;
    };
    // The scheme is matched without regard to case, but "://" must be complete: "https:/a" and
    // "http:a" both fail.
    const Case cases[] = {{"HTTP://a", true},  {"HtTp://a", true}, {"https://a", true},
                          {"HTTPS://a", true}, {"ftp://a", false}, {"https:/a", false},
                          {"http:a", false},   {"", false},        {"http", false}};
    for (const Case& c : cases)
        EXPECT_EQ(isHttpUrl(c.text), c.web) << c.text;
    EXPECT_FALSE(isHttpUrl(nullptr));
    // A space becomes %20 and not a plus sign, and "&" and "=" are escaped so that a value cannot
    // start another parameter.
    EXPECT_EQ(encodeQueryValue("u1@z/pc 1&a=b"), "u1%40z%2Fpc%201%26a%3Db");
}

TEST(WebHelpersTest, TimeTextsAreLocalTimes) {
    vt::test::TempEnv env("Asia/Shanghai");
    EXPECT_EQ(parseTimeText(nullptr), 0);
    EXPECT_EQ(parseTimeText(""), 0);
    // Midnight at UTC+8 is 16:00 UTC of the day before, so the result depends on the time zone set
    // above.
    EXPECT_EQ(parseTimeText("2026-12-15"), 1797264000);  // local midnight, UTC+8
    // The fraction is cut off, not rounded up: .999 still gives second 30.
    EXPECT_EQ(parseTimeText("2026-12-15 10:20:30.999"), parseTimeText("2026-12-15 10:20:30"));
    EXPECT_EQ(parseTimeText("2026-12-15 10:20:30"), 1797264000 + 10 * 3600 + 20 * 60 + 30);
    EXPECT_EQ(hashHex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

class WebTest : public KernovaTest {
protected:
    // The order matters: the port is known once the server has started, and the setting must hold
    // it before start() runs.
    void SetUp() override {
        KernovaTest::SetUp();
        server.server().Get("/SolvarGateWay/authToken/getValidCode.do",
                            [this](const httplib::Request& req, httplib::Response& res) {
                                jid = req.get_param_value("jid");
                                res.set_content(body, "application/json");
                            });
        server.server().Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // One byte over the limit, the smallest body that must be refused.
            res.set_content(std::string(kHttpMaxBody + 1, 'x'), "text/plain");
        });
        server.server().Get("/doc", [](const httplib::Request&, httplib::Response& res) {
            // Sends 12288 bytes as three blocks of 4096, filled with 'a', 'b' and 'c' by offset /
            // 4096. Being chunked, the reply does not announce its length.
            res.set_chunked_content_provider("application/pdf", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= 3 * 4096) {
                    sink.done();
                    return true;
                }
                std::string piece(4096, static_cast<char>('a' + offset / 4096));
                sink.write(piece.data(), piece.size());
                return true;
            });
        });
        server.server().Get("/missing",
                            [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        server.Start();
        setting.webHost = "127.0.0.1:" + std::to_string(server.port());
        start();
    }
    vt::test::HttpServer server;
    std::string body;
    std::string jid;
};

TEST_F(WebTest, TheWebTokenIsAskedForTheAccountAndNeverLogged) {
    body = R"({"validToken":"tok-123","code":"200"})";
    EXPECT_EQ(getValidCode(), "tok-123");
    EXPECT_EQ(jid, kAccount);
    // The request is logged with its escaped account, while the token from the reply must not show
    // up in any log line.
    EXPECT_EQ(host.count("tok-123"), 0);
    EXPECT_EQ(host.count("jid=u1%40z%2Fpc", 0), 1);
    // An array, a text that is not JSON and a number in place of a string all end as an empty
    // token, just like the stopped server below.
    for (const char* bad : {R"(["validToken"])", "not json", R"({"validToken":5})"}) {
        body = bad;
        EXPECT_EQ(getValidCode(), "") << bad;
    }
    server.Stop();
    EXPECT_EQ(getValidCode(), "");
}

TEST_F(WebTest, ABodyOverTheLimitFails) {
    QByteArray got;
    EXPECT_FALSE(httpGet(makeHttpUrl(getDefaultWebHost()) + "big", got));
    // A failed fetch may leave part of the body in the buffer, but not more than the limit.
    EXPECT_LE(static_cast<size_t>(got.size()), kHttpMaxBody);
}

TEST_F(WebTest, ADownloadReplacesItsTargetWholeOrLeavesItAlone) {
    const auto target = env.path("cache/doc.pdf");
    vt::test::WriteFile(target, "old content");
    const QString base = makeHttpUrl(getDefaultWebHost());
    ASSERT_TRUE(downloadFile(base + "doc", QString::fromStdString(target.string())));
    const std::string content = vt::test::ReadFile(target);
    ASSERT_EQ(content.size(), 3u * 4096);
    // One byte from the start of each block shows that the blocks were written in order.
    EXPECT_EQ(content.substr(0, 1) + content.substr(4096, 1) + content.substr(8192, 1), "abc");
    EXPECT_TRUE(downloadFile(base + "doc", QString::fromStdString(target.string())));
    EXPECT_EQ(vt::test::ReadFile(target).size(), 3u * 4096);

    // A 404 counts as a failure, and the earlier download must survive it byte for byte.
    EXPECT_FALSE(downloadFile(base + "missing", QString::fromStdString(target.string())));
    EXPECT_EQ(vt::test::ReadFile(target), content);
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(target.parent_path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1);  // no temporary file stays behind
}

}  // namespace
}  // namespace kernova_test
