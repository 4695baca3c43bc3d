// The synchronised namespaces: session and contact negotiation with anchors, contact operations,
// reliable notices (send, confirmation, push, state query, history) and the assistant's profile.
#include <gtest/gtest.h>

#include <gloox/tag.h>

#include "RawClient.h"
#include "service/Pushes.h"
#include "service/ScriptedService.h"

using namespace vt::svc;
using rawclient::Connection;

namespace {

// Checks the service's synchronised state from two sides: the tests set or read it directly
// through svc.Sync(), and send raw stanzas over logged-in connections to see what a client gets.
// Negotiations follow one path, in which a first answer yields an anchor, the state changes, and
// the anchor then brings back the changes alone. Answers and pushes share a connection and are
// read in order, so each expected stanza has to be taken before the next one is looked at.
// Violations() collects what the service objects to and is expected to stay empty, except where a
// test provokes entries.
class SyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(svc.Start());
        svc.AddAccount({"alice", "pw", "", "pc_win"});
        svc.AddAccount({"bob", "pw", "", "pc_win"});
    }
    // Sets the grant just before it logs in with the same strings; alice gets "Talice", "Salice"
    // and "alice@z/pc_win". The result can be null, which callers assert on.
    std::unique_ptr<Connection> Login(const std::string& name) {
        const std::string full = name + "@z/pc_win";
        svc.SetGrant({name, "T" + name, "S" + name, full});
        return rawclient::LoginWithToken(svc.xmppPort(), "S" + name, full, "T" + name);
    }
    // Sends and returns the first answer that is not a login leftover.
    static std::unique_ptr<gloox::Tag> Ask(Connection& c, const std::string& xml) {
        // The answer is not matched to the request by id, so a stanza left unread earlier would be
        // taken for it. Null means that nothing arrived.
        EXPECT_TRUE(c.Send(xml));
        auto next = c.Next();
        return next ? rawclient::Parse(*next) : nullptr;
    }
    // Gives the text of the direct children called name, in document order. A null parent gives an
    // empty list, so a missing item fails the comparison instead of crashing the test.
    static std::vector<std::string> Texts(const gloox::Tag* parent, const std::string& name) {
        std::vector<std::string> out;
        if (parent)
            for (const gloox::Tag* t : parent->findChildren(name))
                out.push_back(t->cdata());
        return out;
    }
    ScriptedService svc;
};

// An empty anchor still sends the lastAnchor element, only without text; the service answers that
// with the full list and, for sessions, records no violation.
std::string Negotiate(const std::string& anchor) {
    return "<iq type='get' id='s1' to='session.z'><x xmlns='session.solvar' action='negotiate' dataid='0004'>"
           "<lastAnchor>" +
           anchor + "</lastAnchor></x></iq>";
}

TEST_F(SyncTest, SessionsAnswerTheRowsChangedAfterTheAnchor) {
    auto c = Login("alice");
    ASSERT_TRUE(c);
    svc.Sync().SetSession("alice@z", "bob@z", 7, 2);
    svc.Sync().SetSession("alice@z", "room@muc.z", 3, 0);
    auto full = Ask(*c, Negotiate(""));
    ASSERT_TRUE(full);
    const gloox::Tag* x = full->findChild("x", "xmlns", "session.solvar");
    ASSERT_TRUE(x);
    EXPECT_EQ(Texts(x->findChild("item"), "h"), std::vector<std::string>{"jid,flag,maxsequence,status"});
    // The rows follow the header's columns: bob's 7 and 2 are maxsequence and status, and flag 0
    // marks a session that exists.
    EXPECT_EQ(Texts(x->findChild("item"), "r"),
              (std::vector<std::string>{"bob@z,0,7,2", "room@muc.z,0,3,0"}));
    const std::string anchor = x->findChild("lastAnchor")->cdata();

    svc.Sync().SetSession("alice@z", "bob@z", 9, 3);
    svc.Sync().DeleteSession("alice@z", "room@muc.z");
    // With one row per item the two changes must arrive in two item elements, which is why the
    // rows are gathered across items below.
    svc.Sync().SetSessionRowsPerItem(1);
    auto changed = Ask(*c, Negotiate(anchor));
    x = changed ? changed->findChild("x") : nullptr;
    ASSERT_TRUE(x);
    std::vector<std::string> rows;
    for (const gloox::Tag* item : x->findChildren("item"))
        for (const std::string& r : Texts(item, "r"))
            rows.push_back(r);
    // A deleted session stays in the answer with flag 2 and its last values, 3 and 0, so that a
    // client holding an older anchor learns of the deletion.
    EXPECT_EQ(rows, (std::vector<std::string>{"bob@z,0,9,3", "room@muc.z,2,3,0"}));
    EXPECT_EQ(x->findChildren("item").size(), 2u);
    // The anchor from the second answer already covers both changes, so nothing is left to send.
    auto none = Ask(*c, Negotiate(x->findChild("lastAnchor")->cdata()));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->findChild("x")->findChildren("item").empty());

    auto event = Ask(*c,
                     "<iq type='set' id='e1' to='session.z'><x xmlns='event.solvar' code='001' "
                     "param='bob@z,9'/></iq>");
    ASSERT_TRUE(event);
    EXPECT_EQ(event->findAttribute("type"), "result");
    // The event is filed under the bare account, without the resource, and its param is kept as
    // sent.
    EXPECT_EQ(svc.Sync().SessionEvents("alice@z"), std::vector<std::string>{"bob@z,9"});
    EXPECT_TRUE(svc.Violations().empty());
}

TEST_F(SyncTest, ContactsNegotiateInTheirFormsAndOperationsChangeFriends) {
    auto c = Login("alice");
    ASSERT_TRUE(c);
    // The ampersand has to be escaped on the wire; the check on the parsed name below fails if it
    // is not.
    svc.Sync().SetPhoneContact("alice@z", "L1", "Ann & Co", "ann", "a");
    auto phone = Ask(*c,
                     "<iq type='get' id='c1' to='contact.z'><x xmlns='contact.solvar' action='negotiate' "
                     "dataid='0002' version='2.0'/></iq>");
    const gloox::Tag* x = phone ? phone->findChild("x", "xmlns", "contact.solvar") : nullptr;
    ASSERT_TRUE(x);
    // The request carried no anchor, so the answer is marked as a full one; the answer to c5,
    // which has an anchor, must lack this attribute.
    EXPECT_EQ(x->findAttribute("synType"), "fullScale");
    const gloox::Tag* item = x->findChild("item");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->findAttribute("luid"), "L1");
    EXPECT_EQ(item->findChild("f", "name", "name")->cdata(), "Ann & Co");

    auto add = Ask(*c,
                   "<iq type='set' id='c2' to='contact.z'><contact xmlns='contact.solvar' action='add'>"
                   "<item thread='t1' jid='bob@z'/></contact></iq>");
    ASSERT_TRUE(add);
    EXPECT_EQ(add->findAttribute("type"), "result");
    auto friends = Ask(*c,
                       "<iq type='get' id='c3' to='contact.z'><x xmlns='contact.solvar' action='negotiate' "
                       "dataid='0003'/></iq>");
    x = friends ? friends->findChild("x") : nullptr;
    ASSERT_TRUE(x);
    // Nine columns, most of them empty; the last one is 0 for a present friend and becomes 2 after
    // the deletion below.
    EXPECT_EQ(Texts(x->findChild("item"), "r"), std::vector<std::string>{"bob@z,,bob,,,,,,0"});
    const std::string anchor = x->findChild("lastAnchor")->cdata();
    // The answer is of no interest here, but Ask has to take it off the connection, or the next
    // Ask would return it as the answer to c5.
    Ask(*c,
        "<iq type='set' id='c4' to='contact.z'><contact xmlns='contact.solvar' action='delete'>"
        "<item thread='t2' jid='bob@z'/></contact></iq>");
    auto changed = Ask(*c,
                       "<iq type='get' id='c5' to='contact.z'><x xmlns='contact.solvar' action='negotiate' "
                       "dataid='0003'><lastAnchor>" +
                           anchor + "</lastAnchor></x></iq>");
    x = changed ? changed->findChild("x") : nullptr;
    ASSERT_TRUE(x);
    EXPECT_FALSE(x->hasAttribute("synType"));
    EXPECT_EQ(Texts(x->findChild("item"), "r"), std::vector<std::string>{"bob@z,,bob,,,,,,2"});
    EXPECT_EQ(svc.Sync().ContactOps().size(), 2u);
    // Has to stand before the next request, which adds violations on purpose.
    EXPECT_TRUE(svc.Violations().empty());

    // a friends request with the phone contacts' version, an empty anchor
    Ask(*c,
        "<iq type='get' id='c6' to='contact.z'><x xmlns='contact.solvar' action='negotiate' dataid='0003' "
        "version='2.0'><lastAnchor/></x></iq>");
    // One request, two entries: the version that belongs to dataid 0002 and the empty anchor are
    // counted separately.
    EXPECT_EQ(svc.Violations().size(), 2u);
}

TEST_F(SyncTest, ReliableNoticesAreNumberedDeliveredQueriedAndKeptForHistory) {
    // Both are logged in before the notice is sent, so bob is there to receive the push while
    // alice gets the confirmation.
    auto alice = Login("alice");
    auto bob = Login("bob");
    ASSERT_TRUE(alice && bob);
    ASSERT_TRUE(
        alice->Send("<message type='headline' id='m1' to='relnotice.z'><relnotice xmlns='relnotice.solvar' "
                    "type='notice'><notice><users><user>bob</user><mid>42</mid></users><subject>S</subject>"
                    "<details>D</details></notice></relnotice></message>"));
    auto result = alice->Next();
    ASSERT_TRUE(result);
    auto r = rawclient::Parse(*result);
    const gloox::Tag* notice = r->findChild("relnotice")->findChild("notice");
    EXPECT_EQ(r->findChild("relnotice")->findAttribute("type"), "result");
    EXPECT_EQ(notice->findAttribute("sequence"), "0");
    // The service assigns the id, and the query, the read mark and the etag check below all refer
    // to the notice by it.
    const std::string id = notice->findAttribute("id");
    auto pushed = bob->Next();
    ASSERT_TRUE(pushed);
    auto p = rawclient::Parse(*pushed);
    EXPECT_EQ(p->findChild("relnotice")->findAttribute("type"), "notice");
    EXPECT_EQ(p->findChild("relnotice")->findChild("notice")->findAttribute("status"), "1");
    EXPECT_TRUE(p->findChild("x", "xmlns", "jabber:x:data"));

    const std::string query =
        "<iq type='get' id='q1' to='relnotice.z'><relnotice xmlns='relnotice.solvar' "
        "type='query'><notice id='" +
        id + "' etag=''/></relnotice></iq>";
    // With an empty etag the service reports the whole state: bob stands under urnum until he has
    // read the notice and under rnum afterwards.
    auto state = Ask(*alice, query);
    const gloox::Tag* n = state ? state->findChild("relnotice")->findChild("notice") : nullptr;
    ASSERT_TRUE(n);
    EXPECT_EQ(Texts(n->findChild("urnum"), "user"), std::vector<std::string>{"bob@z"});
    EXPECT_TRUE(svc.Sync().MarkNoticeRead(id, "bob@z"));
    state = Ask(*alice, query);
    // Assigning state destroyed the tree that n pointed into, so n has to be looked up again
    // before use.
    n = state->findChild("relnotice")->findChild("notice");
    EXPECT_EQ(Texts(n->findChild("rnum"), "user"), std::vector<std::string>{"bob@z"});
    // Copied into a string because the next assignment to state frees the tag it is read from.
    const std::string etag = n->findAttribute("etag");
    state = Ask(*alice,
                "<iq type='get' id='q2' to='relnotice.z'><relnotice xmlns='relnotice.solvar' "
                "type='query'><notice id='" +
                    id + "' etag='" + etag + "'/></relnotice></iq>");
    // The etag is the current one, so the answer leaves out the reader list that the same query
    // gave with an empty etag.
    EXPECT_FALSE(state->findChild("relnotice")->findChild("notice")->findChild("rnum"));

    // own notices come back without a sender, received ones with it
    auto history = Ask(*alice,
                       "<iq type='get' id='h1' to='history.z'><query xmlns='history.solvar'><item>"
                       "<jid>relnotice.z</jid><sequences/><role>sender</role></item></query></iq>");
    ASSERT_TRUE(history);
    auto items = history->findChild("query")->findChildren("item");
    ASSERT_EQ(items.size(), 1u);
    // A history item holds the stored stanza as text, so it has to be parsed a second time to
    // reach its attributes.
    auto own = rawclient::Parse(items.front()->cdata());
    EXPECT_FALSE(own->hasAttribute("from"));
    history =
        Ask(*bob,
            "<iq type='get' id='h2' to='history.z'><query xmlns='history.solvar'><item>"
            "<jid>relnotice.z</jid><sequences>[0,0]</sequences><role>receiver</role></item></query></iq>");
    // The old pointers in items died with alice's answer, so the list is fetched anew. The range
    // [0,0] covers the notice's sequence 0.
    items = history->findChild("query")->findChildren("item");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(rawclient::Parse(items.front()->cdata())->findAttribute("from"), "alice");
    EXPECT_TRUE(svc.Violations().empty());
}

TEST_F(SyncTest, ADepartmentsNoticeReachesItsMembersAndShowingTheCentreReadsIt) {
    auto alice = Login("alice");
    auto bob = Login("bob");
    ASSERT_TRUE(alice && bob);
    // carl has no account in this fixture, yet as a member of the department he is still listed as
    // a receiver.
    svc.Sync().SetNoticeDepartment("123", {"bob@z", "carl@z"});
    ASSERT_TRUE(
        alice->Send("<message type='headline' id='m1' to='relnotice.z'><relnotice xmlns='relnotice.solvar' "
                    "type='notice'><notice><users><did>123</did><user>bob</user><did>9</did></users>"
                    "<subject>S</subject><details>D</details></notice></relnotice></message>"));
    // Takes alice's confirmation off the connection, so that her next stanza further down is the
    // read acknowledgement.
    ASSERT_TRUE(alice->Next());
    auto pushed = bob->Next();
    ASSERT_TRUE(pushed);
    const std::string id =
        rawclient::Parse(*pushed)->findChild("relnotice")->findChild("notice")->findAttribute("id");
    vt::svc::Notice n;
    ASSERT_TRUE(svc.Sync().FindNotice(id, &n));
    // bob is named directly and is also a member of 123, but gets one entry; false means not yet
    // read.
    EXPECT_EQ(n.receivers, (std::map<std::string, bool>{{"bob@z", false}, {"carl@z", false}}));
    ASSERT_EQ(n.otherReceivers.size(), 1u) << "an unknown department reaches nobody";

    // bob shows the notice centre: read, and alice is told
    Ask(*bob,
        "<iq type='set' id='p1' to='publish.z'><publish xmlns='publish.solvar'><item><jid>relnotice.z</jid>"
        "<action>1</action></item></publish></iq>");
    auto ack = alice->Next();
    ASSERT_TRUE(ack);
    auto parsed = rawclient::Parse(*ack);
    const gloox::Tag* notice = parsed->findChild("relnotice")->findChild("notice");
    EXPECT_EQ(notice->findAttribute("id"), id);
    EXPECT_EQ(notice->findAttribute("from"), "bob@z");
    // Filled again to see the change: showing the centre marked the notice read for bob alone, and
    // carl's entry stays false.
    ASSERT_TRUE(svc.Sync().FindNotice(id, &n));
    EXPECT_TRUE(n.receivers.at("bob@z"));
    EXPECT_FALSE(n.receivers.at("carl@z"));
    EXPECT_TRUE(svc.Violations().empty());
}

// A withheld confirmation: the notice still reaches its receiver, the sender hears nothing until
// the confirmations flow again.
TEST_F(SyncTest, AWithheldConfirmationLeavesTheSenderWithoutAnAnswer) {
    auto alice = Login("alice");
    auto bob = Login("bob");
    ASSERT_TRUE(alice && bob);
    const auto send = [&](const char* id) {
        return alice->Send(std::string("<message type='headline' id='") + id +
                           "' to='relnotice.z'><relnotice xmlns='relnotice.solvar' type='notice'><notice>"
                           "<users><user>bob</user></users><subject>S</subject><details>D</details>"
                           "</notice></relnotice></message>");
    };
    svc.Sync().WithholdNoticeConfirmations(true);
    ASSERT_TRUE(send("m1"));
    // bob's push shows that the service has handled m1, so the silence checked next is not merely
    // a notice still under way.
    ASSERT_TRUE(bob->Next());
    // Here an empty result is the success, and the short limit keeps the wait small.
    EXPECT_FALSE(alice->Next(std::chrono::milliseconds(300)));
    svc.Sync().WithholdNoticeConfirmations(false);
    ASSERT_TRUE(send("m2"));
    auto result = alice->Next();
    ASSERT_TRUE(result);
    // Checks that a confirmation arrives again, not which of the two notices it belongs to.
    EXPECT_EQ(rawclient::Parse(*result)->findChild("relnotice")->findAttribute("type"), "result");
    EXPECT_TRUE(svc.Violations().empty());
}

TEST_F(SyncTest, AssistantAnswersItsProfileAndPushesAreWellFormed) {
    auto c = Login("alice");
    ASSERT_TRUE(c);
    svc.Sync().SetAssistantConfig("name,sex", "Aide,1");
    auto answer = Ask(*c,
                      "<iq type='get' id='a1' to='sec.z'><sec xmlns='sec.solvar' action='getconfig'>"
                      "<item type='1'/></sec></iq>");
    ASSERT_TRUE(answer);
    const gloox::Tag* item = answer->findChild("sec", "xmlns", "sec.solvar")->findChild("item");
    EXPECT_EQ(item->findChild("h")->cdata(), "name,sex");
    EXPECT_EQ(item->findChild("r")->cdata(), "Aide,1");
    EXPECT_TRUE(svc.Violations().empty());

    // Each push is sent and read back before the next one. Parsing is the whole check: a builder
    // that left a tag open or a character unescaped would fail here.
    for (const std::string& xml :
         {SynAlertPush("alice@z/pc_win", "A1"), FriendsNegotiatePush("alice@z/pc_win"),
          NoticeAckPush("alice@z/pc_win", "N1", "bob@z"),
          InformPush("alice@z/pc_win", {{"classlistupdate", {{"schoolid", "7"}}}})}) {
        ASSERT_TRUE(svc.Push("alice@z", xml));
        auto got = c->Next();
        ASSERT_TRUE(got);
        EXPECT_TRUE(rawclient::Parse(*got)) << *got;
    }
}

}  // namespace
