/*
 * Drives VideoCallManager from both sides: messages relayed by a scripted meeting service must
 * reach the listener, and the manager's own calls must produce the right requests. Listener
 * callbacks are written as text lines into an event log, so a test can compare contents and order
 * in one step. The later fixture enters a meeting with u2@z/pc as host and follows a request to
 * switch to the telephone, which can end by the host's answer, a timeout, an error or a local
 * refusal. Tests there use a late event or an empty task on the platform thread as a mark before
 * they check that nothing more was reported.
 */
#include <climits>

#include "kernova_data/DataManager.h"
#include "kernova_data/TableMeetingInfo.h"
#include "MeetingHarness.h"
#include "MemberManager.h"
#include "Tasks/TaskResults.h"
#include "UniversalPlatform.h"
#include "VideoCallManager.h"

namespace kernova_test {
namespace {

using vt::test::MeetingRequest;
using vt::test::ScriptedMeetingService;

// Each callback becomes one line that starts with the code of its message, such as "203 m42
// u2@z/pc 4" for a rejection with reason 4. Expected events can thus be written as plain strings.
class CallEvents : public IVideoCallListener, public EventLog {
public:
    void onVideoCall(const std::string& id, const std::string& subject, const std::string& caller,
                     int context) override {
        add("201 " + id + " " + subject + " " + caller + " " + std::to_string(context));
    }
    void onEnableEnter(const std::string& id, const std::string& sender) override {
        add("204 " + id + " " + sender);
    }
    void onAcceptVideoCall(const std::string& id, const std::string& sender) override {
        add("202 " + id + " " + sender);
    }
    void onRejectVideoCall(const std::string& id, const std::string& sender, int reason) override {
        add("203 " + id + " " + sender + " " + std::to_string(reason));
    }
    void onCancelVideoCall(const std::string& id, const std::string& sender) override {
        add("205 " + id + " " + sender);
    }
    void onMemberNotice(const std::string& id, const std::string& sender) override {
        add("208 " + id + " " + sender);
    }
    void onMemberListNotice(const std::string& id, const std::string& sender,
                            std::map<std::string, int>& m) override {
        // Logs only the number of members, so who they are is not checked through this event.
        add("209 " + id + " " + sender + " " + std::to_string(m.size()));
    }
    void onSwitchToTelephoneResult(const std::string& id, int code, const std::string& text) override {
        add("210 " + id + " " + std::to_string(code) + " " + text);
    }
    void onAccountNotice(const std::string& id, int result) override {
        add("206 " + id + " " + std::to_string(result));
    }
};

class VideoCallTest : public MeetingTest {
protected:
    // A transparent message relayed by the meeting service.
    void relay(const std::string& op, int code, const std::string& params, const std::string& members = "") {
        service.Push(relayed(op, code, params, members));
    }
    // Separate from relay() and static, so that a script can place the same message among its own
    // replies, before or after the service's answer.
    static std::string relayed(const std::string& op, int code, const std::string& params,
                               const std::string& members = "") {
        // The counter gives each message its own stanza id. It is atomic because relay() runs on
        // the test's thread while scripts may build messages on another.
        static std::atomic<int> n{0};
        return "<iq type='set' from='meeting.z' to='" + std::string(kAccount) + "' id='t" +
               std::to_string(++n) + "'><meeting xmlns='meeting.solvar' action='transparent'><operator>" +
               op + "</operator><params code='" + std::to_string(code) + "'>" + params +
               (members.empty() ? "" : "<member-list>" + members + "</member-list>") +
               "</params></meeting></iq>";
    }
};

// Leading spaces and a sign are accepted, and reading stops at the first character that is no
// digit, so " 42x" gives 42 and "x1" gives 0. Values out of range stick to the nearest limit:
// 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits, but has to give INT_MAX.
TEST(VideoCallNumbers, ANumberOfAMessageIsReadWithinTheRangeWithoutWrapping) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{"", 0},
                 {"x1", 0},
                 {" 42x", 42},
                 {"-7", -7},
                 {"+3", 3},
                 {"2147483647", INT_MAX},
                 {"2147483648", INT_MAX},
                 {"4294967297", INT_MAX},
                 {"-2147483649", INT_MIN},
                 {"99999999999999999999999", INT_MAX}};
    for (const auto& c : cases)
        EXPECT_EQ(VideoCallManager::readInt(c.text), c.value) << c.text;
}

// Goes through the message codes once in a valid form and, for some, once with a parameter
// missing. A dropped message leaves no event, so the list compared below shows both what arrived
// and what did not.
TEST_F(VideoCallTest, ReceivedCallMessagesReachTheListenerAndOnesMissingAParameterAreDropped) {
    start();
    CallEvents calls;
    getVideoCallManager().setVideoCallListener(&calls);
    relay(kAccount, 201, "<meeting_id>m0</meeting_id>");  // the own invitation, seen by another terminal
    // The context "  -7x" reaches the listener as -7, by the same rules as readInt.
    relay("u2@z/pc", 201,
          "<meeting_id>m42</meeting_id><meeting_subject>Weekly</meeting_subject><meeting_url>http://meet/m42"
          "</meeting_url><password>pw</password><context>  -7x</context>");
    relay("u2@z/pc", 202, "<meeting_id>m42</meeting_id>");
    relay("u2@z/pc", 203, "<meeting_id>m42</meeting_id>");  // no reason: dropped
    relay("u2@z/pc", 203, "<meeting_id>m42</meeting_id><reason>4</reason>");
    relay("u1@z/pad", 204, "<meeting_id>m42</meeting_id>");  // the own account: dropped
    relay("u2@z/pc", 204, "<meeting_id>m42</meeting_id>");
    relay("u2@z/pc", 205, "<meeting_id>m42</meeting_id>");
    // A result of 1 is passed on as 1, while the "x" of the next message is reported as 2 and not
    // dropped.
    relay("u2@z/pc", 206, "<meeting_id>m42</meeting_id><result>1</result>");
    relay("u2@z/pc", 206, "<meeting_id>m42</meeting_id><result>x</result>");
    relay("u2@z/pc", 208, "<meeting_id>m42</meeting_id><oper-id/>");
    // One member has only a jid and the other only a phone in the same list; both count, which
    // gives the 2 in the event.
    relay("u2@z/pc", 209, "<meeting_id>m42</meeting_id>", "<jid>a@z</jid><phone>139</phone>");
    relay("u2@z/pc", 210, "<meeting_id>m42</meeting_id><errorcode>33</errorcode><errormsg>no</errormsg>");
    relay("u2@z/pc", 210, "<meeting_id>m42</meeting_id><errorcode>0</errorcode>");  // no errormsg: dropped
    // No event is expected for this code.
    relay("u2@z/pc", 211, "<meeting_id>m42</meeting_id>");
    ASSERT_TRUE(calls.waitFor("210 m42 33 no"));
    // The incomplete 210 leaves only a log line, so waiting for that line makes sure it was
    // handled before the events are compared.
    ASSERT_TRUE(host.waitLog("code = 210,missing parameter errormsg"));
    EXPECT_EQ(calls.events(),
              (std::vector<std::string>{"201 m42 Weekly u2@z/pc -7", "202 m42 u2@z/pc", "203 m42 u2@z/pc 4",
                                        "204 m42 u2@z/pc", "205 m42 u2@z/pc", "206 m42 1", "206 m42 2",
                                        "208 m42 u2@z/pc", "209 m42 u2@z/pc 2", "210 m42 33 no"}));
    EXPECT_EQ(host.count("code = 203,missing parameter reason", 2), 1);
    // The invitation's access data are kept for the entry.
    auto stored = DataManager::instance().makeTableMeetingInfo()->getMeetingInfo("m42");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->meetingURL, "http://meet/m42");
    EXPECT_EQ(stored->password, "pw");
}

TEST_F(VideoCallTest, AnswersGoToTheCallerWithTheirParameters) {
    start();
    answerMeetings();
    RecordingResult accepted, rejected, cancelled;
    getVideoCallManager().acceptVideoCall("m42", "u2@z/pc", &accepted);
    ASSERT_TRUE(accepted.waitReport());
    getVideoCallManager().rejectVideoCall("m42", "u2@z/pc", 3, &rejected);
    ASSERT_TRUE(rejected.waitReport());
    // Of the two people called, one is named by a jid and the other by a phone number. They are
    // told in different ways, as the last checks of this test show.
    getVideoCallManager().cancelVideoCall("m42", {{{"u3@z", 0}, 0}, {{"13912345678", 3}, 1}}, &cancelled);
    ASSERT_TRUE(cancelled.waitReport());
    const auto sent = requestsOf("transparent");
    ASSERT_EQ(sent.size(), 3u);
    // Compares the whole stanza once, including the trans-strategy of 1; the other two answers are
    // checked only for what differs.
    EXPECT_EQ(sent[0].payload->xml(),
              "<meeting xmlns='meeting.solvar' action='transparent'><tos><jid>u2@z/pc</jid></tos><params "
              "code='202'>"
              "<meeting_id>m42</meeting_id></params><trans-strategy>1</trans-strategy></meeting>");
    EXPECT_NE(sent[1].payload->xml().find("<reason>3</reason>"), std::string::npos) << sent[1].payload->xml();
    EXPECT_NE(sent[2].payload->xml().find("code='205'"), std::string::npos);
    // The phone number must not appear in the message to the service. That person is looked up in
    // the SDK call instead, under the number with 0086 in front.
    EXPECT_EQ(sent[2].payload->xml().find("13912345678"), std::string::npos) << sent[2].payload->xml();
    EXPECT_FALSE(PlenovaControl::instance().findCall("CInvite::findCallMember(008613912345678)").isEmpty());
}

// The local account (terminal 1) and the host u2@z/pc (terminal 2) in the SDK meeting.
class SwitchToTelephoneTest : public VideoCallTest {
protected:
    // Callers wrap this in ASSERT_NO_FATAL_FAILURE, because a failed ASSERT in a helper leaves
    // only the helper and the test would go on without a host.
    void enterWithHostU2() {
        start();
        answerMeetings();
        enterM42();
        engine([] {
            getMemberInstance()->setMyself(Plenova::Contact(), 1);
            getMemberInstance()->addMember(sdkMember(1, kAccount), 0);
            getMemberInstance()->addMember(sdkMember(2, "u2@z/pc"), 2);
        });
        // The member events are processed apart from the test's thread. Without this wait a switch
        // could be asked for before the host is known.
        ASSERT_TRUE(vt::test::WaitUntil([] { return MemberManager::instance().getHost() == "u2@z/pc"; }));
    }
    // The jid travels in the property "_jid" and not in a field of its own. The login time is the
    // same for all members built here.
    static MemberLocalData sdkMember(short id, const std::string& jid) {
        MemberLocalData data;
        data.member.termID = id;
        data.member.props["_jid"] = jid;
        data.member.props["_login_time"] = "1";
        return data;
    }
    // Waits until the 210 that reached the listener has been handled whole.
    void answered(const std::string& event) {
        ASSERT_TRUE(calls.waitFor(event));
        // An empty task does nothing itself, but executeTask returns only after the platform
        // thread has reached it, and so after the handler that called the listener is done.
        // Checking the report count right after waitFor could come too early.
        UniversalPlatform::instance().executeTask([] {});
    }
    CallEvents calls;
};

TEST_F(SwitchToTelephoneTest, TheHostIsAskedAndItsAnswerForThisMeetingEndsTheRequest) {
    ASSERT_NO_FATAL_FAILURE(enterWithHostU2());
    getVideoCallManager().setVideoCallListener(&calls);
    RecordingResult switched;
    getVideoCallManager().switchToTelephone(kAccount, &switched);
    ASSERT_TRUE(vt::test::WaitUntil([&] { return requestsOf("transparent").size() == 1; }));
    // The request goes to the host with code 207 and names the one who wants to switch inside
    // params. Its trans-strategy is 0, unlike the 1 sent with an accepted call.
    const std::string asked = requestsOf("transparent")[0].payload->xml();
    EXPECT_EQ(
        asked,
        "<meeting xmlns='meeting.solvar' action='transparent'><tos><jid>u2@z/pc</jid></tos><params "
        "code='207'><jid>u1@z/pc</jid><meeting_id>m42</meeting_id></params><trans-strategy>0</trans-strategy>"
        "</meeting>");

    // An answer about another meeting is not this request's.
    relay("u2@z/pc", 210, "<meeting_id>m9</meeting_id><errorcode>38</errorcode><errormsg>busy</errormsg>");
    // The listener hears of an answer for any meeting; only the pending request compares the id.
    // So the event for m9 appears while the report count stays at 0.
    answered("210 m9 38 busy");
    EXPECT_EQ(switched.reports, 0);
    EXPECT_EQ(host.count("this is not same meeting m9(m42)", 2), 1);
    // A code that is no number counts as success; a later answer finds the request gone.
    relay("u2@z/pc", 210, "<meeting_id>m42</meeting_id><errorcode>ok</errorcode><errormsg>fine</errormsg>");
    // "ok" is read as 0, the success code, both in the event and in the result.
    answered("210 m42 0 fine");
    EXPECT_EQ(switched.reports, 1);
    EXPECT_EQ(switched.code, 0);
    relay("u2@z/pc", 210, "<meeting_id>m42</meeting_id><errorcode>38</errorcode><errormsg>busy</errormsg>");
    // The late answer still reaches the listener, but the result keeps its first code and its
    // single report.
    answered("210 m42 38 busy");
    EXPECT_EQ(switched.reports, 1);
    EXPECT_EQ(switched.code, 0);
}

TEST_F(SwitchToTelephoneTest, TheHostARefusalNoAnswerAndAFailedRequestEachEndItOnce) {
    struct Case {
        const char* name;
        const char* who;
        std::function<void()> answer;  // once the request is out
        int code;
        std::string text;
        int requests;  // requests to the service it made
    };
    // The order of the rows matters, since the script below counts requests across them. The host
    // is turned down with code 33 before anything is sent, so its row makes none; each of the
    // others makes one.
    const Case cases[] = {
        {"the host itself", "u2@z/pc", nullptr, 33, "不允许主持人切换为电话参会", 0},
        {"a refusal", kAccount,
         [this] {
             relay("u2@z/pc", 210,
                   "<meeting_id>m42</meeting_id><errorcode>38</errorcode><errormsg>busy</errormsg>");
         },
         38, "busy", 1},
        {"no answer", kAccount, nullptr, 3, "响应超时", 1},
        {"a failed request", kAccount, nullptr, 4, textOf(4), 1},
    };
    // The service refuses the third request; the others are taken.
    service.On([count = std::make_shared<int>(0)](
                   const MeetingRequest& r) { return r.action == "transparent" && ++*count == 3; },
               [](const MeetingRequest& r) {
                   return std::vector<std::string>{ScriptedMeetingService::Error(r, "")};
               },
               1);
    // The meeting is entered before time is sped up, so the entry keeps its normal time limits.
    ASSERT_NO_FATAL_FAILURE(enterWithHostU2());
    speedUp(60);  // the answer's 60 s in 1 s; a request's 30 s in 0.5 s
    size_t sent = 0;
    for (const Case& c : cases) {
        RecordingResult switched;
        getVideoCallManager().switchToTelephone(c.who, &switched);
        // The recorded requests are never cleared, so the expected total grows over the rows: 0,
        // 1, 2, 3.
        sent += c.requests;
        // The answer may be given only once the request is out; otherwise the host's 210 could
        // arrive while no request is pending and would end nothing.
        ASSERT_TRUE(vt::test::WaitUntil([&] { return requestsOf("transparent").size() == sent; })) << c.name;
        if (c.answer)
            c.answer();
        ASSERT_TRUE(switched.waitReport()) << c.name;
        EXPECT_EQ(switched.code, c.code) << c.name;
        EXPECT_EQ(switched.text, c.text) << c.name;
        // Lets the platform thread finish the work at hand, so that a second report from it would
        // be seen by the next check.
        UniversalPlatform::instance().executeTask([] {});
        EXPECT_EQ(switched.reports, 1) << c.name;
    }
    // Only the failed request is logged as such; the unanswered one was sent well.
    EXPECT_EQ(host.count("]:4," + textOf(4), 2), 1);
    EXPECT_EQ(host.count("]:3," + textOf(3)), 0);
}

// Under load the host's answer can overtake the service's reply to the request: the answer ends the
// request, and the reply that follows, a result or an error, comes to nothing.
TEST_F(SwitchToTelephoneTest, TheHostsAnswerBeforeTheServicesReplyEndsTheRequestOnce) {
    struct Case {
        const char* name;
        bool refused;        // the service's reply to the request
        const char* marker;  // a meeting id pushed after the reply, to know the core has read it
    };
    const Case cases[] = {{"a result", false, "m7"}, {"an error", true, "m8"}};
    for (const Case& c : cases) {
        // One script per case is set up before the meeting is entered. Matching on code 207 keeps
        // them away from other transparent messages. They hold a reference to the case, which is
        // valid because the array lives until the end of the test.
        service.On(
            [](const MeetingRequest& r) {
                return r.action == "transparent" && r.xml.find("code='207'") != std::string::npos;
            },
            [&c](const MeetingRequest& r) {
                // The order of the three stanzas is the point of the test: the host's answer, then
                // the service's reply to the request, then a message about another meeting that
                // acts as the marker.
                return std::vector<std::string>{
                    relayed("u2@z/pc", 210,
                            "<meeting_id>m42</meeting_id><errorcode>38</errorcode><errormsg>busy</errormsg>"),
                    c.refused ? ScriptedMeetingService::Error(r, "") : ScriptedMeetingService::Result(r, ""),
                    relayed("u2@z/pc", 210,
                            "<meeting_id>" + std::string(c.marker) +
                                "</meeting_id><errorcode>0</errorcode><errormsg>read</errormsg>")};
            },
            1);
    }
    ASSERT_NO_FATAL_FAILURE(enterWithHostU2());
    getVideoCallManager().setVideoCallListener(&calls);
    for (const Case& c : cases) {
        RecordingResult switched;
        getVideoCallManager().switchToTelephone(kAccount, &switched);
        ASSERT_TRUE(switched.waitReport()) << c.name;
        // The code is the host's 38 in both cases. A 0 or a 4 would mean that the service's result
        // or error had decided the outcome.
        EXPECT_EQ(switched.code, 38) << c.name;
        EXPECT_EQ(switched.text, "busy") << c.name;
        // The marker was sent after the service's reply, so once its event has been handled the
        // reply has been read as well, and a second report would already be counted.
        answered("210 " + std::string(c.marker) + " 0 read");
        EXPECT_EQ(switched.reports, 1) << c.name;
    }
    // Each round gives exactly two events, the host's answer and the marker; the service's reply
    // between them leaves no trace at the listener.
    EXPECT_EQ(calls.events(), (std::vector<std::string>{"210 m42 38 busy", "210 m7 0 read", "210 m42 38 busy",
                                                        "210 m8 0 read"}));
}

}  // namespace
}  // namespace kernova_test
