// The load balancer: the answer to a "cgetServer" datagram and each scripted way of answering badly.
#include <gtest/gtest.h>

#include "RawClient.h"
#include "service/ScriptedService.h"

using namespace vt::svc;
using rawclient::Md5;
using rawclient::UdpAsk;

namespace {

const std::string kRequestJson =
    R"({"sessionid":"Veltis_WINPC_20261214085026","action":"cgetServer","areanum":1,"version":"1.0.2.3","app":"Veltis"})";

LookupReply Reply(LookupReply::Kind kind, Millis delay = Millis(0), bool other = false, bool lineFeed = true,
                  std::string text = {}, size_t size = 1024) {
    LookupReply r;
    r.kind = kind;
    r.delay = delay;
    r.fromOtherAddress = other;
    r.lineFeed = lineFeed;
    r.text = std::move(text);
    r.size = size;
    return r;
}

std::string Datagram(const std::string& json) { return json + Md5(json) + "\n"; }

class LookupTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(svc.Start()); }
    ScriptedService svc{ScriptedService::Options{2, "z"}};
};

TEST_F(LookupTest, AnswersWithServersAndChecksumAndRecordsTheRequest) {
    svc.SetLoginServers({{"127.0.0.1", 5222}, {"10.0.0.9", 6222}});
    svc.SetFileServer(ServerAddr{"127.0.0.1", 8088});
    auto reply = UdpAsk(svc.lookupPort(), Datagram(kRequestJson), Millis(3000));
    ASSERT_TRUE(reply);
    const std::string json =
        R"({"action":"cgetServer","sessionid":"Veltis_WINPC_20261214085026","loginserver":[{"ip":"127.0.0.1","port":5222},)"
        R"({"ip":"10.0.0.9","port":6222}],"fileserver":{"ip":"127.0.0.1","port":8088}})";
    EXPECT_EQ(*reply, json + Md5(json) + "\n");

    auto requests = svc.LookupRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].checksumOk);
    EXPECT_TRUE(requests[0].formOk);
    EXPECT_EQ(requests[0].areanum, 1);
    EXPECT_EQ(requests[0].version, "1.0.2.3");
    EXPECT_TRUE(svc.Violations().empty());
}

TEST_F(LookupTest, DefaultServersAreThisServicesXmppPort) {
    auto reply = UdpAsk(svc.lookupPort(), Datagram(kRequestJson), Millis(3000));
    ASSERT_TRUE(reply);
    const std::string port = std::to_string(svc.xmppPort());
    EXPECT_NE(reply->find(R"("loginserver":[{"ip":"127.0.0.1","port":)" + port + "}]"), std::string::npos)
        << *reply;
}

TEST_F(LookupTest, FaultyRequestsAreRecordedAsViolations) {
    struct Case {
        const char* what;
        std::string datagram;
        bool checksumOk, formOk;
    } cases[] = {
        {"upper-case checksum",
         kRequestJson +
             [] {
                 std::string s = Md5(kRequestJson);
                 for (char& c : s)
                     c = static_cast<char>(toupper(c));
                 return s;
             }() +
             "\n",
         false, true},
        {"no line feed", kRequestJson + Md5(kRequestJson), false, false},
        {"white space",
         Datagram(
             R"({"sessionid": "Veltis_WINPC_20261214085026","action":"cgetServer","areanum":1,"version":"1.0.2.3","app":"Veltis"})"),
         true, false},
        {"members out of order",
         Datagram(
             R"({"action":"cgetServer","sessionid":"Veltis_WINPC_20261214085026","areanum":1,"version":"1.0.2.3","app":"Veltis"})"),
         true, false},
    };
    size_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = svc.Violations().size();
        UdpAsk(svc.lookupPort(), c.datagram, Millis(3000));
        auto requests = svc.LookupRequests();
        ASSERT_EQ(requests.size(), ++n);
        EXPECT_EQ(requests.back().raw, c.datagram);
        EXPECT_EQ(requests.back().checksumOk, c.checksumOk);
        EXPECT_EQ(requests.back().formOk, c.formOk);
        EXPECT_GT(svc.Violations().size(), before);
    }
}

// The client sends the configured area number as it is (only 0 or none becomes 1).
TEST_F(LookupTest, AnyIntegerAreanumIsAccepted) {
    const long long areas[] = {0, 1, 7, -3, 2147483647LL, -2147483648LL};
    for (long long area : areas) {
        SCOPED_TRACE(area);
        const std::string json =
            R"({"sessionid":"Veltis_WINPC_20261214085026","action":"cgetServer","areanum":)" +
            std::to_string(area) + R"(,"version":"1.0.2.3","app":"Veltis"})";
        EXPECT_TRUE(UdpAsk(svc.lookupPort(), Datagram(json), Millis(3000)));
        auto requests = svc.LookupRequests();
        ASSERT_FALSE(requests.empty());
        EXPECT_TRUE(requests.back().formOk);
        EXPECT_EQ(requests.back().areanum, area);
    }
    EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());
}

TEST_F(LookupTest, ScriptedAnswers) {
    const std::string normalJson =
        R"({"action":"cgetServer","sessionid":"Veltis_WINPC_20261214085026","loginserver":[{"ip":"127.0.0.1","port":7}],"fileserver":{"ip":"127.0.0.1","port":8}})";
    svc.SetLoginServers({{"127.0.0.1", 7}});
    svc.SetFileServer(ServerAddr{"127.0.0.1", 8});
    auto upper = [](std::string s) {
        for (char& c : s)
            c = static_cast<char>(toupper(c));
        return s;
    };
    const std::string custom = R"({"loginserver":[{"ip":5222,"port":"x"}],"note":"a}b"})";
    struct Case {
        const char* what;
        LookupReply reply;
        std::optional<std::string> expected;  // nullopt: no answer
        size_t size = 0;                      // checked instead when set
    } cases[] = {
        {"normal", Reply(LookupReply::Kind::Normal), normalJson + Md5(normalJson) + "\n"},
        {"no line feed", Reply(LookupReply::Kind::Normal, Millis(0), false, false),
         normalJson + Md5(normalJson)},
        {"silent", Reply(LookupReply::Kind::Silent), std::nullopt},
        {"upper-case checksum", Reply(LookupReply::Kind::UpperChecksum),
         normalJson + upper(Md5(normalJson)) + "\n"},
        {"json", Reply(LookupReply::Kind::Json, Millis(0), false, true, custom), custom + Md5(custom) + "\n"},
        {"raw", Reply(LookupReply::Kind::Raw, Millis(0), false, true, "not json"), "not json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        svc.QueueLookupReply(c.reply);
        auto reply = UdpAsk(svc.lookupPort(), Datagram(kRequestJson), Millis(c.expected ? 3000 : 300));
        EXPECT_EQ(reply, c.expected);
    }
}

TEST_F(LookupTest, BadChecksumAndOversizeAnswers) {
    svc.QueueLookupReply(Reply(LookupReply::Kind::BadChecksum));
    auto bad = UdpAsk(svc.lookupPort(), Datagram(kRequestJson), Millis(3000));
    ASSERT_TRUE(bad);
    size_t brace = bad->rfind('}');
    std::string sum = bad->substr(brace + 1, 32);
    EXPECT_EQ(sum.size(), 32u);
    EXPECT_NE(sum, Md5(bad->substr(0, brace + 1)));

    for (size_t size : {1024u, 1500u}) {
        svc.QueueLookupReply(Reply(LookupReply::Kind::Oversize, Millis(0), false, true, "", size));
        auto big = UdpAsk(svc.lookupPort(), Datagram(kRequestJson), Millis(3000));
        ASSERT_TRUE(big);
        EXPECT_EQ(big->size(), size);
        brace = big->rfind('}');
        EXPECT_EQ(big->substr(brace + 1), Md5(big->substr(0, brace + 1)) + "\n");
    }
}

TEST_F(LookupTest, LateAnswerAndAnswerFromAnotherAddress) {
    svc.QueueLookupReply(Reply(LookupReply::Kind::Normal, Millis(400)));
    EXPECT_FALSE(UdpAsk(svc.lookupPort(), Datagram(kRequestJson), Millis(100)));
    // the late answer of that request comes to a socket that is gone; a second ask gets its own
    svc.QueueLookupReply(Reply(LookupReply::Kind::Normal, Millis(400)));
    EXPECT_TRUE(UdpAsk(svc.lookupPort(), Datagram(kRequestJson), Millis(3000)));

    svc.QueueLookupReply(Reply(LookupReply::Kind::Normal, Millis(0), true));
    int from = 0;
    ASSERT_TRUE(UdpAsk(svc.lookupPort(), Datagram(kRequestJson), Millis(3000), &from));
    EXPECT_EQ(from, svc.otherLookupPort());
    EXPECT_NE(from, svc.lookupPort());
}

TEST_F(LookupTest, EachBalancerHasItsOwnScript) {
    svc.QueueLookupReply(Reply(LookupReply::Kind::Silent), 0);
    EXPECT_FALSE(UdpAsk(svc.lookupPort(0), Datagram(kRequestJson), Millis(300)));
    EXPECT_TRUE(UdpAsk(svc.lookupPort(1), Datagram(kRequestJson), Millis(3000)));
    auto requests = svc.LookupRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].balancer, 0);
    EXPECT_EQ(requests[1].balancer, 1);
}

}  // namespace
