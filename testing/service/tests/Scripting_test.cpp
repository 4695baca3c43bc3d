// The scripting side: what a client sent, pushes, dropped and reset connections, one-shot answers,
// namespace handlers, stream framing.
#include <gtest/gtest.h>

#include <gloox/tag.h>

#include "RawClient.h"
#include "service/ScriptedService.h"
#include "testing/ScriptedMeetingService.h"

using namespace vt::svc;
using rawclient::Connection;

namespace {

class ScriptingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(svc.Start());
        svc.AddAccount({"alice", "pw", "", "pc_win"});
        svc.SetGrant({"alice", "T", "S", "alice@z/pc_win"});
    }
    std::unique_ptr<Connection> Login() {
        svc.SetGrant({"alice", "T", "S", "alice@z/pc_win"});  // each login moves the sequence id on
        return rawclient::LoginWithToken(svc.xmppPort(), "S", "alice@z/pc_win", "T");
    }
    ScriptedService svc;
};

TEST_F(ScriptingTest, RecordsRawTextAndTagsAcrossSplitWrites) {
    Connection c(svc.xmppPort());
    ASSERT_TRUE(c.ok());
    const std::string header =
        "<?xml version='1.0' ?><stream:stream to='z' xmlns='jabber:client' "
        "xmlns:stream='http://etherx.jabber.org/streams' xml:lang='en' version='1.0'>";
    const std::string tricky = "<message to='b@z'><body a='x>y'><![CDATA[</body><x/>]]></body></message>";
    // one byte per write, with white-space keep-alives between items
    for (char ch : header + " \n<!-- between -->" + tricky + " ") {
        ASSERT_TRUE(c.Send(std::string(1, ch)));
    }
    auto got = svc.WaitForReceived([](const Received& r) { return r.name == "message"; }, Millis(3000));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->raw, tricky);
    ASSERT_TRUE(got->tag);
    EXPECT_EQ(got->tag->findChild("body")->cdata(), "</body><x/>");
    auto all = svc.ReceivedFrom(got->conn);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name, "xml");
    EXPECT_EQ(all[1].name, "stream:stream");
    ASSERT_TRUE(all[1].tag);
    EXPECT_EQ(all[1].tag->findAttribute("to"), "z");
    EXPECT_EQ(all[0].raw + all[1].raw, header);
}

TEST_F(ScriptingTest, NotXmlEndsTheConnection) {
    Connection c(svc.xmppPort());
    ASSERT_TRUE(c.Send("hello"));
    EXPECT_TRUE(c.WaitClosed(Millis(3000)));
    EXPECT_FALSE(svc.Violations().empty());
}

TEST_F(ScriptingTest, PushDropAndReset) {
    auto c = Login();
    ASSERT_TRUE(c);
    auto conns = svc.Connections();
    ASSERT_EQ(conns.size(), 1u);
    EXPECT_TRUE(conns[0].online);
    EXPECT_EQ(conns[0].fullJid, "alice@z/pc_win");

    const std::string push = "<message from='relnotice.z' to='alice@z'><body>n</body></message>";
    EXPECT_TRUE(svc.Push("alice@z", push));
    EXPECT_EQ(c->Next(), push);
    EXPECT_TRUE(svc.PushTo(conns[0].id, "<iq type='get' id='s1' from='z'/>"));
    EXPECT_EQ(c->Next(), "<iq type='get' id='s1' from='z'/>");
    EXPECT_FALSE(svc.Push("nobody@z", push));

    EXPECT_TRUE(svc.Drop(conns[0].id));
    bool reset = true;
    EXPECT_TRUE(c->WaitClosed(Millis(3000), &reset));
    EXPECT_FALSE(reset);
    EXPECT_TRUE(svc.WaitFor([&] { return !svc.Connections()[0].open; }, Millis(3000)));
    EXPECT_FALSE(svc.Drop(conns[0].id));

    auto d = Login();
    ASSERT_TRUE(d);
    auto id = svc.WaitForConnection(2, Millis(3000));
    ASSERT_TRUE(id);
    EXPECT_TRUE(svc.Reset(*id));
    EXPECT_TRUE(d->WaitClosed(Millis(3000), &reset));
    EXPECT_TRUE(reset);
}

TEST_F(ScriptingTest, OneShotAnswersReplacePlaceholders) {
    auto c = Login();
    ASSERT_TRUE(c);
    // A namespace the service has no built-in answer for.
    svc.QueueAnswer("query", "oneshot.test",
                    "<iq type='result' id='{id}' from='{to}' to='{from}'><query xmlns='oneshot.test'/></iq>");
    const std::string ask = "<iq type='get' id='h1' to='history.z'><query xmlns='oneshot.test'/></iq>";
    ASSERT_TRUE(c->Send(ask));
    EXPECT_EQ(
        c->Next(),
        "<iq type='result' id='h1' from='history.z' to='alice@z/pc_win'><query xmlns='oneshot.test'/></iq>");
    ASSERT_TRUE(c->Send(ask));  // used up: nobody serves the namespace
    auto second = rawclient::Parse(*c->Next());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->findAttribute("type"), "error");
}

// With the meeting core's services attached: every IQ to "meeting.z" reaches them stamped with the
// sender; a command or configuration IQ only when one of their rules takes it, else the service's
// own handler answers; their answers reach the session they name.
TEST_F(ScriptingTest, TheMeetingCoresIqsGoToTheMeetingServices) {
    vt::test::ScriptedMeetingService meetings;
    using vt::test::MeetingRequest;
    using vt::test::ScriptedMeetingService;
    meetings.On(ScriptedMeetingService::Match("meeting", "syn"), [](const MeetingRequest& r) {
        return std::vector<std::string>{
            ScriptedMeetingService::Result(r, "<meeting xmlns='meeting.solvar'/>")};
    });
    meetings.On(ScriptedMeetingService::Match("command", "meeting-query"), [](const MeetingRequest& r) {
        return std::vector<std::string>{ScriptedMeetingService::Result(r, "")};
    });
    svc.SetMeetingService(&meetings);
    auto c = Login();
    ASSERT_TRUE(c);
    const struct {
        std::string ask;
        std::string answer;  // the start of the answer
    } cases[] = {
        {"<iq type='set' id='m1' to='meeting.z'><meeting xmlns='meeting.solvar' action='syn'/></iq>",
         "<iq type='result' id='m1' to='alice@z/pc_win' from='meeting.z'><meeting"},
        {"<iq type='get' id='m2' to='command.z'><command xmlns='command.solvar' "
         "action='meeting-query'/></iq>",
         "<iq type='result' id='m2' to='alice@z/pc_win' from='command.z'"},
        // the client's own command: the service's handler
        {"<iq type='get' id='m3' to='command.z'><command xmlns='command.solvar' action='query' "
         "level='0'/></iq>",
         "<iq type='result' id='m3' from='command.z' to='alice@z/pc_win'><command"},
    };
    for (const auto& c2 : cases) {
        ASSERT_TRUE(c->Send(c2.ask));
        const std::optional<std::string> got = c->Next();
        ASSERT_TRUE(got) << c2.ask;
        EXPECT_EQ(got->rfind(c2.answer, 0), 0u) << *got;
    }
    // an IQ to "meeting.z" without a rule is kept unanswered
    ASSERT_TRUE(c->Send(
        "<iq type='set' id='m4' to='meeting.z'><meeting xmlns='meeting.solvar' action='close'/></iq>"));
    ASSERT_TRUE(meetings.WaitForRequests(3, 3000));
    const std::vector<MeetingRequest> requests = meetings.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].from, "alice@z/pc_win");
    EXPECT_EQ(requests[1].action, "meeting-query");
    EXPECT_EQ(requests[2].action, "close");
    EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());
    svc.SetMeetingService(nullptr);
}

class EchoHandler : public StanzaHandler {
public:
    bool Handle(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& child) override {
        ++calls;
        if (child.findAttribute("skip") == "1")
            return false;
        ctx.Reply("<iq type='result' id='" + stanza.findAttribute("id") + "' to='" + ctx.senderJid() + "'/>");
        return true;
    }
    int calls = 0;
};

TEST_F(ScriptingTest, HandlersAreKeyedByElementAndNamespace) {
    auto handler = std::make_shared<EchoHandler>();
    svc.AddHandler("operate", "jabber:iq:group", handler);
    auto c = Login();
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->Send("<iq type='set' id='g1' to='group.z'><operate xmlns='jabber:iq:group'/></iq>"));
    EXPECT_EQ(c->Next(), "<iq type='result' id='g1' to='alice@z/pc_win'/>");
    // same element in another namespace, and a stanza the handler declines: default handling
    ASSERT_TRUE(c->Send("<iq type='set' id='g2' to='group.z'><operate xmlns='other'/></iq>"));
    EXPECT_NE(c->Next()->find("type='error'"), std::string::npos);
    ASSERT_TRUE(
        c->Send("<iq type='set' id='g3' to='group.z'><operate xmlns='jabber:iq:group' skip='1'/></iq>"));
    EXPECT_NE(c->Next()->find("type='error'"), std::string::npos);
    int calls = 0;
    svc.Locked([&] { calls = handler->calls; });
    EXPECT_EQ(calls, 2);
}

TEST_F(ScriptingTest, StopWithOpenConnectionsAndPendingTimers) {
    auto c = Login();
    ASSERT_TRUE(c);
    svc.QueueAnswer("ping", "urn:xmpp:ping", "<iq type='result' id='{id}'/>", Millis(60000));
    ASSERT_TRUE(c->Send("<iq type='get' id='p' to='z'><ping xmlns='urn:xmpp:ping'/></iq>"));
    ASSERT_TRUE(svc.WaitForElement(svc.Connections()[0].id, "iq", Millis(3000)));
    svc.Stop();
    EXPECT_TRUE(c->WaitClosed(Millis(3000)));
}

}  // namespace

namespace {

// A service asked for ports listens on them, also at once after another service on them stopped
// with a connection still open (a restart); while they are taken it does not start.
TEST(ScriptedServicePorts, PortsAskedForAreTakenAgainAfterAStopAndATakenOneFailsTheStart) {
    ScriptedService first;
    ASSERT_TRUE(first.Start());
    ScriptedService::Options asked;
    asked.xmppPort = first.xmppPort();
    asked.lookupPort = first.lookupPort();
    {
        Connection c(first.xmppPort());
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(first.WaitForConnection(1, Millis(3000)));
        for (auto [xmpp, lookup] : {std::pair{asked.xmppPort, 0}, {0, asked.lookupPort}}) {
            ScriptedService::Options taken;
            taken.xmppPort = xmpp;
            taken.lookupPort = lookup;
            ScriptedService busy(taken);
            std::string error;
            EXPECT_FALSE(busy.Start(&error)) << xmpp << " " << lookup;
            EXPECT_FALSE(error.empty());
        }
        first.Stop();
    }
    ScriptedService again(asked);
    std::string error;
    ASSERT_TRUE(again.Start(&error)) << error;
    EXPECT_EQ(again.xmppPort(), asked.xmppPort);
    EXPECT_EQ(again.lookupPort(), asked.lookupPort);
    Connection c(again.xmppPort());
    EXPECT_TRUE(c.ok());
}

}  // namespace
