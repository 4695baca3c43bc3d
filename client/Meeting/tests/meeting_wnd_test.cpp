// The meeting window under Xvfb over a recording meeting core (MeetingWndDoubles.h): a second window refused,
// the failures of an enter, the retry, closing while the request is pending, entering another meeting
// afterwards, the meeting page, a closed meeting; the core's answers come from another thread.
#include <gtest/gtest.h>

#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Common/MsgPayloads.h"
#include "win/MessagePayload.h"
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
#include "Meeting/CameraPanelHandler.h"
#include "Meeting/MeetingMemberHandler.h"
#include "Meeting/MeetingMicroModeWnd.h"
#include "Meeting/MeetingSetWnd.h"
#include "Meeting/MeetingSwitchToTelephoneWnd.h"
#include "Meeting/VideoUI.h"
#include "kernova/IAudioManager.h"
#include "kernova/IMeetingManager.h"
#include "kernova/IMemberManager.h"
#include "kernova/IVideoCallManager.h"
#include "MeetingWndDoubles.h"
#include "testing/FakeServices.h"
#include "win/Time.h"

using namespace DuiLib;
using namespace meetingwndtest;

namespace {

// The local time zone for one case.
class PinnedTz {
public:
    explicit PinnedTz(const char* tz) {
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~PinnedTz() {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_old;
};

class MeetingWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../");
        notify = std::make_shared<CNotifyUI>();
        services.notify = notify.get();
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
    }
    RecordingMeetings& core() { return meetingService.meetings; }
    bool WaitClosed() {
        return CTestDriver::WaitFor([this] { return !windows.IsMeetingWndOpen(); });
    }
    std::unique_ptr<CTestDriver> Driver() { return std::make_unique<CTestDriver>(windows.kept.Handle()); }
    // Enters "m1", the core agreeing: the driver once the meeting page shows, else null.
    std::unique_ptr<CTestDriver> EnterAnswered() {
        if (!windows.Enter("m1", 0))
            return nullptr;
        auto d = Driver();
        AnswerFromCore(core(), core().enters.at(0), 0, "m1");
        if (!CTestDriver::WaitFor(
                [&] { return static_cast<CTabLayoutUI*>(d->Find("MainTabLayout"))->GetCurSel() == 1; }))
            return nullptr;
        return d;
    }
    // Entered as the host, Bob joined.
    std::unique_ptr<CTestDriver> EnterAsHost() {
        meetingService.withMembers = true;
        meetingService.members.members = {Member("1001@z", 0, 1), Member("1002@z", 0)};
        return EnterAnswered();
    }
    // Entered as a member under the host 1002: the telephone switch shows.
    std::unique_ptr<CTestDriver> EnterAsMember() {
        meetingService.withMembers = true;
        meetingService.members.host = "1002@z/pc_win";
        meetingService.members.members = {Member("1001@z", 0), Member("1002@z", 0, 1)};
        auto d = EnterAnswered();
        if (!d || !CTestDriver::WaitFor([&] { return d->IsVisible("TelMeetingBtn"); }))
            return nullptr;
        return d;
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
    std::function<void(const std::string& text)> whileBoxOpen;  // what happens while a box is open
    MeetingWindows windows{services, [this](HWND, const std::string& text, const std::string&, uint32_t) {
                               boxes.push_back(text);
                               if (whileBoxOpen)
                                   whileBoxOpen(text);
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
        ASSERT_TRUE(
            notify->PostToMeetingWnd<MSG_MEETING_CLOSE_TO_ENTER>(std::make_unique<std::string>("m7")));
    // a 4096 close that names no meeting changes nothing
    ASSERT_TRUE(notify->PostToMeetingWnd(WM_CLOSE, meeting_wnd::kCloseAndEnter, 0));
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
    auto d = EnterAnswered();
    ASSERT_NE(d, nullptr);
    // the first tick asks the service's time; the clock runs from its reply
    ASSERT_TRUE(
        CTestDriver::WaitFor([&] { return !account.timeRequesters.empty(); }, std::chrono::seconds(3)));
    EXPECT_EQ(account.timeRequesters, (std::vector<HWND>{windows.kept.Handle()}));
    CTestDriver::Pump(std::chrono::milliseconds(1100));
    EXPECT_EQ(d->GetText("MeetingTimeText"), "00:00:00");
    const auto replied = std::chrono::steady_clock::now();
    ASSERT_TRUE(PostPayloadMessage<MSG_SYSTEM_CONFIG_VALUES>(
        windows.kept.Handle(), std::make_unique<std::string>("20261219100000")));
    // from the reply on the clock counts the seconds gone (a loaded machine may skip a tick's text)
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d->GetText("MeetingTimeText") != "00:00:00"; },
                                     std::chrono::seconds(5)));
    const std::string shown = d->GetText("MeetingTimeText");
    const auto gone =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - replied);
    ASSERT_EQ(shown.size(), 8u) << shown;
    const int seconds = std::stoi(shown.substr(0, 2)) * 3600 + std::stoi(shown.substr(3, 2)) * 60 +
                        std::stoi(shown.substr(6, 2));
    EXPECT_GE(seconds, 1) << shown;
    EXPECT_LE(seconds, gone.count() + 1) << shown;
    EXPECT_EQ(account.timeRequesters.size(), 1u);
    d->SaveDocGrab("meeting_page");
    // another meeting's close changes nothing
    stMeetingEvent other;
    other.meetingId = "m2";
    other.value = 1;
    ASSERT_TRUE(notify->PostToMeetingWnd<MSG_MEETING_EVENT>(std::make_unique<stMeetingEvent>(other), 1));
    CTestDriver::Pump(std::chrono::milliseconds(50));
    EXPECT_TRUE(boxes.empty());
    // the automatic end asks through the program's one dialog; cancel keeps the meeting
    stMeetingEvent autoEnd;
    autoEnd.meetingId = "m1";
    autoEnd.value = 60;
    ASSERT_TRUE(notify->PostToMeetingWnd<MSG_MEETING_EVENT>(std::make_unique<stMeetingEvent>(autoEnd), 8));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !windows.autoEnds.empty(); }));
    EXPECT_EQ(windows.autoEnds, (std::vector<int>{60}));
    EXPECT_EQ(core().calls.back(), "cancel auto end");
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

// The clock counts from the meeting's record in the main window's records: a reply 90 minutes past
// the record's time shows 01:30:05 five seconds later (local time pinned).
TEST_F(MeetingWndTest, TheClockCountsFromTheMeetingsRecordTime) {
    const PinnedTz tz("Asia/Shanghai");
    auto records = std::make_shared<meeting_records::CRecordBook>();
    CVT::MeetingRecord record;
    record.idMeeting = "m1";
    record.status = 1;
    std::tm started{};
    started.tm_year = 2026 - 1900;
    started.tm_mon = 11;
    started.tm_mday = 19;
    started.tm_hour = 8;
    started.tm_min = 30;
    started.tm_isdst = -1;
    record.startTime = std::mktime(&started);
    ASSERT_GT(record.startTime, 0);
    records->SetRunning(record);
    windows.records = records;
    auto d = EnterAnswered();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(
        CTestDriver::WaitFor([&] { return !account.timeRequesters.empty(); }, std::chrono::seconds(3)));
    const auto replied = std::chrono::steady_clock::now();
    ASSERT_TRUE(PostPayloadMessage<MSG_SYSTEM_CONFIG_VALUES>(
        windows.kept.Handle(), std::make_unique<std::string>("20261219100000")));
    // each look ticks the clock, so no second's text is missed on a loaded machine
    HWND wnd = windows.kept.Handle();
    std::vector<std::string> shown;
    auto tickAndRead = [&] {
        ::SendMessage(wnd, WM_TIMER, CMeetingWnd::kClockTimer, 0);
        const std::string text = d->GetText("MeetingTimeText");
        if (shown.empty() || shown.back() != text)
            shown.push_back(text);
        return text == "01:30:05";
    };
    ASSERT_TRUE(CTestDriver::WaitFor(tickAndRead, std::chrono::seconds(10)))
        << (shown.empty() ? std::string() : shown.back());
    const auto gone = std::chrono::steady_clock::now() - replied;
    EXPECT_GE(gone, std::chrono::milliseconds(4900));  // the window's tick count has whole milliseconds
    ASSERT_FALSE(shown.empty());
    const std::vector<std::string> seconds = {"01:30:00", "01:30:01", "01:30:02",
                                              "01:30:03", "01:30:04", "01:30:05"};
    for (const std::string& text : shown)
        if (text != "00:00:00")
            EXPECT_NE(std::find(seconds.begin(), seconds.end(), text), seconds.end()) << text;
    // a reply while the list no longer holds the meeting counts from 0
    records->RemoveRunning("m1");
    ::SendMessage(wnd, WM_TIMER, CMeetingWnd::kClockTimer, 0);
    ASSERT_TRUE(PostPayloadMessage<MSG_SYSTEM_CONFIG_VALUES>(
        windows.kept.Handle(), std::make_unique<std::string>("20261219100000")));
    ASSERT_TRUE(CTestDriver::WaitFor([&] {
        ::SendMessage(wnd, WM_TIMER, CMeetingWnd::kClockTimer, 0);
        return d->GetText("MeetingTimeText").rfind("00:00:0", 0) == 0;
    }));
}

// The invitation popup: the same meeting again is ignored, another replaces it; accepting while
// a meeting window is open closes it with 4096 and enters the new meeting once it has gone;
// declining answers the call; signing out closes every popup; the ring stops with the popup.
TEST_F(MeetingWndTest, TheInvitationPopup) {
    int rings = 0, stopped = 0;
    windows.invitations.SetRing([&]() -> std::shared_ptr<void> {
        ++rings;
        return std::shared_ptr<void>(new int(0), [&](void* p) {
            ++stopped;
            delete static_cast<int*>(p);
        });
    });
    ClientWindows& program = windows;
    auto openFor = [&](const std::string& id) { return windows.invitations.OpenFor(id); };
    program.ShowMeetingInvitationWnd("m5", "", "1002@z/pc_win", 0);
    HWND first = openFor("m5");
    ASSERT_NE(first, nullptr);
    CTestDriver popup(first);
    popup.SaveDocGrab("meeting_invitation");
    program.ShowMeetingInvitationWnd("m5", "", "1002@z/pc_win", 0);
    EXPECT_EQ(openFor("m5"), first);
    EXPECT_EQ(rings, 1);
    program.ShowMeetingInvitationWnd("m6", "", "1003@z/pc_win", 0);
    ASSERT_NE(openFor("m6"), nullptr);
    EXPECT_FALSE(::IsWindow(first));
    EXPECT_EQ(openFor("m5"), nullptr);
    EXPECT_EQ(rings, 2);
    EXPECT_EQ(stopped, 1);

    // a meeting window is open: accepting closes it first (4096), then enters once
    ASSERT_NE(windows.Enter("m1", 0), nullptr);
    AnswerFromCore(core(), core().enters.at(0), 0, "m1");
    CTestDriver::Pump(std::chrono::milliseconds(20));
    {
        CTestDriver second(openFor("m6"));
        ASSERT_TRUE(second.Click("acceptBtn"));
    }
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return core().enters.size() == 2; }));
    EXPECT_EQ(core().calls.back(), "enter m6 0");
    EXPECT_EQ(meetingService.videoCalls.calls, (std::vector<std::string>{"accept m6 1003@z/pc_win"}));
    ASSERT_TRUE(windows.IsMeetingWndOpen());
    EXPECT_EQ(windows.OpenMeetingId(), "m6");
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return openFor("m6") == nullptr; }));
    CTestDriver::Pump(std::chrono::milliseconds(50));
    EXPECT_EQ(core().enters.size(), 2u);
    EXPECT_EQ(stopped, 2);

    // declining; the program closes one meeting's popup, and at sign-out every popup
    program.ShowMeetingInvitationWnd("m8", "", "1002@z/pc_win", 0);
    {
        CTestDriver third(openFor("m8"));
        ASSERT_TRUE(third.Click("cancleBtn"));
    }
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return openFor("m8") == nullptr; }));
    EXPECT_EQ(meetingService.videoCalls.calls.back(), "reject m8 1002@z/pc_win 0");
    program.ShowMeetingInvitationWnd("m9", "", "1002@z/pc_win", 0);
    program.CloseMeetingInvitationWnd("m9");
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return openFor("m9") == nullptr; }));
    program.ShowMeetingInvitationWnd("m10", "", "1002@z/pc_win", 0);
    HWND last = openFor("m10");
    ASSERT_NE(last, nullptr);
    program.CloseMeetingInvitations();
    EXPECT_FALSE(::IsWindow(last));
    EXPECT_EQ(openFor("m10"), nullptr);
    EXPECT_EQ(stopped, rings);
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
    ASSERT_EQ(meetingService.memberPanel,
              static_cast<IMeetingMemberPanel*>(windows.kept.Get()->MemberPanel()));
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
    meetingService.memberPanel->OnMemberEnter(Member("1003@z", 0));
    EXPECT_EQ(d->GetText("AddedOpt"), "已接入（3人）");
    EXPECT_EQ(d->GetText("UnAddedOpt"), "未接入");
    EXPECT_EQ(d->GetText("tooltip_label"), "<c #22D0B4>Carol</c><c #FFFFFF>已加入视频通话</c>");
    meetingService.memberPanel->OnMemberLeft("", Member("1002@z", 1));
    EXPECT_EQ(d->GetText("AddedOpt"), "已接入（2人）");
    EXPECT_EQ(nameOf(notJoined->GetItemAt(0)), "Bob");
    EXPECT_EQ(d->GetText("tooltip_label"), "<c #22D0B4>Bob</c><c #FFFFFF>离开视频通话</c>");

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
    ASSERT_TRUE(PostPayloadMessage<MSG_MENU_MEETING_MEMBER>(
        windows.kept.Handle(), std::make_unique<std::string>("1002@z/pc_win"), 1));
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
    windows.kept.Get()->MemberPanel()->OnTick(::GetTickCount64() + CMeetingMemberHandler::kCallTimeoutMs);
    EXPECT_EQ(nameOf(notJoined->GetItemAt(0)), "Bob");
    EXPECT_EQ(
        static_cast<CLabelUI*>(static_cast<CContainerUI*>(notJoined->GetItemAt(0))->FindSubControl("name"))
            ->GetTextColor(),
        0xFFFF0000);
}

// The host's microphone mode from the control centre: with the core following the speaker the
// option opens selected and its click fixes the main video on the main camera's member; muting
// everybody closes every microphone with the tip, again on each press.
TEST_F(MeetingWndTest, TheMicrophoneModeDialog) {
    meetingService.withMembers = true;
    meetingService.withVideo = true;
    meetingService.video.mainVideoMode = 1;
    meetingService.video.mainCamera = {"1002@z/pc_win", 1};
    meetingService.members.members = {Member("1001@z", 0, 1), Member("1002@z", 0)};
    auto d = EnterAnswered();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->MoveTo("ControlCenterBannelBtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d->IsVisible("MeetingControlCenter"); }));
    bool followShown = false;
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        HWND dialog = FindWindow(CMeetingMicroModeWnd::kClassName, nullptr);
        if (!dialog || !IsWindowVisible(dialog))
            return;
        timer->stop();
        timer->deleteLater();
        CTestDriver m(dialog);
        followShown = m.IsSelected("mainVideoFollowOpt");
        m.SaveDocGrab("meeting_micro_mode");
        m.Click("mainVideoFollowOpt");
        m.Click("allNOOpt");
        m.Click("allNOOpt");
        m.Click("closebtn");
    });
    timer->start(20);
    // the control centre's third entry, the host's
    EXPECT_EQ(d->Find("ScreendocList")->GetFixedHeight(), 120);
    static_cast<CListUI*>(d->Find("ScreendocList"))->SelectItem(2);
    ASSERT_TRUE(CTestDriver::WaitFor([] { return !FindWindow(CMeetingMicroModeWnd::kClassName, nullptr); }));
    EXPECT_TRUE(followShown);
    EXPECT_FALSE(d->IsVisible("MeetingControlCenter"));
    EXPECT_EQ(meetingService.video.calls, (std::vector<std::string>{"main 0 1002@z/pc_win"}));
    const auto& mics = meetingService.audio.calls;
    EXPECT_EQ(std::count(mics.begin(), mics.end(), "close all"), 2);
    EXPECT_EQ(d->GetText("tooltip_label"), "全体成员已静音，成员可自行打开");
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

// The option of a device section's row.
COptionUI* DeviceOption(CTestDriver& d, const std::string& section, int row) {
    auto* layout = static_cast<CContainerUI*>(d.Find(section));
    auto* list = layout ? static_cast<CListUI*>(layout->FindSubControl("list")) : nullptr;
    auto* item = list && row < list->GetCount() ? static_cast<CContainerUI*>(list->GetItemAt(row)) : nullptr;
    return item ? static_cast<COptionUI*>(item->FindSubControl("selectOpt")) : nullptr;
}

bool ClickControl(CTestDriver& d, CControlUI* control) {
    if (!control)
        return false;
    const RECT rc = control->GetPos();
    return d.ClickAt({(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
}

// The settings button opens one dialog (a second click raises it): four cameras make a list of 128
// pixels in a section of 158, the current camera and, with no microphone in the core's record, the
// first microphone selected; each choice reaches the core at once, the speaker keeping the chosen
// microphone; "okBtn" changes nothing.
TEST_F(MeetingWndTest, TheDeviceSettingsApplyEachChoiceAtOnce) {
    meetingService.withMembers = true;
    meetingService.withVideo = true;
    meetingService.video.devices = {"v0", "v1", "v2", "v3"};
    meetingService.video.currentDevice = "v2";
    meetingService.audio.mics = {"Mic A", "Mic B"};
    meetingService.audio.speakers = {"Out A", "Out B"};
    meetingService.audio.cfg.speaker = "Out B";
    meetingService.members.members = {Member("1001@z", 0, 1), Member("1002@z", 0)};
    auto d = EnterAnswered();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->Click("SettingBtn"));
    HWND dialog = nullptr;
    ASSERT_TRUE(
        CTestDriver::WaitFor([&] { return (dialog = FindWindow(CMeetingSetWnd::kClassName, nullptr)); }));
    {
        CTestDriver s(dialog);
        CTestDriver::Pump(std::chrono::milliseconds(50));
        s.SaveDocGrab("meeting_device_settings");
        auto* cameras = static_cast<CContainerUI*>(s.Find("cameraLayout"));
        ASSERT_NE(cameras, nullptr);
        EXPECT_EQ(cameras->GetFixedHeight(), 158);
        EXPECT_EQ(cameras->FindSubControl("list")->GetFixedHeight(), 128);
        EXPECT_EQ(static_cast<CContainerUI*>(s.Find("microphoneLayout"))->GetFixedHeight(), 94);
        for (int row = 0; row < 4; ++row) {
            ASSERT_NE(DeviceOption(s, "cameraLayout", row), nullptr);
            EXPECT_EQ(DeviceOption(s, "cameraLayout", row)->IsSelected(), row == 2) << row;
        }
        EXPECT_EQ(DeviceOption(s, "cameraLayout", 1)->GetText(), "Camera v1");
        EXPECT_TRUE(DeviceOption(s, "microphoneLayout", 0)->IsSelected());
        EXPECT_TRUE(DeviceOption(s, "speakerLayout", 1)->IsSelected());
        EXPECT_TRUE(meetingService.audio.calls.empty() ||
                    meetingService.audio.calls.back().rfind("cfg", 0) != 0);

        ASSERT_TRUE(ClickControl(s, DeviceOption(s, "cameraLayout", 1)));
        ASSERT_TRUE(ClickControl(s, DeviceOption(s, "microphoneLayout", 1)));
        ASSERT_TRUE(ClickControl(s, DeviceOption(s, "speakerLayout", 0)));
        ASSERT_TRUE(s.Click("okBtn"));
    }
    EXPECT_EQ(meetingService.video.calls, (std::vector<std::string>{"device v1"}));
    std::vector<std::string> configs;
    for (const std::string& call : meetingService.audio.calls)
        if (call.rfind("cfg ", 0) == 0)
            configs.push_back(call);
    EXPECT_EQ(configs, (std::vector<std::string>{"cfg Mic B|Out B", "cfg Mic B|Out A"}));
    EXPECT_TRUE(::IsWindow(dialog));

    ASSERT_TRUE(d->Click("SettingBtn"));
    CTestDriver::Pump(std::chrono::milliseconds(20));
    EXPECT_EQ(FindWindow(CMeetingSetWnd::kClassName, nullptr), dialog);
    ::SendMessage(dialog, WM_CLOSE, 0, 0);
    ASSERT_TRUE(CTestDriver::WaitFor([] { return !FindWindow(CMeetingSetWnd::kClassName, nullptr); }));
}

// A member moves the own audio to the telephone: the question names the login number; while the
// switch runs another click only raises its window; a failure closes it with the generic tip, a
// host gets the host's text whatever the code; success closes the switch and the meeting window.
TEST_F(MeetingWndTest, TheTelephoneSwitch) {
    account.loginName = "13800000001";
    auto d = EnterAsMember();
    ASSERT_NE(d, nullptr);
    auto& switches = meetingService.videoCalls.switches;
    auto reply = [&](int code) {
        CVT::OnResult* result = switches.back();
        std::thread([=] { code ? result->onFailure(code, "") : result->onSuccess(); }).join();
    };
    auto switchWnd = [] { return FindWindow(CMeetingSwitchToTelephoneWnd::kClassName, nullptr); };

    answer = 0;
    ASSERT_TRUE(d->Click("TelMeetingBtn"));
    EXPECT_EQ(boxes, (std::vector<std::string>{"确定转到电话“13800000001”参会吗？"}));
    EXPECT_EQ(switchWnd(), nullptr);
    EXPECT_TRUE(switches.empty());

    answer = 1;
    ASSERT_TRUE(d->Click("TelMeetingBtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return switchWnd() != nullptr; }));
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(meetingService.videoCalls.calls.back(), "switch 1001@z/pc_win");
    {
        CTestDriver w(switchWnd());
        w.SaveDocGrab("meeting_telephone_switch");
    }
    ASSERT_TRUE(d->Click("TelMeetingBtn"));
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(switches.size(), 1u);
    reply(5);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return switchWnd() == nullptr; }));
    EXPECT_TRUE(WaitText(*d, "tooltip_label", "切换电话参会失败，请尝试重新切换！"));
    EXPECT_TRUE(windows.IsMeetingWndOpen());

    ASSERT_TRUE(d->Click("TelMeetingBtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return switchWnd() != nullptr; }));
    ASSERT_EQ(switches.size(), 2u);
    meetingService.members.host = "1001@z/pc_win";
    reply(5);
    EXPECT_TRUE(WaitText(*d, "tooltip_label", "您当前已是主持人，不可切换电话参会！"));
    meetingService.members.host = "1002@z/pc_win";

    ASSERT_TRUE(d->Click("TelMeetingBtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return switchWnd() != nullptr; }));
    ASSERT_EQ(switches.size(), 3u);
    reply(0);
    ASSERT_TRUE(WaitClosed());
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return switchWnd() == nullptr; }));
}

// Closing the meeting window closes an open switch window; its late answer reaches nothing.
TEST_F(MeetingWndTest, ClosingTheMeetingWindowClosesTheTelephoneSwitch) {
    auto d = EnterAsMember();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->Click("TelMeetingBtn"));
    ASSERT_TRUE(CTestDriver::WaitFor(
        [] { return FindWindow(CMeetingSwitchToTelephoneWnd::kClassName, nullptr) != nullptr; }));
    ::PostMessage(windows.kept.Handle(), WM_CLOSE, meeting_wnd::kCloseByUser, 0);
    ASSERT_TRUE(WaitClosed());
    ASSERT_TRUE(CTestDriver::WaitFor(
        [] { return FindWindow(CMeetingSwitchToTelephoneWnd::kClassName, nullptr) == nullptr; }));
    CVT::OnResult* late = meetingService.videoCalls.switches.at(0);
    std::thread([=] { late->onFailure(5, ""); }).join();
    CTestDriver::Pump(std::chrono::milliseconds(20));
}

// The host's strip over a real window with six open cameras besides the main one: the tiles fill
// the meeting page's height four at a time, 16:9, four shown; the page buttons over the strip move
// the shown four down and back up, and the subscriptions follow the shown tiles.
TEST_F(MeetingWndTest, TheHostPagesSixCamerasInTheStrip) {
    meetingService.withMembers = true;
    meetingService.withVideo = true;
    const CVT::UserCameraID main{"1001@z/pc_win", 1};
    meetingService.video.mainCamera = main;
    meetingService.video.opened.push_back(main);
    for (int i = 1; i <= 6; ++i) {
        const std::string jid = "20" + std::to_string(i) + "@z/pc_win";
        meetingService.video.opened.push_back({jid, 1});
        meetingService.video.status[jid] = 3;
        meetingService.members.members.push_back(Member("20" + std::to_string(i) + "@z", 0));
    }
    meetingService.video.status[main.memberId] = 3;
    ASSERT_NE(windows.Enter("m1", 0), nullptr);
    auto d = Driver();
    // 1280 x 800 at the first layout: the pages 800 - 44 - 56 = 700 px high, four tiles with a
    // padding of 4 in 680 px
    ::ShowWindow(windows.kept.Handle(), SW_SHOWNORMAL);
    ::SetWindowPos(windows.kept.Handle(), nullptr, 0, 0, 1280, 800, SWP_NOZORDER);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d->Find("MainTabLayout")->GetFixedHeight() > 0; }));
    const meeting_wnd::stTileSize tile =
        meeting_wnd::TileSizeFor(d->Find("MainTabLayout")->GetFixedHeight() - 20, 4);
    AnswerFromCore(core(), core().enters.at(0), 0, "m1");
    ASSERT_TRUE(CTestDriver::WaitFor(
        [&] { return static_cast<CTabLayoutUI*>(d->Find("MainTabLayout"))->GetCurSel() == 1; }));
    auto* strip = static_cast<CContainerUI*>(d->Find("PlayerPannelLayout"));
    ASSERT_EQ(strip->GetCount(), 6);
    auto shown = [&] {
        std::vector<std::string> names;
        for (int i = 0; i < strip->GetCount(); ++i)
            if (strip->GetItemAt(i)->IsVisible())
                names.push_back(strip->GetItemAt(i)->GetName().substr(0, 3));
        return names;
    };
    auto subscribed = [&] {
        std::vector<std::string> names;
        for (const auto& [camera, size] : meetingService.video.subscribed)
            if (camera != main)
                names.push_back(camera.memberId.substr(0, 3));
        std::sort(names.begin(), names.end());
        return names;
    };
    EXPECT_EQ(tile.height, 167);
    EXPECT_EQ(tile.width, 296);
    EXPECT_EQ(strip->GetFixedWidth(), tile.width);
    for (int i = 0; i < strip->GetCount(); ++i) {
        EXPECT_EQ(strip->GetItemAt(i)->GetFixedWidth(), tile.width) << i;
        EXPECT_EQ(strip->GetItemAt(i)->GetFixedHeight(), tile.height) << i;
    }
    EXPECT_EQ(shown(), (std::vector<std::string>{"201", "202", "203", "204"}));
    EXPECT_EQ(subscribed(), shown());
    EXPECT_TRUE(meetingService.video.subscribed.count(main));
    CTestDriver::Pump(std::chrono::milliseconds(30));
    ASSERT_TRUE(d->MoveTo("PlayerPannelLayout"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d->IsVisible("PageDownBtn"); }));
    d->SaveDocGrab("meeting_six_cameras");
    ASSERT_TRUE(d->Click("PageDownBtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return shown().front() == "202"; }));
    EXPECT_EQ(shown(), (std::vector<std::string>{"202", "203", "204", "205"}));
    ASSERT_TRUE(d->MoveTo("PlayerPannelLayout"));
    ASSERT_TRUE(d->Click("PageDownBtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return shown().front() == "203"; }));
    EXPECT_EQ(shown(), (std::vector<std::string>{"203", "204", "205", "206"}));
    EXPECT_EQ(subscribed(), shown());
    ASSERT_TRUE(d->MoveTo("PlayerPannelLayout"));
    ASSERT_TRUE(d->Click("PageUpBtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return shown().front() == "202"; }));
    EXPECT_EQ(subscribed(), shown());

    // 203 becomes the main video: its tile goes over to the camera that was the main one
    auto moved = std::make_unique<stVideoEvent>();
    moved->camera = main;
    moved->mainCamera = {"203@z/pc_win", 1};
    meetingService.video.mainCamera = moved->mainCamera;
    ASSERT_TRUE(PostPayloadMessage<MSG_MEETING_VIDEO_EVENT>(
        windows.kept.Handle(), std::move(moved), static_cast<LPARAM>(VideoEventKind::MainVideoChanged)));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return shown().at(1) == "100"; }));
    EXPECT_EQ(shown(), (std::vector<std::string>{"202", "100", "204", "205"}));
    EXPECT_EQ(strip->GetCount(), 6);
    EXPECT_TRUE(meetingService.video.subscribed.count({"203@z/pc_win", 1}));
    EXPECT_EQ(d->GetText("tooltip_label"), "大家都在看TA");
}

// The host renames the meeting by leaving the subject: a new subject is sent once, the same one
// or an emptied field (restored) sends nothing; a rename reported by the core shows.
TEST_F(MeetingWndTest, TheHostRenamesTheSubject) {
    meetingService.withRecords = true;
    auto d = EnterAsHost();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->IsEnabled("subject"));
    auto leave = [&](const std::string& text) {
        CControlUI* subject = d->Find("subject");
        subject->SetText(text);
        d->GetManager()->SendNotify(subject, DUI_MSGTYPE_KILLFOCUS);
    };
    leave("周会");
    leave("周会");
    leave("");
    EXPECT_EQ(d->GetText("subject"), "周会");
    EXPECT_EQ(meetingService.records.renames, (std::vector<std::string>{"m1 周会"}));

    CVT::MeetingInfo renamed;
    renamed.idMeeting = "m1";
    renamed.subject = "月会";
    ASSERT_TRUE(
        notify->PostToMeetingWnd<MSG_MEETING_RECORD_EVENT>(std::make_unique<CVT::MeetingInfo>(renamed), 1));
    EXPECT_TRUE(WaitText(*d, "subject", "月会"));
    leave("月会");
    EXPECT_EQ(meetingService.records.renames.size(), 1u);
}

// The window's own modal boxes: the meeting closes the window while the count-down of the automatic
// end is open, and a failure's box sees the window destroyed; neither touches the window afterwards,
// and the cancelled count-down of a meeting that has gone asks the core nothing.
TEST_F(MeetingWndTest, TheWindowSurvivesItsOwnModalBoxes) {
    auto d = EnterAnswered();
    ASSERT_NE(d, nullptr);
    d.reset();
    windows.autoEndDialog = [&](HWND, int) {
        stMeetingEvent closed;
        closed.meetingId = "m1";
        closed.value = 2;
        notify->PostToMeetingWnd<MSG_MEETING_EVENT>(std::make_unique<stMeetingEvent>(closed), 1);
        // the dialog's loop runs the close of the window
        EXPECT_TRUE(WaitClosed());
        return 2;
    };
    stMeetingEvent autoEnd;
    autoEnd.value = 30;
    ASSERT_TRUE(notify->PostToMeetingWnd<MSG_MEETING_EVENT>(std::make_unique<stMeetingEvent>(autoEnd), 8));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !windows.autoEnds.empty(); }));
    ASSERT_TRUE(WaitClosed());
    CTestDriver::Pump(std::chrono::milliseconds(20));
    EXPECT_EQ(boxes, (std::vector<std::string>{"会议已自动结束"}));
    EXPECT_EQ(std::count(core().calls.begin(), core().calls.end(), "cancel auto end"), 0);

    // the window destroyed while the box of an ended meeting is open
    boxes.clear();
    ASSERT_NE(windows.Enter("m2", 0), nullptr);
    whileBoxOpen = [&](const std::string&) { ::DestroyWindow(windows.kept.Handle()); };
    // answered on the UI thread, outside the window's own messages: the window goes with its handle
    core().answered.insert(core().enters.at(1));
    core().enters.at(1)->onFailure(6, "会议已结束");
    ASSERT_TRUE(WaitClosed());
    CTestDriver::Pump(std::chrono::milliseconds(20));
    EXPECT_EQ(boxes, (std::vector<std::string>{"会议已结束"}));
}

// A window destroyed without its close: the listeners keep no panel of it, what was posted to it is
// freed with its queue, and the next meeting's window gets the events once it is in its meeting.
TEST_F(MeetingWndTest, AWindowDestroyedWithoutItsCloseLeavesNothingBehind) {
    auto d = EnterAsHost();
    ASSERT_NE(d, nullptr);
    ASSERT_NE(meetingService.memberPanel, nullptr);
    d.reset();
    HWND gone = windows.kept.Handle();
    ASSERT_TRUE(
        PostPayloadMessage<MSG_MENU_MEETING_MEMBER>(gone, std::make_unique<std::string>("1002@z/pc_win"), 2));
    ASSERT_TRUE(PostPayloadMessage<MSG_MEETING_CLOSE_TO_ENTER>(gone, std::make_unique<std::string>("m9")));
    ::DestroyWindow(gone);
    CTestDriver::Pump(std::chrono::milliseconds(20));
    EXPECT_FALSE(windows.IsMeetingWndOpen());
    EXPECT_EQ(meetingService.memberPanel, nullptr);
    EXPECT_EQ(meetingService.audioPanel, nullptr);
    EXPECT_EQ(meetingService.player, nullptr);
    EXPECT_EQ(notify->GetMeetingWnd(), nullptr);
    EXPECT_TRUE(meetingService.members.calls.empty());

    // the next meeting: a member event as the listener hands it, to whatever panel it holds
    ASSERT_NE(windows.Enter("m2", 0), nullptr);
    auto entered = [&] {
        if (IMeetingMemberPanel* panel = meetingService.memberPanel)
            panel->OnMemberEnter(Member("1003@z", 0));
    };
    entered();
    AnswerFromCore(core(), core().enters.at(1), 0, "m2");
    auto next = Driver();
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return meetingService.memberPanel != nullptr; }));
    EXPECT_EQ(next->GetText("AddedOpt"), "已接入（2人）");
    entered();
    EXPECT_EQ(next->GetText("AddedOpt"), "已接入（3人）");
    EXPECT_EQ(core().enters.size(), 2u);
}

namespace {

// The tile of a member's camera in the strip, or null.
CVideoUI* TileOf(CContainerUI* strip, const std::string& memberId) {
    for (int i = 0; strip && i < strip->GetCount(); ++i)
        if (strip->GetItemAt(i)->GetName() == memberId)
            return static_cast<CVideoUI*>(strip->GetItemAt(i)->GetInterface("Video"));
    return nullptr;
}

bool Near(QRgb pixel, QRgb expected) {
    return std::abs(qRed(pixel) - qRed(expected)) < 24 && std::abs(qGreen(pixel) - qGreen(expected)) < 24 &&
           std::abs(qBlue(pixel) - qBlue(expected)) < 24;
}

POINT Middle(const RECT& rc) { return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }

}  // namespace

// The host's camera tiles from "SmallVideo.xml": each names its member and shows the member's
// microphone mark (42 x 30, 5 px in from the bottom-right corner; green while open), which the host
// clicks to open or close that microphone; the marks follow the core's audio status. The host's
// double click on a tile makes it the main video, on the main video nothing; the tab beside the strip
// hides and shows it; a camera that failed to open closes the local video; when the main video's
// member closes the camera the host takes the main video back; a member who leaves loses the tile.
TEST_F(MeetingWndTest, TheCameraTilesCarryTheMicrophonesAndTheHostPicksTheMainVideo) {
    meetingService.withMembers = true;
    meetingService.withVideo = true;
    const CVT::UserCameraID own{"1001@z/pc_win", 1};
    meetingService.video.mainCamera = own;
    meetingService.video.opened = {own, {"1002@z/pc_win", 1}, {"1003@z/pc_win", 1}};
    for (const char* id : {"1001@z/pc_win", "1002@z/pc_win", "1003@z/pc_win"})
        meetingService.video.status[id] = 3;
    meetingService.audio.status["1002@z/pc_win"] = 3;
    meetingService.audio.status["1003@z/pc_win"] = 2;
    meetingService.members.members = {Member("1001@z", 0, 1), Member("1002@z", 0), Member("1003@z", 0)};
    auto bobProfile = std::make_shared<stMemberSummary>();
    bobProfile->profileid = 1002;
    bobProfile->name = "Bob";
    org.AddMember(bobProfile);
    meetingService.audio.speakerVolume = 200;
    meetingService.video.frame.assign(64 * 36 * 4, 0x60);
    meetingService.video.frameWidth = 64;
    meetingService.video.frameHeight = 36;
    auto d = EnterAnswered();
    ASSERT_NE(d, nullptr);
    auto* strip = static_cast<CContainerUI*>(d->Find("PlayerPannelLayout"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return strip->GetCount() == 2 && strip->GetPos().right > 0; }));
    CVideoUI* bob = TileOf(strip, "1002@z/pc_win");
    CVideoUI* carol = TileOf(strip, "1003@z/pc_win");
    ASSERT_TRUE(bob && carol);
    EXPECT_EQ(bob->GetNameLabel()->GetText(), "Bob");
    // Carol by her meeting name until her profile comes
    EXPECT_EQ(carol->GetNameLabel()->GetText(), "1003@z/pc");  // the nickname before its first "_"
    auto carolProfile = std::make_unique<stMemberSummary>();
    carolProfile->profileid = 1003;
    carolProfile->jid = "1003@z";
    carolProfile->name = "Carol";
    ASSERT_TRUE(PostPayloadMessage<MSG_PROFILE_GOT>(windows.kept.Handle(), std::move(carolProfile), 1));
    ASSERT_TRUE(CTestDriver::WaitFor(
        [&] { return TileOf(strip, "1003@z/pc_win")->GetNameLabel()->GetText() == "Carol"; }));
    carol = TileOf(strip, "1003@z/pc_win");
    ASSERT_EQ(bob->GetAudioMark()->GetName(), "Video_Audio_Btn");
    EXPECT_TRUE(bob->GetAudioMark()->IsSelected());
    EXPECT_FALSE(carol->GetAudioMark()->IsSelected());
    EXPECT_TRUE(carol->GetAudioMark()->IsMouseEnabled());
    const meeting_wnd::stTileSize tile = windows.kept.Get()->CameraPanel()->TileSize();
    ASSERT_GT(tile.height, 0);
    CTestDriver::Pump(std::chrono::milliseconds(50));
    const RECT at = bob->GetPos(), mark = bob->GetAudioMark()->GetPos();
    EXPECT_EQ(mark.left - at.left, tile.width - 47);
    EXPECT_EQ(mark.top - at.top, tile.height - 35);
    EXPECT_EQ(mark.right - mark.left, 42);
    EXPECT_EQ(mark.bottom - mark.top, 30);
    // frames for the shown tiles; the marks as the user sees them
    for (const char* id : {"1002@z/pc_win", "1003@z/pc_win"}) {
        auto frame = std::make_unique<stVideoEvent>();
        frame->camera = {id, 1};
        ASSERT_TRUE(PostPayloadMessage<MSG_MEETING_VIDEO_EVENT>(
            windows.kept.Handle(), std::move(frame), static_cast<LPARAM>(VideoEventKind::VideoData)));
    }
    CTestDriver::Pump(std::chrono::milliseconds(100));
    const QImage shot = d->Grab();
    EXPECT_TRUE(
        Near(shot.pixel(Middle(bob->GetAudioMark()->GetPos()).x, mark.top + 3), qRgb(0x22, 0xD0, 0xB4)));
    const RECT carolMark = carol->GetAudioMark()->GetPos();
    EXPECT_FALSE(Near(shot.pixel(Middle(carolMark).x, carolMark.top + 3), qRgb(0x22, 0xD0, 0xB4)));
    // the speaker is on: its button shows it, a click turns it off
    EXPECT_TRUE(d->IsSelected("VolumeAdjustBtn"));
    d->SaveDocGrab("meeting_camera_tiles");
    ASSERT_TRUE(d->Click("VolumeAdjustBtn"));
    EXPECT_EQ(meetingService.audio.calls.back(), "speaker 0");
    EXPECT_FALSE(d->IsSelected("VolumeAdjustBtn"));
    ASSERT_TRUE(d->Click("VolumeAdjustBtn"));
    EXPECT_EQ(meetingService.audio.calls.back(), "speaker 255");

    // the host opens Carol's microphone and closes Bob's by the marks
    meetingService.audio.calls.clear();
    ASSERT_TRUE(d->ClickAt(Middle(carolMark)));
    ASSERT_TRUE(d->ClickAt(Middle(bob->GetAudioMark()->GetPos())));
    EXPECT_EQ(meetingService.audio.calls,
              (std::vector<std::string>{"open 1003@z/pc_win", "close 1002@z/pc_win"}));
    // the core's audio status moves the mark
    meetingService.audio.status["1003@z/pc_win"] = 3;
    CVT::MeetingMember c = Member("1003@z", 0);
    windows.kept.Get()->MemberPanel()->OnAudioStatus(c, 2, 3, "1001@z/pc_win");
    EXPECT_TRUE(TileOf(strip, "1003@z/pc_win")->GetAudioMark()->IsSelected());

    // double clicks: a tile becomes the main video, the main video nothing
    auto doubleClick = [&](POINT pt) {
        ::SendMessage(windows.kept.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    };
    doubleClick(Middle(TileOf(strip, "1002@z/pc_win")->GetPos()));
    doubleClick(Middle(d->GetPos("MainVideoUI")));
    EXPECT_EQ(meetingService.video.calls, (std::vector<std::string>{"main 0 1002@z/pc_win"}));

    // the strip's tab hides and shows it
    ASSERT_TRUE(d->IsVisible("hideShowLayoutTab"));
    ASSERT_TRUE(d->Click("hideLayoutBtn"));
    EXPECT_FALSE(strip->IsVisible());
    EXPECT_EQ(static_cast<CTabLayoutUI*>(d->Find("hideShowLayoutTab"))->GetCurSel(), 1);
    CTestDriver::Pump(std::chrono::milliseconds(50));
    EXPECT_TRUE(d->IsVisible("showLayoutBtn"));
    ASSERT_TRUE(d->Click("showLayoutBtn"));
    EXPECT_TRUE(strip->IsVisible());
    EXPECT_EQ(static_cast<CTabLayoutUI*>(d->Find("hideShowLayoutTab"))->GetCurSel(), 0);

    // a device that failed to open closes the local video
    auto failed = std::make_unique<stVideoEvent>();
    failed->memberId = "cam0";
    failed->value = 0;
    ASSERT_TRUE(PostPayloadMessage<MSG_MEETING_VIDEO_EVENT>(
        windows.kept.Handle(), std::move(failed), static_cast<LPARAM>(VideoEventKind::DeviceOpened)));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return meetingService.video.calls.back() == "close local"; }));

    // Bob is the main video and closes his camera: the host takes the main video back
    auto moved = std::make_unique<stVideoEvent>();
    moved->camera = own;
    moved->mainCamera = {"1002@z/pc_win", 1};
    ASSERT_TRUE(PostPayloadMessage<MSG_MEETING_VIDEO_EVENT>(
        windows.kept.Handle(), std::move(moved), static_cast<LPARAM>(VideoEventKind::MainVideoChanged)));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return TileOf(strip, own.memberId) != nullptr; }));
    EXPECT_EQ(TileOf(strip, "1002@z/pc_win"), nullptr);
    auto closed = std::make_unique<stVideoEvent>();
    closed->memberId = "1002@z/pc_win";
    closed->oldStatus = 3;
    closed->newStatus = 2;
    ASSERT_TRUE(PostPayloadMessage<MSG_MEETING_VIDEO_EVENT>(
        windows.kept.Handle(), std::move(closed), static_cast<LPARAM>(VideoEventKind::VideoStatus)));
    ASSERT_TRUE(
        CTestDriver::WaitFor([&] { return meetingService.video.calls.back() == "main 0 1001@z/pc_win"; }));

    // Carol leaves: her tile goes
    windows.kept.Get()->MemberPanel()->OnMemberLeft("", Member("1003@z", 1));
    EXPECT_EQ(TileOf(strip, "1003@z/pc_win"), nullptr);
}

// The window's first layout fixes the pages' size, centres the subject and makes each page's banner
// and the control centre as high as the pages; the host's control centre lists three entries (120
// px), a small call's two; the tip sits centred 70 px above the window's bottom, as wide as its words.
TEST_F(MeetingWndTest, TheFirstLayoutTheControlCentreAndTheTip) {
    meetingService.withRecords = true;
    auto d = EnterAsHost();
    ASSERT_NE(d, nullptr);
    CControlUI* tabs = d->Find("MainTabLayout");
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return tabs->GetFixedHeight() > 0; }));
    const RECT page = tabs->GetPos();
    EXPECT_EQ(tabs->GetFixedHeight(), page.bottom - page.top);
    EXPECT_EQ(tabs->GetFixedWidth(), page.right - page.left);
    auto* pages = static_cast<CTabLayoutUI*>(tabs);
    for (int i = 1; i <= 4; ++i) {
        CControlUI* banner = SubControlOf(pages->GetItemAt(i), "ControlCenterBannelBtn");
        ASSERT_NE(banner, nullptr) << i;
        EXPECT_EQ(banner->GetFixedHeight(), tabs->GetFixedHeight()) << i;
    }
    EXPECT_EQ(d->Find("MeetingControlCenter")->GetFixedHeight(), tabs->GetFixedHeight());
    CTestDriver::Pump(std::chrono::milliseconds(30));
    const RECT subject = d->GetPos("subject");
    const RECT bar = d->Find("subject")->GetParent()->GetPos();
    EXPECT_LE(std::abs((subject.left + subject.right) / 2 - (bar.left + bar.right) / 2), 1);
    EXPECT_LE(std::abs((subject.top + subject.bottom) / 2 - (bar.top + bar.bottom) / 2), 1);

    // the control centre from the page's left edge, its entries 40 px each
    ASSERT_TRUE(d->MoveTo("ControlCenterBannelBtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d->IsVisible("MeetingControlCenter"); }));
    EXPECT_EQ(d->Find("ScreendocList")->GetFixedHeight(), 120);
    CTestDriver::Pump(std::chrono::milliseconds(30));
    auto* list = static_cast<CListUI*>(d->Find("ScreendocList"));
    ASSERT_EQ(list->GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const RECT row = list->GetItemAt(i)->GetPos();
        EXPECT_EQ(row.bottom - row.top, 40) << i;
    }
    const QImage shot = d->Grab();
    const RECT first = list->GetItemAt(0)->GetPos();
    EXPECT_TRUE(Near(shot.pixel(first.left + 3, first.top + 3), qRgb(0x3A, 0x40, 0x49)));
    d->SaveDocGrab("meeting_control_centre");
    // a small call has no microphone mode
    ASSERT_FALSE(meetingService.records.infos.empty());
    CVT::MeetingInfo info;
    info.idMeeting = "m1";
    info.subject = "Call";
    info.memberCount = 2;
    auto* asked = meetingService.records.infos.front();
    meetingService.records.infos.erase(meetingService.records.infos.begin());
    asked->onSuccess({info});
    EXPECT_EQ(d->Find("ScreendocList")->GetFixedHeight(), 80);
    EXPECT_EQ(d->GetText("subject"), "Call");

    // the tip
    windows.kept.Get()->ShowTip("<c #22D0B4>Bob</c><c #FFFFFF>已加入视频通话</c>", "Bob已加入视频通话");
    CTestDriver::Pump(std::chrono::milliseconds(30));
    ASSERT_TRUE(windows.kept.Get()->IsTipVisible());
    const RECT tip = d->GetPos("tooltip_container");
    const RECT root = d->Find("tooltip_container")->GetParent()->GetPos();
    EXPECT_LE(std::abs((tip.left + tip.right) / 2 - (root.left + root.right) / 2), 1);
    EXPECT_EQ(tip.bottom, root.bottom - 70);
    EXPECT_GE(tip.right - tip.left, 240);
    const std::string longer = "当前会议已掉线,请等待重新连接,当前会议已掉线,请等待重新连接";
    windows.kept.Get()->ShowTip(longer);
    CTestDriver::Pump(std::chrono::milliseconds(30));
    const RECT wide = d->GetPos("tooltip_container");
    EXPECT_GT(wide.right - wide.left, 240);
    EXPECT_LE(std::abs((wide.left + wide.right) / 2 - (root.left + root.right) / 2), 1);
    const QImage tipShot = d->Grab();
    EXPECT_TRUE(Near(tipShot.pixel(wide.left + 4, (wide.top + wide.bottom) / 2), qRgb(0x06, 0x07, 0x08)));
}

// What the meeting window tells the main window's meeting records: the user removed (9) and the
// place taken by another terminal (7) or a telephone (16), each with its meeting id.
TEST_F(MeetingWndTest, RemovalsAndTakeOversReachTheMeetingRecords) {
    MainWndRecorder main;
    notify->SetMainWnd(main.hwnd);
    const struct {
        int code;
        const char* text;
        const char* box;
    } cases[] = {
        {9, "", "您已被移出会议"}, {7, "android", ""}, {16, "13800000001", "您已13800000001电话参会"}};
    int entered = 0;
    for (const auto& c : cases) {
        boxes.clear();
        const std::string id = "m" + std::to_string(c.code);
        ASSERT_NE(windows.Enter(id, 0), nullptr);
        AnswerFromCore(core(), core().enters.at(entered++), 0, id);
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return windows.kept.Get()->MeetingId() == id; }));
        CTestDriver::Pump(std::chrono::milliseconds(20));
        stMeetingEvent e;
        e.text = c.text;
        ASSERT_TRUE(notify->PostToMeetingWnd<MSG_MEETING_EVENT>(std::make_unique<stMeetingEvent>(e), c.code));
        ASSERT_TRUE(WaitClosed()) << c.code;
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return !main.events.empty(); }));
        EXPECT_EQ(main.events.back(), std::to_string(c.code) + " " + id);
        if (*c.box)
            EXPECT_EQ(boxes, std::vector<std::string>{c.box});
        main.events.clear();
    }
    notify->SetMainWnd(nullptr);
}

// The member list: a member the organisation does not know yet shows "名称加载中..." until the profile
// arrives; the avatar that arrives replaces the picture; the core's member list rebuilds the lists
// and asks the meeting's information again; a host change reaches the main window's records; the
// failures of a call and of an invitee's removal show their boxes.
TEST_F(MeetingWndTest, TheMemberListFollowsTheCoresListProfilesAndAvatars) {
    MainWndRecorder main;
    notify->SetMainWnd(main.hwnd);
    meetingService.withMembers = true;
    meetingService.withRecords = true;
    meetingService.members.members = {Member("1001@z", 0, 1), Member("1002@z", 0), Member("1003@z", 1)};
    ASSERT_NE(windows.Start({{{"1002@z", 0}, 0}, {{"1003@z", 0}, 0}}, "Weekly"), nullptr);
    auto d = Driver();
    AnswerFromCore(core(), core().starts.at(0), 0, "m1");
    ASSERT_TRUE(WaitText(*d, "AddedOpt", "已接入（2人）"));
    auto* joined = static_cast<CListUI*>(d->Find("AddedMemberList"));
    auto* notJoined = static_cast<CListUI*>(d->Find("UnAddedMemberList"));
    auto sub = [](CControlUI* row, const char* name) {
        return static_cast<CContainerUI*>(row)->FindSubControl(name);
    };
    EXPECT_EQ(sub(joined->GetItemAt(1), "name")->GetText(), "名称加载中...");

    // the profiles the organisation has not cached are asked, once each; Bob's answer names him
    EXPECT_EQ(std::count(org.profileQueries.begin(), org.profileQueries.end(), "1002"), 1);
    EXPECT_EQ(std::count(org.profileQueries.begin(), org.profileQueries.end(), "1003"), 1);
    auto bob = std::make_unique<stMemberSummary>();
    bob->profileid = 1002;
    bob->jid = "1002@z";
    bob->name = "Bob";
    ASSERT_TRUE(PostPayloadMessage<MSG_PROFILE_GOT>(windows.kept.Handle(), std::move(bob), 1));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return sub(joined->GetItemAt(1), "name")->GetText() == "Bob"; }));
    ASSERT_NE(org.FindMember("1002"), nullptr);
    // Carol's, as the organisation service broadcasts it
    auto carol = std::make_shared<stMemberSummary>();
    carol->profileid = 1003;
    carol->jid = "1003@z";
    carol->name = "Carol";
    org.AddMember(carol);
    ASSERT_TRUE(PostPayloadMessage<MSG_MEMBER_SUMMARY>(windows.kept.Handle(),
                                                       std::make_unique<stMemberSummary>(*carol)));
    ASSERT_TRUE(CTestDriver::WaitFor(
        [&] { return sub(notJoined->GetItemAt(0), "name")->GetText() == "Carol (接通中)"; }));
    // and his picture
    auto avatar = std::make_unique<stAvatarRequest>();
    avatar->ownerKey = "1002";
    avatar->extra = "/tmp/bob.png";
    ASSERT_TRUE(PostPayloadMessage<MSG_UPDATEAVATAR>(windows.kept.Handle(), std::move(avatar)));
    ASSERT_TRUE(CTestDriver::WaitFor(
        [&] { return sub(joined->GetItemAt(1), "avatar")->GetBkImage() == "/tmp/bob.png"; }));

    // the core's list: Carol joined, Dan invited, Bob deleted from the invitees he is not among
    const size_t asked = meetingService.records.infos.size();
    stMeetingEvent update;
    update.meetingId = "m1";
    CVT::MeetingMember telephone;
    telephone.phone = "13800000005";
    telephone.is_phone_entered = 1;
    telephone.relevance = 0;
    update.members = {Member("1001@z", 0, 1), Member("1002@z", 0), Member("1003@z", 0), Member("1004@z", 1),
                      telephone};
    ASSERT_TRUE(notify->PostToMeetingWnd<MSG_MEETING_EVENT>(std::make_unique<stMeetingEvent>(update), 6));
    ASSERT_TRUE(WaitText(*d, "AddedOpt", "已接入（4人）"));
    EXPECT_EQ(sub(joined->GetItemAt(3), "name")->GetText(), "138****0005");
    EXPECT_EQ(sub(joined->GetItemAt(3), "avatar")->GetBkImage(), "Meeting/Member_tel.png");
    EXPECT_EQ(d->GetText("UnAddedOpt"), "未接入（1人）");
    EXPECT_EQ(sub(notJoined->GetItemAt(0), "VeltisMeeting_Memberflag")->GetUserData(), "1004@z");
    EXPECT_EQ(meetingService.records.infos.size(), asked + 1);
    // another meeting's list changes nothing
    update.meetingId = "m2";
    update.members = {Member("1005@z", 1)};
    ASSERT_TRUE(notify->PostToMeetingWnd<MSG_MEETING_EVENT>(std::make_unique<stMeetingEvent>(update), 6));
    CTestDriver::Pump(std::chrono::milliseconds(30));
    EXPECT_EQ(d->GetText("UnAddedOpt"), "未接入（1人）");

    // the host role goes to Bob: the records mark him
    windows.kept.Get()->MemberPanel()->OnHostChange("1002@z/pc_win", false, true);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !main.hosts.empty(); }));
    EXPECT_EQ(main.hosts, std::vector<std::string>{"1002@z/pc_win"});
    EXPECT_EQ(d->GetText("tooltip_label"), "<c #FFFFFF>主持人权限已转让给</c><c #22D0B4>Bob</c>");

    // Dan called again, the call fails; his removal fails
    boxes.clear();
    ASSERT_TRUE(d->Click("RecallAllBtn"));
    ASSERT_FALSE(meetingService.videoCalls.callResults.empty());
    CVT::OnResult* call = meetingService.videoCalls.callResults.back();
    meetingService.videoCalls.callResults.pop_back();
    std::thread([call] { call->onFailure(5, "对方忙"); }).join();
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return boxes.size() == 2; }));
    EXPECT_EQ(boxes.back(), "呼叫失败:对方忙");
    CTestDriver::Pump(std::chrono::milliseconds(30));
    CControlUI* remove = sub(notJoined->GetItemAt(0), "DeleteMemberBtn");
    ASSERT_NE(remove, nullptr);
    d->GetManager()->SendNotify(remove, DUI_MSGTYPE_CLICK);
    ASSERT_EQ(meetingService.meetings.removals.size(), 1u);
    EXPECT_EQ(core().calls.back(), "cancel invites m1 1004@z/pc_win=0");
    CVT::OnResult* removal = meetingService.meetings.removals.back();
    core().answered.insert(removal);
    std::thread([removal] { removal->onFailure(1, "网络错误"); }).join();
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return boxes.size() == 3; }));
    EXPECT_EQ(boxes.back(), "删除失败：网络错误");
    notify->SetMainWnd(nullptr);
}

}  // namespace
