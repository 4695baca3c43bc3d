// The XMPP client's token handshake and login against the scripted service.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <gloox/connectiontcpclient.h>
#include <gloox/iqhandler.h>
#include <gloox/message.h>
#include <gloox/messagehandler.h>
#include <gloox/tag.h>

#include "ClientDriver.h"
#include "Common/ConfigMgr.h"
#include "Logic/xmpp/GxConnection.h"
#include "Logic/xmpp/TagStanza.h"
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

// A listening socket on a free loopback port (its port in `port`); -1 on failure.
int ListenOnLoopback(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(a);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 || listen(fd, 4) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        if (fd >= 0)
            close(fd);
        return -1;
    }
    port = ntohs(a.sin_port);
    return fd;
}

// Answers to the requests a test sends, by id.
struct Replies : gloox::IqHandler {
    bool handleIq(const gloox::IQ&) override { return false; }
    void handleIqID(const gloox::IQ& iq, int) override {
        std::lock_guard<std::mutex> lock(m);
        ids.push_back(iq.id());
    }
    bool Has(const std::string& id) {
        std::lock_guard<std::mutex> lock(m);
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    std::mutex m;
    std::vector<std::string> ids;
};

// A request of the service, sent the way the managers send theirs; its id.
std::string SendPing(CGxClient& client, Replies& replies) {
    gloox::IQ iq(gloox::IQ::Get, gloox::JID("z"), client.getID());
    iq.addExtension(new CTagStanza(gloox::ExtPing, std::string(),
                                   new gloox::Tag("ping", "xmlns", gloox::XMLNS_XMPP_PING)));
    const std::string id = iq.id();
    client.send(iq, &replies, 1);
    return id;
}

std::vector<std::string> IqIds(const std::vector<Received>& items) {
    std::vector<std::string> ids;
    for (const Received& r : items)
        if (r.name == "iq" && r.tag)
            ids.push_back(r.tag->findAttribute("id"));
    return ids;
}

// The service answers the login late; a request is made while it is answered.
class GxClientHoldTest : public GxClientTest {
protected:
    // The count-th connection, once the service has its t-auth.
    std::optional<int> TAuthOf(size_t count) {
        auto id = svc.WaitForConnection(count, 5000ms);
        if (!id || !svc.WaitForElement(*id, "t-auth", 5000ms))
            return std::nullopt;
        return id;
    }
    bool ServiceHasLogin(int conn) {
        for (const ConnectionInfo& c : svc.Connections())
            if (c.id == conn)
                return c.online;
        return false;
    }
    void QueueLateLogin(Millis delay) {
        svc.QueueStepAction(Step::TAuth, StepAction{StepAction::Kind::Late, {}, {}, delay});
    }

    Replies replies;
};

// On the first sign-in and on signing in again with the known token, a request made before the
// login's answer reaches the service right after it, and its answer reaches the requester.
TEST_F(GxClientHoldTest, ARequestMadeBeforeTheLoginsAnswerGoesRightAfterIt) {
    const struct {
        const char* what;
        std::vector<std::string> handshake;
    } signIns[] = {{"first sign-in", {"token-get", "token-response", "t-auth"}},
                   {"signing in again", {"t-auth"}}};
    size_t connections = 0;
    for (const auto& signIn : signIns) {
        SCOPED_TRACE(signIn.what);
        QueueLateLogin(1500ms);
        if (connections == 0)
            Login();
        else
            driver.Start(svc.xmppPort());
        const auto conn = TAuthOf(++connections);
        ASSERT_TRUE(conn);
        const std::string id = SendPing(driver.client, replies);
        ASSERT_FALSE(ServiceHasLogin(*conn)) << "the request must be made before the login's answer";
        ASSERT_TRUE(driver.WaitUntil([&] { return replies.Has(id); }));
        ASSERT_TRUE(svc.WaitForElement(*conn, "presence", 5000ms));
        EXPECT_EQ(driver.connects, static_cast<int>(connections));
        std::vector<std::string> expected = signIn.handshake;
        expected.insert(expected.end(), {"iq", "presence"});
        EXPECT_EQ(Names(svc.ReceivedFrom(*conn)), expected);
        EXPECT_EQ(IqIds(svc.ReceivedFrom(*conn)), std::vector<std::string>{id});
        EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());
        ASSERT_TRUE(svc.Drop(*conn));
        ASSERT_TRUE(driver.WaitUntil([&] { return !driver.running; }));
    }
}

// A login refused or a connection the service closes while a request waits for the login: the
// request is gone with the connection, as one written to a connection that broke; it never
// reaches the service, neither then nor on the next connection.
TEST_F(GxClientHoldTest, ARequestHeldWhenTheLoginFailsOrTheConnectionEndsIsNeverSent) {
    const struct {
        const char* what;
        StepAction end;
        int error;
    } ends[] = {
        {"refused", {StepAction::Kind::Error, "0210101", {}, 1500ms}, gloox::ConnAuthenticationFailed},
        {"closed by the service", {StepAction::Kind::Drop, {}, {}, 1500ms}, gloox::ConnStreamClosed},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.what);
        svc.QueueStepAction(Step::TAuth, end.end);
        const int disconnects = driver.disconnects;
        const size_t count = svc.Connections().size() + 1;
        Login();
        const auto conn = TAuthOf(count);
        ASSERT_TRUE(conn);
        const std::string id = SendPing(driver.client, replies);
        ASSERT_TRUE(driver.WaitUntil([&] { return driver.disconnects > disconnects; }));
        EXPECT_EQ(driver.lastError, end.error);
        ASSERT_TRUE(driver.WaitUntil([&] { return !driver.running; }));

        const int connects = driver.connects;
        Login();
        ASSERT_TRUE(driver.WaitUntil([&] { return driver.connects > connects; }));
        const std::string after = SendPing(driver.client, replies);
        ASSERT_TRUE(driver.WaitUntil([&] { return replies.Has(after); }));
        EXPECT_EQ(IqIds(svc.ReceivedFrom(*conn)), std::vector<std::string>{});
        EXPECT_EQ(IqIds(svc.ReceivedFrom(svc.Connections().back().id)), std::vector<std::string>{after});
        EXPECT_FALSE(replies.Has(id));
        EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());
        driver.Stop();
        ASSERT_TRUE(svc.WaitFor([&] { return !svc.Connections().back().open; }, 5000ms));
    }
}

// A loopback peer that takes one connection and reads what comes.
class ReadingPeer {
public:
    ReadingPeer() : m_listen(ListenOnLoopback(m_port)) {}
    ~ReadingPeer() {
        for (int fd : {m_fd, m_listen})
            if (fd >= 0)
                close(fd);
    }
    int port() const { return m_port; }
    bool Accept() {
        pollfd p{m_listen, POLLIN, 0};
        if (poll(&p, 1, 5000) != 1)
            return false;
        m_fd = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        return m_fd >= 0;
    }
    // What arrived by now (loopback hands a write over before the writer's call returns).
    std::string ReadNow() { return Read(0, 0); }
    // Reads until `size` bytes came in all, or 10 s without a byte.
    std::string Read(size_t size, int waitMs = 10000) {
        for (char buf[65536];;) {
            pollfd p{m_fd, POLLIN, 0};
            if (m_read.size() >= size && waitMs > 0)
                break;
            if (poll(&p, 1, waitMs) != 1)
                break;
            const ssize_t n = recv(m_fd, buf, sizeof(buf), 0);
            if (n <= 0)
                break;
            m_read.append(buf, static_cast<size_t>(n));
        }
        return m_read;
    }

private:
    int m_port = 0;
    int m_listen = -1;
    int m_fd = -1;
    std::string m_read;
};

struct NoData : gloox::ConnectionDataHandler {
    void handleReceivedData(const gloox::ConnectionBase*, const std::string&) override {}
    void handleConnect(const gloox::ConnectionBase*) override {}
    void handleDisconnect(const gloox::ConnectionBase*, gloox::ConnectionError) override {}
};

// What is sent before the connection opens is held; the opening writes it in order while another
// thread goes on sending, and every piece is written once, each thread's in its order, the held
// ones first. The end of the connection drops what it holds and the next connection holds again.
TEST(GxConnectionTest, HeldSendsGoOnceInOrderWhileAnotherThreadSendsAcrossTheOpening) {
    gloox::LogSink log;
    NoData handler;
    ReadingPeer peer;
    ASSERT_NE(peer.port(), 0);
    CGxConnection connection(&handler, log, "127.0.0.1", peer.port());
    ASSERT_EQ(connection.connect(), gloox::ConnNoError);
    ASSERT_TRUE(peer.Accept());
    constexpr int kHeld = 2000, kOther = 2000;
    auto piece = [](char who, int i) { return std::string(1, who) + std::to_string(i) + ";"; };
    std::string expected;
    for (int i = 0; i < kHeld; ++i) {
        ASSERT_TRUE(connection.send(piece('h', i)));
        expected += piece('h', i);
    }
    ASSERT_TRUE(connection.SendNow("now;"));
    EXPECT_EQ(peer.ReadNow(), "now;");
    EXPECT_EQ(connection.HeldCount(), static_cast<size_t>(kHeld));

    std::atomic<bool> go{false};
    std::thread other([&] {
        while (!go) {
        }
        for (int i = 0; i < kOther; ++i)
            connection.send(piece('o', i));
    });
    go = true;
    connection.Open();
    other.join();
    EXPECT_TRUE(connection.IsOpen());
    std::string expectedOthers;
    for (int i = 0; i < kOther; ++i)
        expectedOthers += piece('o', i);
    const std::string read = peer.Read(4 + expected.size() + expectedOthers.size());
    std::string held, others;
    for (size_t at = 4; at < read.size();) {
        const size_t end = read.find(';', at);
        ASSERT_NE(end, std::string::npos);
        (read[at] == 'h' ? held : others) += read.substr(at, end + 1 - at);
        if (read[at] == 'o')
            EXPECT_EQ(held.size(), expected.size()) << "a piece of the other thread before a held one";
        at = end + 1;
    }
    EXPECT_EQ(held, expected);
    EXPECT_EQ(others, expectedOthers);

    connection.cleanup();
    EXPECT_FALSE(connection.IsOpen());
    ASSERT_TRUE(connection.send("after;"));
    EXPECT_EQ(connection.HeldCount(), 1u);
    connection.cleanup();
    EXPECT_EQ(connection.HeldCount(), 0u);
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
        m_client.setConnectionImpl(new CGxConnection(this, m_client.logInstance(), "127.0.0.1", 0));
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
    CuttingPeer() : m_fd(ListenOnLoopback(m_port)) {}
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
    int m_port = 0;
    int m_fd = -1;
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
