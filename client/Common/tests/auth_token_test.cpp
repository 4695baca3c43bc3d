/*
 * Checks how the sign-in query is built from the account and the token service's answer, and how
 * reachability is probed. The local server replies to each POST with the text in answer and keeps
 * the request's body and content type, so a test sets answer first, calls GetAuthToken and then
 * looks at what was sent.
 */
#include <string>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Common/AuthToken.h"
#include "testing/FakeClientCore.h"
#include "testing/HttpServer.h"
#include "testing/TempEnv.h"
#include "testing/TextUtil.h"

namespace {

using vt::test::Md5Hex;

class AuthTokenTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        server.server().Post("/SolvarGateWay/authToken/getValidCode.do",
                             [this](const httplib::Request& req, httplib::Response& res) {
                                 lastBody = req.body;
                                 lastType = req.get_header_value("Content-Type");
                                 res.set_content(answer, "application/json");
                             });
        server.Start();
        core.jid = "13800138000@z/pc_win";
        core.password = "pw";
    }
    vt::test::HttpServer server;
    FakeClientCore core;
    std::string answer, lastBody, lastType;
};

TEST_F(AuthTokenTest, BuildsTheSignInQueryFromTheServiceAnswer) {
    answer = "{\"validToken\":\"T 1\"}";
    std::string query = GetAuthToken(&core, server.base() + "/");
    // The sign is the MD5 of the password followed by the raw token, "pw" + "T 1". Only the code
    // and from fields are percent-encoded: the blank becomes %20, @ becomes %40 and / becomes %2F.
    EXPECT_EQ(query, "sign=" + Md5Hex("pwT 1") + "&code=T%201&from=13800138000%40z%2Fpc_win&tokenType=0");
    EXPECT_EQ(lastBody, "{\"jid\":\"13800138000@z/pc_win\"}");
    EXPECT_EQ(lastType, "application/json;charset=UTF-8");

    // An empty token, a missing one, text that is not JSON and a number in place of a string all
    // give an empty query.
    for (const char* bad : {"{\"validToken\":\"\"}", "{}", "not json", "{\"validToken\":5}"}) {
        answer = bad;
        EXPECT_EQ(GetAuthToken(&core, server.base() + "/"), "") << bad;
    }
}

TEST_F(AuthTokenTest, WithoutAnAccountNoTokenIsAskedFor) {
    answer = "{\"validToken\":\"T 1\"}";
    EXPECT_EQ(GetAuthToken(nullptr, server.base() + "/"), "");
    // Still empty, so no request reached the server.
    EXPECT_EQ(lastBody, "");
}

TEST_F(AuthTokenTest, ReachabilityIsAPlainConnect) {
    EXPECT_TRUE(IsNetworkAvailable("127.0.0.1", static_cast<uint16_t>(server.port())));
    // a port nobody listens on
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the kernel pick a free port. getsockname() reads its number, and after close()
    // nobody listens there.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    EXPECT_FALSE(IsNetworkAvailable("127.0.0.1", ntohs(a.sin_port)));
    EXPECT_FALSE(IsNetworkAvailable("no-such-host.invalid", 80));
    server.Stop();
    EXPECT_EQ(GetAuthToken(&core, "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/"), "");
}

}  // namespace
