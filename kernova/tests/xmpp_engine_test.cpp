#include <regex>

#include "KernovaHarness.h"
#include "Packets/StanzaMeeting.h"
#include "Tasks/TaskTransparent.h"
#include "Tasks/ZTaskManager.h"
#include "XmppEngine.h"
#include "kernova/ICommandListener.h"

namespace kernova_test {
namespace {

using vt::test::MeetingRequest;
using vt::test::ScriptedMeetingService;

struct CommandRecorder : ICommandListener {
    void onMeetingInvite(std::string& id, std::string& op, std::string& hostPassword, std::string& meetingId,
                         std::string& subject, std::string& url, std::string& password) override {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back("invite " + id + "|" + op + "|" + hostPassword + "|" + meetingId + "|" + subject +
                        "|" + url + "|" + password);
    }
    void onUserSelect(std::string& id) override {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back("select " + id);
    }
    std::vector<std::string> get() {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
    std::mutex mutex;
    std::vector<std::string> calls;
};

class EngineTest : public KernovaTest {
protected:
    // The service's stanzas that are error replies.
    std::vector<MeetingRequest> errors() {
        std::vector<MeetingRequest> out;
        for (auto& r : service.Requests())
            if (r.type == "error")
                out.push_back(r);
        return out;
    }
};

TEST_F(EngineTest, AnUnknownGetIsAnsweredFeatureNotImplementedToItsSender) {
    start();
    service.Push(
        "<iq type='get' id='q1' from='meeting.z' to='u1@z/pc'><query xmlns='jabber:iq:version'/></iq>");
    ASSERT_TRUE(service.WaitForRequests(1));
    MeetingRequest reply = service.Requests()[0];
    EXPECT_EQ(reply.type, "error");
    EXPECT_EQ(reply.id, "q1");
    EXPECT_EQ(reply.to, "meeting.z");
    EXPECT_EQ(reply.element, "error");
    ASSERT_TRUE(reply.payload);
    EXPECT_EQ(reply.payload->findAttribute("type"), "cancel");
    EXPECT_NE(reply.payload->findChild("feature-not-implemented"), nullptr);
}

TEST_F(EngineTest, RequestsOfOneTextAreHandledInOrderAndOtherElementsIgnored) {
    start();
    service.Push(
        "<message from='meeting.z'><body>x</body></message><presence from='meeting.z'/>"
        "<iq type='set' id='a' from='meeting.z'/><iq type='get' id='b' from='meeting.z'/>"
        "<iq type='result' id='untracked' from='meeting.z'/>");
    ASSERT_TRUE(service.WaitForRequests(2));
    auto replies = service.Requests();
    EXPECT_EQ(replies[0].id, "a");
    EXPECT_EQ(replies[1].id, "b");
    EXPECT_TRUE(host.waitLog("id = untracked,not handle iq"));
    EXPECT_EQ(service.RequestCount(), 2u);
}

TEST_F(EngineTest, AMeetingPushWithoutAHandlerGetsNoReply) {
    start();
    XmppEngine::instance().registerStanzaExtension(new StanzaMeeting());
    service.Push(
        "<iq type='set' id='m1' from='meeting.z'><meeting xmlns='meeting.solvar' action='memupdate'>"
        "<meet-id>7</meet-id></meeting></iq>");
    // A later request that is answered shows the first one was handled (and not answered) before it.
    // The meeting manager takes the notice and asks for the member list from the task thread, which
    // may reach the service at any time: only a reply to the notice would carry its id.
    service.Push("<iq type='get' id='m2' from='meeting.z'/>");
    ASSERT_TRUE(vt::test::WaitUntil([&] {
        for (const auto& request : service.Requests())
            if (request.id == "m2")
                return true;
        return false;
    }));
    for (const auto& request : service.Requests())
        EXPECT_NE(request.id, "m1");
}

TEST_F(EngineTest, CommandsAreTakenFromTheCommandServiceOnly) {
    start();
    CommandRecorder listener;
    getCommandManager().setListener(&listener);
    const std::string body =
        "<command xmlns='command.solvar' action='push'><item name='n' value='user-select'/></command></iq>";
    service.Push("<iq type='set' id='spoof' from='u2@z/pc'>" + body);
    service.Push("<iq type='set' id='spoof2' from='command.z.evil'>" + body);
    service.Push("<iq type='set' id='real' from='command.z'>" + body);
    ASSERT_TRUE(vt::test::WaitUntil([&] { return !listener.get().empty(); }));
    EXPECT_EQ(listener.get(), std::vector<std::string>{"select real"});
    EXPECT_EQ(host.count("id = spoof,push from u2@z/pc dropped", 2), 1);
    EXPECT_EQ(host.count("id = spoof2,push from command.z.evil dropped", 2), 1);
}

TEST_F(EngineTest, AReplyCountsOnlyFromTheRequestsTargetAndOnlyOnce) {
    start();
    service.On(ScriptedMeetingService::Match("meeting", "transparent"), [](const MeetingRequest& r) {
        return std::vector<std::string>{ScriptedMeetingService::Error(r, "", "u9@z/pc"),
                                        ScriptedMeetingService::Result(r, ""),
                                        ScriptedMeetingService::Result(r, "")};
    });
    RecordingResult result;
    ZTaskManager::instance().addTask(new TaskTransparent({{"u2@z", 0}}, {}, {}, {}, 201, 1, &result));
    ASSERT_TRUE(result.waitReport());
    EXPECT_EQ(result.code, 0);
    const std::string id = service.Requests()[0].id;
    EXPECT_TRUE(host.waitLog("id = " + id + ",not handle iq"));
    EXPECT_EQ(host.count("id = " + id + ",reply from u9@z/pc dropped", 2), 1);
    EXPECT_EQ(result.reports, 1);
}

TEST_F(EngineTest, SendGivesAnIqWithoutIdAFreshUpperCaseIdAndKeepsAGivenOne) {
    start();
    gloox::IQ fresh(gloox::IQ::Set, gloox::JID("meeting.z"));
    gloox::IQ given(gloox::IQ::Set, gloox::JID("meeting.z"), "my-id");
    EXPECT_EQ(XmppEngine::instance().send(fresh, nullptr, 0, false), 0);
    EXPECT_EQ(XmppEngine::instance().send(given, nullptr, 0, false), 0);
    ASSERT_TRUE(service.WaitForRequests(2));
    auto sent = service.Requests();
    EXPECT_TRUE(std::regex_match(sent[0].id, std::regex("[0-9A-F]{32}"))) << sent[0].id;
    EXPECT_EQ(sent[0].from, kAccount);
    EXPECT_EQ(sent[1].id, "my-id");
}

TEST_F(EngineTest, WithoutAClientNothingIsSent) {
    gloox::IQ iq(gloox::IQ::Get, gloox::JID("meeting.z"));
    EXPECT_EQ(XmppEngine::instance().send(iq, nullptr, 0, false), -1);
    host.refuse(true);
    start(false);
    gloox::IQ refused(gloox::IQ::Get, gloox::JID("meeting.z"));
    EXPECT_EQ(XmppEngine::instance().send(refused, nullptr, 0, false), 5);
    EXPECT_EQ(host.count("send request error 5", 2), 1);
}

}  // namespace
}  // namespace kernova_test
