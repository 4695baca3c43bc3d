// The emulator itself: the gateway's token, scripted replies in order, files and the record of
// what was sent.
#include <gtest/gtest.h>
#include <httplib.h>

#include "tavloservice/TavloService.h"

using vt::test::TavloService;

namespace {

httplib::Client ClientOf(TavloService& svc) {
    std::string host = svc.base().substr(7);  // "127.0.0.1:port/"
    host.pop_back();
    return httplib::Client(host.substr(0, host.find(':')), std::stoi(host.substr(host.find(':') + 1)));
}

TEST(TavloServiceTest, RepliesAreScriptedPerOperationAndRequestsRecorded) {
    TavloService svc("T1");
    auto client = ClientOf(svc);
    auto token =
        client.Post("/SolvarGateWay/authToken/getValidCode.do", "{\"jid\":\"a@z\"}", "application/json");
    ASSERT_TRUE(token);
    EXPECT_EQ(token->body, "{\"validToken\":\"T1\"}");

    TavloService::Reply once;
    once.statusCode = 10000404;
    once.info = "gone \"now\"";
    // The one-shot reply must answer the first request and the standing one the second, whichever
    // of the two was set first.
    svc.QueueReply("getSchool", once);
    TavloService::Reply standing;
    standing.data = "{\"schoolId\":\"7\"}";
    standing.etag = "E1";
    svc.SetReply("getSchool", standing);
    auto first =
        client.Post("/Tavlo/complex/getSchool.do?sign=s&code=c", "{\"schoolId\":\"7\"}", "application/json");
    auto second = client.Post("/Tavlo/complex/getSchool.do?", "{}", "application/json");
    ASSERT_TRUE(first && second);
    // Members come in the fixed order of Body, unset ones are left out, and the quotes inside info
    // are escaped.
    EXPECT_EQ(first->body, "{\"statusCode\":10000404,\"info\":\"gone \\\"now\\\"\"}");
    EXPECT_EQ(second->body, "{\"statusCode\":10000200,\"data\":{\"schoolId\":\"7\"},\"etag\":\"E1\"}");

    auto requests = svc.RequestsTo("getSchool");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/Tavlo/complex/getSchool.do?sign=s&code=c");
    EXPECT_EQ(requests[0].body, "{\"schoolId\":\"7\"}");
    EXPECT_EQ(requests[0].query.at("code"), "c");
    // The token request was answered long before this, so a zero timeout is enough.
    EXPECT_TRUE(svc.WaitForRequests("getValidCode", 1, std::chrono::milliseconds(0)));
}

TEST(TavloServiceTest, AResponderAnswersFromTheRequest) {
    TavloService svc;
    // Queued only to be passed over: the expected body below shows that a responder goes before
    // the queue.
    svc.QueueReply("getClass", TavloService::Reply{});
    svc.SetResponder("getClass", [](const TavloService::Request& r) {
        TavloService::Reply reply;
        reply.data = r.body;
        return reply;
    });
    auto client = ClientOf(svc);
    auto answer = client.Post("/Tavlo/complex/getClass.do?", "{\"classId\":\"9\"}", "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "{\"statusCode\":10000200,\"data\":{\"classId\":\"9\"}}");
}

TEST(TavloServiceTest, FilesAreServedAndUnknownPathsRefused) {
    TavloService svc;
    svc.AddFile("/logo/a.png", TavloService::LogoPng());
    auto client = ClientOf(svc);
    auto logo = client.Get("/logo/a.png");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->status, 200);
    EXPECT_EQ(logo->body, TavloService::LogoPng());
    auto missing = client.Get("/logo/b.png");
    // A 404 is still a response; the result tests false when the request itself failed, for
    // example without a connection.
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    // The well-known MD5 test value for "abc".
    EXPECT_EQ(TavloService::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
