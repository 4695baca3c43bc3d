// The outgoing-call window under Xvfb: it closes when no ring came for its period, each ring gives
// another period, the end button cancels by the call id and the service's answer closes it (with
// its error text when the cancel failed), the redial calls the number shown again.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Calls/CallingUpWnd.h"
#include "Common/MsgPayloads.h"
#include "Records/MemberRecords.h"
#include "dui/TestDriver.h"
#include "dui/UIlib.h"
#include "testing/FakeServices.h"

using namespace DuiLib;
using Clock = std::chrono::steady_clock;

namespace {

class CallingService : public FakeCallService {
public:
    bool CallPhone(HWND, const std::string& number) override {
        log.push_back("call " + number);
        return true;
    }
    void CancelCall(HWND, const std::string& id) override { log.push_back("cancel " + id); }
    std::vector<std::string> log;
};

class CallingUpWndTest : public ::testing::Test {
protected:
    void SetUp() override { CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../"); }
    std::unique_ptr<CCallingUpWnd> Open(UINT periodMs, const std::string& name = "Bob",
                                        const std::string& number = "13800000002") {
        auto view = std::make_shared<stCallingViewInfo>();
        view->name = name;
        view->calledNumber = number;
        auto wnd = std::make_unique<CCallingUpWnd>(view, &calls, periodMs, &org);
        wnd->SetBox([this](HWND, const std::string& text, const std::string&) { boxes.push_back(text); });
        EXPECT_TRUE(wnd->Create(nullptr, "拨打电话", UI_WNDSTYLE_DIALOG, WS_EX_APPWINDOW));
        wnd->ShowWindow(true);
        return wnd;
    }
    static bool Closed(CCallingUpWnd& wnd) {
        return CTestDriver::WaitFor([&] { return !::IsWindow(wnd.GetHWND()); }, std::chrono::seconds(10));
    }
    CallingService calls;
    FakeOrgService org;
    std::vector<std::string> boxes;
};

}  // namespace

TEST_F(CallingUpWndTest, ItClosesAPeriodAfterTheLastRing) {
    constexpr UINT kPeriod = 600;
    auto wnd = Open(kPeriod);
    CTestDriver driver(wnd->GetHWND());
    EXPECT_EQ(driver.GetText("Call_userNicknameLab"), "Bob");
    EXPECT_EQ(driver.GetText("Call_userPhoneNumLab"), "13800000002");
    EXPECT_TRUE(driver.SaveDocGrab("calling_up_wnd"));
    // two rings half a period apart: past the first period the window is still open, and it
    // closes within a period after the last ring
    for (int ring = 0; ring < 2; ++ring) {
        CTestDriver::Pump(std::chrono::milliseconds(kPeriod / 2));
        ASSERT_TRUE(::IsWindow(wnd->GetHWND()));
        PostMessage(wnd->GetHWND(), MSG_CALL_RINGING, 0, 0);
    }
    const auto lastRing = Clock::now();
    CTestDriver::Pump(std::chrono::milliseconds(kPeriod / 2));
    EXPECT_TRUE(::IsWindow(wnd->GetHWND()));
    ASSERT_TRUE(Closed(*wnd));
    EXPECT_GE(Clock::now() - lastRing, std::chrono::milliseconds(kPeriod / 2));
}

TEST_F(CallingUpWndTest, TheEndButtonCancelsByTheCallIdAndTheAnswerClosesIt) {
    for (const bool failed : {false, true}) {
        SCOPED_TRACE(failed ? "a failed cancel" : "a cancel");
        calls.log.clear();
        boxes.clear();
        auto wnd = Open(CCallingUpWnd::kPeriodMs);
        CTestDriver driver(wnd->GetHWND());
        PostPayloadMessage<MSG_CALL_ID>(wnd->GetHWND(), std::make_unique<std::string>("call-7"));
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return wnd->CallId() == "call-7"; }));
        ASSERT_TRUE(driver.Click("reDialBtn"));
        ASSERT_TRUE(driver.Click("EndCallBtn"));
        EXPECT_EQ(calls.log, (std::vector<std::string>{"call 13800000002", "cancel call-7"}));
        EXPECT_TRUE(::IsWindow(wnd->GetHWND()));  // until the service answers
        auto answer = std::make_unique<stCallAnswer>();
        answer->code = failed ? 1 : 0;
        answer->text = failed ? "取消失败" : "";
        PostPayloadMessage<MSG_CALL_CANCEL_RESULT>(wnd->GetHWND(), std::move(answer));
        ASSERT_TRUE(Closed(*wnd));
        EXPECT_EQ(boxes, failed ? std::vector<std::string>{"取消失败"} : std::vector<std::string>{});
    }
}

// A dialled number without a name: the organisation service says whose number it is; a user's
// profile names the callee and gives the picture, which the callee's stored avatar replaces;
// another member's avatar changes nothing; a number of nobody keeps the view as given.
TEST_F(CallingUpWndTest, ADialledNumberIsNamedByItsUsersProfile) {
    org.avatars["1009"] = "file='dan.png'";
    auto wnd = Open(CCallingUpWnd::kPeriodMs, "", "13800000009");
    CTestDriver driver(wnd->GetHWND());
    EXPECT_EQ(org.asked, std::vector<std::string>{"mobile 13800000009"});
    PostMessage(wnd->GetHWND(), MSG_USER_NAME_RESULT, 1, 0);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return org.asked.size() == 2; }));
    EXPECT_EQ(org.asked.back(), "profile-mobile 13800000009");
    auto profile = std::make_unique<stDetailMembers>();
    profile->member = std::make_shared<stMemberDetailInfo>();
    profile->member->profileid = 1009;
    profile->member->name = "Dan";
    PostPayloadMessage<MSG_MEMBER_PROFILE>(wnd->GetHWND(), std::move(profile));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return driver.GetText("Call_userNicknameLab") == "Dan"; }));
    EXPECT_EQ(driver.Find("Call_userAvatarLab")->GetBkImage(), "file='dan.png'");
    for (const char* owner : {"1010", "1009"}) {
        auto avatar = std::make_unique<stAvatarRequest>();
        avatar->ownerKey = owner;
        avatar->extra = std::string("/tmp/") + owner + ".png";
        PostPayloadMessage<MSG_UPDATEAVATAR>(wnd->GetHWND(), std::move(avatar));
    }
    ASSERT_TRUE(CTestDriver::WaitFor([&] {
        return driver.Find("Call_userAvatarLab")->GetBkImage() == "file='/tmp/1009.png' corner='2,2,2,2'";
    }));
    EXPECT_EQ(driver.GetText("Call_userPhoneNumLab"), "13800000009");

    // nobody's number: the view stays; a named callee is not looked up
    PostMessage(wnd->GetHWND(), MSG_USER_NAME_RESULT, 0, 0);
    CTestDriver::Pump(std::chrono::milliseconds(30));
    EXPECT_EQ(org.asked.size(), 2u);
    ::PostMessage(wnd->GetHWND(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(Closed(*wnd));
    auto named = Open(CCallingUpWnd::kPeriodMs);
    EXPECT_EQ(org.asked.size(), 2u);
    ::PostMessage(named->GetHWND(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(Closed(*named));
}
