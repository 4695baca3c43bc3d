// The phone call-back service: requests refused before sending, the call id of an accepted call,
// the user texts of the service's codes, and cancellations.
#include "Logic/AccountValues.h"
#include "AnswerWnd.h"
#include "testing/CoreFixture.h"
#include "Logic/HostFacades.h"
#include "Logic/MediaMgr.h"

using namespace coretest;
using namespace vt::svc;

namespace {

// Sends calls and cancellations through the media manager and compares the answers at the window
// with the media elements the service received. Next waits for the window's side and MediaSent
// reads the service's side; both look at everything since the test began.
class CallBackTest : public CoreTest {
protected:
    void TearDown() override { CoreTest::TearDown(); }
    CMediaMgr& Media() { return *core->Managers().GetMediaMgr(); }
    // The pointers lead into the tags held by received, which is a member so that they outlive
    // this function. The next call replaces it, so finish with one result before asking for
    // another.
    std::vector<const gloox::Tag*> MediaSent() {
        received = svc.AllReceived();
        std::vector<const gloox::Tag*> out;
        for (const Received& r : received)
            if (r.name == "iq" && r.tag)
                if (const gloox::Tag* m = r.tag->findChild("media", "xmlns", "media.solvar"))
                    out.push_back(m);
        return out;
    }
    // n counts from 1 over all answers of that message, so n = 2 returns all[1]. On a timeout it
    // records a failure and returns an empty answer instead of reading past the end, and the test
    // goes on.
    AnswerWnd::Answer Next(UINT msg, size_t n) {
        EXPECT_TRUE(vt::test::PumpUntil([&] { return window.Of(msg).size() >= n; }));
        auto all = window.Of(msg);
        return all.size() >= n ? all[n - 1] : AnswerWnd::Answer{};
    }

    AnswerWnd window;
    std::vector<Received> received;
};

TEST_F(CallBackTest, ACallNeedsAPayingAccountAndANumber) {
    Online();
    // This refusal is checked before the account is set, so each of the two refused calls lacks
    // exactly one thing: first the account, then the number.
    EXPECT_FALSE(Media().CallPhone(window.hwnd, "02012345678", false)) << "no paying account";
    core->AccountValues().SetPhoneAccount({"org", "31"});
    EXPECT_FALSE(Media().CallPhone(window.hwnd, "", false));
    Media().CancelCall(window.hwnd, "");
    // nothing went out: the first media element the service sees is the marker below
    ASSERT_TRUE(Media().CallPhone(window.hwnd, "02012345678", true));
    ASSERT_TRUE(svc.WaitFor([&] { return !MediaSent().empty(); }, 5000ms));
    const gloox::Tag* call = MediaSent().front();
    EXPECT_EQ(call->findAttribute("oper"), "clickToCall");
    EXPECT_EQ(call->findChild("called-number")->cdata(), "02012345678");
    EXPECT_EQ(call->findChild("calling-number")->cdata(), kUser);
    EXPECT_EQ(call->findChild("needRecord")->cdata(), "1");
    // Waiting for the answer first means the service has handled the call, so the count that
    // follows would include anything sent ahead of it.
    Next(MSG_CALL_REQUEST_RESULT, 1);
    EXPECT_EQ(MediaSent().size(), 1u);
    EXPECT_TRUE(svc.Violations().empty()) << svc.Violations().front();
}

TEST_F(CallBackTest, AnAcceptedCallGivesItsIdWhichCancelsIt) {
    Online();
    core->AccountValues().SetPhoneAccount({"org", "31"});
    ASSERT_TRUE(Media().CallPhone(window.hwnd, "02012345678", false));
    const auto accepted = Next(MSG_CALL_REQUEST_RESULT, 1);
    EXPECT_EQ(accepted.code, 1);
    // The id is needed for the cancellation, so a wrong length ends the test here.
    ASSERT_EQ(accepted.text.size(), 32u);
    Media().CancelCall(window.hwnd, accepted.text);
    // The codes run opposite ways: 1 means accepted for a call, but for a cancellation 0 is
    // success and 1 a refusal.
    EXPECT_EQ(Next(MSG_CALL_CANCEL_RESULT, 1).code, 0);
    // the service knows that call no more
    Media().CancelCall(window.hwnd, accepted.text);
    const auto refused = Next(MSG_CALL_CANCEL_RESULT, 2);
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.text, "no such call");
    EXPECT_TRUE(svc.Violations().empty()) << svc.Violations().front();
}

TEST_F(CallBackTest, TheServiceCodesBecomeTheUsersTexts) {
    Online();
    core->AccountValues().SetPhoneAccount({"org", "31"});
    struct Case {
        const char* code;
        int wParam;
        const char* text;
    };
    // Two of the codes give the window 2 and the others 0, so both the number and the text are
    // checked. The last row is a code without a text of its own, which gets the general one.
    const Case cases[] = {
        {"0140110", 0, "当前消费账户余额为0，无法拨打电话"},
        {"0140112", 0, "未设置消费账户"},
        {"0000001", 0, "消息格式错误"},
        {"0000401", 2, "鉴权错误"},
        {"0140500", 2, "服务器内部错误"},
        {"0140005", 0, "当前用户没有操作权限"},
        {"0999999", 0, "未知错误"},
    };
    // The window keeps its earlier answers, so each round waits for one more: the first for 1, the
    // seventh for 7.
    size_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(GetCallErrorText(c.code), c.text);
        // The queued error is used up by the next call, so it is queued again in each round.
        svc.QueueCallError(c.code);
        ASSERT_TRUE(Media().CallPhone(window.hwnd, "02012345678", false));
        const auto answer = Next(MSG_CALL_REQUEST_RESULT, ++n);
        EXPECT_EQ(answer.code, c.wParam);
        EXPECT_EQ(answer.text, c.text);
    }
}

TEST_F(CallBackTest, AnAnswerForNoWindowIsDropped) {
    Online();
    core->AccountValues().SetPhoneAccount({"org", "31"});
    // A null window does not stop the call from being sent; it is the answer that has nowhere to
    // go.
    ASSERT_TRUE(Media().CallPhone(nullptr, "02012345678", false));
    ASSERT_TRUE(Media().CallPhone(window.hwnd, "02012345679", false));
    // answers come in order: once the second is here, the first was dropped
    EXPECT_EQ(Next(MSG_CALL_REQUEST_RESULT, 1).code, 1);
    EXPECT_EQ(window.Of(MSG_CALL_REQUEST_RESULT).size(), 1u);
}

}  // namespace
