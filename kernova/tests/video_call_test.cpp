#include "Data/DataManager.h"
#include "Data/TableMeetingInfo.h"
#include "MeetingHarness.h"

namespace kernova_test {
namespace {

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
        static int n = 0;
        service.Push("<iq type='set' from='meeting.z' to='" + std::string(kAccount) + "' id='t" +
                     std::to_string(++n) +
                     "'><meeting xmlns='meeting.solvar' action='transparent'><operator>" + op +
                     "</operator><params code='" + std::to_string(code) + "'>" + params +
                     (members.empty() ? "" : "<member-list>" + members + "</member-list>") +
                     "</params></meeting></iq>");
    }
};

TEST_F(VideoCallTest, ReceivedCallMessagesReachTheListenerAndOnesMissingAParameterAreDropped) {
    start();
    CallEvents calls;
    getVideoCallManager().setVideoCallListener(&calls);
    relay(kAccount, 201, "<meeting_id>m0</meeting_id>");  // the own invitation, seen by another terminal
    relay("u2@z/pc", 201,
          "<meeting_id>m42</meeting_id><meeting_subject>Weekly</meeting_subject><meeting_url>http://meet/m42"
          "</meeting_url><password>pw</password><context>  -7x</context>");
    relay("u2@z/pc", 202, "<meeting_id>m42</meeting_id>");
    relay("u2@z/pc", 203, "<meeting_id>m42</meeting_id>");  // no reason: dropped
    relay("u2@z/pc", 203, "<meeting_id>m42</meeting_id><reason>4</reason>");
    relay("u1@z/pad", 204, "<meeting_id>m42</meeting_id>");  // the own account: dropped
    relay("u2@z/pc", 204, "<meeting_id>m42</meeting_id>");
    relay("u2@z/pc", 205, "<meeting_id>m42</meeting_id>");
    relay("u2@z/pc", 206, "<meeting_id>m42</meeting_id><result>1</result>");
    relay("u2@z/pc", 206, "<meeting_id>m42</meeting_id><result>x</result>");
    relay("u2@z/pc", 208, "<meeting_id>m42</meeting_id><oper-id/>");
    relay("u2@z/pc", 209, "<meeting_id>m42</meeting_id>", "<jid>a@z</jid><phone>139</phone>");
    relay("u2@z/pc", 210, "<meeting_id>m42</meeting_id><errorcode>33</errorcode><errormsg>no</errormsg>");
    relay("u2@z/pc", 210, "<meeting_id>m42</meeting_id><errorcode>0</errorcode>");  // no errormsg: dropped
    relay("u2@z/pc", 211, "<meeting_id>m42</meeting_id>");
    ASSERT_TRUE(calls.waitFor("210 m42 33 no"));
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
    getVideoCallManager().cancelVideoCall("m42", {{{"u3@z", 0}, 0}, {{"13912345678", 3}, 1}}, &cancelled);
    ASSERT_TRUE(cancelled.waitReport());
    const auto sent = requestsOf("transparent");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].payload->xml(),
              "<meeting xmlns='meeting.solvar' action='transparent'><tos><jid>u2@z/pc</jid></tos><params "
              "code='202'>"
              "<meeting_id>m42</meeting_id></params><trans-strategy>1</trans-strategy></meeting>");
    EXPECT_NE(sent[1].payload->xml().find("<reason>3</reason>"), std::string::npos) << sent[1].payload->xml();
    EXPECT_NE(sent[2].payload->xml().find("code='205'"), std::string::npos);
    EXPECT_EQ(sent[2].payload->xml().find("13912345678"), std::string::npos) << sent[2].payload->xml();
    EXPECT_FALSE(PlenovaControl::instance().findCall("CInvite::findCallMember(008613912345678)").isEmpty());
}

}  // namespace
}  // namespace kernova_test
