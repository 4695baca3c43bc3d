// The meeting window under Xvfb over a recording meeting manager: a second window refused, the
// failures of an enter, the retry, closing while the request is pending, entering another meeting
// afterwards, the meeting page, a closed meeting; the core's answers come from another thread.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "Meeting/MeetingInvitationWnd.h"
#include "Meeting/MeetingWnd.h"
#include "Records/MeetingEvents.h"
#include "dui/TestDriver.h"
#include "dui/UIlib.h"
#include "kernova/IMeetingManager.h"
#include "kernova/IVideoCallManager.h"
#include "testing/FakeServices.h"

using namespace DuiLib;

namespace {

// Keeps every request's result object; the test answers them.
class RecordingMeetings : public IMeetingManager {
public:
    RecordingMeetings() = default;
    RecordingMeetings(const RecordingMeetings&) = delete;
    RecordingMeetings& operator=(const RecordingMeetings&) = delete;
    void createMeeting(const std::string&, OnCreateMeetingResult*) override {}
    void createMeeting(const std::string&, const std::map<std::string, std::string>&,
                       OnCreateMeetingResult*) override {}
    void createMeeting(const std::string&, int, bool, const std::map<std::string, std::string>&,
                       OnCreateMeetingResult*) override {}
    void createMeeting(const std::string&, int, bool, const std::map<std::string, std::string>&,
                       const std::string&, OnCreateMeetingResult*) override {}
    void closeMeeting(const std::string& id, CVT::OnResult*) override { calls.push_back("close " + id); }
    void startMeeting(const std::map<CVT::Account, int>& members, const std::string& subject,
                      const std::map<std::string, std::string>&, OnStartResult* result, int, bool enter,
                      const std::string&) override {
        calls.push_back("start " + subject + " " + std::to_string(members.size()) + (enter ? " 1" : " 0"));
        starts.push_back(result);
    }
    void cancelStartMeeting() override { calls.push_back("cancel start"); }
    void enterMeeting(const std::string&, const std::string&, const std::string&, const std::string&, char,
                      OnEnterMeetingResult*) override {}
    void enterMeeting(const std::string& id, char role, OnEnterMeetingResult* result) override {
        calls.push_back("enter " + id + " " + std::to_string(role));
        enters.push_back(result);
    }
    void enterMeeting(const std::string&, OnEnterMeetingResult*) override {}
    void cancelEnterMeeting() override { calls.push_back("cancel enter"); }
    void exitMeeting(CVT::OnResult*) override {}
    void exitMeeting(const std::string& id, CVT::OnResult*) override { calls.push_back("exit " + id); }
    bool isAtMeeting() override { return atMeeting; }
    std::string getMeetingID() override { return {}; }
    void cancelAutoEnd(CVT::OnResult*) override { calls.push_back("cancel auto end"); }
    void setListener(IMeetingListener*) override {}
    void syncMeetingStatus(const std::string&, CVT::OnResult*) override {}
    void cancelTelephoneInvites(const std::string&, const std::map<std::string, int>&,
                                CVT::OnResult*) override {}
    void changePhoneStatus(const std::string&, const std::string&, const std::string&, bool,
                           CVT::OnResult*) override {}

    // a core going away fails what it still holds
    ~RecordingMeetings() {
        for (OnStartResult* r : starts)
            if (!answered.count(r))
                r->onFailure(22, "");
        for (OnEnterMeetingResult* r : enters)
            if (!answered.count(r))
                r->onFailure(22, "");
    }
    std::set<const void*> answered;
    std::vector<std::string> calls;
    std::vector<OnStartResult*> starts;
    std::vector<OnEnterMeetingResult*> enters;
    bool atMeeting = false;
};

// Records the answers to calls.
class RecordingCalls : public IVideoCallManager {
public:
    void sendMemberNotice(const std::string&, const std::string&, CVT::OnResult*) override {}
    void sendMemberListNotice(const std::string&, const std::string&, const std::map<std::string, int>&,
                              CVT::OnResult*) override {}
    void requestSwitchToTelephone(const std::string&, const std::string&, const std::string&,
                                  CVT::OnResult*) override {}
    void switchToTelephone(const std::string&, CVT::OnResult*) override {}
    void startMeeting(const std::map<CVT::Account, int>&, const std::string&,
                      const std::map<std::string, std::string>&, IMeetingManager::OnStartResult*, int, bool,
                      const std::string&) override {}
    void videoCall(const std::string&, const std::map<CVT::Account, int>&, CVT::OnResult*, int) override {}
    void cancelVideoCall(const std::string&, const std::map<CVT::Account, int>&, CVT::OnResult*) override {}
    void sendAccountNotice(const std::string&, CVT::OnResult*) override {}
    void acceptVideoCall(const std::string& id, const std::string& caller, CVT::OnResult*) override {
        calls.push_back("accept " + id + " " + caller);
    }
    void rejectVideoCall(const std::string& id, const std::string& caller, int reason,
                         CVT::OnResult*) override {
        calls.push_back("reject " + id + " " + caller + " " + std::to_string(reason));
    }
    void setVideoCallListener(IVideoCallListener*) override {}
    std::vector<std::string> calls;
};

class MeetingService : public FakeMeetingService {
public:
    IMeetingManager* MeetingManager() override { return &meetings; }
    IVideoCallManager* VideoCallManager() override { return &videoCalls; }
    RecordingMeetings meetings;
    RecordingCalls videoCalls;
};

// A result answered from another thread, as the core does.
template <class Result>
void AnswerFromCore(RecordingMeetings& core, Result* result, int code, const std::string& text) {
    core.answered.insert(result);
    std::thread([=] {
        if (code == 0)
            result->onSuccess(text);
        else
            result->onFailure(code, text);
    }).join();
}

class MeetingWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../");
        notify = std::make_shared<CNotifyUI>();
        CNotifyUI::SetInstance(notify);
        account.ownJid = "1001@z/pc_win";
        services.account = &account;
        services.org = &org;
        services.meetings = &meetingService;
        CMeetingWnd::SetPrompt([this](HWND, const std::string& text, const std::string&, uint32_t) {
            boxes.push_back(text);
            return answer;
        });
    }
    void TearDown() override {
        if (HWND open = notify->GetMeetingWnd())
            ::DestroyWindow(open);
        CTestDriver::Pump(std::chrono::milliseconds(0));
        CNotifyUI::SetInstance(nullptr);
    }
    RecordingMeetings& core() { return meetingService.meetings; }
    bool WaitClosed() {
        return CTestDriver::WaitFor([] { return !CMeetingWnd::IsMeetingWndOpen(); });
    }
    std::unique_ptr<CTestDriver> Driver() {
        return std::make_unique<CTestDriver>(CMeetingWnd::OpenWindow()->GetHWND());
    }
    bool WaitText(CTestDriver& d, const std::string& control, const std::string& text) {
        return CTestDriver::WaitFor([&] { return d.GetText(control) == text; });
    }

    std::shared_ptr<CNotifyUI> notify;
    FakeAccountService account;
    FakeOrgService org;
    MeetingService meetingService;
    ClientServices services;
    std::vector<std::string> boxes;
    int answer = 1;
};

// A second window is refused with its box and asks nothing; an enter asks the core with the role.
TEST_F(MeetingWndTest, ASecondWindowIsRefused) {
    ASSERT_NE(CMeetingWnd::EnterMeeting(services, "m1", 0x101), nullptr);
    auto d = Driver();
    EXPECT_EQ(d->GetText("StartProcessTip"), "正在进入视频通话...");
    EXPECT_EQ(CMeetingWnd::StartMeeting(services, {{{"1002@z", 0}, 0}}, "Weekly"), nullptr);
    EXPECT_EQ(boxes, (std::vector<std::string>{"正在进行视频会议"}));
    EXPECT_EQ(core().calls, (std::vector<std::string>{"enter m1 1"}));
    d->SaveDocGrab("meeting_start_page");
}

// Failures of an enter: a retry page with the red text, the retry asking again; code 6 shows its box
// and closes without leaving anything.
TEST_F(MeetingWndTest, EnterFailuresRetryAndTheEndedMeeting) {
    ASSERT_NE(CMeetingWnd::EnterMeeting(services, "m1", 0), nullptr);
    auto d = Driver();
    AnswerFromCore(core(), core().enters.at(0), 9, "x");
    ASSERT_TRUE(WaitText(*d, "StartProcessTip", "网络链接超时，请尝试再次进入！"));
    EXPECT_EQ(static_cast<CTabLayoutUI*>(d->Find("StartMeetingBtnTab"))->GetCurSel(), 2);
    ASSERT_TRUE(d->Click("ReenterMeetingBtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return core().enters.size() == 2; }));
    EXPECT_EQ(d->GetText("StartProcessTip"), "正在进入视频通话...");
    AnswerFromCore(core(), core().enters.at(1), 21, "任务正在运行");
    ASSERT_TRUE(WaitText(*d, "StartProcessTip", "任务正在运行，请尝试再次进入！"));
    ASSERT_TRUE(d->Click("ReenterMeetingBtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return core().enters.size() == 3; }));
    d.reset();
    AnswerFromCore(core(), core().enters.at(2), 6, "会议已结束");
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(boxes, (std::vector<std::string>{"会议已结束"}));
    EXPECT_EQ(core().calls, (std::vector<std::string>{"enter m1 0", "enter m1 0", "enter m1 0"}));
}

// Two closes to enter another meeting while the request is pending cancel once and keep the window;
// the core's 22 closes it, and the other meeting is entered once.
TEST_F(MeetingWndTest, PendingClosesCancelOnceThenTheOtherMeetingIsEntered) {
    ASSERT_NE(CMeetingWnd::StartMeeting(services, {{{"1002@z", 0}, 0}}, "Weekly"), nullptr);
    auto d = Driver();
    EXPECT_EQ(d->GetText("StartProcessTip"), "正在创建视频通话...");
    EXPECT_EQ(d->GetText("subject"), "Weekly");
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(notify->PostToMeetingWnd(WM_CLOSE, meeting_wnd::kCloseAndEnter,
                                             reinterpret_cast<LPARAM>(new std::string("m7"))));
    ASSERT_TRUE(WaitText(*d, "StartProcessTip", "正在取消视频通话..."));
    CTestDriver::Pump(std::chrono::milliseconds(50));
    EXPECT_TRUE(CMeetingWnd::IsMeetingWndOpen());
    d.reset();
    AnswerFromCore(core(), core().starts.at(0), 22, "cancelled");
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return core().enters.size() == 1; }));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(core().calls, (std::vector<std::string>{"start Weekly 1 1", "cancel start", "enter m7 0"}));
    ASSERT_TRUE(CMeetingWnd::IsMeetingWndOpen());
    EXPECT_EQ(CMeetingWnd::OpenWindow()->MeetingId(), "m7");
}

// In the meeting: page 1 with the clock running from 0; the host's close of the meeting shows its
// box and closes the window, leaving the meeting once the user closes.
TEST_F(MeetingWndTest, TheMeetingPageAndItsClose) {
    ASSERT_NE(CMeetingWnd::EnterMeeting(services, "m1", 0), nullptr);
    auto d = Driver();
    AnswerFromCore(core(), core().enters.at(0), 0, "m1");
    ASSERT_TRUE(CTestDriver::WaitFor(
        [&] { return static_cast<CTabLayoutUI*>(d->Find("MainTabLayout"))->GetCurSel() == 1; }));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d->GetText("MeetingTimeText") == "00:00:01"; },
                                     std::chrono::seconds(5)));
    d->SaveDocGrab("meeting_page");
    // another meeting's close changes nothing
    stMeetingEvent other;
    other.meetingId = "m2";
    other.value = 1;
    ASSERT_TRUE(notify->PostToMeetingWnd<MSG_MEETING_EVENT>(std::make_unique<stMeetingEvent>(other), 1));
    CTestDriver::Pump(std::chrono::milliseconds(50));
    EXPECT_TRUE(boxes.empty());
    // the user leaves: a member exits the meeting
    core().atMeeting = true;
    ASSERT_TRUE(d->Click("closebtn"));
    d.reset();
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(boxes, (std::vector<std::string>{"确定退出视频会议并关闭窗口？"}));
    EXPECT_EQ(core().calls.back(), "exit m1");

    // the host closes a meeting entered again: its box, the window closes without leaving again
    boxes.clear();
    core().atMeeting = false;
    ASSERT_NE(CMeetingWnd::EnterMeeting(services, "m3", 0), nullptr);
    AnswerFromCore(core(), core().enters.at(1), 0, "m3");
    CTestDriver::Pump(std::chrono::milliseconds(20));
    stMeetingEvent closed;
    closed.meetingId = "m3";
    closed.value = 1;
    ASSERT_TRUE(notify->PostToMeetingWnd<MSG_MEETING_EVENT>(std::make_unique<stMeetingEvent>(closed), 1));
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(boxes, (std::vector<std::string>{"主持人已关闭会议"}));
}

// The invitation popup: the same meeting again is ignored, another replaces it; accepting while
// a meeting window is open closes it with 4096 and enters the new meeting once it has gone;
// declining answers the call; signing out closes every popup; the ring stops with the popup.
TEST_F(MeetingWndTest, TheInvitationPopup) {
    int rings = 0, stopped = 0;
    CMeetingInvitationWnd::SetRing([&]() -> std::shared_ptr<void> {
        ++rings;
        return std::shared_ptr<void>(new int(0), [&](void* p) {
            ++stopped;
            delete static_cast<int*>(p);
        });
    });
    ASSERT_NE(CMeetingInvitationWnd::Show(services, "m5", "", "1002@z/pc_win", 0), nullptr);
    HWND first = CMeetingInvitationWnd::OpenFor("m5");
    ASSERT_NE(first, nullptr);
    CTestDriver popup(first);
    popup.SaveDocGrab("meeting_invitation");
    EXPECT_EQ(CMeetingInvitationWnd::Show(services, "m5", "", "1002@z/pc_win", 0), nullptr);
    ASSERT_NE(CMeetingInvitationWnd::Show(services, "m6", "", "1003@z/pc_win", 0), nullptr);
    EXPECT_FALSE(::IsWindow(first));
    EXPECT_EQ(CMeetingInvitationWnd::OpenFor("m5"), nullptr);
    EXPECT_EQ(rings, 2);
    EXPECT_EQ(stopped, 1);

    // a meeting window is open: accepting closes it first
    ASSERT_NE(CMeetingWnd::EnterMeeting(services, "m1", 0), nullptr);
    AnswerFromCore(core(), core().enters.at(0), 0, "m1");
    CTestDriver::Pump(std::chrono::milliseconds(20));
    {
        CTestDriver second(CMeetingInvitationWnd::OpenFor("m6"));
        ASSERT_TRUE(second.Click("acceptBtn"));
    }
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return core().enters.size() == 2; }));
    EXPECT_EQ(core().calls.back(), "enter m6 0");
    EXPECT_EQ(meetingService.videoCalls.calls, (std::vector<std::string>{"accept m6 1003@z/pc_win"}));
    ASSERT_TRUE(CMeetingWnd::IsMeetingWndOpen());
    EXPECT_EQ(CMeetingWnd::OpenWindow()->MeetingId(), "m6");
    EXPECT_TRUE(CTestDriver::WaitFor([] { return CMeetingInvitationWnd::OpenFor("m6") == nullptr; }));
    EXPECT_EQ(stopped, 2);

    // declining; the sign-out closes what is open
    ASSERT_NE(CMeetingInvitationWnd::Show(services, "m8", "", "1002@z/pc_win", 0), nullptr);
    {
        CTestDriver third(CMeetingInvitationWnd::OpenFor("m8"));
        ASSERT_TRUE(third.Click("cancleBtn"));
    }
    EXPECT_TRUE(CTestDriver::WaitFor([] { return CMeetingInvitationWnd::OpenFor("m8") == nullptr; }));
    EXPECT_EQ(meetingService.videoCalls.calls.back(), "reject m8 1002@z/pc_win 0");
    ASSERT_NE(CMeetingInvitationWnd::Show(services, "m9", "", "1002@z/pc_win", 0), nullptr);
    CMeetingInvitationWnd::CloseAll();
    EXPECT_EQ(CMeetingInvitationWnd::OpenFor("m9"), nullptr);
    EXPECT_EQ(stopped, rings);
    CMeetingInvitationWnd::SetRing(nullptr);
}

}  // namespace
