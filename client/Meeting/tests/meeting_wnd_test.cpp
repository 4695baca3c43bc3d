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
#include "Common/WindowColumn.h"
#include "Common/MsgDefine.h"
#include "Meeting/MeetingInvitationWnd.h"
#include "Meeting/MeetingWnd.h"
#include "Records/MeetingEvents.h"
#include "Records/MemberRecords.h"
#include "Records/SelectorRecords.h"
#include "Services/ClientWindows.h"
#include "dui/TestDriver.h"
#include "dui/UIlib.h"
#include "Meeting/MeetingMemberPanel.h"
#include "kernova/IAudioManager.h"
#include "kernova/IMeetingManager.h"
#include "kernova/IMemberManager.h"
#include "kernova/IVideoCallManager.h"
#include "testing/FakeServices.h"
#include "win/Time.h"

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
    void videoCall(const std::string& id, const std::map<CVT::Account, int>& members, CVT::OnResult*,
                   int) override {
        std::string line = "call " + id;
        for (const auto& [account, value] : members)
            line += " " + account.account;
        calls.push_back(line);
    }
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

// The meeting's members as the core holds them; records the host's commands.
class RecordingMembers : public IMemberManager {
public:
    CVT::MeetingMemberVector getAllMember() override { return members; }
    void getEnteredMembers(CVT::MeetingMemberVector&) override {}
    void getMembers(CVT::MeetingMemberVector&) override {}
    bool isHost(const std::string& id) override { return id == host; }
    bool isHost() override { return host == "1001@z/pc_win"; }
    std::string getHost() override { return host; }
    void setHost(const std::string& id) override { calls.push_back("host " + id); }
    bool isDemonstrator() override { return false; }
    std::string getDemonstrator() override { return {}; }
    void applyDemonstrator(CVT::OnResult*) override {}
    void kickout(const std::string& id) override { calls.push_back("kickout " + id); }
    void setMemberListener(IMemberListener*) override {}
    std::string getNickname(const std::string& id) override { return id; }
    CVT::MeetingMemberVector members;
    std::string host = "1001@z/pc_win";
    std::vector<std::string> calls;
};

// Microphones by member (3 open); records what is asked.
class RecordingAudio : public IAudioManager {
public:
    void getDeviceName(std::vector<std::string>&, std::vector<std::string>&) override {}
    void reCfgAudio(const AudioCfg&) override {}
    void getAudioCfg(AudioCfg&) override {}
    bool setMicVolume(int) override { return true; }
    int getMicVolume() override { return 0; }
    bool setSpeakerVolume(int) override { return true; }
    int getSpeakerVolume() override { return 0; }
    int getDevMicEnergy() override { return 0; }
    int getDevSpkEnergy() override { return 0; }
    void openMic(const std::string& id) override { calls.push_back("open " + id); }
    void closeMic(const std::string& id) override { calls.push_back("close " + id); }
    void closeAllMic() override {}
    void setAudioListener(IAudioListener*) override {}
    int getAudioStatus(const std::string& id) override { return status.count(id) ? status[id] : 2; }
    void setMicTestState(MIC_TEST_STATE) override {}
    MIC_TEST_STATE getMicTestState() override { return MIC_TEST_STATE(); }
    bool isOpenedMic() override { return false; }
    void setAecDelayAutoDetect(bool) override {}
    bool isAecDelayAutoDetect() override { return false; }
    void setDelayOffset(int) override {}
    int getDelayOffset() override { return 0; }
    std::map<std::string, int> status;
    std::vector<std::string> calls;
};

class MeetingService : public FakeMeetingService {
public:
    IMeetingManager* MeetingManager() override { return &meetings; }
    IVideoCallManager* VideoCallManager() override { return &videoCalls; }
    IMemberManager* MemberManager() override { return withMembers ? &members : nullptr; }
    IAudioManager* AudioManager() override { return withMembers ? &audio : nullptr; }
    RecordingMeetings meetings;
    RecordingCalls videoCalls;
    RecordingMembers members;
    RecordingAudio audio;
    bool withMembers = false;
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

// The program's factory as far as the meeting windows use it: it keeps the open meeting window.
class MeetingWindows : public ClientWindows {
public:
    MeetingWindows(const ClientServices& services, CMeetingWnd::Prompt prompt)
        : m_services(services), m_prompt(std::move(prompt)) {}
    CMeetingWnd* Start(const CMeetingWnd::Members& members, const std::string& subject) {
        return CMeetingWnd::StartMeeting(kept, m_services, members, subject, m_prompt);
    }
    CMeetingWnd* Enter(const std::string& meetingId, int role) {
        return CMeetingWnd::EnterMeeting(kept, m_services, meetingId, role, m_prompt);
    }
    void EnterMeeting(const std::string& meetingId, int role) override { Enter(meetingId, role); }
    // the selector answers at once with the scripted choice
    void ShowSelectUserWnd(HWND, std::shared_ptr<stSelectUserParam> param,
                           std::function<void(int result)> done) override {
        selectorLimits.push_back(param->maxPeople);
        for (const std::string& id : choice)
            param->selection->emplace(1, id);
        done(6);
    }
    std::vector<int> selectorLimits;
    std::vector<std::string> choice;
    bool IsMeetingWndOpen() override { return kept.Get() != nullptr; }
    std::string OpenMeetingId() override { return kept.Get() ? kept.Get()->MeetingId() : std::string(); }
    CMeetingWnd::Keeper kept;

private:
    const ClientServices& m_services;
    CMeetingWnd::Prompt m_prompt;
};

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
        services.windows = &windows;
    }
    void TearDown() override {
        if (HWND open = notify->GetMeetingWnd())
            ::DestroyWindow(open);
        CTestDriver::Pump(std::chrono::milliseconds(0));
        CNotifyUI::SetInstance(nullptr);
    }
    RecordingMeetings& core() { return meetingService.meetings; }
    bool WaitClosed() {
        return CTestDriver::WaitFor([this] { return !windows.IsMeetingWndOpen(); });
    }
    std::unique_ptr<CTestDriver> Driver() { return std::make_unique<CTestDriver>(windows.kept.Handle()); }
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
    MeetingWindows windows{services, [this](HWND, const std::string& text, const std::string&, uint32_t) {
                               boxes.push_back(text);
                               return answer;
                           }};
};

// A second window is refused with its box and asks nothing; an enter asks the core with the role.
TEST_F(MeetingWndTest, ASecondWindowIsRefused) {
    ASSERT_NE(windows.Enter("m1", 0x101), nullptr);
    auto d = Driver();
    EXPECT_EQ(d->GetText("StartProcessTip"), "正在进入视频通话...");
    EXPECT_EQ(windows.Start({{{"1002@z", 0}, 0}}, "Weekly"), nullptr);
    EXPECT_EQ(boxes, (std::vector<std::string>{"正在进行视频会议"}));
    EXPECT_EQ(core().calls, (std::vector<std::string>{"enter m1 1"}));
    d->SaveDocGrab("meeting_start_page");
}

// Failures of an enter: a retry page with the red text, the retry asking again; code 6 shows its box
// and closes without leaving anything.
TEST_F(MeetingWndTest, EnterFailuresRetryAndTheEndedMeeting) {
    ASSERT_NE(windows.Enter("m1", 0), nullptr);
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
    ASSERT_NE(windows.Start({{{"1002@z", 0}, 0}}, "Weekly"), nullptr);
    auto d = Driver();
    EXPECT_EQ(d->GetText("StartProcessTip"), "正在创建视频通话...");
    EXPECT_EQ(d->GetText("subject"), "Weekly");
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(notify->PostToMeetingWnd(WM_CLOSE, meeting_wnd::kCloseAndEnter,
                                             reinterpret_cast<LPARAM>(new std::string("m7"))));
    ASSERT_TRUE(WaitText(*d, "StartProcessTip", "正在取消视频通话..."));
    CTestDriver::Pump(std::chrono::milliseconds(50));
    EXPECT_TRUE(windows.IsMeetingWndOpen());
    d.reset();
    AnswerFromCore(core(), core().starts.at(0), 22, "cancelled");
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return core().enters.size() == 1; }));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(core().calls, (std::vector<std::string>{"start Weekly 1 1", "cancel start", "enter m7 0"}));
    ASSERT_TRUE(windows.IsMeetingWndOpen());
    EXPECT_EQ(windows.OpenMeetingId(), "m7");
}

// In the meeting: page 1 with the clock running from 0; the host's close of the meeting shows its
// box and closes the window, leaving the meeting once the user closes.
TEST_F(MeetingWndTest, TheMeetingPageAndItsClose) {
    ASSERT_NE(windows.Enter("m1", 0), nullptr);
    auto d = Driver();
    AnswerFromCore(core(), core().enters.at(0), 0, "m1");
    ASSERT_TRUE(CTestDriver::WaitFor(
        [&] { return static_cast<CTabLayoutUI*>(d->Find("MainTabLayout"))->GetCurSel() == 1; }));
    // the first tick asks the service's time; the clock runs from its reply
    ASSERT_TRUE(
        CTestDriver::WaitFor([&] { return !account.timeRequesters.empty(); }, std::chrono::seconds(3)));
    EXPECT_EQ(account.timeRequesters, (std::vector<HWND>{windows.kept.Handle()}));
    CTestDriver::Pump(std::chrono::milliseconds(1100));
    EXPECT_EQ(d->GetText("MeetingTimeText"), "00:00:00");
    ASSERT_TRUE(PostPayloadMessage<MSG_SYSTEM_CONFIG_VALUES>(
        windows.kept.Handle(), std::make_unique<std::string>("20261219100000")));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d->GetText("MeetingTimeText") == "00:00:01"; },
                                     std::chrono::seconds(5)));
    EXPECT_EQ(account.timeRequesters.size(), 1u);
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
    ASSERT_NE(windows.Enter("m3", 0), nullptr);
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
    ASSERT_NE(windows.Enter("m1", 0), nullptr);
    AnswerFromCore(core(), core().enters.at(0), 0, "m1");
    CTestDriver::Pump(std::chrono::milliseconds(20));
    {
        CTestDriver second(CMeetingInvitationWnd::OpenFor("m6"));
        ASSERT_TRUE(second.Click("acceptBtn"));
    }
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return core().enters.size() == 2; }));
    EXPECT_EQ(core().calls.back(), "enter m6 0");
    EXPECT_EQ(meetingService.videoCalls.calls, (std::vector<std::string>{"accept m6 1003@z/pc_win"}));
    ASSERT_TRUE(windows.IsMeetingWndOpen());
    EXPECT_EQ(windows.OpenMeetingId(), "m6");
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

CVT::MeetingMember Member(const std::string& jid, int relevance, int role = 0) {
    CVT::MeetingMember m;
    m.jid = jid;
    m.resource = "pc_win";
    m.relevance = relevance;
    m.role = static_cast<uint8_t>(role);
    return m;
}

// The member panel of a meeting the host started: the host first, the invitee being called; an
// entering and a leaving member move between the tabs with their tips; the host mutes a member by
// his switch; the host's menu on a member with the camera off offers host and removal, and its
// removal reaches the core; a call unanswered for a minute shows unanswered.
TEST_F(MeetingWndTest, TheMemberPanelFollowsTheMeetingAndTheHostActsOnMembers) {
    meetingService.withMembers = true;
    for (auto [id, name] : {std::pair{1002, "Bob"}, std::pair{1003, "Carol"}}) {
        auto m = std::make_shared<stMemberSummary>();
        m->profileid = id;
        m->name = name;
        org.AddMember(m);
    }
    meetingService.members.members = {Member("1001@z", 0, 1), Member("1002@z", 0), Member("1003@z", 1)};
    meetingService.audio.status["1002@z/pc_win"] = 3;
    ASSERT_NE(windows.Start({{{"1002@z", 0}, 0}, {{"1003@z", 0}, 0}}, "Weekly"), nullptr);
    auto d = Driver();
    AnswerFromCore(core(), core().starts.at(0), 0, "m1");
    ASSERT_TRUE(WaitText(*d, "AddedOpt", "已接入（2人）"));
    EXPECT_EQ(d->GetText("UnAddedOpt"), "未接入（1人）");
    ASSERT_EQ(meetingService.memberPanel, windows.kept.Get()->MemberPanel());
    auto* joined = static_cast<CListUI*>(d->Find("AddedMemberList"));
    ASSERT_EQ(joined->GetCount(), 2);
    auto nameOf = [](CControlUI* row) {
        return static_cast<CContainerUI*>(row)->FindSubControl("name")->GetText();
    };
    EXPECT_EQ(nameOf(joined->GetItemAt(0)), "主持人:我");
    EXPECT_EQ(nameOf(joined->GetItemAt(1)), "Bob");
    auto* notJoined = static_cast<CListUI*>(d->Find("UnAddedMemberList"));
    EXPECT_EQ(nameOf(notJoined->GetItemAt(0)), "Carol (接通中)");
    d->SaveDocGrab("meeting_members");

    // the host mutes Bob with his switch
    auto* bobAudio = static_cast<CContainerUI*>(joined->GetItemAt(1))->FindSubControl("memberAudioOpt");
    ASSERT_TRUE(bobAudio && bobAudio->IsEnabled());
    const RECT rc = bobAudio->GetPos();
    ASSERT_TRUE(d->ClickAt({(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !meetingService.audio.calls.empty(); }));
    EXPECT_EQ(meetingService.audio.calls.back(), "close 1002@z/pc_win");

    // Carol enters, Bob leaves
    meetingService.memberPanel->OnMemberEntered(Member("1003@z", 0));
    EXPECT_EQ(d->GetText("AddedOpt"), "已接入（3人）");
    EXPECT_EQ(d->GetText("UnAddedOpt"), "未接入");
    EXPECT_EQ(d->GetText("tooltip_label"), "Carol已加入视频通话");
    meetingService.memberPanel->OnMemberLeft("", Member("1002@z", 1));
    EXPECT_EQ(d->GetText("AddedOpt"), "已接入（2人）");
    EXPECT_EQ(nameOf(notJoined->GetItemAt(0)), "Bob");
    EXPECT_EQ(d->GetText("tooltip_label"), "Bob离开视频通话");

    // the host's menu on Carol (camera off): make host and remove; the removal reaches the core
    CControlUI* carol = joined->GetItemAt(1);
    const RECT row = carol->GetPos();
    ASSERT_TRUE(d->RightClickAt({(row.left + row.right) / 2 - 40, (row.top + row.bottom) / 2}));
    HWND menu = nullptr;
    ASSERT_TRUE(
        CTestDriver::WaitFor([&] { return (menu = FindWindow("VeltisMeetingMemberMenuWnd", nullptr)); }));
    {
        CTestDriver m(menu);
        EXPECT_FALSE(m.IsVisible("0"));
        EXPECT_TRUE(m.IsVisible("1"));
        EXPECT_TRUE(m.IsVisible("2"));
        m.SaveDocGrab("meeting_member_menu");
        ASSERT_TRUE(m.Click("2"));
    }
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !meetingService.members.calls.empty(); }));
    EXPECT_EQ(meetingService.members.calls, (std::vector<std::string>{"kickout 1003@z/pc_win"}));
    // other commands by message: 1 hands over the host role
    ASSERT_TRUE(::PostMessage(windows.kept.Handle(), MSG_MENU_MEETING_MEMBER,
                              reinterpret_cast<WPARAM>(new std::string("1002@z/pc_win")), 1));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return meetingService.members.calls.size() == 2; }));
    EXPECT_EQ(meetingService.members.calls.back(), "host 1002@z/pc_win");

    // a re-dial of everybody calls Bob again
    ASSERT_TRUE(d->Click("RecallAllBtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return nameOf(notJoined->GetItemAt(0)) == "Bob (接通中)"; }));
    EXPECT_EQ(meetingService.videoCalls.calls.back(), "call m1 1002@z/pc_win");
    EXPECT_EQ(boxes.back(), "确定要重拨所有人?");
    // adding members: one more may be chosen at 31, none at 32
    meetingService.members.members.resize(31, Member("1009@z", 1));
    windows.choice = {"1004@z"};
    ASSERT_TRUE(d->Click("AddMemberBtn"));
    EXPECT_EQ(windows.selectorLimits, (std::vector<int>{1}));
    EXPECT_EQ(meetingService.videoCalls.calls.back(), "call m1 1004@z");
    meetingService.members.members.resize(32, Member("1009@z", 1));
    ASSERT_TRUE(d->Click("AddMemberBtn"));
    EXPECT_EQ(boxes.back(), "会议人数已满");
    EXPECT_EQ(windows.selectorLimits.size(), 1u);
    // the minute without an answer
    windows.kept.Get()->MemberPanel()->OnTick(::GetTickCount64() + CMeetingMemberPanel::kCallTimeoutMs);
    EXPECT_EQ(nameOf(notJoined->GetItemAt(0)), "Bob");
    EXPECT_EQ(
        static_cast<CLabelUI*>(static_cast<CContainerUI*>(notJoined->GetItemAt(0))->FindSubControl("name"))
            ->GetTextColor(),
        0xFFFF0000);
}

// Side by side with another client, the window takes its column of the screen instead of the whole.
TEST_F(MeetingWndTest, InAColumnTheWindowFillsItsColumn) {
    SetWindowColumn({1, 2});
    ASSERT_NE(windows.Enter("m1", 0), nullptr);
    RECT work{}, rc{};
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    ASSERT_TRUE(::GetWindowRect(windows.kept.Handle(), &rc));
    SetWindowColumn({});
    EXPECT_EQ(rc.left, work.left + (work.right - work.left) / 2);
    EXPECT_EQ(rc.right - rc.left, (work.right - work.left) / 2);
    EXPECT_EQ(rc.top, work.top);
    EXPECT_EQ(rc.bottom - rc.top, work.bottom - work.top);
}

}  // namespace
