/*
 * Checks how telephone numbers and point blobs are converted, and how events of the SDK engine
 * change the member cache, the calling batches, the host and presenter roles and what the
 * listeners hear. Engine state is touched on the engine's own thread, while the test thread waits
 * for a listener event, a log line or a recorded call before it compares anything. Listener
 * callbacks are written down as short texts, so order and content can be checked together. In the
 * host and presenter tests the rows of a table share one meeting and build on the state the
 * previous row left, so their order matters.
 */
#include <algorithm>
#include <fstream>

#include "MeetingHarness.h"
#include "QuietVideoListener.h"
#include "kernova/MediaGetters.h"
#include "MeetingManager.h"
#include "MemberInviteManager.h"
#include "MemberManager.h"
#include "Plenova/SdkValues.h"
#include "UniversalPlatform.h"

namespace kernova_test {
namespace {

TEST(MemberInviteTest, NumbersAreTestedAndBroughtIntoTheDialledForm) {
    struct Case {
        const char* number;
        bool dialled;
        const char* out;
    };
    // A number without a country code gets 0086, after a leading 0 is dropped: 013912345678
    // becomes 008613912345678. An area code loses its 0 and its hyphen, so 010-12345678 becomes
    // 00861012345678, while the hyphen before an extension stays. 400-123-4567 loses only its
    // first hyphen. Short numbers like 123, texts with letters and the empty text pass unchanged,
    // but eight digits without an area code are refused.
    const Case cases[] = {
        {"13912345678", true, "008613912345678"},
        {"+8613912345678", true, "008613912345678"},
        {"013912345678", true, "008613912345678"},
        {"1391234567", false, ""},
        {"+01234567", false, ""},
        {"123", true, "123"},
        {"12a45678", true, "12a45678"},
        {"", true, ""},
        {"28765432", false, ""},
        {"010-12345678", true, "00861012345678"},
        {"010-12345678-123", true, "00861012345678-123"},
        {"010-1234-5678-1", false, ""},
        {"400-123-4567", true, "0086400123-4567"},
        {"4001234567", true, "00864001234567"},
        {"400-1234567", false, ""},
        {"0044123456789", true, "0044123456789"},
        {"95555", true, "008695555"},
        {"+86+13912345678", false, ""},
    };
    for (const Case& c : cases) {
        std::string out;
        // The return value tells whether the number can be dialled. For a refused number the
        // content of out is left unchecked.
        EXPECT_EQ(MemberInviteManager::normalizeNumber(c.number, out), c.dialled) << c.number;
        if (c.dialled)
            EXPECT_EQ(out, c.out) << c.number;
    }
    // The key makes two spellings of one number equal. It compares the whole number, so one extra
    // digit at the end gives a different key.
    EXPECT_EQ(MemberInviteManager::phoneKey("+8613912345678"), MemberInviteManager::phoneKey("13912345678"));
    EXPECT_NE(MemberInviteManager::phoneKey("13912345678"), MemberInviteManager::phoneKey("139123456789"));
}

// A blob is two 32-bit words followed by eight bytes per point, so two points take 8 + 2 * 8 = 24
// bytes.
TEST(SdkValuesTest, PointBlobsCarryWholePointsOnly) {
    const std::vector<ElementPoint> points{{1, -2}, {300, 4}};
    const std::string blob = toPointBlob(7, 9, points);
    ASSERT_EQ(blob.size(), 24u);
    int32_t first = 0, second = 0;
    std::vector<ElementPoint> read;
    ASSERT_TRUE(fromPointBlob(blob, first, second, read));
    EXPECT_EQ(first, 7);
    EXPECT_EQ(second, 9);
    EXPECT_EQ(read, points);
    // A trailing partial point is not read; the two words alone give no points.
    ASSERT_TRUE(fromPointBlob(blob + std::string("\x01\x02\x03", 3), first, second, read));
    EXPECT_EQ(read, points);
    ASSERT_TRUE(fromPointBlob(blob.substr(0, 8), first, second, read));
    EXPECT_TRUE(read.empty());
    // Seven bytes are one short of the two leading words, so reading fails, whereas exactly eight
    // give a valid blob with no points.
    EXPECT_FALSE(fromPointBlob(blob.substr(0, 7), first, second, read));
    EXPECT_TRUE(read.empty());
}

// Keeps the numbers that were not reached beside the code. They are stored before report is
// called, so a test that has waited can read them.
struct CallResult : IMemberInviteManager::OnCallTelephoneResult, ReportLog {
    void onSuccess() override { report(0, "success"); }
    void onFailure(int code, const std::string& text, const std::vector<std::string>& f) override {
        {
            std::lock_guard<std::mutex> lock(mutex);
            failed = f;
        }
        report(code, text);
    }
    std::vector<std::string> failed;
};

// Answers the engine stand-in's call to that member with a state.
void answerCall(const char* idMember, int state) {
    // Waits until the engine holds the call, then sends a copy with the new state from the
    // engine's thread. A failed assertion in here leaves only this helper, and the calling test
    // goes on.
    Plenova::InvitedMember answered;
    ASSERT_TRUE(waitForCall(QString::fromLatin1(idMember), answered));
    answered.state = state;
    PlenovaControl::instance().runOnEngineThread(
        [answered] { emit getInviteInstance()->s_inviteStateChanged(Plenova::INVITE_CALL, answered); });
}

// Both spellings lead to 008613912345678, so one call serves two entries of the batch, and its
// answer counts for both.
TEST_F(MeetingTest, TwoSpellingsOfOneNumberAreDialledOnceAndBothReported) {
    start();
    CallResult result;
    getMemberInviteManager().callTelephone({{"13912345678", "u5@z"}, {"+8613912345678", "u6@z"}}, &result);
    ASSERT_TRUE(vt::test::WaitUntil(
        [] { return !PlenovaControl::instance().findCall("CInvite::callInvite(").isEmpty(); }));
    // One call, for the first spelling's member.
    EXPECT_EQ(PlenovaControl::instance().findCall("CInvite::callInvite("),
              "CInvite::callInvite([0/6/u6@z/],0)");
    // The single call carries u6@z, the member given with the "+86" spelling, so the answer has to
    // name that member.
    answerCall("u6@z", 3);
    ASSERT_TRUE(result.waitReport());
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(host.count("call 2(2) members successfully", 1), 1);
}

// 28765432 cannot be dialled and counts as failed from the start, so the batch depends on the call
// to u5@z alone.
TEST_F(MeetingTest, ABatchReportsTheCodeOfTheStateThatCompletedIt) {
    start();
    CallResult result;
    getMemberInviteManager().callTelephone({{"13912345678", "u5@z"}, {"28765432", "u6@z"}}, &result);
    ASSERT_TRUE(vt::test::WaitUntil(
        [] { return !PlenovaControl::instance().findCall("CInvite::callInvite(").isEmpty(); }));
    // A ringing state must not complete the batch. Only the following state 6 does, and it gives
    // the code 38.
    answerCall("u5@z", 1);  // still ringing
    answerCall("u5@z", 6);
    ASSERT_TRUE(result.waitReport());
    EXPECT_EQ(result.code, 38);
    // The number refused before dialling comes first, then the one whose call failed.
    EXPECT_EQ(result.failed, (std::vector<std::string>{"28765432", "13912345678"}));

    // With no number that can be dialled, the batch ends with 34 at once. The engine is not asked,
    // so the count of callInvite below stays at the one call of the first batch.
    CallResult refused;
    getMemberInviteManager().callTelephone({{"+0123456", ""}, {"28765432", ""}}, &refused);
    ASSERT_TRUE(refused.waitReport());
    EXPECT_EQ(refused.code, 34);
    EXPECT_EQ(refused.failed, (std::vector<std::string>{"+0123456", "28765432"}));
    EXPECT_EQ(PlenovaControl::instance().callTexts().filter("CInvite::callInvite(").size(), 1);
}

TEST_F(MeetingTest, ALogoutEndsABatchStillRingingWithCancelled) {
    start();
    CallResult result;
    getMemberInviteManager().callTelephone({{"13912345678", "u5@z"}, {"28765432", "u6@z"}}, &result);
    Plenova::InvitedMember call;
    // The logout has to find the batch open, so the test first makes sure that the call is in the
    // engine.
    ASSERT_TRUE(waitForCall(QStringLiteral("u5@z"), call));
    getUniversalPlatform().logout();
    ASSERT_TRUE(result.waitReport());
    EXPECT_EQ(result.code, 22);
    // Only the number that could not be dialled is listed. The one still ringing is covered by the
    // code 22 and not named as failed.
    EXPECT_EQ(result.failed, std::vector<std::string>{"28765432"});
    // The call's late answer reaches no one.
    call.state = 3;
    engine([call] { emit getInviteInstance()->s_inviteStateChanged(Plenova::INVITE_CALL, call); });
    // Lets the late state be worked off first. Without this the count could be read before a wrong
    // second report had a chance to arrive.
    UniversalPlatform::instance().executeTask([] {});
    EXPECT_EQ(result.reports, 1);
}

// Writes each callback as one line of text. An empty operator still leaves "by " with its trailing
// space, which the expected texts have to include.
class MemberEvents : public IMemberListener, public EventLog {
public:
    void onMemberEnter(const CVT::MeetingMember& m) override { add("enter " + m.jid + "/" + m.resource); }
    void onMemberLeft(const std::string& op, const CVT::MeetingMember& m) override {
        add("left " + m.jid + "/" + m.resource + " by " + op);
    }
    void onMemberRemoved(const std::string& op, const CVT::MeetingMember& m) override {
        add("removed " + m.jid + " by " + op);
    }
    void onMemberReplaced(const CVT::MeetingMember& b, const CVT::MeetingMember& a) override {
        add("replaced " + b.jid + "/" + b.resource + " -> " + a.resource);
    }
    // The two flags appear as digits, old before new: "host u1@z 01" means the user became host,
    // "host u1@z 10" that the role was given up.
    void onHostChanged(const std::string& id, bool was, bool is) override {
        add("host " + id + " " + std::to_string(was) + std::to_string(is));
    }
    void onSetHostFailure(const std::string& id) override { add("host failed " + id); }
    void onKickoutFailure(const std::string& id) override { add("kick failed " + id); }
};

// Waits until the log holds the event exactly that many times.
bool heardTimes(const EventLog& log, const std::string& event, long times) {
    // The log keeps the events of earlier rounds, so waiting for the mere presence of an event
    // would succeed too early from the second round on. A count that has gone past the wanted
    // number does not match either.
    return vt::test::WaitUntil([&] {
        const std::vector<std::string> all = log.events();
        return std::count(all.begin(), all.end(), event) == times;
    });
}

// The JID carries the resource after the slash. The login time decides which of two terminals of
// one user is the newer, so "2" replaces "1".
MemberLocalData appMember(short id, const std::string& jid, const std::string& loginTime) {
    MemberLocalData data;
    data.member.termID = id;
    data.member.props["_jid"] = jid;
    data.member.props["_login_time"] = loginTime;
    return data;
}

// In the SDK: the local account on terminal 1 and u2@z on terminal 2, neither host nor presenter.
void seatMeAndU2() {
    // Has to run on the engine's thread. The last argument of addMember is the actor, with 0 for
    // none, 1 for presenter and 2 for host.
    Plenova::Contact me;
    getMemberInstance()->setMyself(me, 1);
    getMemberInstance()->addMember(appMember(1, kAccount, "1"), 0);
    getMemberInstance()->addMember(appMember(2, "u2@z/pc", "1"), 0);
}

// seatMeAndU2 with the listener in place, which hears u2@z enter.
::testing::AssertionResult seatMeAndU2Heard(MemberEvents& members) {
    // The listener is set before anyone is seated, so no entry is missed. The wait is for u2@z,
    // who is added last, so the local account has been handled by then too.
    getMemberManager().setMemberListener(&members);
    PlenovaControl::instance().runOnEngineThread(seatMeAndU2);
    if (members.waitFor("enter u2@z/pc"))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "u2@z was not heard entering";
}

// Follows one user through entering, moving to a newer terminal and leaving, then a kicked member,
// and at last the own account appearing elsewhere. In the cache a present member has relevance 0
// and one who left has 1, while a kicked one is gone.
TEST_F(MeetingTest, EnterLeaveAndReplaceGiveTheListenerEventsAndTheCacheStates) {
    start();
    answerMeetings();
    getMeetingManager().setListener(&events);
    MemberEvents members;
    getMemberManager().setMemberListener(&members);
    MemberManager& cache = MemberManager::instance();
    // Gives relevance and resource as one text, such as "0 pc", so a single comparison also shows
    // which terminal the entry stands for.
    auto relevance = [&](const std::string& id) {
        CVT::MeetingMember m;
        return cache.getMember(id, m) ? std::to_string(m.relevance) + " " + m.resource : std::string("none");
    };
    engine(seatMeAndU2);
    ASSERT_TRUE(members.waitFor("enter u2@z/pc"));
    EXPECT_EQ(relevance("u2@z"), "0 pc");
    // The same user from a newer terminal replaces the entry; the older terminal's leave is refused.
    engine([] { getMemberInstance()->addMember(appMember(3, "u2@z/pad", "2"), 0); });
    ASSERT_TRUE(members.waitFor("replaced u2@z/pc -> pad"));
    engine([] { getMemberInstance()->removeMember(2, "exit"); });
    // A refused leave produces no listener event, so the log line is the only sign that it has
    // been handled.
    ASSERT_TRUE(host.waitLog("member(2) is invalid"));
    EXPECT_EQ(relevance("u2@z"), "0 pad");
    engine([] { getMemberInstance()->removeMember(3, "exit"); });
    ASSERT_TRUE(members.waitFor("left u2@z/pad by "));
    // Leaving only changes the relevance, and the entry keeps its last resource.
    EXPECT_EQ(relevance("u2@z"), "1 pad");
    // A kicked member leaves the cache.
    engine([] { getMemberInstance()->addMember(appMember(4, "u4@z/pc", "1"), 0); });
    ASSERT_TRUE(members.waitFor("enter u4@z/pc"));
    engine([] { getMemberInstance()->removeMember(4, "kick"); });
    ASSERT_TRUE(members.waitFor("removed u4@z by "));
    EXPECT_EQ(relevance("u4@z"), "none");
    // The own account from another terminal: the core leaves, then tells the meeting listener.
    engine([] { getMemberInstance()->addMember(appMember(9, "u1@z/pad", "5"), 0); });
    // The higher login time makes the other terminal the newer one, so it is this terminal that
    // has to go.
    ASSERT_TRUE(events.waitFor("replace pad"));
    // Comparing the whole list also shows what was not sent: no leave for the replaced terminal 2,
    // and no member event for the own account's second terminal.
    EXPECT_EQ(members.events(),
              (std::vector<std::string>{"enter u1@z/pc", "enter u2@z/pc", "replaced u2@z/pc -> pad",
                                        "left u2@z/pad by ", "enter u4@z/pc", "removed u4@z by "}));
    // Leaving the meeting empties the cache, u2@z included, who was still kept there as having
    // left.
    EXPECT_TRUE(cache.getAllMember().empty());
}

// Matches by prefix, so a bare name counts every call of that function, and a name with arguments
// only those calls. The recorded list grows during a test, so callers compare with an earlier
// count or reset it.
int callCount(const char* prefix) {
    int n = 0;
    for (const QString& text : PlenovaControl::instance().callTexts())
        n += text.startsWith(QString::fromLatin1(prefix)) ? 1 : 0;
    return n;
}

// Serves as video and audio listener with one shared log, so the order between the two kinds of
// event is checked as well. A video event names the account only, an audio event also the
// resource.
class StatusEvents : public QuietVideoListener, public IAudioListener, public EventLog {
public:
    void onVideoStatus(const std::string& member, int from, int to, const std::string& op) override {
        add("video " + member + " " + std::to_string(from) + std::to_string(to) + " by " + op);
    }
    void onAudioStatusChange(const CVT::MeetingMember& m, int from, int to, const std::string& op) override {
        add("audio " + m.jid + "/" + m.resource + " " + std::to_string(from) + std::to_string(to) + " by " +
            op);
    }
    void onAllAudioClose(const std::string& op) override { add("all audio closed by " + op); }
    void onAudioDeviceChange() override {}
    void onOpenMicFailure(const CVT::MeetingMember&, int) override {}
    void onCloseMicFailure(const CVT::MeetingMember&, int) override {}
    void onUpdateInputEnergy(const CVT::MeetingMember&, int, int) override {}
    void onUpdateOutputEnergy(int) override {}
};

// u2@z has moved from terminal 2 to terminal 3, so statuses of terminal 2 are out of date and
// those of 77 belong to nobody. Only statuses of seated terminals may pass.
TEST_F(MeetingTest, StatusesOfCurrentMembersReachTheAudioAndVideoListeners) {
    start();
    answerMeetings();
    MemberEvents members;
    getMemberManager().setMemberListener(&members);
    StatusEvents statuses;
    getVideoManager().setVideoListener(&statuses);
    getAudioManager().setAudioListener(&statuses);
    engine([] {
        Plenova::Contact me;
        getMemberInstance()->setMyself(me, 1);
        getMemberInstance()->addMember(appMember(1, kAccount, "1"), 0);
        getMemberInstance()->addMember(appMember(2, "u2@z/pc", "1"), 0);
        getMemberInstance()->addMember(appMember(3, "u2@z/pad", "2"), 0);
    });
    ASSERT_TRUE(members.waitFor("replaced u2@z/pc -> pad"));
    CMemberMgr* sdk = getMemberInstance();
    // The closing of all audio is sent last and serves as end mark. Once it is heard, the statuses
    // before it have been handled, and a missing event really was dropped.
    engine([sdk] {
        emit sdk->s_videoStatus(1, 2, Plenova::V_CLOSED, Plenova::V_OPENED);   // replaced terminal
        emit sdk->s_videoStatus(1, 77, Plenova::V_CLOSED, Plenova::V_OPENED);  // unknown terminal
        emit sdk->s_videoStatus(1, 3, Plenova::V_CLOSED, Plenova::V_OPENED);
        emit sdk->s_audioStatus(1, 2, Plenova::A_CLOSED, Plenova::A_OPENED, false);
        // Terminal 3 is both operator and subject here, so the same name stands on both sides of
        // "by".
        emit sdk->s_audioStatus(3, 3, Plenova::A_OPENED, Plenova::A_CLOSED, true);
        emit sdk->s_allAudioClose(1);
    });
    ASSERT_TRUE(statuses.waitFor("all audio closed by u1@z/pc"));
    // The replaced terminal 2 and the unknown 77 are dropped.
    EXPECT_EQ(statuses.events(),
              (std::vector<std::string>{"video u2@z 23 by u1@z/pc", "audio u2@z/pad 32 by u2@z/pad",
                                        "all audio closed by u1@z/pc"}));
    // One line comes from the video status of terminal 2 and one from its audio status.
    EXPECT_EQ(host.count("member(2) is invalid", 2), 2);
    EXPECT_TRUE(host.waitLog("idTerminal = 77,can not get member info"));
    // The managers outlive this test's listener object, so it is taken out before it goes out of
    // scope.
    getVideoManager().setVideoListener(nullptr);
    getAudioManager().setAudioListener(nullptr);
}

// The local user is host and plays a file. Another member leaving must not stop it, but the own
// account entering from a newer terminal must.
TEST_F(MeetingTest, MediaPlaysOnUntilItsOwnTerminalIsGone) {
    start();
    answerMeetings();
    getMeetingManager().setListener(&events);
    MemberEvents members;
    getMemberManager().setMemberListener(&members);
    const std::string file = env.path("clip.mp4").string();
    // The temporary stream is closed at the end of this statement, so the content is on disk
    // before startPlay opens the file.
    std::ofstream(file) << "frames";
    engine([file] {
        Plenova::Contact me;
        getMemberInstance()->setMyself(me, 1);
        getMemberInstance()->addMember(appMember(1, kAccount, "1"), 2);
        getMemberInstance()->addMember(appMember(2, "u2@z/pc", "1"), 0);
        getMediaMgrInstance()->startPlay(QString::fromStdString(file), 0, 0, 0);
    });
    ASSERT_TRUE(members.waitFor("enter u2@z/pc"));
    // The host hears that another terminal left; the own playback is not that terminal's.
    const int asked = callCount("MediaMgr::getMediaInfo");
    engine([] { getMemberInstance()->removeMember(2, "exit"); });
    ASSERT_TRUE(members.waitFor("left u2@z/pc by "));
    // The one additional query shows that the leave made the host look at the playback, and the
    // next check that it was left running.
    EXPECT_EQ(callCount("MediaMgr::getMediaInfo"), asked + 1);
    EXPECT_EQ(callCount("MediaMgr::stopPlay"), 0);
    // The own account entering elsewhere ends the playback of this terminal.
    engine([] { getMemberInstance()->addMember(appMember(9, "u1@z/pad", "5"), 0); });
    ASSERT_TRUE(events.waitFor("replace pad"));
    EXPECT_EQ(callCount("MediaMgr::stopPlay"), 1);
}

}  // namespace
}  // namespace kernova_test

namespace kernova_test {
namespace {

// A telephone member carries its number as name and no JID. Lookups compare the normalised number,
// so the spelling with "+86" finds the same terminal.
TEST_F(MeetingTest, ATelephoneMemberIsFoundByItsNumberHoweverItIsWritten) {
    start();
    engine([] {
        MemberLocalData phone;
        phone.member.termID = 5;
        phone.member.memberType = 2;
        phone.member.name = "13912345678";
        getMemberInstance()->addMember(phone, 0);
    });
    // The member is added on the engine's thread and reaches the cache later, so the lookups have
    // to wait for this line.
    ASSERT_TRUE(host.waitLog("phone = 13912345678,idTerminal = 5"));
    MemberManager& members = MemberManager::instance();
    EXPECT_EQ(members.getTerminalID("+8613912345678"), 5);
    EXPECT_EQ(members.getTerminalID("13912345678"), 5);
    // Part of the number is another number.
    EXPECT_EQ(members.getTerminalID("12345678"), 0);
    EXPECT_EQ(members.getTerminalID("3912345678"), 0);
}

}  // namespace
}  // namespace kernova_test

namespace kernova_test {
namespace {

// A user who becomes host looks at the main picture that is already set. It stays if its terminal
// is still in the meeting, and otherwise the host's own terminal 1 takes its place.
TEST_F(MeetingTest, ANewHostKeepsAUsableMainPictureOrShowsItsOwn) {
    struct Case {
        const char* name;
        short mainTerminal;  // 0: no main picture yet
        int mainMode;
        const char* setMain;  // the main picture the new host sets, empty for none
    };
    // The recorded arguments are mode and terminal. With u2's picture in mode 2 the new host sets
    // (0,2), keeping the terminal but changing to mode 0, while in mode 1 nothing is set. Terminal
    // 9 was never seated, so (0,1) shows the host's own picture.
    const Case cases[] = {
        {"no main picture", 0, 0, "VideoMgr::setMainVideo(0,1)"},
        {"a current member's, mode 2", 2, 2, "VideoMgr::setMainVideo(0,2)"},
        {"a current member's, mode 1", 2, 1, ""},
        {"a gone terminal's", 9, 2, "VideoMgr::setMainVideo(0,1)"},
    };
    start();
    answerMeetings();
    MemberEvents members;
    ASSERT_TRUE(seatMeAndU2Heard(members));
    CMemberMgr* sdk = getMemberInstance();
    auto heard = [&members](const std::string& event, long times) {
        return heardTimes(members, event, times);
    };
    long round = 0;
    for (const Case& c : cases) {
        ++round;
        engine([c] {
            if (c.mainTerminal != 0)
                getVideoMgrInstance()->setMainVideo(Plenova::WINDOW_MODE(c.mainMode), c.mainTerminal);
        });
        // Forgets the calls recorded so far, the test's own setMainVideo above among them, so that
        // the check finds only what the new host sets.
        PlenovaControl::instance().reset();
        engine([sdk] { emit sdk->s_actorTypeChanged(1, 0, 2); });
        ASSERT_TRUE(heard("host u1@z 01", round)) << c.name;
        // Read as soon as the host event is heard, so the test relies on the picture being set
        // before the listener is told.
        EXPECT_EQ(PlenovaControl::instance().findCall("VideoMgr::setMainVideo").toStdString(), c.setMain)
            << c.name;
        // Gives the role up again, so the next row starts without a host and each round adds
        // exactly one "01" and one "10" event.
        engine([sdk] { emit sdk->s_actorTypeChanged(1, 2, 0); });
        ASSERT_TRUE(heard("host u1@z 10", round)) << c.name;
    }
}

}  // namespace
}  // namespace kernova_test

namespace kernova_test {
namespace {

// The actors of the local terminal (1) and of u2@z (2) in the stand-in, "1 2" for presenter and host.
std::string actorsOfMeAndU2() {
    // The engine's state is read on its own thread. The call has to return only after the lambda
    // has run, since text is filled by reference.
    std::string text;
    PlenovaControl::instance().runOnEngineThread([&] {
        text = std::to_string(getMemberInstance()->getMemberActorByID(1)) + " " +
               std::to_string(getMemberInstance()->getMemberActorByID(2));
    });
    return text;
}

// Host and presenter are separate parts of one actor value: 1 presenter, 2 host, 3 both. A new
// host also takes the presenter role, unless it has it already or is demonstrating.
TEST_F(MeetingTest, ANewHostTakesThePresenterRoleUnlessItPresentsOrDemonstrates) {
    struct Case {
        const char* name;
        bool u2Presents;  // u2 takes the presenter role before the local user becomes host
        bool demonstrating;
        const char* before;
        const char* after;
        bool takes;
    };
    // Each row starts from what the previous one left. The first ends at "3 0", and handing the
    // host role to u2 makes that "1 2", where the second starts. In the third u2 first takes the
    // presenter role, giving "0 3", and the new host takes both. In the fourth the demonstrating
    // user becomes host only, so the actors are "2 1".
    const Case cases[] = {
        {"nobody presents", false, false, "0 0", "3 0", true},
        {"it presents already", false, false, "1 2", "3 0", false},
        {"another terminal presents", true, false, "0 3", "3 0", true},
        {"it demonstrates", true, true, "0 3", "2 1", false},
    };
    start();
    answerMeetings();
    MemberEvents members;
    ASSERT_TRUE(seatMeAndU2Heard(members));
    auto heard = [&members](const std::string& event, long times) {
        return heardTimes(members, event, times);
    };
    auto roles = [](const std::string& want) {
        return vt::test::WaitUntil([&] { return actorsOfMeAndU2() == want; });
    };
    long round = 0;
    for (const Case& c : cases) {
        ++round;
        if (c.u2Presents)
            engine([] { getMemberInstance()->setDemoActorSync(2); });
        ASSERT_TRUE(roles(c.before)) << c.name << ": " << actorsOfMeAndU2();
        MeetingManager::instance().setDemonstrating(c.demonstrating);
        // Taken before the host change, so the later comparison sees only a take caused by this
        // row.
        const int taken = callCount("CMemberMgr::setDemoActorSync(1)");
        engine([] { getMemberInstance()->setHostActorSync(1, ""); });
        ASSERT_TRUE(heard("host u1@z 01", round)) << c.name;
        // The presenter role is taken in a separate step after the host change, so the final
        // actors are waited for.
        ASSERT_TRUE(roles(c.after)) << c.name << ": " << actorsOfMeAndU2();
        EXPECT_EQ(callCount("CMemberMgr::setDemoActorSync(1)"), taken + (c.takes ? 1 : 0)) << c.name;
        // Handing the host role on keeps the presenter role and takes nothing.
        engine([] { getMemberInstance()->setHostActorSync(2, ""); });
        ASSERT_TRUE(heard("host u1@z 10", round)) << c.name;
        EXPECT_EQ(callCount("CMemberMgr::setDemoActorSync(1)"), taken + (c.takes ? 1 : 0)) << c.name;
        // The flag lives in a shared manager object and would otherwise reach beyond this row.
        MeetingManager::instance().setDemonstrating(false);
    }
    EXPECT_TRUE(roles("0 3")) << actorsOfMeAndU2();
}

// Terminal 2 applies while someone else, nobody or the local user presents. It is granted in the
// last two situations, but not while the local user is demonstrating.
TEST_F(MeetingTest, AnApplicationForThePresenterRoleIsGrantedUnlessAnotherPresentsOrTheUserDemonstrates) {
    struct Case {
        const char* name;
        std::function<void()> before;  // on the stand-in's thread
        short presenter;               // then presenting (0 nobody)
        bool demonstrating;
        bool granted;
    };
    // The rows run on one another: u3 joins as presenter in the first and leaves in the second. A
    // grant hands the role to terminal 2, so the third and fourth rows give it to terminal 1 again
    // before the next application.
    const Case cases[] = {
        {"another terminal presents", [] { getMemberInstance()->addMember(appMember(3, "u3@z/pc", "1"), 1); },
         3, false, false},
        {"nobody presents", [] { getMemberInstance()->removeMember(3, "exit"); }, 0, false, true},
        {"the local user presents", [] { getMemberInstance()->setDemoActorSync(1); }, 1, false, true},
        {"the local user demonstrates", [] { getMemberInstance()->setDemoActorSync(1); }, 1, true, false},
    };
    start();
    answerMeetings();
    MemberEvents members;
    ASSERT_TRUE(seatMeAndU2Heard(members));
    CMemberMgr* sdk = getMemberInstance();
    for (const Case& c : cases) {
        engine(c.before);
        ASSERT_TRUE(vt::test::WaitUntil([&] {
            // Starts at -1, a value no row expects, because 0 already stands for nobody
            // presenting.
            short presenter = -1;
            engine([&] { presenter = sdk->getMemberIDByActor(1); });
            return presenter == c.presenter;
        })) << c.name;
        MeetingManager::instance().setDemonstrating(c.demonstrating);
        const int answers = callCount("CMemberMgr::allowDemoActor(2,");
        const int grants = callCount("CMemberMgr::setDemoActorSync(2)");
        engine([sdk] { emit sdk->s_applyDemo(2); });
        ASSERT_TRUE(vt::test::WaitUntil([&] {
            return callCount("CMemberMgr::allowDemoActor(2,") == answers + 1;
        })) << c.name;
        // The second argument is the answer, 1 for granted and 0 for refused. Earlier rows left
        // their own answers in the list, so only the last one counts.
        EXPECT_EQ(PlenovaControl::instance().callTexts().filter("CMemberMgr::allowDemoActor(2,").last(),
                  c.granted ? "CMemberMgr::allowDemoActor(2,1)" : "CMemberMgr::allowDemoActor(2,0)")
            << c.name;
        // A grant consists of two calls, the answer to the applicant and the actual change of the
        // role. A refusal must leave the role untouched.
        EXPECT_EQ(callCount("CMemberMgr::setDemoActorSync(2)"), grants + (c.granted ? 1 : 0)) << c.name;
    }
}

}  // namespace
}  // namespace kernova_test
