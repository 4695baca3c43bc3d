// Chat messages between logged-in users: the numbered delivery and echo, rooms with the operator,
// error stanzas, and plain routing of other stanzas.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include <gloox/dataform.h>
#include <gloox/tag.h>

#include "RawClient.h"
#include "service/ScriptedService.h"

using namespace vt::svc;
using rawclient::Connection;

namespace {

std::string Id(int n) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "0123456789ABCDEF0123456789AB%04d", n);
    return buf;
}

const std::string kThread = "<thread>gloox00112233445566778899AABBCCDDEEFF</thread>";

std::string Form(const std::string& date, const std::string& seq, const std::string& status) {
    return "<x xmlns='jabber:x:data' type='result'><field var='date'><value>" + date +
           "</value></field><field var='sequence'><value>" + seq + "</value></field><field var='status'><value>" +
           status + "</value></field></x>";
}

class RoutingTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        ASSERT_TRUE(svc.Start());
        for (const char* who : {"alice", "bob", "carol"}) {
            svc.AddAccount({who, "pw", "", "pc_win"});
            svc.SetGrant({who, std::string("T-") + who, std::string("S-") + who, std::string(who) + "@z/pc_win"});
        }
        std::tm tm{};
        tm.tm_year = 126;
        tm.tm_mon = 0;
        tm.tm_mday = 2;
        tm.tm_hour = 3;
        tm.tm_min = 4;
        tm.tm_sec = 5;
        svc.SetMessageTime(timegm(&tm));  // "2026-1-2 3:4:5"
    }

    std::unique_ptr<Connection> Login(const std::string& who) {
        auto c = rawclient::LoginWithToken(svc.xmppPort(), "S-" + who, who + "@z/pc_win", "T-" + who);
        EXPECT_TRUE(c) << who;
        if (c)  // the login took a new sequence id
            svc.SetGrant({who, "T-" + who, "S-" + who, who + "@z/pc_win"});
        return c;
    }

    ScriptedService svc;
};

TEST_F(RoutingTest, ChatIsNumberedDeliveredAndEchoed) {
    auto alice = Login("alice");
    auto bob = Login("bob");
    ASSERT_TRUE(alice && bob);
    const std::string body = "<body type='1' hasAt='false'><![CDATA[<b>hi</b>]]></body>" + kThread;
    ASSERT_TRUE(alice->Send("<message to='bob@z' id='" + Id(1) + "' type='chat' xmlns='jabber:client'>" + body + "</message>"));
    const std::string head = "<message to='bob@z' id='" + Id(1) + "' type='chat' xmlns='jabber:client' from='alice@z/pc_win'>";
    EXPECT_EQ(bob->Next(), head + body + Form("2026-1-2 3:4:5", "1", "1") + "</message>");
    EXPECT_EQ(alice->Next(), head + body + Form("2026-1-2 3:4:5", "1", "0") + "</message>");

    ASSERT_TRUE(alice->Send("<message to='bob@z' id='" + Id(2) + "' type='chat'><body type='1'>again</body>" + kThread + "</message>"));
    auto second = bob->Next();
    ASSERT_TRUE(second);
    ASSERT_TRUE(alice->Next());
    // what the client's data-form reader sees
    auto tag = rawclient::Parse(*second);
    ASSERT_TRUE(tag);
    gloox::DataForm form(tag->findChild("x", "xmlns", "jabber:x:data"));
    ASSERT_TRUE(form.field("sequence") && form.field("status"));
    EXPECT_EQ(form.field("sequence")->value(), "2");
    EXPECT_EQ(form.field("status")->value(), "2");

    ASSERT_TRUE(bob->Send("<message to='alice@z' id='" + Id(3) + "' type='chat'><body type='1'>back</body>" + kThread + "</message>"));
    auto toAlice = rawclient::Parse(*alice->Next());
    ASSERT_TRUE(toAlice);
    gloox::DataForm f3(toAlice->findChild("x"));
    EXPECT_EQ(f3.field("sequence")->value(), "3");  // one conversation, one numbering
    EXPECT_EQ(f3.field("status")->value(), "1");
    EXPECT_EQ(toAlice->findAttribute("from"), "bob@z/pc_win");
    EXPECT_TRUE(svc.Violations().empty());
}

TEST_F(RoutingTest, SequencesAre64Bit) {
    auto alice = Login("alice");
    ASSERT_TRUE(alice);
    svc.SetNextSequence(ScriptedService::ConversationKey("bob@z", "alice@z"), 3000000000LL);
    ASSERT_TRUE(alice->Send("<message to='bob@z' id='" + Id(4) + "' type='chat'><body type='1'>x</body>" + kThread + "</message>"));
    auto echo = alice->Next();
    ASSERT_TRUE(echo);
    EXPECT_NE(echo->find("<field var='sequence'><value>3000000000</value></field>"), std::string::npos) << *echo;
}

TEST_F(RoutingTest, RoomMessagesCarryTheOperator) {
    svc.SetRoom("room1@group.z", {"alice@z", "bob@z", "carol@z"});
    auto alice = Login("alice");
    auto bob = Login("bob");
    ASSERT_TRUE(alice && bob);
    ASSERT_TRUE(alice->Send("<message to='room1@group.z' id='" + Id(5) + "' type='groupchat'><body type='1' hasAt='true'>hi</body>" + kThread + "</message>"));
    const std::string rest = "<body type='1' hasAt='true'>hi</body>" + kThread + "<operator>alice@z</operator>";
    EXPECT_EQ(bob->Next(), "<message id='" + Id(5) + "' type='groupchat' to='bob@z' from='room1@group.z'>" + rest +
                               Form("2026-1-2 3:4:5", "1", "1") + "</message>");
    EXPECT_EQ(alice->Next(), "<message id='" + Id(5) + "' type='groupchat' to='alice@z' from='room1@group.z'>" + rest +
                                 Form("2026-1-2 3:4:5", "1", "0") + "</message>");
}

TEST_F(RoutingTest, UndeliverableAndScriptedErrors) {
    svc.SetRoom("room1@group.z", {"bob@z"});
    auto alice = Login("alice");
    ASSERT_TRUE(alice);
    svc.QueueMessageError("alice@z", "0001009", "blocked");
    struct Case {
        const char* what;
        std::string to, type, code, desp;
    } cases[] = {
        {"scripted", "bob@z", "chat", "0001009", "blocked"},
        {"no such user", "nobody@z", "chat", "0001002", "no such user"},
        {"not a room member", "room1@group.z", "groupchat", "0001002", "not a member"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(alice->Send("<message to='" + c.to + "' id='" + Id(6) + "' type='" + c.type +
                                "'><body type='1'>x</body>" + kThread + "</message>"));
        EXPECT_EQ(alice->Next(), "<message type='error' id='" + Id(6) + "' from='" + c.to +
                                     "' to='alice@z/pc_win'><body type='1'>x</body>" + kThread +
                                     "<error xmlns='error.solvar' code='" + c.code + "' desp='" + c.desp +
                                     "'/></message>");
    }
}

TEST_F(RoutingTest, OtherStanzasAreRoutedWithTheSendersJid) {
    auto alice = Login("alice");
    auto bob = Login("bob");
    ASSERT_TRUE(alice && bob);
    ASSERT_TRUE(alice->Send("<iq type='get' id='q1' to='bob@z/pc_win' from='forged@z'><query xmlns='x:y'/></iq>"));
    EXPECT_EQ(bob->Next(), "<iq type='get' id='q1' to='bob@z/pc_win' from='alice@z/pc_win'><query xmlns='x:y'/></iq>");
    ASSERT_TRUE(bob->Send("<iq type='result' id='q1' to='alice@z/pc_win'/>"));
    EXPECT_EQ(alice->Next(), "<iq type='result' id='q1' to='alice@z/pc_win' from='bob@z/pc_win'/>");
    ASSERT_TRUE(alice->Send("<message to='bob@z' type='chat'><composing xmlns='http://jabber.org/protocol/chatstates'/></message>"));
    EXPECT_EQ(bob->Next(), "<message to='bob@z' type='chat' from='alice@z/pc_win'><composing xmlns='http://jabber.org/protocol/chatstates'/></message>");
    ASSERT_TRUE(alice->Send("<presence to='bob@z'><show>away</show></presence>"));
    EXPECT_EQ(bob->Next(), "<presence to='bob@z' from='alice@z/pc_win'><show>away</show></presence>");

    const std::string unavailable =
        "<error type='cancel'><service-unavailable xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>";
    ASSERT_TRUE(alice->Send("<iq type='get' id='q2' to='carol@z'><query xmlns='x:y'/></iq>"));
    EXPECT_EQ(alice->Next(), "<iq type='error' id='q2' from='carol@z' to='alice@z/pc_win'>" + unavailable);
    ASSERT_TRUE(alice->Send("<iq type='set' id='q3' to='nothing.z'><x xmlns='nothing.solvar'/></iq>"));
    EXPECT_EQ(alice->Next(), "<iq type='error' id='q3' from='nothing.z' to='alice@z/pc_win'>" + unavailable);
    ASSERT_TRUE(alice->Send("<iq type='get' id='p1' to='z'><ping xmlns='urn:xmpp:ping'/></iq>"));
    EXPECT_EQ(alice->Next(), "<iq type='result' id='p1' from='z' to='alice@z/pc_win'/>");
    EXPECT_TRUE(svc.Violations().empty());
}

TEST_F(RoutingTest, ChatMessagesNotInTheClientsFormAreViolations) {
    auto alice = Login("alice");
    auto bob = Login("bob");
    ASSERT_TRUE(alice && bob);
    struct Case {
        const char* what;
        std::string message;
    } cases[] = {
        {"lower-case id", "<message to='bob@z' id='" + std::string(32, 'a') + "' type='chat'><body type='1'>x</body>" + kThread + "</message>"},
        {"body without type", "<message to='bob@z' id='" + Id(7) + "' type='chat'><body>x</body>" + kThread + "</message>"},
        {"no thread", "<message to='bob@z' id='" + Id(8) + "' type='chat'><body type='1'>x</body></message>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = svc.Violations().size();
        ASSERT_TRUE(alice->Send(c.message));
        EXPECT_TRUE(bob->Next());  // still delivered
        EXPECT_TRUE(alice->Next());
        EXPECT_EQ(svc.Violations().size(), before + 1);
    }
}

}  // namespace
