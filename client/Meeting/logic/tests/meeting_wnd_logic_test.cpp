// The meeting window's decisions: failures of a start or an enter, closing, meeting events, tips,
// the clock, the automatic end's count-down, adding members, masked numbers.
#include <gtest/gtest.h>

#include "MeetingLogic/MeetingWndLogic.h"
#include "testing/TempEnv.h"
#include "utilix/TimeUtil.h"

using namespace meeting_wnd;

// The same code can end differently for a start (enter false) and an enter (enter true). Code 6
// lets a start be retried and shows the passed text, while an enter gets a fixed box and the
// window closes.
TEST(MeetingRequestFailureTest, StartAndEnterFailuresByCode) {
    using A = stRequestFailure;
    // Rows passing "x" check that the text is ignored, as "x" turns up in no expected tip or box.
    // Code 21, and code 6 for a start, put the text in front of the retry wording. Code 26 reads
    // it as a terminal name, and "pad" falls to the general wording.
    const struct {
        bool enter;
        int code;
        const char* text;
        A::Action action;
        int page;
        const char* tip;
        const char* box;
    } cases[] = {
        {false, 2, "x", A::Retry, 1, "网络链接超时，请尝试再次创建！", ""},
        {false, 3, "x", A::Retry, 1, "网络链接超时，请尝试再次创建！", ""},
        {true, 9, "x", A::Retry, 2, "网络链接超时，请尝试再次进入！", ""},
        {false, 7, "x", A::Retry, 1, "启动会议失败，请尝试再次创建！", ""},
        {true, 8, "x", A::Retry, 2, "启动会议失败，请尝试再次进入！", ""},
        {false, 21, "任务正在运行", A::Retry, 1, "任务正在运行，请尝试再次创建！", ""},
        {true, 21, "任务正在运行", A::Retry, 2, "任务正在运行，请尝试再次进入！", ""},
        {false, 6, "会议已结束", A::Retry, 1, "会议已结束，请尝试再次创建！", ""},
        {true, 6, "x", A::BoxThenClose, 2, "", "会议已结束"},
        {false, 22, "x", A::Close, 1, "", ""},
        {true, 22, "x", A::Close, 2, "", ""},
        {false, 26, "tv", A::BoxThenClose, 1, "", "已在TV端参加会议"},
        {false, 26, "iOS", A::BoxThenClose, 1, "", "已在手机端参加会议"},
        {true, 26, "android", A::BoxThenClose, 2, "", "已在手机端参加会议"},
        {false, 26, "pad", A::BoxThenClose, 1, "", "已在其他端参加会议"},
        {true, 27, "x", A::BoxThenClose, 2, "", "您已经电话参加会议"},
    };
    for (const auto& c : cases) {
        const stRequestFailure f = DecideRequestFailure(c.enter, c.code, c.text);
        EXPECT_EQ(f.action, c.action) << c.enter << " " << c.code;
        // The page counts only when the user can try again: 1 for a start, 2 for an enter. Page
        // numbers in the other rows are not compared.
        if (c.action == A::Retry)
            EXPECT_EQ(f.startPage, c.page) << c.code;
        EXPECT_EQ(f.tip, c.tip) << c.enter << " " << c.code;
        EXPECT_EQ(f.box, c.box) << c.enter << " " << c.code;
    }
    // PendingTip gives a C string, so the characters must be compared; EXPECT_EQ would compare
    // addresses.
    EXPECT_STREQ(PendingTip(true), "正在进入视频通话...");
    EXPECT_STREQ(PendingTip(false), "正在创建视频通话...");
    // Of these three pairs only (true, false) asks about leaving; the other two ask about ending
    // the meeting.
    EXPECT_EQ(CloseQuestion(false, false), "确定结束视频会议并关闭窗口？");
    EXPECT_EQ(CloseQuestion(true, true), "确定结束视频会议并关闭窗口？");
    EXPECT_EQ(CloseQuestion(true, false), "确定退出视频会议并关闭窗口？");
}

// While a request is pending a close cancels it (the window stays); two closes asking to enter
// the same meeting cancel once, and the later close (code 2) leaves that meeting to enter once.
TEST(MeetingCloseTest, PendingClosesCancelOnceAndTheNewMeetingIsEnteredOnce) {
    // The constructor argument picks the kind of cancel: true leads to CancelEnter, false to
    // CancelStart.
    CCloseLogic entering(true);
    const std::string next = "m7";
    EXPECT_EQ(entering.OnClose(kCloseAndEnter, &next), CCloseLogic::CancelEnter);
    EXPECT_EQ(entering.OnClose(kCloseAndEnter, &next), CCloseLogic::Keep);
    // A null id neither cancels again nor wipes the stored one: m7 is still there after the window
    // closes.
    EXPECT_EQ(entering.OnClose(kCloseAndEnter, nullptr), CCloseLogic::Keep);
    // the core's 22 closes the window
    EXPECT_EQ(entering.OnClose(kCloseOver, nullptr), CCloseLogic::Close);
    EXPECT_EQ(entering.TakeNewMeetingId(), "m7");
    EXPECT_EQ(entering.TakeNewMeetingId(), "");

    CCloseLogic starting(false);
    EXPECT_EQ(starting.OnClose(kCloseByUser, nullptr), CCloseLogic::CancelStart);
    // Once the result is in, no request is left to cancel, so the same user close that gave
    // CancelStart now gives Close.
    starting.SetResultArrived(true);
    EXPECT_EQ(starting.OnClose(kCloseByUser, nullptr), CCloseLogic::Close);
    const std::string other = "m8";
    // The id is stored on this path too, although the close goes through at once without a cancel.
    EXPECT_EQ(starting.OnClose(kCloseAndEnter, &other), CCloseLogic::Close);
    EXPECT_EQ(starting.NewMeetingId(), "m8");
}

// The last argument of DecideMeetingEvent, "m1", is the window's own meeting. Code 1 for "m2"
// therefore does nothing, while the same event for "m1" shows a box and closes.
TEST(MeetingEventTest, EveryCodeOfTheMeetingEvent) {
    const struct {
        int code;
        const char* meetingId;
        // The meaning depends on the code: a terminal name for 7, where "pc_win" changes nothing,
        // and a telephone number for 16, which is built into the box text.
        const char* text;
        // For code 1 the value picks the closing text (1, 2 or 0); for code 8 it is the number of
        // seconds handed on in confirm.
        int value;
        const char* box;
        // The flags are set independently. Codes 7 and 16 both mark another terminal, but only 7
        // goes back to the start page, and only 9 removes the record.
        bool close, mark, remove, page0;
        const char* mainBox;
        // -1 stands for no question about the automatic end, so it can't be mistaken for a count
        // of seconds.
        int confirm;
    } cases[] = {
        {1, "m1", "", 1, "主持人已关闭会议", true, false, false, false, "", -1},
        {1, "m1", "", 2, "会议已自动结束", true, false, false, false, "", -1},
        {1, "m1", "", 0, "会议异常结束", true, false, false, false, "", -1},
        {1, "m2", "", 2, "", false, false, false, false, "", -1},
        {2, "", "", 0, "您已退出会议，请检查网络连接", true, false, false, false, "", -1},
        {5, "", "", 0, "", false, false, false, false, "", -1},
        {6, "m1", "", 0, "", false, false, false, false, "", -1},
        {7, "", "pc_win", 0, "", false, false, false, false, "", -1},
        {7, "", "android", 0, "", true, true, false, true, "手机进入会议", -1},
        {7, "", "iOS", 0, "", true, true, false, true, "手机进入会议", -1},
        {7, "", "tv", 0, "", true, true, false, true, "TV进入会议", -1},
        {7, "", "web", 0, "", true, true, false, true, "其它端进入会议", -1},
        {8, "", "", 60, "", false, false, false, false, "", 60},
        {9, "", "kicked", 0, "您已被移出会议", true, false, true, false, "", -1},
        {16, "", "13800000001", 0, "您已13800000001电话参会", true, true, false, false, "", -1},
        {99, "", "", 0, "", false, false, false, false, "", -1},
    };
    for (const auto& c : cases) {
        const stMeetingEventAction a = DecideMeetingEvent(c.code, c.meetingId, c.text, c.value, "m1");
        EXPECT_EQ(a.box, c.box) << c.code << " " << c.text;
        EXPECT_EQ(a.close, c.close) << c.code << " " << c.text;
        EXPECT_EQ(a.markOtherTerminal, c.mark) << c.code;
        EXPECT_EQ(a.removeRecord, c.remove) << c.code;
        EXPECT_EQ(a.selectStartPage, c.page0) << c.code;
        EXPECT_EQ(a.mainWndBox, c.mainBox) << c.code;
        EXPECT_EQ(a.confirmAutoEnd, c.confirm) << c.code;
    }
}

TEST(MeetingTipsTest, NetworkAndLoginStates) {
    EXPECT_EQ(NetStateTip(3, false), "");
    EXPECT_EQ(NetStateTip(2, false), "当前网络非常差");
    EXPECT_EQ(NetStateTip(0, false), "当前网络非常差");
    // With the second argument true even a bad state gives no tip.
    EXPECT_EQ(NetStateTip(2, true), "");
    // The position in the array is the state number; state 5 has no text. With a second argument
    // of 0 every one of these states stays silent.
    const char* const texts[] = {"已登出会议", "登录中...", "登录成功", "登出中...", "正在停止会议...", ""};
    for (int state = 0; state < 6; ++state) {
        EXPECT_EQ(LoginStateTip(state, 0), "") << state;
        EXPECT_EQ(LoginStateTip(state, 1), texts[state]) << state;
    }
    // A state below the range gives an empty text.
    EXPECT_EQ(LoginStateTip(-1, 1), "");
}

TEST(MeetingClockTest, RunsFromTheRecordTimeOnceTheServerTimeCame) {
    vt::test::TempEnv env("Asia/Shanghai");
    CMeetingClock clock;
    // Only the first tick asks for the server's time. Until an answer comes the text stays at
    // zero, even though the second tick is a second later.
    const CMeetingClock::Tick first = clock.OnTick(1000);
    EXPECT_TRUE(first.askServerTime);
    EXPECT_EQ(first.text, "00:00:00");
    const CMeetingClock::Tick second = clock.OnTick(2000);
    EXPECT_FALSE(second.askServerTime);
    EXPECT_EQ(second.text, "00:00:00");
    // the record's time lies 90 minutes before the server's
    const int64_t record = GetTimeStampByStr("2026-05-06 10:00:00");
    ASSERT_GT(record, 0);
    const std::string server = "20260506113000";
    // The last argument is the tick at which the answer came. 11:30:00 less 10:00:00 is 5400 s at
    // tick 50000; tick 55000 adds 5 s, giving 01:30:05. Part seconds are dropped, so 55999 reads
    // the same.
    EXPECT_TRUE(clock.OnServerTime(&server, record, 50000));
    EXPECT_EQ(clock.OnTick(55000).text, "01:30:05");
    EXPECT_EQ(clock.OnTick(55999).text, "01:30:05");
    // no text, or no record: from 0
    CMeetingClock none;
    // False reports that the times were not usable, yet the clock still starts at the given tick:
    // 61000 - 0 is 61 s.
    EXPECT_FALSE(none.OnServerTime(nullptr, record, 0));
    EXPECT_EQ(none.OnTick(61000).text, "00:01:01");
    CMeetingClock unknown;
    EXPECT_FALSE(unknown.OnServerTime(&server, std::nullopt, 0));
    EXPECT_EQ(unknown.OnTick(3000).text, "00:00:03");
    // Whole days are dropped: 86461 s leaves 61 s.
    EXPECT_EQ(CMeetingClock::Format(86400 + 61), "00:01:01");
}

// One dialog at most; a new request while it is open counts from its own seconds.
TEST(AutoEndCountdownTest, OneDialogANewRequestResetsTheCount) {
    CAutoEndCountdown countdown;
    // True tells the caller to open the dialog. While it is open a request returns false but still
    // replaces the seconds left, here 59 by 30.
    EXPECT_TRUE(countdown.Request(60));
    EXPECT_EQ(countdown.Text(), "60s后自动结束会议？");
    EXPECT_FALSE(countdown.Step());
    EXPECT_EQ(countdown.Text(), "59s后自动结束会议？");
    EXPECT_FALSE(countdown.Request(30));
    EXPECT_EQ(countdown.RemainingMs(), 30000);
    EXPECT_TRUE(countdown.Open());
    // 29 steps take the count from 30 to 1; the thirtieth reaches 0 and returns true.
    for (int i = 0; i < 29; ++i)
        EXPECT_FALSE(countdown.Step());
    EXPECT_TRUE(countdown.Step());
    // Closed has to be reported before a request can ask for a dialog again.
    countdown.Closed();
    EXPECT_TRUE(countdown.Request(10));
    EXPECT_EQ(countdown.RemainingMs(), 10000);
}

TEST(MeetingMembersTest, MaskingAddingAndTheChosenInvitees) {
    // From three characters on, the first three are kept, four stars follow, and then whatever
    // comes after the seventh character. The stars are always four, so "123" grows to "123****".
    const struct {
        const char* number;
        const char* shown;
    } masks[] = {{"13800000001", "138****0001"},
                 {"", ""},
                 {"12", "12"},
                 {"123", "123****"},
                 {"12345", "123****"},
                 {"1234567", "123****"},
                 {"12345678", "123****8"}};
    for (const auto& m : masks)
        EXPECT_EQ(MaskPhoneNumber(m.number), m.shown) << m.number;

    EXPECT_TRUE(AddMembersLimit(32).full);
    EXPECT_FALSE(AddMembersLimit(31).full);
    // The limit is what is left of 32 places: 32 - 31 = 1.
    EXPECT_EQ(AddMembersLimit(31).limit, 1);
    EXPECT_EQ(AddMembersLimit(1).limit, 31);

    bool own = false;
    // Two of the five entries fall out: the own number, which sets the flag instead, and the room
    // of kind 2.
    const auto invitees = InviteesOf(
        {{1, "1002@z"}, {4, "2001@z"}, {128, "13900000000"}, {128, "13800000001"}, {2, "room@muc.z"}},
        "13800000001", &own);
    EXPECT_TRUE(own);
    ASSERT_EQ(invitees.size(), 3u);
    // Lookups pass kind 0 yet find entries of kind 1 and 3, so the key is matched by its name
    // alone. Kinds are translated on the way in: 1 to 0, 4 to 1, 128 to 3.
    EXPECT_EQ(invitees.find({"1002@z", 0})->first.kind, 0);
    EXPECT_EQ(invitees.find({"1002@z", 0})->second, 0);
    EXPECT_EQ(invitees.find({"2001@z", 0})->first.kind, 1);
    EXPECT_EQ(invitees.find({"13900000000", 0})->first.kind, 3);
    EXPECT_EQ(invitees.find({"13900000000", 0})->second, 1);
    // only the own number: an empty map (the call is still made)
    EXPECT_TRUE(InviteesOf({{128, "13800000001"}}, "13800000001", &own).empty());
    EXPECT_TRUE(own);

    // The part from the underscore on is cut, unless nothing would be left in front of it.
    EXPECT_EQ(NicknameShown("Bob_pc"), "Bob");
    EXPECT_EQ(NicknameShown("_Bob"), "_Bob");
    EXPECT_EQ(NicknameShown("Bob"), "Bob");
}
