#include <QCryptographicHash>

#include "MeetingHarness.h"
#include "MemberManager.h"
#include "Tasks/TaskExitMeeting.h"
#include "Tasks/TaskLoginMeeting.h"
#include "Tasks/TaskMeetingDaemon.h"
#include "UniversalPlatform.h"

namespace kernova_test {
namespace {

using vt::test::MeetingRequest;
using vt::test::ScriptedMeetingService;

// Builds a member as the SDK would list it. The terminal number identifies it there, while the
// _jid property links it to an account of the meeting service.
MemberLocalData engineMember(short id, const std::string& jid, const std::string& loginTime = "1") {
    MemberLocalData data;
    data.member.termID = id;
    data.member.name = "n" + std::to_string(id);
    data.member.props["_jid"] = jid;
    data.member.props["_login_time"] = loginTime;
    return data;
}

// The own terminal (1) is in the SDK meeting.
void seatMyself() {
    // The SDK's member list is changed on the engine thread, not on the test's own thread.
    PlenovaControl::instance().runOnEngineThread([] {
        Plenova::Contact me;
        me.id = 1;
        getMemberInstance()->setMyself(me, 1);
        // The 0 seats the terminal without the host role. A later test adds the same terminal with
        // 2 to make it the host.
        getMemberInstance()->addMember(engineMember(1, kAccount), 0);
    });
}

// Hashes the bytes as they stand and returns lower-case hex, the form in which the password
// appears in the token request.
std::string md5(const std::string& text) {
    return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Md5)
        .toHex()
        .toStdString();
}

TEST_F(MeetingTest, StartMeetingCreatesEntersCallsAndLoadsTheMembers) {
    start();
    answerMeetings();
    // The own terminal has to be seated, because the host role is asked for by its number, the 1
    // in setHostActorSync(1,...).
    seatMyself();
    getMeetingManager().setListener(&events);
    // The account with kind 3 is a telephone number. It is dialled through the SDK, which the last
    // part of this test follows.
    std::map<CVT::Account, int> members{{{"u2@z", 0}, 0}, {{"u3@z", 0}, 0}, {{"13912345678", 3}, 1}};
    StartResult started;
    // The 7 is passed on to the invited members: it comes back as the context element of the
    // invitation below.
    getMeetingManager().startMeeting(members, "Weekly", {{"k", "v"}}, &started, 7, true, "");
    ASSERT_TRUE(started.waitReport());
    EXPECT_EQ(started.code, 0) << started.text;
    // On success the text holds the id of the created meeting.
    EXPECT_EQ(started.text, "m42");
    EXPECT_EQ(started.reports, 1);
    EXPECT_TRUE(getMeetingManager().isAtMeeting());
    EXPECT_EQ(getMeetingManager().getMeetingID(), "m42");

    // create, announce as host, server time for the SDK login, 201 to the members, the members
    // for dialling the telephone member, member load.
    const std::vector<std::string> expected{"create",      "change-status", "systemConfig",
                                            "transparent", "syn",           "syn"};
    std::vector<std::string> seen = actions();
    // Taking the host role in the SDK also names the host to the service, beside the chain.
    seen.erase(std::remove(seen.begin(), seen.end(), "set-role"), seen.end());
    EXPECT_EQ(seen, expected);
    // Taken out of the ordered list above, the role request must still be sent exactly once.
    EXPECT_EQ(requestsOf("set-role").size(), 1u);
    const MeetingRequest status = requestsOf("change-status")[0];
    EXPECT_EQ(status.childText("meet-id"), "m42");
    EXPECT_EQ(status.childText("p-m-status"), "0");
    EXPECT_EQ(status.childText("role"), "0");  // 0 is the host on the wire
    const std::string invitation = requestsOf("transparent")[0].payload->xml();
    EXPECT_NE(invitation.find("code='201'"), std::string::npos) << invitation;
    EXPECT_NE(invitation.find("<meeting_id>m42</meeting_id>"), std::string::npos) << invitation;
    EXPECT_NE(invitation.find("<context>7</context>"), std::string::npos) << invitation;
    EXPECT_NE(invitation.find("u2@z"), std::string::npos) << invitation;
    EXPECT_NE(invitation.find("u3@z"), std::string::npos) << invitation;
    EXPECT_EQ(requestsOf("syn")[0].childText("meet-id"), "m42");

    // The token was asked for the created meeting with its password's digest.
    {
        // The token requests are shared with the web server's thread. The inner block releases the
        // lock before the waits further down, during which the server may need it.
        std::lock_guard<std::mutex> lock(webMutex);
        ASSERT_EQ(tokenBodies.size(), 1u);
        // The digest of the created meeting's password is sent, not "pw" itself.
        EXPECT_EQ(tokenBodies[0], "{\"ConfUrl\":\"http://meet/m42\",\"MeetPswd\":\"" + md5("pw") +
                                      "\",\"Name\":\"User One\"}");
    }
    PlenovaControl& sdk = PlenovaControl::instance();
    // The token is the one from the web reply, and the login time is the server time fetched just
    // before, not the local clock.
    EXPECT_EQ(sdk.findCall("CLoginMgr::login("),
              "CLoginMgr::login(tok-1,_jid=u1@z/pc;_login_time=1797300000)");
    EXPECT_TRUE(sdk.findCall("CMemberMgr::setHostActorSync(1,<password>)").size() > 0);
    // The telephone member is dialled in the international form; its answer ends the batch.
    ASSERT_TRUE(vt::test::WaitUntil([&] { return !sdk.findCall("CInvite::callInvite(").isEmpty(); }));
    Plenova::InvitedMember call;
    ASSERT_TRUE(waitForCall(QString(), call));
    // The number is dialled with 0086 in front: 13912345678 becomes 008613912345678.
    EXPECT_EQ(call.contact.text4, "008613912345678");
    // State 3 reports the call as answered. It is raised as an SDK signal, and the log line about
    // 1 of 1 members shows that the batch has ended.
    call.state = 3;
    engine([call] { emit getInviteInstance()->s_inviteStateChanged(Plenova::INVITE_CALL, call); });
    ASSERT_TRUE(host.waitLog("call 1(1) members successfully"));

    // The service's members are cached; the SDK has neither, so neither counts as present.
    CVT::MeetingMember u2, u3;
    ASSERT_TRUE(static_cast<MemberManager&>(getMemberManager()).getMember("u2@z", u2));
    ASSERT_TRUE(static_cast<MemberManager&>(getMemberManager()).getMember("u3@z/pad", u3));
    EXPECT_EQ(u2.relevance, 1);
    EXPECT_EQ(u3.relevance, 2);
    EXPECT_EQ(u2.role, 0);
}

TEST_F(MeetingTest, AHostRoleTheSdkNeverGrantsFailsWith29UnlessTheSdkGaveItSilently) {
    start();
    answerMeetings();
    seatMyself();
    // The login asks for the host role because the member manager is told that this user is the
    // host.
    MemberManager::instance().setHost(true);
    PlenovaControl& sdk = PlenovaControl::instance();
    sdk.setAnswer("CMemberMgr::setHostActorSync", false);
    speedUp(10);  // the role's 15 s in 1.5 s
    // Starts a login on the platform thread and returns once the role request is out. The
    // parameter is the total number of requests so far, 1 for the first login and 2 for the
    // second, since the recorded calls are not cleared in between.
    auto login = [&](RecordingResult& result, int asked) {
        UniversalPlatform::instance().executeTask(
            [&] { TaskLoginMeeting::instance().start("m42", "hpw", "tok-1", &result); });
        return vt::test::WaitUntil([&] {
            return sdk.callTexts().filter("CMemberMgr::setHostActorSync(1,<password>)").size() == asked;
        });
    };

    RecordingResult refused;
    ASSERT_TRUE(login(refused, 1));
    ASSERT_TRUE(refused.waitReport());
    EXPECT_EQ(refused.code, 29);
    EXPECT_EQ(refused.text, "角色获取失败");
    EXPECT_EQ(host.count("role response timeout", 2), 1);

    // The SDK made the terminal host without telling: the time-out finds the role.
    RecordingResult granted;
    ASSERT_TRUE(login(granted, 2));
    // The role is put into the member list after the request, without a role event. The login can
    // therefore learn of it just by looking at the list when the time runs out.
    engine([] { getMemberInstance()->addMember(engineMember(1, kAccount), 2); });
    ASSERT_TRUE(granted.waitReport());
    EXPECT_EQ(granted.code, 0) << granted.text;
    // The second time-out line shows that this success also came through the time limit, not
    // through an answer of the SDK.
    EXPECT_EQ(host.count("role response timeout", 2), 2);
    EXPECT_EQ(refused.reports, 1);
}

// The server time asked for without a connection fails on the task thread at once; the login's
// result still hears of it on the platform thread.
TEST_F(MeetingTest, ALoginWhoseServerTimeFailsAtOnceReportsOnThePlatformThread) {
    struct ThreadResult : RecordingResult {
        void onFailure(int code, const std::string& text) override {
            // The thread is noted before the base method records the report: the test may go on as
            // soon as that has happened and would otherwise read the flag too early. It is atomic
            // because another thread reads it.
            onPlatform = UniversalPlatform::instance().onPlatformThread();
            RecordingResult::onFailure(code, text);
        }
        std::atomic<bool> onPlatform{false};
    };
    start();
    // Takes the connection away, so asking for the server time fails within the call instead of
    // after an answer.
    host.refuse(true);
    ThreadResult result;
    UniversalPlatform::instance().executeTask(
        [&] { TaskLoginMeeting::instance().start("m42", "hpw", "tok-1", &result); });
    ASSERT_TRUE(result.waitReport());
    EXPECT_EQ(result.code, 9);
    EXPECT_TRUE(result.onPlatform);
    EXPECT_EQ(result.reports, 1);
}

TEST_F(MeetingTest, AStartWhoseEntryFailsClosesTheCreatedMeetingAndReportsTheEntrysCode) {
    tokenReply = "{\"RspCode\":0,\"NBMTStr\":\"\"}";
    start();
    answerMeetings();
    StartResult started;
    getMeetingManager().startMeeting({}, "Weekly", {}, &started, 0, true, "");
    ASSERT_TRUE(started.waitReport());
    // The reply's own code is 0, as the log line shows, but it carries no usable token, so the
    // entry fails with 5.
    EXPECT_EQ(started.code, 5);
    // The meeting was created on the service before the entry failed, so the sequence has to close
    // it again; otherwise it would stay open with nobody in it.
    ASSERT_EQ(requestsOf("close").size(), 1u);
    EXPECT_EQ(requestsOf("close")[0].childText("meet-id"), "m42");
    EXPECT_FALSE(getMeetingManager().isAtMeeting());
    EXPECT_EQ(host.count("retCode = 0", 2), 1);
}

TEST_F(MeetingTest, TheAccessTokenRequestCarriesThePasswordsDigestOnly) {
    start();
    answerMeetings();
    getMeetingManager().setListener(&events);
    EnterResult entered;
    getMeetingManager().enterMeeting("m42", "http://meet/\"x\"", "", "", 0, &entered);
    ASSERT_TRUE(entered.waitReport());
    EXPECT_EQ(entered.code, 0) << entered.text;
    std::lock_guard<std::mutex> lock(webMutex);
    ASSERT_EQ(tokenBodies.size(), 1u);
    // Quotation marks in the address arrive escaped, so the body stays valid JSON. The password is
    // sent as its 32-digit MD5 digest.
    EXPECT_EQ(tokenBodies[0],
              "{\"ConfUrl\":\"http://meet/\\\"x\\\"\",\"MeetPswd\":\"d41d8cd98f00b204e9800998ecf8427e\","
              "\"Name\":\"User One\"}");
    EXPECT_EQ(host.count("secret-token"), 0);
    EXPECT_EQ(host.count("tok-1"), 0);
}

TEST_F(MeetingTest, ATokenReplyOfAnEndedMeetingClosesItAndFailsWith6) {
    tokenReply = "{\"RspCode\":18}";
    start();
    answerMeetings();
    EnterResult entered;
    getMeetingManager().enterMeeting("m42", "http://meet/m42", "pw", "", 0, &entered);
    ASSERT_TRUE(entered.waitReport());
    // Reply code 18 says that the meeting has ended, which callers see as 6.
    EXPECT_EQ(entered.code, 6);
    ASSERT_TRUE(service.WaitForRequests(1));
    // The close is waited for separately from the entry's report, so the test does not depend on
    // which of the two comes first.
    ASSERT_TRUE(vt::test::WaitUntil([&] { return requestsOf("close").size() == 1; }));
    EXPECT_EQ(requestsOf("close")[0].childText("meet-id"), "m42");
    // The token is fetched before the user is announced, so a failure at that point leaves no
    // status to clear.
    EXPECT_TRUE(requestsOf("change-status").empty());
}

TEST_F(MeetingTest, AStaleStatusIsClearedOnceThenTheRefusalIsReported) {
    start();
    // Every announcement is refused: the service holds the user in meeting m7.
    service.On(
        [](const MeetingRequest& r) {
            // Matches announcements, which carry status 0, and not the clearing with status 1. The
            // clearing is thus answered by the set that answerMeetings() adds.
            return r.action == "change-status" && r.childText("p-m-status") == "0";
        },
        [](const MeetingRequest& r) {
            return std::vector<std::string>{ScriptedMeetingService::Error(
                r,
                "<meeting xmlns='meeting.solvar' action='change-status'><meet-id>m7</meet-id></meeting>"
                "<error xmlns='error.solvar' code='0190204'/>")};
        });
    answerMeetings();
    EnterResult entered;
    getMeetingManager().enterMeeting("m42", "http://meet/m42", "pw", "", 0, &entered);
    ASSERT_TRUE(entered.waitReport());
    // The error names the meeting in which the service still holds the user, and the result passes
    // that id on as its text.
    EXPECT_EQ(entered.code, 12);
    EXPECT_EQ(entered.text, "m7");
    const auto statuses = requestsOf("change-status");
    // The three requests are the refused announcement for m42, the clearing of m7 and a second
    // announcement for m42. After the second refusal the entry gives up, so a service that keeps
    // refusing cannot cause an endless loop.
    ASSERT_EQ(statuses.size(), 3u);
    EXPECT_EQ(statuses[1].childText("meet-id"), "m7");
    EXPECT_EQ(statuses[1].childText("p-m-status"), "1");
    EXPECT_EQ(statuses[2].childText("meet-id"), "m42");
    EXPECT_FALSE(getMeetingManager().isAtMeeting());
}

TEST_F(MeetingTest, ACloseNoticeOfTheCurrentMeetingLogsOutBeforeTheListenerHearsIt) {
    start();
    answerMeetings();
    seatMyself();
    getMeetingManager().setListener(&events);
    enterM42();
    ASSERT_TRUE(getMeetingManager().isAtMeeting());
    // Sends a close notice. The operator is the user who closed the meeting, and that decides
    // whether the listener is told.
    const auto push = [&](const std::string& id, const std::string& op) {
        service.Push("<iq type='set' from='meeting.z' to='" + std::string(kAccount) + "' id='n" + id + op +
                     "'><meeting xmlns='meeting.solvar' action='close'><meet-id>" + id +
                     "</meet-id><operator>" + op + "</operator></meeting></iq>");
    };
    push("m42", kAccount);  // the own close: its request reports to its caller
    push("m9", "u2@z");
    // The last number tells whether the user was at a meeting when the callback ran. It is 1 here,
    // because m9 is not the current meeting and its close leaves m42 alone.
    ASSERT_TRUE(events.waitFor("close m9 u2@z 1 at 1"));
    push("m42", "u2@z");
    // For the current meeting it must be 0, since the logout is finished before the listener is
    // called.
    ASSERT_TRUE(events.waitFor("close m42 u2@z 1 at 0"));
    EXPECT_FALSE(getMeetingManager().isAtMeeting());
    // The id outlives the exit, so isAtMeeting() and not the id tells whether the user is in a
    // meeting.
    EXPECT_EQ(getMeetingManager().getMeetingID(), "m42");
    std::vector<std::string> closes;
    for (const auto& e : events.events())
        if (e.rfind("close", 0) == 0)
            closes.push_back(e);
    // The own close was sent first and has left no line, although the two after it have arrived.
    EXPECT_EQ(closes, (std::vector<std::string>{"close m9 u2@z 1 at 1", "close m42 u2@z 1 at 0"}));
    // Logging out also empties the member cache and logs the SDK out.
    EXPECT_TRUE(static_cast<MemberManager&>(getMemberManager()).getAllMember().empty());
    EXPECT_FALSE(PlenovaControl::instance().findCall("CLoginMgr::logout").isEmpty());
}

// The service's notice of a meeting's changed information is answered by asking for it; the record
// listener hears the new subject.
TEST_F(MeetingTest, AChangedInformationNoticeBringsTheMeetingsNewSubjectToTheRecordListener) {
    struct RecordEvents : IMeetingRecordListener, EventLog {
        void onMeetingInfoUpdate(const CVT::MeetingInfo& info) override {
            add("info " + info.idMeeting + " " + info.subject);
        }
        void onMeetingRecordUpdate(const std::shared_ptr<std::vector<CVT::MeetingRecord>>&) override {}
    } records;
    start();
    answerMeetings();
    // The notice names just the meeting, so the subject can reach the listener only through this
    // answer.
    service.On(ScriptedMeetingService::Match("meeting", "query-meeting-info"), [](const MeetingRequest& r) {
        return std::vector<std::string>{ScriptedMeetingService::Result(
            r,
            "<meeting xmlns='meeting.solvar' action='query-meeting-info'><item><meet-id>m42</meet-id>"
            "<meet-subject>周会 "
            "review</meet-subject><jid>u2@z</jid><m-status>1</m-status></item></meeting>")};
    });
    getMeetingRecordManager().setListener(&records);
    service.Push("<iq type='set' from='meeting.z' to='" + std::string(kAccount) +
                 "' id='n1'><meeting xmlns='meeting.solvar' action='meetinfoupdate'><meet-id>m42</meet-id>"
                 "</meeting></iq>");
    ASSERT_TRUE(records.waitFor("info m42 周会 review"));
    const std::vector<MeetingRequest> asked = requestsOf("query-meeting-info");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].xml.find("<meet-id>m42</meet-id>"), std::string::npos) << asked[0].xml;
    // records is a local object, so it has to be taken off the manager before the test returns and
    // destroys it.
    getMeetingRecordManager().setListener(nullptr);
}

TEST_F(MeetingTest, TheDaemonLogsInSixTimesThenTellsTheListenerItLeft) {
    start();
    answerMeetings();
    getMeetingManager().setListener(&events);
    enterM42();
    speedUp(20);
    // Set after the entry, so the first login succeeds and the failures hit the daemon's attempts.
    PlenovaControl::instance().setAnswer("CLoginMgr::login", 5);
    engine([] {
        getLoginMgrInstance()->logout();
        emit getLoginMgrInstance()->s_systemDropped();
    });
    // The reason 2 stands for a daemon that has given up; the time-out of the host's connection
    // further down reports 1.
    ASSERT_TRUE(events.waitFor("exit m42 2 at 0"));
    EXPECT_EQ(host.count("try to login meeting ", 1), 6);
    EXPECT_EQ(host.count("login meeting failure so many times(6)", 2), 1);
    // One login from the entry and six from the daemon make seven.
    EXPECT_EQ(PlenovaControl::instance().callTexts().filter("CLoginMgr::login(").size(), 7);
}

TEST_F(MeetingTest, TheDaemonTellsTheListenerWhenALoginAgainWorks) {
    start();
    answerMeetings();
    getMeetingManager().setListener(&events);
    enterM42();
    speedUp(20);
    engine([] {
        getLoginMgrInstance()->logout();
        emit getLoginMgrInstance()->s_systemDropped();
    });
    ASSERT_TRUE(events.waitFor("relogin"));
    EXPECT_EQ(host.count("relogin meeting success(1)", 1), 1);
    EXPECT_TRUE(getMeetingManager().isAtMeeting());
}

TEST_F(MeetingTest, TheHostsConnectionDownTooLongLeavesTheMeetingAndAReconnectionInTimeLogsInAgain) {
    start();
    answerMeetings();
    getMeetingManager().setListener(&events);
    enterM42();
    speedUp(100);  // the limit becomes 3 s
    // Back within the limit: the SDK is logged in again at once (it still is, so that succeeds).
    getUniversalPlatform().updateConnectStatus(false);
    getUniversalPlatform().updateConnectStatus(true);
    ASSERT_TRUE(events.waitFor("relogin"));
    // One attempt is logged for the short interruption, so the reconnection led to a login at once
    // and not to a row of retries.
    EXPECT_EQ(host.count("try to login meeting 1 times", 1), 1);
    // Down for good: the meeting is left before the listener hears it.
    getUniversalPlatform().updateConnectStatus(false);
    ASSERT_TRUE(events.waitFor("exit m42 1 at 0"));
    // This line ties the exit to the offline limit and not to failed logins.
    EXPECT_EQ(host.count("client offline timeout", 2), 1);
    EXPECT_FALSE(getMeetingManager().isAtMeeting());
}

TEST_F(MeetingTest, ExitingSendsTheStatusClearAndLogsTheSdkOut) {
    start();
    answerMeetings();
    enterM42();
    RecordingResult left;
    getMeetingManager().exitMeeting(&left);
    ASSERT_TRUE(left.waitReport());
    EXPECT_EQ(left.code, 0);
    EXPECT_FALSE(getMeetingManager().isAtMeeting());
    const auto statuses = requestsOf("change-status");
    ASSERT_EQ(statuses.size(), 2u);
    // Entering has sent status 0, and leaving adds a second request with status 1, which clears
    // it.
    EXPECT_EQ(statuses[1].childText("p-m-status"), "1");
    // Not in a meeting: success without a request.
    RecordingResult again;
    getMeetingManager().exitMeeting(&again);
    ASSERT_TRUE(again.waitReport());
    EXPECT_EQ(again.code, 0);
    // Still two requests, so the second exit was answered without asking the service.
    EXPECT_EQ(requestsOf("change-status").size(), 2u);
    EXPECT_EQ(host.count("it is not at meeting", 2), 1);
}

// A logout ends the meeting work first: the meeting the user is in is left (its status cleared on
// the service), an entry under way is cancelled, each with its warning line.
TEST_F(MeetingTest, ALogoutLeavesTheCurrentMeetingFirst) {
    start();
    answerMeetings();
    enterM42();
    getUniversalPlatform().logout();
    // Read right after logout, which must have left the meeting before it returns.
    EXPECT_FALSE(getMeetingManager().isAtMeeting());
    EXPECT_EQ(host.count("exit current meeting firstly", 2), 1);
    const auto statuses = requestsOf("change-status");
    ASSERT_EQ(statuses.size(), 2u);
    EXPECT_EQ(statuses[1].childText("p-m-status"), "1");
}

TEST_F(MeetingTest, ALogoutCancelsAnEntryUnderWayFirst) {
    start();
    // No answer to the member sync keeps the entry running until the logout.
    service.On(ScriptedMeetingService::Match("meeting", "syn"),
               [](const MeetingRequest&) { return std::vector<std::string>{}; });
    answerMeetings();
    EnterResult entering;
    getMeetingManager().enterMeeting("m42", "http://meet/m42", "pw", "", 0, &entering);
    // The entry gets stuck at the member sync, so the arrival of this request shows that it is
    // under way when the logout comes.
    ASSERT_TRUE(vt::test::WaitUntil([&] { return !requestsOf("syn").empty(); }));
    getUniversalPlatform().logout();
    ASSERT_TRUE(entering.waitReport());
    // The caller is told with 22 that its entry was cancelled and is not left without a report.
    EXPECT_EQ(entering.code, 22);
    EXPECT_EQ(host.count("stop to enter meeting firstly", 2), 1);
    EXPECT_FALSE(getMeetingManager().isAtMeeting());
}

TEST_F(MeetingTest, ASecondEnterWhileOneRunsIsRefusedWith21AndTheIdIsReplaced) {
    start();
    // No answer to the member sync keeps the first entry running.
    service.On(ScriptedMeetingService::Match("meeting", "syn"),
               [](const MeetingRequest&) { return std::vector<std::string>{}; });
    answerMeetings();
    // Shortens the wait for the member list, which is what finally ends the first entry.
    speedUp(100);
    EnterResult first, second;
    getMeetingManager().enterMeeting("m42", "http://meet/m42", "pw", "", 0, &first);
    getMeetingManager().enterMeeting("m43", &second);
    ASSERT_TRUE(second.waitReport());
    EXPECT_EQ(second.code, 21);
    // The refused call still replaces the stored meeting id. The log line shows the new id with
    // the former one in brackets.
    EXPECT_EQ(getMeetingManager().getMeetingID(), "m43");
    EXPECT_EQ(host.count("idMeeting = m43(m42)", 1), 1);
    // The member list never comes: the first entry leaves again and reports the time-out.
    ASSERT_TRUE(first.waitReport());
    // The user was already announced when the list failed to come, so the entry leaves the meeting
    // again before it reports 3.
    EXPECT_EQ(first.code, 3);
    EXPECT_FALSE(getMeetingManager().isAtMeeting());
}

}  // namespace
}  // namespace kernova_test
