// Chat messages between users: the numbered delivery and echo, rooms with the operator, error
// stanzas, messages kept for users who are not online, the history of what each user got, carbon
// copies of what a user sent from another connection, the publish of the open conversation, and
// plain routing of other stanzas.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <ctime>
#include <map>
#include <mutex>
#include <vector>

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
           "</value></field><field var='sequence'><value>" + seq +
           "</value></field><field var='status'><value>" + status + "</value></field></x>";
}

class RoutingTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        ASSERT_TRUE(svc.Start());
        for (const char* who : {"alice", "bob", "carol"}) {
            svc.AddAccount({who, "pw", "", "pc_win"});
            svc.SetGrant(
                {who, std::string("T-") + who, std::string("S-") + who, std::string(who) + "@z/pc_win"});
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
    ASSERT_TRUE(alice->Send("<message to='bob@z' id='" + Id(1) + "' type='chat' xmlns='jabber:client'>" +
                            body + "</message>"));
    const std::string head =
        "<message to='bob@z' id='" + Id(1) + "' type='chat' xmlns='jabber:client' from='alice@z/pc_win'>";
    EXPECT_EQ(bob->Next(), head + body + Form("2026-1-2 3:4:5", "1", "1") + "</message>");
    EXPECT_EQ(alice->Next(), head + body + Form("2026-1-2 3:4:5", "1", "0") + "</message>");

    ASSERT_TRUE(alice->Send("<message to='bob@z' id='" + Id(2) + "' type='chat'><body type='1'>again</body>" +
                            kThread + "</message>"));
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

    ASSERT_TRUE(bob->Send("<message to='alice@z' id='" + Id(3) + "' type='chat'><body type='1'>back</body>" +
                          kThread + "</message>"));
    auto toAlice = rawclient::Parse(*alice->Next());
    ASSERT_TRUE(toAlice);
    gloox::DataForm f3(toAlice->findChild("x"));
    EXPECT_EQ(f3.field("sequence")->value(), "3");  // one conversation, one numbering
    EXPECT_EQ(f3.field("status")->value(), "1");
    EXPECT_EQ(toAlice->findAttribute("from"), "bob@z/pc_win");
    EXPECT_TRUE(svc.Violations().empty());
}

// A client that lost the echo with its connection sends the message again under its id: the sender
// gets the numbered copy once more, nobody gets it twice, and nothing is numbered anew; so too for a
// message kept from an earlier run.
TEST_F(RoutingTest, AMessageSentAgainIsAnsweredWithItsNumberedCopy) {
    svc.StoreMessage("alice@z", "bob@z", 7,
                     "<message to='bob@z' id='" + Id(41) + "' type='chat' from='alice@z/pc_win'>" +
                         "<body type='1'>kept</body>" + Form("2026-1-2 3:4:5", "7", "0") + "</message>");
    svc.SetNextSequence(ScriptedService::ConversationKey("alice@z", "bob@z"), 8);
    auto alice = Login("alice");
    auto bob = Login("bob");
    ASSERT_TRUE(alice && bob);
    const std::string message = "<message to='bob@z' id='" + Id(40) +
                                "' type='chat'><body type='1'>once</body>" + kThread + "</message>";
    ASSERT_TRUE(alice->Send(message));
    const auto echo = alice->Next();
    ASSERT_TRUE(echo);
    ASSERT_TRUE(bob->Next());
    ASSERT_TRUE(alice->Send(message));
    EXPECT_EQ(alice->Next(), echo);
    ASSERT_TRUE(alice->Send("<message to='bob@z' id='" + Id(41) + "' type='chat'><body type='1'>kept</body>" +
                            kThread + "</message>"));
    const auto kept = alice->Next();
    ASSERT_TRUE(kept);
    EXPECT_NE(kept->find("<field var='sequence'><value>7</value></field>"), std::string::npos) << *kept;

    // the next message is the next number, and bob's next stanza
    ASSERT_TRUE(alice->Send("<message to='bob@z' id='" + Id(42) + "' type='chat'><body type='1'>next</body>" +
                            kThread + "</message>"));
    const auto next = bob->Next();
    ASSERT_TRUE(next);
    EXPECT_NE(next->find("id='" + Id(42) + "'"), std::string::npos) << *next;
    EXPECT_NE(next->find("<field var='sequence'><value>9</value></field>"), std::string::npos) << *next;
}

TEST_F(RoutingTest, SequencesAre64Bit) {
    auto alice = Login("alice");
    ASSERT_TRUE(alice);
    svc.SetNextSequence(ScriptedService::ConversationKey("bob@z", "alice@z"), 3000000000LL);
    ASSERT_TRUE(alice->Send("<message to='bob@z' id='" + Id(4) + "' type='chat'><body type='1'>x</body>" +
                            kThread + "</message>"));
    auto echo = alice->Next();
    ASSERT_TRUE(echo);
    EXPECT_NE(echo->find("<field var='sequence'><value>3000000000</value></field>"), std::string::npos)
        << *echo;
}

TEST_F(RoutingTest, RoomMessagesCarryTheOperator) {
    svc.SetRoom("room1@group.z", {"alice@z", "bob@z", "carol@z"});
    auto alice = Login("alice");
    auto bob = Login("bob");
    ASSERT_TRUE(alice && bob);
    ASSERT_TRUE(alice->Send("<message to='room1@group.z' id='" + Id(5) +
                            "' type='groupchat'><body type='1' hasAt='true'>hi</body>" + kThread +
                            "</message>"));
    const std::string rest =
        "<body type='1' hasAt='true'>hi</body>" + kThread + "<operator>alice@z</operator>";
    EXPECT_EQ(bob->Next(), "<message id='" + Id(5) + "' type='groupchat' to='bob@z' from='room1@group.z'>" +
                               rest + Form("2026-1-2 3:4:5", "1", "1") + "</message>");
    EXPECT_EQ(alice->Next(), "<message id='" + Id(5) +
                                 "' type='groupchat' to='alice@z' from='room1@group.z'>" + rest +
                                 Form("2026-1-2 3:4:5", "1", "0") + "</message>");
}

// A room the room service holds (created by a client, say) carries messages to its members as one
// the script declared does; one who left it (affiliation 0 gone from the list) gets none.
TEST_F(RoutingTest, ARoomOfTheRoomServiceCarriesMessagesToItsMembers) {
    svc.Locked([&] {
        DirectoryData::Room room;
        room.jid = "g7@conference.z";
        room.members = {{"alice@z", 3}, {"bob@z", 2}};
        svc.Directory().rooms.push_back(room);
    });
    auto alice = Login("alice");
    auto bob = Login("bob");
    auto carol = Login("carol");
    ASSERT_TRUE(alice && bob && carol);
    ASSERT_TRUE(alice->Send("<message to='g7@conference.z' id='" + Id(7) +
                            "' type='groupchat'><body type='1'>hi</body>" + kThread + "</message>"));
    const std::string rest = "<body type='1'>hi</body>" + kThread + "<operator>alice@z</operator>";
    EXPECT_EQ(bob->Next(), "<message id='" + Id(7) + "' type='groupchat' to='bob@z' from='g7@conference.z'>" +
                               rest + Form("2026-1-2 3:4:5", "1", "1") + "</message>");
    EXPECT_EQ(alice->Next(), "<message id='" + Id(7) +
                                 "' type='groupchat' to='alice@z' from='g7@conference.z'>" + rest +
                                 Form("2026-1-2 3:4:5", "1", "0") + "</message>");
    // carol is no member: she gets nothing, and a message of hers is refused
    EXPECT_FALSE(carol->Next(std::chrono::milliseconds(300)));
    ASSERT_TRUE(carol->Send("<message to='g7@conference.z' id='" + Id(8) +
                            "' type='groupchat'><body type='1'>me too</body>" + kThread + "</message>"));
    const auto refused = carol->Next();
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("type='error'"), std::string::npos) << *refused;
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
        {"user of another domain", "nobody@elsewhere", "chat", "0001002", "no such user"},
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

// The script declares only some of the service's users: a message to another user of the domain is
// numbered, echoed and kept like one to a user who is not online, never bounced.
TEST_F(RoutingTest, ChatToAUserTheScriptDoesNotDeclareIsKeptLikeOneToAnOfflineUser) {
    auto alice = Login("alice");
    ASSERT_TRUE(alice);
    std::mutex keptLock;
    std::vector<std::string> kept;
    svc.SetMessageObserver(
        [&](const std::string& user, const std::string& conversation, int64_t sequence, const std::string&) {
            std::lock_guard lock(keptLock);
            kept.push_back(user + " " + conversation + " " + std::to_string(sequence));
        });
    const std::string body = "<body type='1'>x</body>" + kThread;
    ASSERT_TRUE(alice->Send("<message to='nobody@z' id='" + Id(9) + "' type='chat'>" + body + "</message>"));
    EXPECT_EQ(alice->Next(), "<message to='nobody@z' id='" + Id(9) + "' type='chat' from='alice@z/pc_win'>" +
                                 body + Form("2026-1-2 3:4:5", "1", "0") + "</message>");
    {
        std::lock_guard lock(keptLock);
        EXPECT_EQ(kept, (std::vector<std::string>{"nobody@z alice@z 1", "alice@z nobody@z 1"}));
    }
    svc.SetMessageObserver(nullptr);
    EXPECT_TRUE(svc.Violations().empty());
}

// The copies of one message and the unread counts they change are written in one batch, and the
// batch ends before any copy is sent: a keeper that makes the batch one transaction never holds
// half a message, nor misses one that someone got.
TEST_F(RoutingTest, AMessagesWritesAreOneBatchThatEndsBeforeAnyCopyIsSent) {
    svc.SetRoom("room1@group.z", {"alice@z", "bob@z", "carol@z"});
    auto alice = Login("alice");
    auto bob = Login("bob");
    ASSERT_TRUE(alice && bob);
    std::mutex lock;
    std::vector<std::string> writes;
    std::promise<void> checked[2];
    int batches = 0;
    svc.SetMessageObserver(
        [&](const std::string& user, const std::string& conversation, int64_t sequence, const std::string&) {
            std::lock_guard l(lock);
            writes.push_back("row " + user + " " + conversation + " " + std::to_string(sequence));
        });
    svc.SetUnreadObserver([&](const std::string& user, const std::string& conversation, int64_t count) {
        std::lock_guard l(lock);
        writes.push_back("unread " + user + " " + conversation + " " + std::to_string(count));
    });
    std::promise<void> ended[2];
    svc.SetWriteBatch([&](bool begin) {
        int n = 0;
        {
            std::lock_guard l(lock);
            writes.push_back(begin ? "begin" : "end");
            if (begin)
                return;
            n = batches++;
        }
        // the service waits here until the test has looked at bob's connection
        ended[n].set_value();
        checked[n].get_future().wait();
    });
    const struct {
        const char* to;
        const char* type;
        std::vector<std::string> writes;
    } cases[] = {
        {"bob@z",
         "chat",
         {"begin", "unread bob@z alice@z 1", "row bob@z alice@z 1", "row alice@z bob@z 1", "end"}},
        {"room1@group.z",
         "groupchat",
         {"begin", "unread bob@z room1@group.z 1", "row bob@z room1@group.z 1",
          "unread carol@z room1@group.z 1", "row carol@z room1@group.z 1", "row alice@z room1@group.z 1",
          "end"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        {
            std::lock_guard l(lock);
            writes.clear();
        }
        ASSERT_TRUE(alice->Send(std::string("<message to='") + c.to + "' id='" + Id(70 + n) + "' type='" +
                                c.type + "'><body type='1'>x</body>" + kThread + "</message>"));
        ended[n].get_future().wait();
        EXPECT_FALSE(bob->Next(std::chrono::milliseconds(0)));  // nothing sent yet
        checked[n].set_value();
        EXPECT_TRUE(bob->Next());
        EXPECT_TRUE(alice->Next());
        std::lock_guard l(lock);
        EXPECT_EQ(writes, c.writes);
        ++n;
    }
    svc.SetWriteBatch(nullptr);
    svc.SetMessageObserver(nullptr);
    svc.SetUnreadObserver(nullptr);
    EXPECT_TRUE(svc.Violations().empty());
}

TEST_F(RoutingTest, OtherStanzasAreRoutedWithTheSendersJid) {
    auto alice = Login("alice");
    auto bob = Login("bob");
    ASSERT_TRUE(alice && bob);
    ASSERT_TRUE(
        alice->Send("<iq type='get' id='q1' to='bob@z/pc_win' from='forged@z'><query xmlns='x:y'/></iq>"));
    EXPECT_EQ(bob->Next(),
              "<iq type='get' id='q1' to='bob@z/pc_win' from='alice@z/pc_win'><query xmlns='x:y'/></iq>");
    ASSERT_TRUE(bob->Send("<iq type='result' id='q1' to='alice@z/pc_win'/>"));
    EXPECT_EQ(alice->Next(), "<iq type='result' id='q1' to='alice@z/pc_win' from='bob@z/pc_win'/>");
    ASSERT_TRUE(
        alice->Send("<message to='bob@z' type='chat'><composing "
                    "xmlns='http://jabber.org/protocol/chatstates'/></message>"));
    EXPECT_EQ(bob->Next(),
              "<message to='bob@z' type='chat' from='alice@z/pc_win'><composing "
              "xmlns='http://jabber.org/protocol/chatstates'/></message>");
    ASSERT_TRUE(alice->Send("<presence to='bob@z'><show>away</show></presence>"));
    EXPECT_EQ(bob->Next(), "<presence to='bob@z' from='alice@z/pc_win'><show>away</show></presence>");

    const std::string unavailable =
        "<error type='cancel'><service-unavailable "
        "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>";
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
        {"lower-case id", "<message to='bob@z' id='" + std::string(32, 'a') +
                              "' type='chat'><body type='1'>x</body>" + kThread + "</message>"},
        {"body without type",
         "<message to='bob@z' id='" + Id(7) + "' type='chat'><body>x</body>" + kThread + "</message>"},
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

TEST_F(RoutingTest, MessagesForAUserWhoIsNotOnlineArriveAtTheNextLoginOnce) {
    auto alice = Login("alice");
    ASSERT_TRUE(alice);
    std::vector<std::string> kept;
    for (int i = 1; i <= 2; ++i) {
        const std::string id = Id(10 + i);
        ASSERT_TRUE(alice->Send("<message to='bob@z' id='" + id + "' type='chat'><body type='1'>x</body>" +
                                kThread + "</message>"));
        ASSERT_TRUE(alice->Next());  // the echo
        kept.push_back("<message to='bob@z' id='" + id +
                       "' type='chat' from='alice@z/pc_win'><body type='1'>x</body>" + kThread +
                       Form("2026-1-2 3:4:5", std::to_string(i), std::to_string(i)) + "</message>");
    }
    {
        auto bob = Login("bob");
        ASSERT_TRUE(bob);
        EXPECT_EQ(bob->Next(), kept[0]);
        EXPECT_EQ(bob->Next(), kept[1]);
    }
    // the next login gets only what is new
    auto bob = Login("bob");
    ASSERT_TRUE(bob);
    ASSERT_TRUE(alice->Send("<message to='bob@z' id='" + Id(13) + "' type='chat'><body type='1'>x</body>" +
                            kThread + "</message>"));
    auto next = bob->Next();
    ASSERT_TRUE(next);
    EXPECT_NE(next->find(Id(13)), std::string::npos) << *next;
    EXPECT_TRUE(svc.Violations().empty());
}

// The history service answers the asked sections and single sequences with each message as the
// asking user got it, one item per message, its text the escaped stanza.
TEST_F(RoutingTest, HistoryAnswersWithTheMessagesAsTheAskerGotThem) {
    auto alice = Login("alice");
    auto bob = Login("bob");
    ASSERT_TRUE(alice && bob);
    std::vector<std::string> got, echoes;
    for (int i = 1; i <= 4; ++i) {
        ASSERT_TRUE(alice->Send("<message to='bob@z' id='" + Id(20 + i) + "' type='chat'><body type='1'>m" +
                                std::to_string(i) + "</body>" + kThread + "</message>"));
        got.push_back(bob->Next().value_or(""));
        echoes.push_back(alice->Next().value_or(""));
    }
    struct Case {
        Connection* who;
        const char* conversation;
        const char* sequences;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {bob.get(), "alice@z", "[1,2],4", {got[0], got[1], got[3]}},
        {alice.get(), "bob@z/pc_win", "3", {echoes[2]}},
        {bob.get(), "alice@z", "[5,9]", {}},
        {bob.get(), "carol@z", "[1,4]", {}},
        {bob.get(), "relnotice.z", "[1,3]", {"<notice n='2'/>"}},  // kept by the test
    };
    svc.StoreMessage("bob@z", "relnotice.z", 2, "<notice n='2'/>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sequences);
        ASSERT_TRUE(
            c.who->Send(std::string("<iq type='get' id='h1' to='history.z'><query xmlns='history.solvar' "
                                    "orgid='-1'><item><jid>") +
                        c.conversation + "</jid><sequences>" + c.sequences +
                        "</sequences><role>all</role></item></query></iq>"));
        auto answer = c.who->Next();
        ASSERT_TRUE(answer);
        auto tag = rawclient::Parse(*answer);
        ASSERT_TRUE(tag);
        EXPECT_EQ(tag->findAttribute("type"), "result");
        EXPECT_EQ(tag->findAttribute("from"), "history.z");
        const gloox::Tag* query = tag->findChild("query", "xmlns", "history.solvar");
        ASSERT_TRUE(query);
        EXPECT_EQ(query->findAttribute("orgid"), "-1");
        std::vector<std::string> items;
        for (const gloox::Tag* item : query->children())
            items.push_back(item->cdata());
        EXPECT_EQ(items, c.items);
    }
    EXPECT_TRUE(svc.Violations().empty());

    // what the client never sends: a query elsewhere, an item without its role
    ASSERT_TRUE(
        bob->Send("<iq type='get' id='h2' to='z'><query xmlns='history.solvar'><item><jid>alice@z</jid>"
                  "<sequences>1</sequences></item></query></iq>"));
    ASSERT_TRUE(bob->Next());
    EXPECT_EQ(svc.Violations().size(), 2u);
}

TEST_F(RoutingTest, AConnectionWithCarbonsGetsACopyOfWhatItsUserSentElsewhere) {
    auto alice = Login("alice");
    auto bob = Login("bob");
    ASSERT_TRUE(alice && bob);
    svc.SetGrant({"alice", "T-mac", "S-mac", "alice@z/mac"});
    auto mac = rawclient::LoginWithToken(svc.xmppPort(), "S-mac", "alice@z/mac", "T-mac");
    ASSERT_TRUE(mac);
    ASSERT_TRUE(mac->Send("<iq type='set' id='c1'><enable xmlns='urn:xmpp:carbons:2'/></iq>"));
    EXPECT_EQ(mac->Next(), "<iq type='result' id='c1' to='alice@z/mac'/>");

    ASSERT_TRUE(alice->Send("<message to='bob@z' id='" + Id(30) + "' type='chat'><body type='1'>x</body>" +
                            kThread + "</message>"));
    auto echo = alice->Next();
    ASSERT_TRUE(echo && bob->Next());
    EXPECT_EQ(mac->Next(),
              "<message from='alice@z' to='alice@z/mac' type='chat'><sent xmlns='urn:xmpp:carbons:2'>"
              "<forwarded xmlns='urn:xmpp:forward:0'>" +
                  *echo + "</forwarded></sent></message>");

    // after a disable the next thing the connection gets is a message to it
    ASSERT_TRUE(mac->Send("<iq type='set' id='c2'><disable xmlns='urn:xmpp:carbons:2'/></iq>"));
    EXPECT_EQ(mac->Next(), "<iq type='result' id='c2' to='alice@z/mac'/>");
    ASSERT_TRUE(alice->Send("<message to='bob@z' id='" + Id(31) + "' type='chat'><body type='1'>x</body>" +
                            kThread + "</message>"));
    ASSERT_TRUE(alice->Next() && bob->Next());
    ASSERT_TRUE(bob->Send("<message to='alice@z' id='" + Id(32) + "' type='chat'><body type='1'>x</body>" +
                          kThread + "</message>"));
    auto next = mac->Next();
    ASSERT_TRUE(next);
    EXPECT_NE(next->find("id='" + Id(32) + "'"), std::string::npos) << *next;
}

TEST_F(RoutingTest, ThePublishOfTheOpenConversationIsAnsweredAndItsItemsChecked) {
    auto alice = Login("alice");
    ASSERT_TRUE(alice);
    const struct {
        const char* items;
        size_t violations;
    } cases[] = {
        {"<item><jid>bob@z</jid><action>1</action></item><item><jid>carol@z</jid><action>0</action></item>",
         0},
        {"<item><jid>bob@z</jid><action>2</action></item>", 1},
        {"<item><action>1</action></item>", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        ASSERT_TRUE(alice->Send(
            std::string("<iq type='set' id='p1' to='publish.z'><publish xmlns='publish.solvar'>") + c.items +
            "</publish></iq>"));
        EXPECT_EQ(alice->Next(), "<iq type='result' id='p1' from='publish.z' to='alice@z/pc_win'/>");
        EXPECT_EQ(svc.Violations().size(), c.violations);
    }
}

// A user's unread count goes on from where it was set, counts nothing while a connection of the
// user shows the conversation, and a publish that shows it counts it read; every change is observed.
TEST_F(RoutingTest, UnreadCountsFollowWhatTheUserHasShown) {
    std::mutex mu;
    std::vector<std::string> seen;
    svc.SetUnreadObserver([&](const std::string& user, const std::string& conversation, int64_t count) {
        std::lock_guard lock(mu);
        seen.push_back(user + " " + conversation + " " + std::to_string(count));
    });
    svc.SetUnread("bob@z", "alice@z", 1);  // one unread from before
    auto alice = Login("alice");
    auto bob = Login("bob");
    ASSERT_TRUE(alice && bob);
    int n = 0;
    auto status = [&] {
        EXPECT_TRUE(alice->Send("<message to='bob@z' id='" + Id(++n) +
                                "' type='chat'><body type='1'>m</body>" + kThread + "</message>"));
        EXPECT_TRUE(alice->Next());  // the echo
        auto got = bob->Next();
        auto tag = got ? rawclient::Parse(*got) : nullptr;
        const gloox::Tag* x = tag ? tag->findChild("x", "xmlns", "jabber:x:data") : nullptr;
        return x ? gloox::DataForm(x).field("status")->value() : std::string("none");
    };
    auto publish = [&](const char* action) {
        ASSERT_TRUE(
            bob->Send(std::string("<iq type='set' id='p' to='publish.z'><publish xmlns='publish.solvar'>"
                                  "<item><jid>alice@z</jid><action>") +
                      action + "</action></item></publish></iq>"));
        ASSERT_TRUE(bob->Next());
    };
    EXPECT_EQ(status(), "2");
    EXPECT_EQ(status(), "3");
    publish("1");
    EXPECT_EQ(svc.Unread("bob@z", "alice@z"), 0);
    EXPECT_EQ(status(), "0");  // read as it comes
    publish("0");
    EXPECT_EQ(status(), "1");
    EXPECT_EQ(svc.Unread("bob@z", "alice@z"), 1);
    EXPECT_EQ(svc.Unread("alice@z", "bob@z"), 0);
    std::lock_guard lock(mu);
    EXPECT_EQ(seen, (std::vector<std::string>{"bob@z alice@z 2", "bob@z alice@z 3", "bob@z alice@z 0",
                                              "bob@z alice@z 1"}));
    EXPECT_TRUE(svc.Violations().empty());
}

}  // namespace

namespace {

std::string RecallAdd(const std::string& id, const std::string& from, const std::string& to) {
    return "<iq type='set' id='r-" + id +
           "' to='command.z'><command xmlns='command.solvar' level='0' "
           "action='add'><item name='command-name' value='message-recall'><params name='from-jid' "
           "ptype='pub'>" +
           from + "</params><params name='id' ptype='pub'>" + id +
           "</params><params name='to-jid' ptype='pub'>" + to + "</params></item></command></iq>";
}

// The text of the one message a history query of the sequence answers, or "" when none.
std::string RecallHistoryText(Connection& who, const std::string& conversation, int64_t sequence) {
    if (!who.Send(
            "<iq type='get' id='hr' to='history.z'><query xmlns='history.solvar' orgid='-1'><item><jid>" +
            conversation + "</jid><sequences>" + std::to_string(sequence) +
            "</sequences><role>all</role></item></query></iq>"))
        return {};
    for (int i = 0; i < 5; ++i) {
        auto next = who.Next();
        if (!next)
            return {};
        auto tag = rawclient::Parse(*next);
        const gloox::Tag* query = tag ? tag->findChild("query", "xmlns", "history.solvar") : nullptr;
        if (!query)
            continue;  // a notify before the answer
        const gloox::Tag* item = query->findChild("item");
        auto message = item ? rawclient::Parse(item->cdata()) : nullptr;
        const gloox::Tag* body = message ? message->findChild("body") : nullptr;
        return body ? body->cdata() : std::string();
    }
    return {};
}

}  // namespace

// A user withdraws a message of their own: both sides' kept copies become the recall text, and each
// side gets a "message-recall" command with the sequence and a notify; a recall of another user's
// message or of an unknown id changes nothing.
TEST_F(RoutingTest, ARecallReplacesTheKeptMessageAndTellsEachSideThroughACommand) {
    std::vector<std::pair<std::string, int64_t>> observed;
    svc.SetMessageObserver(
        [&observed](const std::string& user, const std::string&, int64_t sequence, const std::string& xml) {
            if (xml.find("撤回了一条消息") != std::string::npos)
                observed.push_back({user, sequence});
        });
    auto alice = Login("alice");
    auto bob = Login("bob");
    ASSERT_TRUE(alice && bob);
    ASSERT_TRUE(alice->Send("<message to='bob@z' id='" + Id(41) + "' type='chat'><body type='1'>oops</body>" +
                            kThread + "</message>"));
    ASSERT_TRUE(bob->Next());
    ASSERT_TRUE(alice->Next());

    // not one's own message, and an id the service does not keep: no command, no change
    ASSERT_TRUE(bob->Send(RecallAdd(Id(41), "bob@z/pc_win", "alice@z")));
    ASSERT_TRUE(alice->Send(RecallAdd(Id(99), "alice@z/pc_win", "bob@z")));
    ASSERT_TRUE(bob->Next());    // the result
    ASSERT_TRUE(alice->Next());  // the result
    EXPECT_TRUE(svc.PendingCommands("alice@z").empty());
    EXPECT_TRUE(svc.PendingCommands("bob@z").empty());
    EXPECT_EQ(RecallHistoryText(*bob, "alice@z", 1), "oops");

    ASSERT_TRUE(alice->Send(RecallAdd(Id(41), "alice@z/pc_win", "bob@z")));
    auto notify = bob->Next();
    ASSERT_TRUE(notify);
    auto notifyTag = rawclient::Parse(*notify);
    ASSERT_TRUE(notifyTag);
    EXPECT_EQ(notifyTag->findAttribute("from"), "command.z");
    const gloox::Tag* command = notifyTag->findChild("command", "xmlns", "command.solvar");
    ASSERT_TRUE(command);
    EXPECT_EQ(command->findAttribute("action"), "notify");
    for (const char* who : {"alice@z", "bob@z"}) {
        SCOPED_TRACE(who);
        auto pending = svc.PendingCommands(who);
        ASSERT_EQ(pending.size(), 1u);
        auto item = rawclient::Parse(pending[0]);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->findAttribute("value"), "message-recall");
        EXPECT_FALSE(item->findAttribute("id").empty());
        std::map<std::string, std::string> params;
        for (const gloox::Tag* p : item->findChildren("params"))
            params[p->findAttribute("name")] = p->cdata();
        EXPECT_EQ(params, (std::map<std::string, std::string>{
                              {"from-jid", "alice@z/pc_win"}, {"sequence", "1"}, {"to-jid", "bob@z"}}));
    }
    EXPECT_NE(RecallHistoryText(*bob, "alice@z", 1).find("对方撤回了一条消息"), std::string::npos);
    EXPECT_NE(RecallHistoryText(*alice, "bob@z", 1).find("你撤回了一条消息"), std::string::npos);
    EXPECT_EQ(observed, (std::vector<std::pair<std::string, int64_t>>{{"alice@z", 1}, {"bob@z", 1}}));
    EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());
}

// In a room the others' commands name the room as the sender, as the room's messages come from it:
// a member fetches the recalled message from the room (the sender's JID named a conversation the
// member does not have, and the member kept the withdrawn text).
TEST_F(RoutingTest, ARecallInARoomTellsTheOtherMembersTheRoom) {
    svc.SetRoom("room1@group.z", {"alice@z", "bob@z"});
    auto alice = Login("alice");
    auto bob = Login("bob");
    ASSERT_TRUE(alice && bob);
    ASSERT_TRUE(alice->Send("<message to='room1@group.z' id='" + Id(42) +
                            "' type='groupchat'><body type='1'>oops</body>" + kThread + "</message>"));
    ASSERT_TRUE(bob->Next());
    ASSERT_TRUE(alice->Next());
    ASSERT_TRUE(alice->Send(RecallAdd(Id(42), "alice@z/pc_win", "room1@group.z")));
    ASSERT_TRUE(
        svc.WaitFor([&] { return svc.PendingCommands("bob@z").size() == 1; }, std::chrono::seconds(5)));
    for (const auto& [who, from] :
         {std::pair<std::string, std::string>{"alice@z", "alice@z/pc_win"}, {"bob@z", "room1@group.z"}}) {
        SCOPED_TRACE(who);
        auto pending = svc.PendingCommands(who);
        ASSERT_EQ(pending.size(), 1u);
        auto item = rawclient::Parse(pending[0]);
        ASSERT_TRUE(item);
        std::map<std::string, std::string> params;
        for (const gloox::Tag* p : item->findChildren("params"))
            params[p->findAttribute("name")] = p->cdata();
        EXPECT_EQ(params, (std::map<std::string, std::string>{
                              {"from-jid", from}, {"sequence", "1"}, {"to-jid", "room1@group.z"}}));
    }
    EXPECT_NE(RecallHistoryText(*bob, "room1@group.z", 1).find("对方撤回了一条消息"), std::string::npos);
    EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());
}

namespace {

// With the relay on, a user's presence without an addressee reaches the other users' sessions
// (not the user's own other ones), a session's first one is answered with theirs, and the end of
// a signed-in session sends an unavailable one.
TEST(PresenceRelayTest, PresencesWithoutAddresseeReachTheOtherUsers) {
    ScriptedService::Options options;
    options.relayPresence = true;
    ScriptedService svc(options);
    ASSERT_TRUE(svc.Start());
    auto login = [&](const std::string& who, const std::string& resource) {
        const std::string jid = who + "@z/" + resource;
        svc.AddAccount({who, "pw", "", resource});
        svc.SetGrant({who, "T-" + who, "S-" + who, jid});
        return rawclient::LoginWithToken(svc.xmppPort(), "S-" + who, jid, "T-" + who);
    };
    auto alice = login("alice", "pc_win");
    auto bob = login("bob", "pc_win");
    ASSERT_TRUE(alice && bob);
    ASSERT_TRUE(alice->Send("<presence><show>away</show></presence>"));
    EXPECT_EQ(bob->Next(), "<presence from='alice@z/pc_win'><show>away</show></presence>");
    ASSERT_TRUE(bob->Send("<presence/>"));
    EXPECT_EQ(alice->Next(), "<presence from='bob@z/pc_win'/>");
    // his first presence also tells him of the users already there, once
    EXPECT_EQ(bob->Next(), "<presence from='alice@z/pc_win'><show>away</show></presence>");
    ASSERT_TRUE(bob->Send("<presence><show>dnd</show></presence>"));
    EXPECT_EQ(alice->Next(), "<presence from='bob@z/pc_win'><show>dnd</show></presence>");

    alice.reset();
    EXPECT_EQ(bob->Next(), "<presence type='unavailable' from='alice@z/pc_win'/>");
    EXPECT_TRUE(svc.Violations().empty());
}

}  // namespace
