// The XMPP client's token handshake and login against the scripted service.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <gloox/connectiontcpclient.h>
#include <gloox/message.h>
#include <gloox/messagehandler.h>
#include <gloox/tag.h>

#include "ClientDriver.h"
#include "Common/ConfigMgr.h"
#include "service/ScriptedService.h"
#include "testing/TempEnv.h"
#include "testing/TextUtil.h"

using namespace vt::svc;
using namespace std::chrono_literals;

namespace {

using vt::test::Md5Hex;

std::vector<std::string> Names(const std::vector<Received>& items) {
    std::vector<std::string> names;
    for (const Received& r : items)
        names.push_back(r.name);
    return names;
}

class GxClientTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(svc.Start());
        svc.AddAccount({"13800000001", "secret", "u1001"});
        config = std::make_unique<CConfigMgr>(env.path("config.ini").string());
        SetConfigMgr(config.get());
        driver.client.SetHandshakeTimeout(3000ms);
    }
    void TearDown() override {
        driver.Stop();
        SetConfigMgr(nullptr);
    }
    void Login(const std::string& user = "13800000001", const std::string& pwd = "secret", int kind = 0) {
        driver.client.SetCredentials(user, pwd, kind);
        driver.Start(svc.xmppPort());
    }
    bool Online() {
        return svc.WaitForOnline("u1001@z", 5000ms) && driver.WaitUntil([&] { return driver.connects > 0; });
    }

    ScriptedService svc;
    std::unique_ptr<CConfigMgr> config;
    ClientDriver driver;
};

TEST_F(GxClientTest, FullHandshakeLogsInWithAnIndependentlyCheckedSign) {
    Login();
    ASSERT_TRUE(Online());
    EXPECT_EQ(driver.client.jid().full(), "u1001@z/pc_win");
    EXPECT_EQ(driver.client.password(), "secret");
    EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());

    auto conns = svc.Connections();
    ASSERT_EQ(conns.size(), 1u);
    auto items = svc.ReceivedFrom(conns[0].id);
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(Names(items)[0], "token-get");
    EXPECT_EQ(Names(items)[1], "token-response");
    EXPECT_EQ(Names(items)[2], "t-auth");
    EXPECT_EQ(items[0].tag->findChild("t-type")->cdata(), "1");  // kind 0 goes as 1

    auto grant = svc.GrantFor("13800000001");
    ASSERT_TRUE(grant);
    const gloox::Tag* auth = items[2].tag.get();
    std::string signed_ = auth->findChild("device-token")->xml() + auth->findChild("jid")->xml() +
                          auth->findChild("sequence-id")->xml() + auth->findChild("version-info")->xml() +
                          "<token>" + grant->token + "</token>";
    EXPECT_EQ(auth->findChild("sign")->cdata(), Md5Hex(signed_));
}

TEST_F(GxClientTest, ReconnectWithAKnownTokenStartsWithTAuthAndANewSign) {
    Login();
    ASSERT_TRUE(Online());
    driver.Stop();
    ASSERT_TRUE(driver.WaitUntil([&] { return driver.disconnects > 0; }));
    ASSERT_TRUE(svc.WaitFor([&] { return !svc.Connections()[0].open; }, 5000ms));
    driver.Start(svc.xmppPort());
    ASSERT_TRUE(svc.WaitFor(
        [&] {
            auto c = svc.Connections();
            return c.size() == 2 && c[1].online;
        },
        5000ms));
    ASSERT_TRUE(driver.WaitUntil([&] { return driver.connects == 2; }));
    auto first = svc.ReceivedFrom(svc.Connections()[0].id);
    auto second = svc.ReceivedFrom(svc.Connections()[1].id);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second[0].name, "t-auth");
    EXPECT_NE(second[0].tag->findChild("sign")->cdata(), first[2].tag->findChild("sign")->cdata());
    EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());
}

TEST_F(GxClientTest, CredentialErrorsClearAndDisconnect) {
    for (const char* code : {"0210101", "0210104"}) {
        SCOPED_TRACE(code);
        svc.QueueStepAction(Step::TokenResponse, StepAction{StepAction::Kind::Error, code, {}, Millis(0)});
        int before = driver.disconnects;
        Login();
        ASSERT_TRUE(driver.WaitUntil([&] { return driver.disconnects > before; }));
        EXPECT_EQ(driver.lastError, gloox::ConnAuthenticationFailed);
        EXPECT_EQ(driver.client.lastErrorCode(), code);
        EXPECT_FALSE(driver.client.hasToken());
        EXPECT_EQ(driver.client.password(), "");
        driver.Stop();
    }
}

TEST_F(GxClientTest, GrantErrorsAskForANewTokenOnTheSameConnection) {
    for (const char* code : {"0210201", "0210202", "0210203", "0210204", "0210205"}) {
        SCOPED_TRACE(code);
        ScriptedService one;
        ASSERT_TRUE(one.Start());
        one.AddAccount({"13800000001", "secret", "u1001"});
        one.QueueStepAction(Step::TAuth, StepAction{StepAction::Kind::Error, code, {}, Millis(0)});
        ClientDriver d;
        d.client.SetCredentials("13800000001", "secret", 2);
        d.Start(one.xmppPort());
        ASSERT_TRUE(one.WaitForOnline("u1001@z", 5000ms));
        auto conns = one.Connections();
        ASSERT_EQ(conns.size(), 1u);
        auto names = Names(one.ReceivedFrom(conns[0].id));
        std::vector<std::string> expected{"token-get", "token-response", "t-auth",
                                          "token-get", "token-response", "t-auth"};
        names.resize(std::min(names.size(), expected.size()));
        EXPECT_EQ(names, expected);
        EXPECT_TRUE(d.WaitUntil([&] { return d.connects == 1; }));
        EXPECT_TRUE(one.Violations().empty()) << testing::PrintToString(one.Violations());
    }
}

// Bytes after the token-result's last whole block are ignored; a block with bad padding spoils the
// whole result, so the t-auth goes without sequence id, is refused and a new token is asked for.
TEST_F(GxClientTest, TokenResultRemainderIsIgnoredButBadPaddingFails) {
    const struct {
        TokenResultTail tail;
        bool logsIn;
    } cases[] = {{{false, 44}, true}, {{false, 1}, true}, {{true, 0}, false}, {{true, 44}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tail.badBlock) + " " + std::to_string(c.tail.remainder));
        ScriptedService one;
        ASSERT_TRUE(one.Start());
        one.AddAccount({"13800000001", "secret", "u1001"});
        one.SetTokenResultTail(c.tail);
        ClientDriver d;
        d.client.SetHandshakeTimeout(3000ms);
        d.client.SetCredentials("13800000001", "secret", 1);
        d.Start(one.xmppPort());
        if (c.logsIn) {
            ASSERT_TRUE(one.WaitForOnline("u1001@z", 5000ms));
            EXPECT_TRUE(d.WaitUntil([&] { return d.connects == 1; }));
            EXPECT_EQ(d.client.jid().full(), "u1001@z/pc_win");
            EXPECT_TRUE(one.Violations().empty()) << testing::PrintToString(one.Violations());
            continue;
        }
        auto auth = one.WaitForReceived([](const Received& r) { return r.name == "t-auth"; }, 5000ms);
        ASSERT_TRUE(auth);
        ASSERT_TRUE(auth->tag);
        EXPECT_EQ(auth->tag->findChild("sequence-id")->cdata(), "");
        // refused as an unknown sequence id, after which the client asks for a new token
        ASSERT_TRUE(one.WaitForReceived(
            [&](const Received& r) { return r.name == "token-get" && r.index > auth->index; }, 5000ms));
        EXPECT_FALSE(one.Connections()[0].online);
        EXPECT_EQ(d.connects, 0);
    }
}

TEST_F(GxClientTest, SilentServiceOrUnknownCodeEndsInATimeout) {
    driver.client.SetHandshakeTimeout(300ms);
    const StepAction actions[] = {{StepAction::Kind::Silent, {}, {}, Millis(0)},
                                  {StepAction::Kind::Error, "0299999", {}, Millis(0)}};
    for (const StepAction& a : actions) {
        SCOPED_TRACE(a.code);
        svc.QueueStepAction(Step::TokenGet, a);
        int before = driver.disconnects;
        Login();
        ASSERT_TRUE(driver.WaitUntil([&] { return driver.disconnects > before; }));
        EXPECT_EQ(driver.lastError, gloox::ConnIoError);
        EXPECT_EQ(driver.client.lastLoginFault(), CGxClient::LoginFault::HandshakeTimeout);
        EXPECT_EQ(driver.connects, 0);
        driver.Stop();
    }
}

TEST_F(GxClientTest, PinnedServiceKeyIsEnforced) {
    const std::string pin = CGxClient::KeyFingerprint(svc.publicKeyPem());
    ASSERT_EQ(pin.size(), 64u);
    std::string wrong = pin;
    wrong[0] = wrong[0] == '0' ? '1' : '0';
    config->WriteString("ServiceKeyPin", wrong, "server");
    Login();
    ASSERT_TRUE(driver.WaitUntil([&] { return driver.disconnects > 0; }));
    EXPECT_EQ(driver.client.lastLoginFault(), CGxClient::LoginFault::ServiceKeyMismatch);
    auto names = Names(svc.ReceivedFrom(svc.Connections()[0].id));
    std::erase(names, "/stream:stream");
    EXPECT_EQ(names, std::vector<std::string>{"token-get"});
    driver.Stop();

    std::string upperWithColons;
    for (size_t i = 0; i < pin.size(); i += 2)
        upperWithColons += (i ? ":" : "") + pin.substr(i, 2);
    for (char& ch : upperWithColons)
        ch = static_cast<char>(toupper(ch));
    config->WriteString("ServiceKeyPin", upperWithColons, "server");
    Login();
    EXPECT_TRUE(Online());
}

TEST_F(GxClientTest, LongCredentialsAreEncipheredInBlocks) {
    const std::string login(150, '7');
    svc.AddAccount({login, std::string(90, 'p'), "u2002"});
    driver.client.SetCredentials(login, std::string(90, 'p'), 1);
    driver.Start(svc.xmppPort());
    EXPECT_TRUE(svc.WaitForOnline("u2002@z", 5000ms));
    EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());
}

TEST_F(GxClientTest, EmptyUserNameSendsAPlainStreamHeader) {
    driver.Start(svc.xmppPort());
    auto header = svc.WaitForReceived([](const Received& r) { return r.name == "stream:stream"; }, 5000ms);
    ASSERT_TRUE(header);
    for (const Received& r : svc.AllReceived())
        EXPECT_EQ(r.name.rfind("token", 0), std::string::npos) << r.name;
}

TEST_F(GxClientTest, ChallengeParametersFollowTheServiceList) {
    // unknown and blank-prefixed names add nothing; a missing t-type is sent empty
    svc.SetNeedParams("res,tel, pwd,pwd,xyz");
    svc.SetChallengeTType(std::nullopt, true);
    Login();
    auto response = svc.WaitForReceived([](const Received& r) { return r.name == "token-response"; }, 5000ms);
    ASSERT_TRUE(response);
    // the service checks the plain text byte for byte against what it asked for
    EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());
}

struct Messages : gloox::MessageHandler {
    void handleMessage(const gloox::Message& msg, gloox::MessageSession*) override {
        std::lock_guard<std::mutex> lock(m);
        ids.push_back(msg.id());
    }
    std::vector<std::string> Ids() {
        std::lock_guard<std::mutex> lock(m);
        return ids;
    }
    std::mutex m;
    std::vector<std::string> ids;
};

// Meeting stanzas go only to the meeting core, system stanzas to it and to gloox, the rest to gloox.
TEST_F(GxClientTest, RoutesMeetingAndSystemStanzas) {
    Messages messages;
    driver.client.registerMessageHandler(&messages);
    Login();
    ASSERT_TRUE(Online());
    const char* pushes[] = {
        "<message id='m1' from='meeting.z' to='u1001@z/pc_win'><body>a</body></message>",
        "<message id='m2' from='x@z/r' to='u1001@z/pc_win'><meeting xmlns='m'/><body>b</body></message>",
        "<message id='s1' from='system.z' to='u1001@z/pc_win'><body>c</body></message>",
        "<message id='s2' from='x@z/r' to='u1001@z/pc_win'><system xmlns='s'/><body>d</body></message>",
        "<message id='p1' from='x@z/r' to='u1001@z/pc_win'><body>e</body></message>",
    };
    for (const char* xml : pushes)
        ASSERT_TRUE(svc.Push("u1001@z", xml));
    ASSERT_TRUE(
        driver.WaitUntil([&] { return messages.Ids().size() >= 3 && driver.MeetingXml().size() >= 4; }));
    EXPECT_EQ(messages.Ids(), (std::vector<std::string>{"s1", "s2", "p1"}));
    auto meeting = driver.MeetingXml();
    ASSERT_EQ(meeting.size(), 4u);
    EXPECT_NE(meeting[0].find("id='m1'"), std::string::npos) << meeting[0];
    EXPECT_NE(meeting[3].find("id='s2'"), std::string::npos) << meeting[3];
    driver.client.removeMessageHandler(&messages);
}

// Text gloox's parser refuses ends the connection as a parse error, with a stream error to the
// service; the next connection logs in.
TEST_F(GxClientTest, MalformedTextEndsTheConnectionAsAParseError) {
    Login();
    ASSERT_TRUE(Online());
    const int conn = svc.Connections().back().id;
    ASSERT_TRUE(svc.PushTo(conn, "<message id='a' b></message>"));
    ASSERT_TRUE(driver.WaitUntil([&] { return driver.disconnects == 1; }));
    EXPECT_EQ(driver.lastError, gloox::ConnParseError);
    EXPECT_TRUE(svc.WaitForElement(conn, "stream:error", 5000ms));
    driver.Start(svc.xmppPort());
    EXPECT_TRUE(driver.WaitUntil([&] { return driver.connects == 2; }));
}

// Stands between the client's TCP connection and the client: records what the client reads, and
// hands it on a byte a read, or as it came. The text from `joinFrom` to the end of `joinTo` goes in
// one read once it is all there.
class ReadShaper : public gloox::ConnectionDataHandler {
public:
    explicit ReadShaper(CGxClient& client) : m_client(client) {}
    void Install() {
        m_client.setConnectionImpl(
            new gloox::ConnectionTCPClient(this, m_client.logInstance(), "127.0.0.1", 0));
    }
    std::string Recorded() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_recorded;
    }

    std::atomic<bool> byteByByte{false};
    std::string joinFrom, joinTo;  // set before the connection
    std::atomic<int> joined{0};

    void handleReceivedData(const gloox::ConnectionBase* connection, const std::string& data) override {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_recorded += data;
        }
        if (!byteByByte) {
            m_client.handleReceivedData(connection, data);
            return;
        }
        m_pending += data;
        while (!m_pending.empty() && m_client.state() != gloox::StateDisconnected) {
            size_t n = 1;
            if (!joinFrom.empty() && joinFrom.front() == m_pending.front()) {
                if (m_pending.size() < joinFrom.size() &&
                    joinFrom.compare(0, m_pending.size(), m_pending) == 0)
                    return;  // it may be the joined text's start
                if (m_pending.compare(0, joinFrom.size(), joinFrom) == 0) {
                    const size_t end = m_pending.find(joinTo);
                    if (end == std::string::npos)
                        return;
                    n = end + joinTo.size();
                    joinFrom.clear();
                    ++joined;
                }
            }
            const std::string piece = m_pending.substr(0, n);
            m_pending.erase(0, n);
            m_client.handleReceivedData(connection, piece);
        }
    }
    void handleConnect(const gloox::ConnectionBase* connection) override {
        m_pending.clear();
        m_client.handleConnect(connection);
    }
    void handleDisconnect(const gloox::ConnectionBase* connection, gloox::ConnectionError reason) override {
        m_client.handleDisconnect(connection, reason);
    }

private:
    CGxClient& m_client;
    std::string m_pending;  // the receive thread's
    std::mutex m_mutex;
    std::string m_recorded;
};

// A loopback peer that answers one connection with a given text, then closes its side (FIN) and
// waits for the client to close.
class CuttingPeer {
public:
    CuttingPeer() {
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(a);
        if (m_fd < 0 || bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 || listen(m_fd, 4) != 0 ||
            getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        m_port = ntohs(a.sin_port);
    }
    ~CuttingPeer() {
        if (m_fd >= 0)
            close(m_fd);
    }
    int port() const { return m_port; }

    // False when no client came or it did not close within the time-out.
    bool ServeOne(const std::string& text, int timeoutMs = 10000) {
        pollfd p{m_fd, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) != 1)
            return false;
        const int fd = accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return false;
        bool ok = send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size()) &&
                  shutdown(fd, SHUT_WR) == 0;
        for (char buf[4096]; ok;) {
            pollfd q{fd, POLLIN, 0};
            if (poll(&q, 1, timeoutMs) != 1) {
                ok = false;
                break;
            }
            const ssize_t n = recv(fd, buf, sizeof(buf), 0);
            if (n <= 0)
                break;
        }
        close(fd);
        return ok;
    }

private:
    int m_fd = -1;
    int m_port = 0;
};

const char kCdataMessage[] =
    "<message id='c1' from='x@z/r' to='u1001@z/pc_win' type='chat'><body><![CDATA[a < b & "
    "c]]></body></message>";

// The client reads through a ReadShaper.
class GxClientStreamTest : public GxClientTest {
protected:
    void SetUp() override {
        GxClientTest::SetUp();
        shaper.Install();
        driver.client.registerMessageHandler(&messages);
    }
    void TearDown() override {
        driver.Stop();
        driver.client.removeMessageHandler(&messages);
        driver.client.setConnectionImpl(nullptr);
        GxClientTest::TearDown();
    }

    ReadShaper shaper{driver.client};
    Messages messages;
};

std::string PlainMessage(const std::string& id) {
    return "<message id='" + id + "' from='x@z/r' to='u1001@z/pc_win' type='chat'><body>" + id +
           "</body></message>";
}

// The cuts in a recorded stream, in four parts that run as tests of their own, each well within a
// test's time on a loaded machine.
class GxClientCutTest : public GxClientStreamTest, public testing::WithParamInterface<int> {
public:
    static constexpr int kParts = 4;
};

// Whatever part of the service's stream a connection ended in, and whatever of it had gone to
// gloox's parser whole (all of it after a CDATA section), the next connection logs in.
TEST_P(GxClientCutTest, ConnectionCutAtEveryByteOfTheStreamIsFollowedByALogin) {
    Login();
    ASSERT_TRUE(Online());
    const std::string tail = PlainMessage("p1") + kCdataMessage + PlainMessage("p2");
    ASSERT_TRUE(svc.Push("u1001@z", tail));
    ASSERT_TRUE(driver.WaitUntil([&] { return messages.Ids().size() == 3; }));
    driver.Stop();
    const std::string stream = shaper.Recorded();
    ASSERT_NE(stream.find("<token-challenge"), std::string::npos);
    ASSERT_NE(stream.find("<t-auth-result"), std::string::npos);
    ASSERT_EQ(stream.find("<!--"), std::string::npos);
    ASSERT_EQ(stream.substr(stream.size() - tail.size()), tail);

    CuttingPeer peer;
    ASSERT_NE(peer.port(), 0);
    const size_t part = static_cast<size_t>(GetParam());
    const size_t first = std::max<size_t>(1, stream.size() * part / kParts);
    const size_t end = stream.size() * (part + 1) / kParts;
    for (size_t cut = first; cut < end; ++cut) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes: ..." +
                     stream.substr(cut > 40 ? cut - 40 : 0, std::min<size_t>(cut, 40)));
        driver.Start(peer.port());
        ASSERT_TRUE(peer.ServeOne(stream.substr(0, cut)));
        ASSERT_TRUE(driver.WaitUntil([&] { return !driver.running; }));
        const int before = driver.connects;
        driver.Start(svc.xmppPort());
        ASSERT_TRUE(driver.WaitUntil([&] { return driver.connects > before; }, 10000))
            << "the service heard: "
            << testing::PrintToString(Names(svc.ReceivedFrom(svc.Connections().back().id)))
            << ", login fault " << static_cast<int>(driver.client.lastLoginFault());
        // ended by the service, which is quicker than waiting for a quiet connection's read to end
        ASSERT_TRUE(svc.Drop(svc.Connections().back().id));
        ASSERT_TRUE(driver.WaitUntil([&] { return !driver.running; }));
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, GxClientCutTest, testing::Range(0, GxClientCutTest::kParts));

// The service's answers a byte a read, then the login's answer and six messages in one read.
TEST_F(GxClientStreamTest, HandshakeByteByByteThenSevenElementsInOneRead) {
    shaper.byteByByte = true;
    const std::string six = PlainMessage("m1") + PlainMessage("m2") + kCdataMessage + PlainMessage("m4") +
                            PlainMessage("m5") + PlainMessage("m6");
    shaper.joinFrom = "<t-auth-result";
    shaper.joinTo = PlainMessage("m6");
    svc.QueueStepAction(
        Step::TAuth,
        StepAction{StepAction::Kind::Raw,
                   {},
                   "<t-auth-result type='result'><sequence-id>5E0A</sequence-id></t-auth-result>" + six,
                   Millis(0)});
    Login();
    ASSERT_TRUE(driver.WaitUntil([&] { return driver.connects == 1 && messages.Ids().size() == 6; }));
    EXPECT_EQ(shaper.joined, 1);
    EXPECT_EQ(messages.Ids(), (std::vector<std::string>{"m1", "m2", "c1", "m4", "m5", "m6"}));
    // the stream goes on a byte a read
    const auto conn = svc.Connections().at(0).id;
    ASSERT_TRUE(svc.PushTo(conn, PlainMessage("m7")));
    ASSERT_TRUE(driver.WaitUntil([&] { return messages.Ids().size() == 7; }));
}

}  // namespace
