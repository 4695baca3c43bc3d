// The load-server lookup against the scripted balancer: the request datagram, the reply checks
// and the probe of the login servers.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>

#include <gtest/gtest.h>

#include "Common/ConfigMgr.h"
#include "Logic/xmpp/LoadServer.h"
#include "service/ScriptedService.h"
#include "testing/TempEnv.h"
#include "testing/TextUtil.h"

using namespace vt::svc;

namespace {

using vt::test::Md5Hex;

// A TCP port on 127.0.0.1 where nobody listens.
int DeadPort() {
    // Binding to port 0 lets the system pick a free port, getsockname reads which one, and closing
    // it without a listen leaves a port that refuses connections.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    socklen_t len = sizeof(a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// Records what the lookup reports. The lock covers a callback that comes while a test reads, and
// kind starts at -1, which no test passes, so a missing report would show.
struct Owner : ILoadServerOwner {
    void OnServerLookupDone(bool f, int k) override {
        std::lock_guard<std::mutex> lock(m);
        ++calls;
        found = f;
        kind = k;
    }
    std::mutex m;
    int calls = 0;
    bool found = false;
    int kind = -1;
};

// The text goes with the Raw and Json kinds and the size with Oversize; the other kinds are used
// here without either.
LookupReply Reply(LookupReply::Kind kind, std::string text = {}, size_t size = 1024) {
    LookupReply r;
    r.kind = kind;
    r.text = std::move(text);
    r.size = size;
    return r;
}

// The balancer list is static and the config manager is set globally, so both are reset around
// each test; otherwise one test's servers would turn up in the next.
class LoadServerTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(svc.Start());
        config = std::make_unique<CConfigMgr>(env.path("config.ini").string());
        SetConfigMgr(config.get());
        CLoadServer::ClearLoadServers();
    }
    void TearDown() override {
        // Done before config is destroyed, so that no pointer to it stays behind.
        SetConfigMgr(nullptr);
        CLoadServer::ClearLoadServers();
    }
    // One whole run with short waits.
    bool RunLookup(int kind = 1) {
        // The first number is the wait for a balancer's reply, in milliseconds.
        lookup.SetTimeouts(250, 500);
        EXPECT_TRUE(lookup.Start(kind));
        // Stop waits for the run to end instead of cutting it short, which is why the owner's
        // results can be read right after it.
        lookup.Stop();
        std::lock_guard<std::mutex> lock(owner.m);
        EXPECT_EQ(owner.calls, 1);
        EXPECT_EQ(owner.kind, kind);
        return owner.found;
    }

    ScriptedService svc{ScriptedService::Options{2, "z"}};
    std::unique_ptr<CConfigMgr> config;
    Owner owner;
    // Declared after owner, so it is built with a pointer to a live object and destroyed before
    // it.
    CLoadServer lookup{&owner};
};

TEST_F(LoadServerTest, FindsLoginAndFileServerWithAByteExactRequest) {
    // An area number of 0 goes out as 1; the next test shows 7 and -5 going out unchanged.
    config->WriteInt("areanum", 0, "server");
    svc.SetFileServer(ServerAddr{"127.0.0.1", 8088});
    CLoadServer::AddLoadServer("127.0.0.1", static_cast<uint16_t>(svc.lookupPort()));
    ASSERT_TRUE(RunLookup(5));

    std::string host;
    uint16_t port = 0;
    ASSERT_TRUE(lookup.GetLoginServer(host, port));
    EXPECT_EQ(host, "127.0.0.1");
    EXPECT_EQ(port, svc.xmppPort());
    ASSERT_TRUE(lookup.GetFileServer(host, port));
    EXPECT_EQ(port, 8088);

    auto requests = svc.LookupRequests();
    ASSERT_EQ(requests.size(), 1u);
    // The request is the JSON, its MD5 in hex and a line feed, with nothing in between.
    EXPECT_EQ(requests[0].raw, requests[0].json + Md5Hex(requests[0].json) + "\n");
    EXPECT_TRUE(requests[0].formOk);
    EXPECT_EQ(requests[0].areanum, 1);
    EXPECT_EQ(requests[0].app, "Veltis");
    // rfind limited to position 0 is a starts-with test. The prefix has 13 characters, and 14 more
    // must follow it.
    EXPECT_EQ(requests[0].sessionid.rfind("Veltis_WINPC_", 0), 0u);
    EXPECT_EQ(requests[0].sessionid.size(), 13u + 14u);
    EXPECT_TRUE(svc.Violations().empty());
}

TEST_F(LoadServerTest, AreanumFromConfigIsSentAsItIs) {
    CLoadServer::AddLoadServer("127.0.0.1", static_cast<uint16_t>(svc.lookupPort()));
    for (int area : {7, -5}) {
        config->WriteInt("areanum", area, "server");
        Owner o;
        CLoadServer l(&o);
        l.SetTimeouts(250, 500);
        ASSERT_TRUE(l.Start(1));
        l.Stop();
        auto requests = svc.LookupRequests();
        ASSERT_FALSE(requests.empty());
        // The service still holds the request of the value before, so the last one is this run's.
        EXPECT_EQ(requests.back().areanum, area);
    }
    EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());
}

// Every pass gets the same bad answer: the lookup ends without servers.
TEST_F(LoadServerTest, RefusesBadRepliesInEveryPass) {
    // A port somebody listens on: if one of the malformed replies were let through, the probe
    // would reach a server and the lookup would report true.
    const int port = svc.xmppPort();
    struct Case {
        const char* what;
        LookupReply reply;
        bool fromOther;
    };
    // The ip must be a text and the port a number from 1 to 65535. Adding 65536 catches a cut to
    // 16 bits: a live port of 5222, say, becomes 70758, which would turn back into 5222 and be
    // reached.
    const Case cases[] = {
        {"silent", Reply(LookupReply::Kind::Silent), false},
        {"bad checksum", Reply(LookupReply::Kind::BadChecksum), false},
        {"upper-case checksum", Reply(LookupReply::Kind::UpperChecksum), false},
        {"1024 bytes", Reply(LookupReply::Kind::Oversize, {}, 1024), false},
        {"from another address", Reply(LookupReply::Kind::Normal), true},
        {"no brace", Reply(LookupReply::Kind::Raw, "garbage\n"), false},
        {"ip a number",
         Reply(LookupReply::Kind::Json,
               R"({"loginserver":[{"ip":2130706433,"port":)" + std::to_string(port) + "}]}"),
         false},
        {"port 0", Reply(LookupReply::Kind::Json, R"({"loginserver":[{"ip":"127.0.0.1","port":0}]})"), false},
        {"port 65536",
         Reply(LookupReply::Kind::Json,
               R"({"loginserver":[{"ip":"127.0.0.1","port":)" + std::to_string(port + 65536) + "}]}"),
         false},
        {"port a text",
         Reply(LookupReply::Kind::Json,
               R"({"loginserver":[{"ip":"127.0.0.1","port":")" + std::to_string(port) + "\"}]}"),
         false},
        {"no loginserver", Reply(LookupReply::Kind::Json, R"({"fileserver":{"ip":"127.0.0.1","port":1}})"),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedService one;
        ASSERT_TRUE(one.Start());
        CLoadServer::ClearLoadServers();
        CLoadServer::AddLoadServer("127.0.0.1", static_cast<uint16_t>(one.lookupPort()));
        LookupReply r = c.reply;
        r.fromOtherAddress = c.fromOther;
        // One bad reply for each pass. Once the queue is empty the service answers normally, which
        // would let a further pass succeed.
        for (int i = 0; i < 3; ++i)
            one.QueueLookupReply(r);
        Owner o;
        CLoadServer l(&o);
        l.SetTimeouts(250, 500);
        ASSERT_TRUE(l.Start(1));
        l.Stop();
        std::string host;
        uint16_t p = 0;
        EXPECT_FALSE(o.found);
        EXPECT_EQ(o.calls, 1);
        EXPECT_FALSE(l.GetLoginServer(host, p));
    }
}

// One bad or late answer, then the normal one in the next pass.
TEST_F(LoadServerTest, RecoversInALaterPass) {
    // A correct reply that comes too late: 400 ms after the request, when the lookup waits 250.
    LookupReply late = Reply(LookupReply::Kind::Normal);
    late.delay = Millis(400);
    // 1023 bytes is one below the size refused in the test above. The result is true whether that
    // reply is taken at once or a later pass is needed.
    const LookupReply cases[] = {Reply(LookupReply::Kind::Silent), Reply(LookupReply::Kind::BadChecksum),
                                 late, Reply(LookupReply::Kind::Oversize, {}, 1023)};
    for (const LookupReply& r : cases) {
        ScriptedService one;
        ASSERT_TRUE(one.Start());
        CLoadServer::ClearLoadServers();
        CLoadServer::AddLoadServer("127.0.0.1", static_cast<uint16_t>(one.lookupPort()));
        one.QueueLookupReply(r);
        Owner o;
        CLoadServer l(&o);
        l.SetTimeouts(250, 500);
        ASSERT_TRUE(l.Start(1));
        l.Stop();
        EXPECT_TRUE(o.found) << static_cast<int>(r.kind);
    }
}

// A balancer whose reply is refused is done with: the next one is asked on that reply, not after
// the reply time-out (a minute here, far past the wait).
TEST_F(LoadServerTest, RefusedReplyMovesOnToTheNextBalancerAtOnce) {
    const LookupReply refused[] = {
        Reply(LookupReply::Kind::UpperChecksum), Reply(LookupReply::Kind::BadChecksum),
        Reply(LookupReply::Kind::Oversize, {}, 1024), Reply(LookupReply::Kind::Raw, "garbage\n")};
    for (const LookupReply& r : refused) {
        SCOPED_TRACE(static_cast<int>(r.kind));
        ScriptedService two(ScriptedService::Options{2, "z"});
        ASSERT_TRUE(two.Start());
        two.QueueLookupReply(r, 0);
        CLoadServer::ClearLoadServers();
        CLoadServer::AddLoadServer("127.0.0.1", static_cast<uint16_t>(two.lookupPort(0)));
        CLoadServer::AddLoadServer("127.0.0.1", static_cast<uint16_t>(two.lookupPort(1)));
        Owner o;
        CLoadServer l(&o);  // its destructor stops a lookup still waiting
        l.SetTimeouts(60000, 500);
        ASSERT_TRUE(l.Start(1));
        ASSERT_TRUE(two.WaitFor(
            [&] {
                auto requests = two.LookupRequests();
                return requests.size() >= 2 && requests[1].balancer == 1;
            },
            Millis(5000)));
        l.Stop();
        EXPECT_TRUE(o.found);
        // Two requests in all: the refused balancer is not asked again, and no second pass begins.
        EXPECT_EQ(two.LookupRequests().size(), 2u);
    }
}

// Balancer 0 stays silent, so the run times out on it and gets its answer from balancer 1. The
// reordering is done in the static list, so it outlasts this lookup object.
TEST_F(LoadServerTest, AnsweringBalancerMovesToTheFront) {
    svc.QueueLookupReply(Reply(LookupReply::Kind::Silent), 0);
    CLoadServer::AddLoadServer("127.0.0.1", static_cast<uint16_t>(svc.lookupPort(0)));
    CLoadServer::AddLoadServer("127.0.0.1", static_cast<uint16_t>(svc.lookupPort(1)));
    ASSERT_TRUE(RunLookup());
    auto list = CLoadServer::GetLoadServers();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].port, svc.lookupPort(1));
    EXPECT_EQ(list[1].port, svc.lookupPort(0));
}

// The live server is named last, so taking the first entry without a probe would give a dead port.
TEST_F(LoadServerTest, ProbeReturnsTheOnlyReachableLoginServer) {
    svc.SetLoginServers(
        {{"127.0.0.1", DeadPort()}, {"127.0.0.1", DeadPort()}, {"127.0.0.1", svc.xmppPort()}});
    CLoadServer::AddLoadServer("127.0.0.1", static_cast<uint16_t>(svc.lookupPort()));
    ASSERT_TRUE(RunLookup());
    std::string host;
    uint16_t port = 0;
    ASSERT_TRUE(lookup.GetLoginServer(host, port));
    EXPECT_EQ(port, svc.xmppPort());
}

// The reply is a good one, yet the run reports false because no login server could be reached; the
// file server it named can be read all the same.
TEST_F(LoadServerTest, NoReachableLoginServerReportsFalse) {
    svc.SetLoginServers({{"127.0.0.1", DeadPort()}});
    CLoadServer::AddLoadServer("127.0.0.1", static_cast<uint16_t>(svc.lookupPort()));
    EXPECT_FALSE(RunLookup());
    std::string host;
    uint16_t port = 0;
    EXPECT_FALSE(lookup.GetLoginServer(host, port));
    EXPECT_TRUE(lookup.GetFileServer(host, port));  // the verified reply still named one
}

// Works without the fixture, so it clears the static list itself at both ends. An empty host
// changes nothing, neither in AddLoadServer nor in SetLoadServer, which otherwise replaces the
// whole list.
TEST(LoadServerList, SetReplacesAndEmptyHostIsIgnored) {
    CLoadServer::ClearLoadServers();
    CLoadServer::AddLoadServer("10.0.0.1", 50000);
    CLoadServer::AddLoadServer("", 50000);
    CLoadServer::SetLoadServer("", 1);
    EXPECT_EQ(CLoadServer::GetLoadServers().size(), 1u);
    CLoadServer::SetLoadServer("10.0.0.2", 50001);
    auto list = CLoadServer::GetLoadServers();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].host, "10.0.0.2");
    CLoadServer::ClearLoadServers();
}

// A brace also stands inside the text value. Splitting at the first one would cut the JSON short
// and compare the wrong checksum; splitting at the last keeps all 10 characters.
TEST(LoadServerReply, SplitsAtTheLastBraceAndComparesLowerCase) {
    const std::string json = R"({"a":"}x"})";
    std::string out;
    EXPECT_TRUE(CLoadServer::VerifyReply(json + Md5Hex(json) + "\n", out));
    EXPECT_EQ(out, json);
    // The line feed at the end is optional.
    EXPECT_TRUE(CLoadServer::VerifyReply(json + Md5Hex(json), out));
    std::string upper = Md5Hex(json);
    for (char& ch : upper)
        ch = static_cast<char>(toupper(ch));
    EXPECT_FALSE(CLoadServer::VerifyReply(json + upper + "\n", out));
    // 10 + 32 + 1024 = 1066 bytes, more than the 1024 refused above, although the JSON and its
    // checksum are right.
    EXPECT_FALSE(CLoadServer::VerifyReply(json + Md5Hex(json) + std::string(1024, ' '), out));
}

}  // namespace
