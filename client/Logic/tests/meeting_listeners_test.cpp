// The meeting core's listener set against recording core managers, recording panels and real
// windows behind the real notifier: events raised on a thread of their own (as the core's
// platform thread does) reach the panels as tasks on the UI thread, or the windows as messages
// whose records are taken as the message table's type.
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "Logic/MeetingListeners.h"
#include "MeetingListenerDoubles.h"
#include "Records/MeetingEvents.h"
#include "testing/CoreFixture.h"
#include "testing/EventLoop.h"

using namespace meetingtest;
using namespace std::chrono_literals;

namespace {

// One message a window got, with what its record held.
struct MeetingSeen {
    // The defaults stand for "nothing came". WindowProc fills the one payload field that belongs
    // to the message and leaves the others as they are, so a test must read the field matching
    // msg.
    UINT msg = 0;
    WPARAM w = 0;
    LPARAM l = 0;
    // Set when the message's record could be taken. It tells a record whose fields are empty, such
    // as the one expected for MeetingEventCode::Left, from a message that brought no record.
    bool hadRecord = false;
    stMeetingEvent event;
    stVideoCallInfo call;
    stVideoEvent video;
    CVT::MeetingInfo info;
    // Shared by two messages: the text of MSG_MEETING_MEMBER_EVENT and the meeting id of
    // MSG_MEETING_LOGIN_STATE.
    std::string text;
};

// Runs the tasks it gets and takes every meeting record as the table's type.
class MeetingRecordingWnd : public coretest::RecorderWnd<MeetingSeen> {
public:
    // Takes a record out of wParam with the type tied to its message id and copies it into the
    // MeetingSeen. The copy is what the tests look at later, when the taken record has gone out of
    // scope. lParam is stored raw, since the tests compare it with the event codes.
    LRESULT WindowProc(HWND, UINT msg, WPARAM w, LPARAM l) override {
        MeetingSeen s;
        s.msg = msg;
        s.w = w;
        s.l = l;
        switch (msg) {
        case MSG_TASK:
            Record(s);  // before it runs: what it posts comes after
            CNotifyUI::RunTaskMessage(w);
            // Leaves here because the task is already recorded; going on to the Record below the
            // switch would count it twice.
            return 0;
        case MSG_MEETING_EVENT:
            if (auto p = TakeMessagePayload<MSG_MEETING_EVENT>(w)) {
                s.hadRecord = true;
                s.event = *p;
            }
            break;
        case MSG_VIDEO_CALL_EVENT:
            if (auto p = TakeMessagePayload<MSG_VIDEO_CALL_EVENT>(w)) {
                s.hadRecord = true;
                s.call = *p;
            }
            break;
        case MSG_MEETING_VIDEO_EVENT:
            if (auto p = TakeMessagePayload<MSG_MEETING_VIDEO_EVENT>(w)) {
                s.hadRecord = true;
                s.video = *p;
            }
            break;
        case MSG_MEETING_RECORD_EVENT:
            if (auto p = TakeMessagePayload<MSG_MEETING_RECORD_EVENT>(w)) {
                s.hadRecord = true;
                s.info = *p;
            }
            break;
        case MSG_MEETING_MEMBER_EVENT:
            if (auto p = TakeMessagePayload<MSG_MEETING_MEMBER_EVENT>(w)) {
                s.hadRecord = true;
                s.text = *p;
            }
            break;
        case MSG_MEETING_LOGIN_STATE:
            if (auto p = TakeMessagePayload<MSG_MEETING_LOGIN_STATE>(w)) {
                s.hadRecord = true;
                s.text = *p;
            }
            break;
        // A message without a record still gets recorded below. The login-restored test counts
        // MSG_MEETING_LOGIN_RESTORED this way.
        default: break;
        }
        Record(s);
        return 0;
    }
    // Counts the recorded messages of whatever id, so a total of zero also rules out a message of
    // an unexpected kind, which Count for one id would miss.
    size_t Total() {
        std::lock_guard lock(mutex);
        return seen.size();
    }
};

// The resource is fixed, so the recording panels write a member as jid/resource/phone:
// Member("bo@z") reads "bo@z/pc_win/", with nothing after the last slash, and Member("bo@z",
// "139") reads "bo@z/pc_win/139".
CVT::MeetingMember Member(const std::string& jid, const std::string& phone = std::string()) {
    CVT::MeetingMember m;
    m.jid = jid;
    m.resource = "pc_win";
    m.phone = phone;
    return m;
}

// A demonstration of the core, only to be held and dropped.
class StubDemo : public IDocDemoHandler {
public:
    // The methods do nothing or answer with empty values and null, because the test that uses this
    // class looks at how long the object lives and not at what it answers.
    void setListener(IDocDemoListener*) override {}
    DocDemoID getDocDemoID() override { return {}; }
    DocDemoInfo getDocDemoInfo() override { return {}; }
    void getPageImage(int, OnGetPageImageResult*) override {}
    void getCurrentPageImage(OnGetPageImageResult*) override {}
    void close() override {}
    void setHotspot(int, int, int) override {}
    void scrollPage(int, int) override {}
    M::ElementID addElement(int, const M::LineElement&) override { return {}; }
    void deleteElement(int, const M::ElementID&) override {}
    void clearPage(int) override {}
    void gotoPage(int) override {}
    int getCurrentPage() override { return 0; }
    void nextPage() override {}
    void prevPage() override {}
    void showThumbnail(bool) override {}
    void changeScale(M::ScaleType) override {}
    void changeRotate(M::RotationType) override {}
    void changeName(const std::string&) override {}
    std::shared_ptr<const M::Page> getPage(int) override { return nullptr; }
    std::shared_ptr<const M::LineElement> getElement(int, const M::ElementID&) override { return nullptr; }
};

// Builds a fresh listener set for each test, wired to recording managers and to a notifier that
// knows two windows. The thread running the test body plays the UI thread: it makes the windows
// and handles their messages when a test pumps, and at no other time, so a test decides when
// posted work runs.
class MeetingListenersTest : public ::testing::Test {
protected:
    void SetUp() override {
        notify = std::make_shared<CNotifyUI>();
        notify->SetMainWnd(mainWnd.hwnd);
        notify->SetMeetingWnd(meetingWnd.hwnd);
        stMeetingListenersContext context;
        context.managers = &managers;
        // The context holds functions that read the fixture when called. A test can therefore
        // change the notifier's windows halfway through, and later events follow without a new
        // set.
        context.notify = [this] { return notify; };
        context.windows = [this] { return &windows; };
        // The screen-share test depends on this exact value: a sharer with the same account but
        // another resource, "me@z/android", does not count as this client.
        context.ownJid = [] { return std::string("me@z/pc_win"); };
        // Construction already registers the listeners with the managers, so the managers must be
        // in the context by now.
        set = std::make_unique<CMeetingListeners>(context);
    }
    void TearDown() override {
        // The set goes while the managers still exist, since its end calls them once more with
        // "media:null". The panels are locals of the test body and are already gone here. In a
        // test that reset the set itself this does nothing.
        set.reset();
        vt::test::PumpFor(0ms);  // what is still queued is freed unrun
    }

    // Runs the event on a thread of its own, as the core's platform thread calls the listeners.
    static void OnCoreThread(const std::function<void()>& event) {
        // The join has two effects the tests build on. When this returns, whatever the event posts
        // is already posted. And the UI thread handles no messages meanwhile, so work seen as done
        // right afterwards was done on the core thread. A listener that waited for the UI thread
        // would hang here.
        std::thread core(event);
        core.join();
    }
    // Every message posted so far is handled (the windows and the task they run).
    void Settle() { vt::test::PumpFor(0ms); }

    // The order of these members matters for destruction, which runs backwards: the set goes
    // before the notifier, the windows and the managers it was built over.
    RecordingManagers managers;
    RecordingWindows windows;
    MeetingRecordingWnd mainWnd;
    MeetingRecordingWnd meetingWnd;
    std::shared_ptr<CNotifyUI> notify;
    std::unique_ptr<CMeetingListeners> set;
    // Taken when the fixture is constructed, on the thread that later runs the test body. The
    // panels' and windows' logs are checked against it with AllOn.
    const std::thread::id uiThread = std::this_thread::get_id();
};

}  // namespace

// The order at the set's end is the point here: the media listener is the one that tells the core
// it is going, and it does so while its neighbours can still be called.
TEST_F(MeetingListenersTest, TheSetRegistersInOrderOnceAndReleasesMediaFirstWhichAloneUnregisters) {
    // The names as the recording managers log them. "docDemo" is missing although the set holds a
    // document listener, so making the set does not register that one.
    const std::vector<std::string> made = {"meeting", "videoCall", "member",      "video",       "audio",
                                           "live",    "record",    "transparent", "screenShare", "media"};
    EXPECT_EQ(managers.registrations, made);
    EXPECT_TRUE(set->GetMeetingManager() && set->GetMemberManager() && set->GetVideoManager() &&
                set->GetAudioManager() && set->GetMeetingRecordManager() && set->GetDocDemoManager() &&
                set->GetScreenShareManager() && set->GetMediaManager());
    EXPECT_EQ(set->GetMeetingManager(), set->GetMeetingManager());  // copies of one member

    // When the media listener unregisters, every other member is still alive.
    std::vector<std::weak_ptr<void>> others = {set->GetMeetingManager(),       set->GetMemberManager(),
                                               set->GetVideoManager(),         set->GetAudioManager(),
                                               set->GetMeetingRecordManager(), set->GetDocDemoManager(),
                                               set->GetScreenShareManager()};
    // Starts at -1 so that a set which did not unregister its media listener fails with -1, and is
    // not mistaken for one whose other members were already gone, which gives 0.
    int aliveAtUnregistering = -1;
    // Called from inside set.reset() below, at the moment the media listener unregisters. It
    // refers to locals of this test and stays installed afterwards, but TearDown finds the set
    // already empty and does not trigger it again.
    managers.onRegistration = [&](const std::string& entry) {
        if (entry == "media:null") {
            aliveAtUnregistering = 0;
            for (const auto& member : others)
                aliveAtUnregistering += member.expired() ? 0 : 1;
        }
    };
    set.reset();
    // Seven is the size of the list above: none of those members had been released yet.
    EXPECT_EQ(aliveAtUnregistering, 7);
    for (const auto& member : others)
        EXPECT_TRUE(member.expired());
    // The ten entries from construction plus one. A second listener that unregistered would add an
    // entry and fail the comparison.
    std::vector<std::string> expected = made;
    expected.push_back("media:null");
    EXPECT_EQ(managers.registrations, expected);
}

// Member, audio, media, screen-share and document events: each a task that calls its panel's
// method on the UI thread with copies of the event's arguments.
TEST_F(MeetingListenersTest, PanelEventsFromTheCoreThreadRunAsTasksOnTheUiThread) {
    // Member and audio events use the same recording panel type. Two objects keep their logs
    // apart, so an event sent to the wrong listener's panel shows up.
    RecordingMemberPanel members;
    RecordingMemberPanel audio;
    RecordingPlayer player;
    RecordingShareDisplay share;
    RecordingDocPanel docs;
    // The panels must be set before the events come, because an event that finds no panel posts no
    // task.
    set->GetMemberManager()->SetHandler(&members);
    set->GetAudioManager()->SetHandler(&audio);
    set->GetMediaManager()->SetHandler(&player);
    set->GetScreenShareManager()->SetHandler(&share);
    set->GetDocDemoManager()->SetHandler(&docs);

    // The getters return temporary shared pointers, but the set holds the same objects, so these
    // references stay good until the set is reset.
    IMemberListener& m = *set->GetMemberManager();
    IAudioListener& a = *set->GetAudioManager();
    IMediaListener& p = *set->GetMediaManager();
    IScreenShareListener& s = *set->GetScreenShareManager();
    IDocDemoListener& d = *set->GetDocDemoManager();
    IDocDemoManager::Page page;
    page.number = 3;
    page.file = "p3.png";
    // The recorder writes the number of elements, not the elements, so this one is the 1 in
    // "page|3|p3.png|1|bo@z".
    page.elements.push_back(std::make_shared<IDocDemoManager::LineElement>());
    IDocDemoManager::LineElement line;
    // With the two points below, adding this line on page 2 is expected as
    // "added|2|bo@z/pc_win|7|2|bo@z": page, the two parts of the id, the number of points, then
    // who did it.
    line.id = {"bo@z/pc_win", 7};
    line.points = {{1, 2}, {3, 4}};
    CVT::StreamStatistics speed{"bo@z/pc_win", 2, 12.5f, 900, 3};

    // A row holds an event, the log it must reach and the line expected there. Arguments such as
    // Member("bo@z") are temporaries that end with the event, before its task runs, so the right
    // text in the log also shows that the task had its own copies. Booleans are written as 0 and
    // 1.
    const struct {
        std::function<void()> event;
        CallLog* log;
        const char* call;
    } cases[] = {
        {[&] { m.onMemberEnter(Member("bo@z")); }, &members.log, "entered|bo@z/pc_win/"},
        {[&] { m.onMemberEnter(Member("13800000000", "13800000000")); }, &members.log,
         "entered|13800000000/pc_win/13800000000"},
        {[&] { m.onMemberLeft("gone", Member("bo@z")); }, &members.log, "left|gone|bo@z/pc_win/"},
        {[&] { m.onMemberRemoved("out", Member("bo@z")); }, &members.log, "removed|out|bo@z/pc_win/"},
        {[&] { m.onMemberReplaced(Member("bo@z"), Member("bo@z", "139")); }, &members.log,
         "replaced|bo@z/pc_win/|bo@z/pc_win/139"},
        {[&] { m.onHostChanged("bo@z", false, true); }, &members.log, "host|bo@z|0|1"},
        {[&] { m.onSetHostFailure("bo@z"); }, &members.log, "setHostFailed|bo@z"},
        {[&] { m.onKickoutFailure("bo@z"); }, &members.log, "kickoutFailed|bo@z"},
        {[&] { a.onAudioDeviceChange(); }, &audio.log, "devices"},
        {[&] { a.onOpenMicFailure(Member("bo@z"), 5); }, &audio.log, "openMicFailed|bo@z/pc_win/|5"},
        {[&] { a.onCloseMicFailure(Member("bo@z"), 6); }, &audio.log, "closeMicFailed|bo@z/pc_win/|6"},
        {[&] { a.onAllAudioClose("host@z"); }, &audio.log, "allClosed|host@z"},
        {[&] { a.onAudioStatusChange(Member("bo@z"), 1, 3, "host@z"); }, &audio.log,
         "audio|bo@z/pc_win/|1|3|host@z"},
        {[&] { p.onMediaStart("bo@z"); }, &player.log, "started|bo@z"},
        {[&] { p.onMediaStop("bo@z", 4); }, &player.log, "stopped|bo@z|4"},
        {[&] { p.onMediaPause("bo@z", true); }, &player.log, "paused|bo@z|1"},
        {[&] { p.onSetPlayPosition(1200); }, &player.log, "position|1200"},
        {[&] { p.onMemberMediaData("bo@z"); }, &player.log, "data|bo@z"},
        {[&] { p.onSpeedStatic(speed); }, &player.log, "speed|bo@z/pc_win|2|12.5|900|3"},
        {[&] { s.notifyStopScreenShare("bo@z"); }, &share.log, "stopped"},
        {[&] {
             s.notifyFameData("bo@z/pc_win", ZRect{1, 2, 30, 40});
         },
         &share.log, "frame|bo@z/pc_win|1|2|30|40"},
        {[&] { d.onClose("bo@z"); }, &docs.log, "closed|bo@z"},
        {[&] { d.onImportPage(page, "bo@z"); }, &docs.log, "page|3|p3.png|1|bo@z"},
        {[&] { d.onSetCurrentPage(4, "bo@z"); }, &docs.log, "current|4|bo@z"},
        {[&] { d.onShowThumbnail(true, "bo@z"); }, &docs.log, "thumbnails|1|bo@z"},
        {[&] { d.onAddElement(2, line, "bo@z"); }, &docs.log, "added|2|bo@z/pc_win|7|2|bo@z"},
        {[&] { d.onDeleteElement(2, line.id, "bo@z"); }, &docs.log, "deleted|2|bo@z/pc_win|7|bo@z"},
    };
    for (const auto& c : cases) {
        // The logs keep growing over the rows, so a row is judged by the growth since this point
        // and not by a fixed count.
        const size_t before = c.log->Count();
        OnCoreThread(c.event);
        // The UI thread was waiting in the join and has not pumped yet. A log that has grown by
        // now means the panel was called from the core thread.
        EXPECT_EQ(c.log->Count(), before) << c.call << ": ran before the UI thread took it";
        // Asserted so that the test ends on a timeout: the line read next would otherwise be an
        // earlier row's, or there would be none to read.
        ASSERT_TRUE(vt::test::PumpUntil([&] { return c.log->Count() > before; }, 5s)) << c.call;
        EXPECT_EQ(c.log->Calls().back(), c.call);
    }
    for (const CallLog* log : {&members.log, &audio.log, &player.log, &share.log, &docs.log})
        EXPECT_TRUE(log->AllOn(uiThread));
    // One task for each row. An event that posted a second task would push the count over the
    // number of rows even if the panel's last line was right.
    EXPECT_EQ(meetingWnd.Count(MSG_TASK), std::size(cases));
    EXPECT_EQ(mainWnd.Total(), 0u);

    // the media opened by the local user goes the same way
    set->GetMediaManager()->NotifyMediaOpened(90000, 1280, 720);
    // The log already holds the player's earlier rows, so there is a last line to compare from the
    // first check on.
    ASSERT_TRUE(
        vt::test::PumpUntil([&] { return player.log.Calls().back() == "opened|90000|1280|720"; }, 5s));
}

// The energy updates and the events without effect post nothing; with no panel nothing is posted,
// and a panel whose window went has its task refused and freed.
TEST_F(MeetingListenersTest, EventsWithoutEffectOrPanelPostNothingAndRefusedTasksAreFreed) {
    // Both panels exist but are not set yet, so the first batch of events finds the listeners
    // without one.
    RecordingMemberPanel members;
    RecordingPlayer player;
    OnCoreThread([&] {
        set->GetAudioManager()->onUpdateInputEnergy(Member("bo@z"), 1, 2);
        set->GetAudioManager()->onOpenMicFailure(Member("bo@z"), 1);  // no panel
        set->GetMemberManager()->onMemberEnter(Member("bo@z"));       // no panel
        set->GetMediaManager()->onMediaStart("bo@z");                 // no panel
        set->GetScreenShareManager()->notifyStartScreenShare(CVT::ScreenShareInfo{});
        set->GetScreenShareManager()->notifyMousePos("bo@z", 1, 2);
        set->GetVideoManager()->onStartVideoWall(true, "bo@z");
        set->GetVideoManager()->onWatchVideosPaused();
        set->GetVideoManager()->onRefuseOpenVideo("bo@z");
        set->GetDocDemoManager()->onChangeName("n", "bo@z");
    });
    set->GetAudioManager()->onUpdateOutputEnergy(5);
    // Handling whatever is queued comes before the counts; without it a zero could merely mean
    // that a message was still waiting.
    Settle();
    EXPECT_EQ(meetingWnd.Total(), 0u);
    EXPECT_EQ(mainWnd.Total(), 0u);

    // the meeting window is gone: the member task is refused and freed (the leak check sees it)
    set->GetMemberManager()->SetHandler(&members);
    set->GetMediaManager()->SetHandler(&player);
    // Made to leave the notifier with a handle whose window is gone. That is a different case from
    // SetMeetingWnd(nullptr), where the notifier knows of no window.
    MeetingRecordingWnd* gone = new MeetingRecordingWnd;
    notify->SetMeetingWnd(gone->hwnd);
    delete gone;
    OnCoreThread([&] {
        set->GetMemberManager()->onMemberEnter(Member("bo@z"));
        set->GetMediaManager()->onMediaStart("bo@z");
        // The two events before this one go as tasks, while this one goes as a
        // MSG_MEETING_VIDEO_EVENT record, so the refusal is exercised for both ways of posting.
        set->GetVideoManager()->onMemberVideoData(CVT::UserCameraID{"bo@z", 1});
    });
    Settle();
    EXPECT_EQ(members.log.Count(), 0u);
    EXPECT_EQ(player.log.Count(), 0u);
    EXPECT_EQ(meetingWnd.Total(), 0u);
}

// Tasks posted for a window that then goes are freed unrun.
TEST_F(MeetingListenersTest, TasksForAWindowThatWentAreFreedUnrun) {
    RecordingMemberPanel members;
    set->GetMemberManager()->SetHandler(&members);
    auto window = std::make_unique<MeetingRecordingWnd>();
    notify->SetMeetingWnd(window->hwnd);
    OnCoreThread([&] { set->GetMemberManager()->onMemberEnter(Member("bo@z")); });
    // Here the window goes after the post. The join put the task in the queue and nothing has
    // pumped since, so it is still waiting when its window disappears.
    window.reset();
    Settle();
    EXPECT_EQ(members.log.Count(), 0u);
}

// A task keeps the panel read when its event came, whatever the listener holds when it runs.
TEST_F(MeetingListenersTest, ATaskKeepsThePanelOfItsEvent) {
    RecordingMemberPanel first;
    RecordingMemberPanel second;
    set->GetMemberManager()->SetHandler(&first);
    OnCoreThread([&] { set->GetMemberManager()->onSetHostFailure("bo@z"); });
    // The task is queued but has not run, as nothing was pumped since the event. Changing the
    // panel now affects later events and does not redirect this one.
    set->GetMemberManager()->SetHandler(&second);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return first.log.Count() == 1; }, 5s));
    EXPECT_EQ(second.log.Count(), 0u);
}

// The meeting listener's codes as MSG_MEETING_EVENT records, the code in lParam.
TEST_F(MeetingListenersTest, MeetingEventsReachTheMeetingWindowWithTheirCodes) {
    IMeetingListener& l = *set->GetMeetingManager();
    // Text and value are what the record must carry, including what it leaves out:
    // onExitMeeting("m1", 1) arrives with an empty text and the value 0, while
    // onConfirmAutoEnd(30) arrives with the value 30.
    const struct {
        std::function<void()> event;
        MeetingEventCode code;
        std::string text;
        int value;
    } cases[] = {
        {[&] { l.onExitMeeting("m1", 1); }, MeetingEventCode::Left, "", 0},
        {[&] { l.onConfirmAutoEnd(30); }, MeetingEventCode::AutoEnd, "", 30},
        {[&] { l.onBeenKickout("host@z"); }, MeetingEventCode::Removed, "host@z", 0},
        {[&] { l.onBeenReplace("android"); }, MeetingEventCode::Replaced, "android", 0},
        {[&] { l.onBeenPhoneReplace("13800000000"); }, MeetingEventCode::PhoneReplaced, "13800000000", 0},
    };
    for (const auto& c : cases) {
        const size_t before = meetingWnd.Count(MSG_MEETING_EVENT);
        OnCoreThread(c.event);
        ASSERT_TRUE(vt::test::PumpUntil([&] { return meetingWnd.Count(MSG_MEETING_EVENT) > before; }, 5s));
        MeetingSeen seen = meetingWnd.Of(MSG_MEETING_EVENT).back();
        EXPECT_EQ(seen.l, static_cast<LPARAM>(c.code));
        EXPECT_TRUE(seen.hadRecord);
        EXPECT_EQ(seen.event.text, c.text);
        EXPECT_EQ(seen.event.value, c.value);
    }

    // the member list: one record each for the main window and the meeting window
    OnCoreThread([&] { l.onMeetingMemberUpdate("m1", {Member("a@z"), Member("b@z")}); });
    // An exact 1 is right for the main window because none of the rows above posts to it; the
    // meeting window counts on from its five.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return mainWnd.Count(MSG_MEETING_EVENT) == 1; }, 5s));
    ASSERT_TRUE(
        vt::test::PumpUntil([&] { return meetingWnd.Count(MSG_MEETING_EVENT) == std::size(cases) + 1; }, 5s));
    // Taking a record uses it up, so both windows finding the full member list means that two
    // records were posted.
    for (MeetingRecordingWnd* wnd : {&mainWnd, &meetingWnd}) {
        MeetingSeen seen = wnd->Of(MSG_MEETING_EVENT).back();
        EXPECT_EQ(seen.l, static_cast<LPARAM>(MeetingEventCode::MembersChanged));
        EXPECT_EQ(seen.event.meetingId, "m1");
        ASSERT_EQ(seen.event.members.size(), 2u);
        EXPECT_EQ(seen.event.members[1].jid, "b@z");
    }
    // without a main window the meeting window still gets its record
    notify->SetMainWnd(nullptr);
    OnCoreThread([&] { l.onMeetingMemberUpdate("m2", {Member("a@z")}); });
    ASSERT_TRUE(
        vt::test::PumpUntil([&] { return meetingWnd.Count(MSG_MEETING_EVENT) == std::size(cases) + 2; }, 5s));
    EXPECT_EQ(meetingWnd.Of(MSG_MEETING_EVENT).back().event.meetingId, "m2");

    // the login state: the meeting id as the record, the state in lParam; the login restored
    OnCoreThread([&] {
        l.onLoginStateChange("m1", 2);
        l.onReloginSuccess();
    });
    // Waiting for the later of the two messages is enough. They were posted from one thread to one
    // window and arrive in that order, so the login state has been handled once the restored login
    // is seen and its count can be checked without another wait.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return meetingWnd.Count(MSG_MEETING_LOGIN_RESTORED) == 1; }, 5s));
    ASSERT_EQ(meetingWnd.Count(MSG_MEETING_LOGIN_STATE), 1u);
    EXPECT_EQ(meetingWnd.Of(MSG_MEETING_LOGIN_STATE)[0].text, "m1");
    EXPECT_EQ(meetingWnd.Of(MSG_MEETING_LOGIN_STATE)[0].l, 2);
}

// A close on the core thread reaches the main window as one task; run there, it posts one close
// record to the meeting window and closes the invitation of that meeting once.
TEST_F(MeetingListenersTest, ACloseOnTheCoreThreadBecomesOneMainWindowTaskActingOnce) {
    OnCoreThread([&] { set->GetMeetingManager()->onMeetingClose("m1", "host@z", 1); });
    // The event has returned and nothing was pumped, so a call logged here would have been made on
    // the core thread.
    EXPECT_EQ(windows.log.Count(), 0u);  // nothing touched off the UI thread
    // Two hops are needed before this holds: the main window runs the task, and that task posts
    // the record to the meeting window.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return meetingWnd.Count(MSG_MEETING_EVENT) == 1; }, 5s));
    // The wait stops at the first record. Pumping once more lets a second record or a second
    // closing of the invitation show up in the exact counts below.
    Settle();
    EXPECT_EQ(mainWnd.Count(MSG_TASK), 1u);
    EXPECT_EQ(meetingWnd.Count(MSG_TASK), 0u);
    MeetingSeen seen = meetingWnd.Of(MSG_MEETING_EVENT)[0];
    EXPECT_EQ(seen.l, static_cast<LPARAM>(MeetingEventCode::Closed));
    EXPECT_EQ(seen.event.meetingId, "m1");
    EXPECT_EQ(seen.event.text, "host@z");
    EXPECT_EQ(seen.event.value, 1);
    EXPECT_EQ(windows.log.Calls(), std::vector<std::string>{"closeInvitation|m1"});
    EXPECT_TRUE(windows.log.AllOn(uiThread));

    // a close of another meeting without a meeting window still closes its invitation
    notify->SetMeetingWnd(nullptr);
    OnCoreThread([&] { set->GetMeetingManager()->onMeetingClose("m2", "", 2); });
    ASSERT_TRUE(vt::test::PumpUntil([&] { return windows.log.Count() == 2; }, 5s));
    EXPECT_EQ(windows.log.Calls().back(), "closeInvitation|m2");
    // Still the record of "m1": the close of "m2" posted none once the notifier had no meeting
    // window.
    EXPECT_EQ(meetingWnd.Count(MSG_MEETING_EVENT), 1u);

    // on the UI thread it acts at once
    set->GetMeetingManager()->onMeetingClose("m3", "", 0);
    // Nothing is pumped between the call and this check, so the invitation must have been closed
    // inside the call itself.
    EXPECT_EQ(windows.log.Calls().back(), "closeInvitation|m3");
    // The tasks of "m1" and "m2"; the close made on the UI thread added none.
    EXPECT_EQ(mainWnd.Count(MSG_TASK), 2u);
}

// Incoming and rejected calls belong to the main window and a cancelled one to the meeting window.
// The result of a call takes another way: a task at the main window that closes the invitation.
TEST_F(MeetingListenersTest, VideoCallsReachTheirWindowsAndACallResultClosesItsInvitationOnce) {
    // Taken from the managers and not from the set, so the test speaks to the very listener the
    // set registered.
    IVideoCallListener& l = *managers.videoCall;
    // A row names the window that must get the record and the fields expected in it. The
    // rejection's last argument, 2, is not passed on, so its context stays 0, whereas the 3 of the
    // incoming call arrives.
    const struct {
        std::function<void()> event;
        MeetingRecordingWnd* wnd;
        VideoCallEventCode code;
        stVideoCallInfo call;
    } cases[] = {
        {[&] { l.onVideoCall("m1", "周会", "bo@z/pc_win", 3); },
         &mainWnd,
         VideoCallEventCode::Incoming,
         {"m1", "周会", "bo@z/pc_win", 3}},
        {[&] { l.onRejectVideoCall("m1", "bo@z/android", 2); },
         &mainWnd,
         VideoCallEventCode::Rejected,
         {"m1", "", "bo@z/android", 0}},
        {[&] { l.onCancelVideoCall("m1", "bo@z/pc_win"); },
         &meetingWnd,
         VideoCallEventCode::Cancelled,
         {"m1", "", "bo@z/pc_win", 0}},
    };
    for (const auto& c : cases) {
        const size_t before = c.wnd->Count(MSG_VIDEO_CALL_EVENT);
        OnCoreThread(c.event);
        ASSERT_TRUE(vt::test::PumpUntil([&] { return c.wnd->Count(MSG_VIDEO_CALL_EVENT) > before; }, 5s));
        MeetingSeen seen = c.wnd->Of(MSG_VIDEO_CALL_EVENT).back();
        EXPECT_EQ(seen.l, static_cast<LPARAM>(c.code));
        EXPECT_EQ(seen.call.meetingId, c.call.meetingId);
        EXPECT_EQ(seen.call.subject, c.call.subject);
        EXPECT_EQ(seen.call.operatorJid, c.call.operatorJid);
        EXPECT_EQ(seen.call.context, c.call.context);
    }
    // the answers without effect post nothing
    OnCoreThread([&] {
        l.onAcceptVideoCall("m1", "bo@z");
        l.onEnableEnter("m1", "bo@z");
        l.onMemberNotice("m1", "bo@z");
        l.onSwitchToTelephoneResult("m1", 1, "x");
        std::string from = "bo@z";
        std::map<std::string, std::string> params;
        std::map<std::string, int> list;
        managers.transparent->onTransparentMessage(from, 201, params, list);
        managers.live->onLive001("l1", 1);
        managers.live->onLive002("l1");
    });
    Settle();
    // The two and the one are the rows above, so the eight calls just made added nothing to either
    // window.
    EXPECT_EQ(mainWnd.Total(), 2u);
    EXPECT_EQ(meetingWnd.Total(), 1u);

    // the call's result: one task at the main window, then the invitation closes once
    OnCoreThread([&] { l.onAccountNotice("m1", 1); });
    EXPECT_EQ(windows.log.Count(), 0u);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return windows.log.Count() == 1; }, 5s));
    // Pumps past the first closing so that a second one would appear in the log compared next.
    Settle();
    EXPECT_EQ(windows.log.Calls(), std::vector<std::string>{"closeInvitation|m1"});
    EXPECT_TRUE(windows.log.AllOn(uiThread));
    EXPECT_EQ(mainWnd.Count(MSG_TASK), 1u);
}

// The video listener's kinds as MSG_MEETING_VIDEO_EVENT records, the kind always in lParam.
TEST_F(MeetingListenersTest, VideoEventsReachTheMeetingWindowWithTheirKinds) {
    IVideoListener& l = *set->GetVideoManager();
    const CVT::UserCameraID a{"a@z/pc_win", 1};
    const CVT::UserCameraID b{"b@z/pc_win", 2};
    // A check looks at the fields its kind uses. Some arguments are deliberately expected to be
    // absent: onSetVideoPolling(true, 10) arrives with the value 0, and
    // onNotifyOpenVideo("host@z") with an empty memberId.
    const struct {
        std::function<void()> event;
        VideoEventKind kind;
        std::function<void(const stVideoEvent&)> check;
    } cases[] = {
        {[&] { l.onMainVideoChange(a, b); }, VideoEventKind::MainVideoChanged,
         [&](const stVideoEvent& e) {
             // The first argument lands in camera and the second in mainCamera. The two ids differ
             // in both parts, so a swap would fail.
             EXPECT_EQ(e.camera, a);
             EXPECT_EQ(e.mainCamera, b);
         }},
        {[&] { l.onVideoStatus("a@z", 1, 3, "host@z"); }, VideoEventKind::VideoStatus,
         [](const stVideoEvent& e) {
             EXPECT_EQ(e.memberId, "a@z");
             EXPECT_EQ(e.oldStatus, 1);
             EXPECT_EQ(e.newStatus, 3);
             EXPECT_EQ(e.operatorId, "host@z");
         }},
        {[&] { l.onVideoLayoutChange(77); }, VideoEventKind::LayoutChanged,
         [](const stVideoEvent& e) { EXPECT_EQ(e.value, 77); }},
        {[&] { l.onSetVideoPolling(true, 10); }, VideoEventKind::PollingChanged,
         [](const stVideoEvent& e) { EXPECT_EQ(e.value, 0); }},
        {[&] {
             l.onUpdateVideoWall({a, b});
         },
         VideoEventKind::VideoWallChanged,
         [&](const stVideoEvent& e) {
             EXPECT_EQ(e.cameras, (CVT::UserCameraIDList{a, b}));
         }},
        {[&] { l.onMemberVideoData(b); }, VideoEventKind::VideoData,
         [&](const stVideoEvent& e) { EXPECT_EQ(e.camera, b); }},
        {[&] { l.onNotifyOpenVideo("host@z"); }, VideoEventKind::OpenVideoAsked,
         [](const stVideoEvent& e) { EXPECT_TRUE(e.memberId.empty()); }},
        {[&] { l.onCameraNumberChange("a@z"); }, VideoEventKind::CameraCountChanged,
         [](const stVideoEvent& e) { EXPECT_EQ(e.memberId, "a@z"); }},
        {[&] { l.onDefaultCameraChange("a@z", 2); }, VideoEventKind::DefaultCamera,
         [](const stVideoEvent& e) {
             EXPECT_EQ(e.memberId, "a@z");
             EXPECT_EQ(e.value, 2);
         }},
        {[&] { l.openDeviceResult("cam0", true); }, VideoEventKind::DeviceOpened,
         [](const stVideoEvent& e) {
             EXPECT_EQ(e.memberId, "cam0");
             // The boolean result travels in the integer value, true as 1.
             EXPECT_EQ(e.value, 1);
         }},
    };
    for (const auto& c : cases) {
        const size_t before = meetingWnd.Count(MSG_MEETING_VIDEO_EVENT);
        OnCoreThread(c.event);
        ASSERT_TRUE(
            vt::test::PumpUntil([&] { return meetingWnd.Count(MSG_MEETING_VIDEO_EVENT) > before; }, 5s));
        MeetingSeen seen = meetingWnd.Of(MSG_MEETING_VIDEO_EVENT).back();
        EXPECT_EQ(seen.l, static_cast<LPARAM>(c.kind));
        EXPECT_TRUE(seen.hadRecord);
        c.check(seen.video);
    }
    // Ten rows and ten messages in total: no event posted a second message or one of another kind.
    EXPECT_EQ(meetingWnd.Total(), std::size(cases));
}

// The member listener has no panel here, so its host change goes to the main window as a message.
// With a panel set, the same event becomes a task calling that panel.
TEST_F(MeetingListenersTest, RecordsAndAHostChangeWithoutPanelReachTheirWindows) {
    CVT::MeetingInfo info;
    info.idMeeting = "m1";
    info.subject = "周会";
    info.password = "pw";
    // What the entries hold does not matter; the tests below follow the shared pointer and its
    // count.
    auto list = std::make_shared<std::vector<CVT::MeetingRecord>>(2);
    OnCoreThread([&] {
        set->GetMeetingRecordManager()->onMeetingInfoUpdate(info);
        set->GetMeetingRecordManager()->onMeetingRecordUpdate(list);
        set->GetMemberManager()->onHostChanged("host@z", false, true);
    });
    // The main window's two messages are the record list and the host change; the meeting info
    // goes to the meeting window. Waiting for the three together makes the [0] accesses below
    // valid.
    ASSERT_TRUE(vt::test::PumpUntil(
        [&] { return meetingWnd.Count(MSG_MEETING_RECORD_EVENT) == 1 && mainWnd.Total() == 2; }, 5s));
    MeetingSeen infoSeen = meetingWnd.Of(MSG_MEETING_RECORD_EVENT)[0];
    EXPECT_EQ(infoSeen.l, static_cast<LPARAM>(MeetingRecordEventKind::InfoChanged));
    EXPECT_EQ(infoSeen.info.subject, "周会");
    EXPECT_EQ(infoSeen.info.password, "pw");
    MeetingSeen listSeen = mainWnd.Of(MSG_MEETING_EVENT)[0];
    EXPECT_EQ(listSeen.l, static_cast<LPARAM>(MeetingEventCode::RecordsChanged));
    // Compares the pointers, so an equal copy of the list would not pass.
    EXPECT_EQ(listSeen.event.records, list);  // the core's list, shared
    MeetingSeen hostSeen = mainWnd.Of(MSG_MEETING_MEMBER_EVENT)[0];
    EXPECT_EQ(hostSeen.l, static_cast<LPARAM>(MeetingMemberEventKind::HostChanged));
    EXPECT_EQ(hostSeen.text, "host@z");
    Settle();
    // A posted record that was still alive would hold a fourth reference.
    EXPECT_EQ(list.use_count(), 3);  // ours, the window's copy and this one: the posted record went

    // no main window: the record's reference goes at once
    notify->SetMainWnd(nullptr);
    const long held = list.use_count();
    OnCoreThread([&] { set->GetMeetingRecordManager()->onMeetingRecordUpdate(list); });
    // Nothing was pumped since the event, so the reference must have been given up before
    // onMeetingRecordUpdate returned and not by a later message.
    EXPECT_EQ(list.use_count(), held);
}

// What decides is the sharer's full jid against the context's own "me@z/pc_win". The bar is shown
// through the client windows and the share page through the panel, so the two logs tell which way
// was taken.
TEST_F(MeetingListenersTest, AShareOfTheLocalUserShowsTheBarAnotherTheSharePage) {
    RecordingShareDisplay share;
    set->GetScreenShareManager()->SetHandler(&share);
    CVT::ScreenShareInfo own;
    own.sharerId = "me@z/pc_win";
    CVT::ScreenShareInfo otherTerminal;
    // The same account on another terminal: the resource differs, so this client treats the share
    // as someone else's and shows its page.
    otherTerminal.sharerId = "me@z/android";
    OnCoreThread([&] { set->GetScreenShareManager()->notifyStartScreenShare(own); });
    ASSERT_TRUE(vt::test::PumpUntil([&] { return windows.log.Count() == 1; }, 5s));
    EXPECT_EQ(windows.log.Calls(), std::vector<std::string>{"shareBar"});
    EXPECT_EQ(share.log.Count(), 0u);
    OnCoreThread([&] { set->GetScreenShareManager()->notifyStartScreenShare(otherTerminal); });
    ASSERT_TRUE(vt::test::PumpUntil([&] { return share.log.Count() == 1; }, 5s));
    EXPECT_EQ(share.log.Calls(), std::vector<std::string>{"sharePage"});
    EXPECT_TRUE(share.log.AllOn(uiThread) && windows.log.AllOn(uiThread));

    // no meeting window: nothing
    notify->SetMeetingWnd(nullptr);
    OnCoreThread([&] { set->GetScreenShareManager()->notifyStartScreenShare(otherTerminal); });
    Settle();
    // The 1 is from the share before the window was taken away; the panel is still set, so the
    // missing window alone keeps the page from being shown again.
    EXPECT_EQ(share.log.Count(), 1u);
}

TEST_F(MeetingListenersTest, ThePresenterGetsNoMirroredEventsAndAGoneDemonstrationIsNotShown) {
    RecordingDocPanel docs;
    CDocDemoManager& l = *set->GetDocDemoManager();
    l.SetHandler(&docs);
    // The presenter makes these changes locally, so the core's report of them is dropped when it
    // arrives and no task is posted.
    l.SetPresenter(true);
    EXPECT_TRUE(l.IsPresenter());
    IDocDemoManager::LineElement line;
    OnCoreThread([&] {
        l.onSetCurrentPage(2, "me@z");
        l.onShowThumbnail(true, "me@z");
        l.onAddElement(1, line, "me@z");
        l.onDeleteElement(1, line.id, "me@z");
        l.onClose("me@z");  // not mirrored: reaches the presenter too
    });
    ASSERT_TRUE(vt::test::PumpUntil([&] { return docs.log.Count() == 1; }, 5s));
    // The wait ends at the first logged call. Running the rest of the queue lets a mirrored event
    // that slipped through appear beside "closed|me@z".
    Settle();
    EXPECT_EQ(docs.log.Calls(), std::vector<std::string>{"closed|me@z"});

    // a demonstration the core dropped before the task ran is not shown; a held one is
    auto dropped = std::make_shared<StubDemo>();
    auto held = std::make_shared<StubDemo>();
    OnCoreThread([&] {
        l.onNewDocDemo(dropped);
        l.onNewDocDemo(held);
    });
    // Gives up the test's reference while the task is still queued. The task must not keep the
    // demonstration alive itself, or it would find it and show it.
    dropped.reset();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return docs.log.Count() == 2; }, 5s));
    Settle();
    EXPECT_EQ(docs.log.Calls().back(), "created|demo");
    // The close and the two new demonstrations. The dropped one had its task too, so the choice
    // not to show it was made when that task ran and not when the event came.
    EXPECT_EQ(meetingWnd.Count(MSG_TASK), 3u);

    // no panel: nothing at all
    l.SetHandler(nullptr);
    // With the presenter flag cleared the page change would be passed on again, so the missing
    // panel is the one thing left that stops it.
    l.SetPresenter(false);
    OnCoreThread([&] {
        l.onNewDocDemo(held);
        l.onSetCurrentPage(2, "bo@z");
    });
    Settle();
    EXPECT_EQ(meetingWnd.Count(MSG_TASK), 3u);
}
