// The chat message stanza as sent and as delivered by the scripted service, read back through
// CServerMessage into message and session records, the service's error element, and gloox's
// stanza error read without loss.
#include <gtest/gtest.h>
#include <gloox/message.h>
#include <gloox/messagehandler.h>

#include "ClientDriver.h"
#include "testing/FakeClientCore.h"
#include "Codec/MessageReading.h"
#include "Logic/xmpp/StanzaExtensions.h"
#include "service/ScriptedService.h"
#include "testing/TempEnv.h"

using namespace vt::svc;
using namespace std::chrono_literals;

namespace {

// Parses every delivered message on the receive thread, as the message manager will.
struct Inbox : gloox::MessageHandler {
    // Called on the client's receive thread while the test thread polls, so the parsing and both
    // lists are under the lock. Every message is added to parsed, and one that carries the
    // service's error element also leaves "code/desp" in errors.
    void handleMessage(const gloox::Message& msg, gloox::MessageSession*) override {
        std::lock_guard<std::mutex> lock(m);
        parsed.push_back(std::make_shared<CServerMessage>(ReadServerMessage(msg, own)));
        if (const auto* e = msg.findExtension<CErrorStanza>(kExtErrorStanza))
            errors.push_back(e->code() + "/" + e->desp());
    }
    // Lets a wait condition poll the number of messages without touching the list unlocked.
    size_t Count() {
        std::lock_guard<std::mutex> lock(m);
        return parsed.size();
    }
    std::mutex m;
    std::vector<std::shared_ptr<CServerMessage>> parsed;
    std::vector<std::string> errors;
    // Client a's inbox keeps this default too, although a signs in as u1001, so the tests take
    // from aIn only what does not depend on the account: the count, the sequence and the errors.
    std::string own = "u1002@z";  // the account the messages are read for
};

// Connects two real clients to the scripted service: a sends as u1001 and b receives as u1002. The
// tests compare three stages of a message: the stanza the service received, raw and parsed, the
// copy delivered to an inbox, and the records read from it.
class ChatStanzaTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(svc.Start());
        svc.AddAccount({"13800000001", "secret", "u1001"});
        svc.AddAccount({"13800000002", "secret", "u1002"});
        // A fixed time lets the test compare the delivered message's datetime exactly.
        svc.SetMessageTime(std::time_t(1765700000));
        core.jid = "u1002@z/pc_win";
        // Each client takes ownership of the extension registered with it, so each needs an object
        // of its own. Extensions and handlers are registered before Start so that the first stanza
        // already finds them.
        for (auto* d : {&a, &b})
            d->client.registerStanzaExtension(new CErrorStanza());
        a.client.registerMessageHandler(&aIn);
        b.client.registerMessageHandler(&bIn);
        a.client.SetCredentials("13800000001", "secret", 1);
        b.client.SetCredentials("13800000002", "secret", 1);
        a.Start(svc.xmppPort());
        b.Start(svc.xmppPort());
        // The accounts log in by number but are known to the service by their jid. Waiting for
        // both means that a test's first message finds the recipient connected.
        ASSERT_TRUE(svc.WaitForOnline("u1001@z", 5000ms));
        ASSERT_TRUE(svc.WaitForOnline("u1002@z", 5000ms));
    }
    // Members are destroyed in reverse order, the inboxes before the clients that call them, so
    // the clients have to be stopped here first.
    void TearDown() override {
        a.Stop();
        b.Stop();
    }
    ScriptedService svc;
    FakeClientCore core;  // the account whose data folder the test uses
    ClientDriver a, b;
    Inbox aIn, bIn;
};

TEST_F(ChatStanzaTest, DeliveredMessageRoundTripsIntoMessageAndSessionRecords) {
    // 3000000000 is above 2147483647, the largest signed 32-bit value, so a sequence cut to 32
    // bits anywhere on the way would show.
    svc.SetNextSequence(ScriptedService::ConversationKey("u1001@z", "u1002@z"), int64_t(3000000000));
    // Holds both kinds of bad text: a control character XML forbids and a byte that is not valid
    // UTF-8. Either would break the stream if sent as it is.
    const std::string body = "<msg><s k='2'>u1002@z</s>hi \x01\xff</msg>";
    CChatMessage msg(ConversationKind::Chat, gloox::JID("u1002@z"), std::string(), body, ContentType::Text,
                     true);
    a.client.SendChatMessage(msg);
    ASSERT_TRUE(b.WaitUntil([&] { return bIn.Count() == 1; }));
    // The sender gets a copy back as well, with the sequence the service gave the message.
    ASSERT_TRUE(a.WaitUntil([&] { return aIn.Count() == 1; }));
    EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());

    auto sent = svc.WaitForReceived([](const Received& r) { return r.name == "message"; }, 1000ms);
    ASSERT_TRUE(sent);
    const gloox::Tag* sentBody = sent->tag->findChild("body");
    ASSERT_NE(sentBody, nullptr);
    EXPECT_EQ(sentBody->findAttribute("type"), "1");
    EXPECT_EQ(sentBody->findAttribute("hasAt"), "true");
    EXPECT_EQ(sent->tag->findAttribute("id").size(), 32u);
    // rfind with position 0 tests only the start of the text, so this asks whether the thread
    // begins with "gloox".
    EXPECT_EQ(sent->tag->findChild("thread")->cdata().rfind("gloox", 0), 0u);
    EXPECT_EQ(sentBody->cdata().find('\x01'), std::string::npos);  // cleaned, not dropped
    EXPECT_NE(sentBody->cdata().find("hi "), std::string::npos);

    const CMessageStruct& m = *bIn.parsed[0]->message;
    EXPECT_EQ(m.stanzaId, sent->tag->findAttribute("id"));
    EXPECT_EQ(m.sequence, int64_t(3000000000));
    EXPECT_EQ(m.datetime, 1765700000);
    EXPECT_EQ(m.msgType, ConversationKind::Chat);
    EXPECT_EQ(m.contentType, ContentType::Text);
    EXPECT_TRUE(m.hasAt);
    EXPECT_EQ(m.sender.bare(), "u1001@z");
    // Read for u1002, the conversation is the other side, here the sender.
    EXPECT_EQ(m.conversation.bare(), "u1001@z");
    EXPECT_EQ(m.recipient.bare(), "u1002@z");
    EXPECT_EQ(bIn.parsed[0]->status, 1);
    EXPECT_EQ(m.state, MessageState::Unhandled);

    // The session is derived from the message and the account's own jid, so it must agree with the
    // record above. One received message makes one unread.
    auto session = SessionOfMessage(*bIn.parsed[0], bIn.own);
    EXPECT_EQ(session->conversation.bare(), "u1001@z");
    EXPECT_EQ(session->lastSequence, int64_t(3000000000));
    EXPECT_EQ(session->unreadCount, 1);
    EXPECT_EQ(session->content, m.content);

    // a message from another device of the user files under the recipient's conversation
    CServerMessage own = ReadServerMessage(
        "<message type='chat' id='o1' from='u1001@z/phone' to='u1002@z'><body type='1'>x</body></message>",
        "u1001@z");
    EXPECT_EQ(own.message->conversation.bare(), "u1002@z");
    EXPECT_EQ(aIn.parsed[0]->message->sequence, int64_t(3000000000));  // the sender's numbered copy
}

// The body goes out as a CDATA section; a "]]>" in it splits the section, and text XML forbids is
// cleaned away, so every stanza stays well-formed and arrives with the body as it was meant.
TEST_F(ChatStanzaTest, BodiesTravelAsCDataSections) {
    // The first row shows that "&amp;" stays five characters, as entities are not decoded in
    // CDATA, and the third that every "]]>" is split, not just the first. In the last row \x01 and
    // \x0b vanish, while \xc3 opens a two-byte character that "(" cannot complete, so that byte
    // alone becomes the replacement character ef bf bd and the "(" is kept.
    struct Case {
        std::string body, delivered;
    } const cases[] = {
        {"<sections><s type=\"0\">a &amp; b</s></sections>",
         "<sections><s type=\"0\">a &amp; b</s></sections>"},
        {"x]]>y", "x]]>y"},
        {"]]>]]>", "]]>]]>"},
        {"<![CDATA[z]]>", "<![CDATA[z]]>"},
        {std::string("bad\x01\x0b\xc3(end"), "bad\xef\xbf\xbd(end"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        CChatMessage msg(ConversationKind::Chat, gloox::JID("u1002@z"), std::string(), cases[i].body,
                         ContentType::Text, false);
        a.client.SendChatMessage(msg);
        ASSERT_TRUE(b.WaitUntil([&] { return bIn.Count() == i + 1; }));
        auto sent = svc.WaitForReceived(
            [&](const Received& r) {
                // Messages of earlier rounds are still in the received list, so the match is by id
                // and not just by name.
                return r.name == "message" && r.tag && r.tag->findAttribute("id") == msg.id();
            },
            1000ms);
        ASSERT_TRUE(sent);
        const size_t body = sent->raw.find("<body");
        ASSERT_NE(body, std::string::npos) << sent->raw;
        // Once parsed, CDATA and escaped text look the same, so the raw stanza is checked: the 9
        // characters of "<![CDATA[" must follow directly after the body's opening tag.
        EXPECT_EQ(sent->raw.compare(sent->raw.find('>', body) + 1, 9, "<![CDATA["), 0) << sent->raw;
        ASSERT_NE(sent->tag->findChild("body"), nullptr);
        EXPECT_EQ(sent->tag->findChild("body")->cdata(), cases[i].delivered);
        // Held to the end of the round only; the next round's wait calls Count, which takes the
        // same lock.
        std::lock_guard<std::mutex> lock(bIn.m);
        EXPECT_EQ(bIn.parsed[i]->message->content, cases[i].delivered);
    }
    EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());
}

// Another client may send what ours never would: the body still arrives, cleaned, and a
// reference to a forbidden character does not end the stream.
TEST_F(ChatStanzaTest, ReceivedBodiesAreCleanedBeforeTheParser) {
    // The literal is split because a hex escape takes in every hex digit after it: "\x01b" would
    // be the single byte 1b. After cleaning, \x01 and &#1; are gone, \xff has become the
    // replacement character and &#x4E2D; the three bytes e4 b8 ad.
    ASSERT_TRUE(svc.Push("u1002@z",
                         "<message type='chat' id='R1' from='u1001@z/x' to='u1002@z/pc_win'><body type='1'>"
                         "a\x01"
                         "b\xff"
                         "c&#1;d&#x4E2D;</body></message>"));
    // A second, plain message shows that the stream is still being read after the first.
    ASSERT_TRUE(svc.Push("u1002@z",
                         "<message type='chat' id='R2' from='u1001@z/x' to='u1002@z/pc_win'><body type='1'>"
                         "next</body></message>"));
    ASSERT_TRUE(b.WaitUntil([&] { return bIn.Count() == 2; }));
    std::lock_guard<std::mutex> lock(bIn.m);
    EXPECT_EQ(bIn.parsed[0]->message->content,
              "ab\xef\xbf\xbd"
              "cd\xe4\xb8\xad");
    EXPECT_EQ(bIn.parsed[1]->message->content, "next");
    EXPECT_EQ(b.disconnects, 0);
}

// References the parser cannot read, and what removals could join, pushed in two pieces cut inside
// the reference: every message arrives and the stream stays up.
TEST_F(ChatStanzaTest, HostileReferencesDoNotEndTheStream) {
    // The first three are numbers written unusually: one beyond four hex digits, one padded with
    // zeros that means A, and one padded that means a forbidden character and is dropped. In the
    // fourth, removing the inner &#1; joins what is left into "&#1;", which must stay text. In the
    // fifth the join is itself read as a reference and dropped. In the last, deleting \x01 would
    // form "]]>" and turn the rest into a second message, so it is replaced instead.
    struct Case {
        std::string text, content;
    } const cases[] = {
        {"a&#x1F600;b",
         "a\xf0\x9f\x98\x80"
         "b"},
        {"&#x0000000041;", "A"},
        {"&#x0000000001;", ""},
        {"&&#1;#1;", "&#1;"},
        {"&\x01#1;", ""},
        {"<![CDATA[x]]\x01></body></message><message type='chat' id='F' from='u1003@z/x'><body>]]>",
         "x]]\xef\xbf\xbd></body></message><message type='chat' id='F' from='u1003@z/x'><body>"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string stanza = "<message type='chat' id='H" + std::to_string(i) +
                                   "' from='u1001@z/x' to='u1002@z/pc_win'><body type='1'>" + cases[i].text +
                                   "</body></message>";
        // Three characters past the first '&' lies inside the reference: "&#x1F600;" is cut after
        // "&#x", so the beginning has to be held until the rest comes. A text without '&' is cut
        // in the middle of the stanza.
        const size_t cut = stanza.find('&') != std::string::npos ? stanza.find('&') + 3 : stanza.size() / 2;
        ASSERT_TRUE(svc.Push("u1002@z", stanza.substr(0, cut)));
        ASSERT_TRUE(svc.Push("u1002@z", stanza.substr(cut)));
    }
    // a '"' in a value quoted with '\'' is well-formed, but gloox's parser would end the stream on it
    ASSERT_TRUE(svc.Push("u1002@z",
                         "<message type='chat' id='q\"1' from='u1001@z/x' to='u1002@z/pc_win'>"
                         "<body type='1'>next</body></message>"));
    // Six cases and the quoted id make seven. A message forged out of the last case's text would
    // be one too many and would also shift the ids compared below.
    ASSERT_TRUE(b.WaitUntil([&] { return bIn.Count() == std::size(cases) + 1; })) << bIn.Count();
    std::lock_guard<std::mutex> lock(bIn.m);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(bIn.parsed[i]->message->stanzaId, "H" + std::to_string(i));
        EXPECT_EQ(bIn.parsed[i]->message->content, cases[i].content) << cases[i].text;
    }
    EXPECT_EQ(bIn.parsed.back()->message->stanzaId, "q\"1");
    EXPECT_EQ(bIn.parsed.back()->message->content, "next");
    EXPECT_EQ(b.disconnects, 0);
}

TEST_F(ChatStanzaTest, RoomMessageFromXmlKeepsRoomAndOperator) {
    // In a room the from address is the room, so it becomes the conversation, and the sender comes
    // from the operator element with its resource removed. The sequence 4294967296 is 2 to the
    // power 32, which would read as 0 in 32 bits.
    CServerMessage room = ReadServerMessage(
        "<message type='groupchat' id='i1' from='room1@group.z' "
        "to='u1002@z/pc_win'><operator>u1001@z/pc_win</operator>"
        "<body type='1' hasAt='false'><![CDATA[<msg/>]]></body>"
        "<x xmlns='jabber:x:data' type='result'><field var='sequence'><value>4294967296</value></field>"
        "<field var='status'><value>0</value></field></x></message>",
        "u1002@z");
    const CMessageStruct& m = *room.message;
    EXPECT_EQ(m.msgType, ConversationKind::GroupChat);
    EXPECT_EQ(m.conversation.bare(), "room1@group.z");
    EXPECT_EQ(m.sender.full(), "u1001@z");
    EXPECT_EQ(m.sequence, int64_t(4294967296));
    EXPECT_EQ(m.content, "<msg/>");

    CServerMessage error = ReadServerMessage(
        "<message type='error' id='e1' from='u1001@z' to='u1002@z'><body>x</body></message>", "u1002@z");
    EXPECT_EQ(error.message->msgType, ConversationKind::Error);
    // An error is given no conversation, although it names a sender.
    EXPECT_TRUE(error.message->conversation.bare().empty());
}

TEST_F(ChatStanzaTest, ServiceErrorElementIsRead) {
    // Queued for the sender's bare jid, so the error comes back to a in answer to its next message
    // and b has no part in it.
    svc.QueueMessageError("u1001@z", "0001002", "not delivered");
    CChatMessage msg(ConversationKind::Chat, gloox::JID("u1002@z"), "ABC", "<msg/>", ContentType::Text,
                     false);
    a.client.SendChatMessage(msg);
    // Count tells nothing about errors, so the condition takes the lock itself. It is released
    // after each poll and taken again for the final check.
    ASSERT_TRUE(a.WaitUntil([&] {
        std::lock_guard<std::mutex> lock(aIn.m);
        return !aIn.errors.empty();
    }));
    std::lock_guard<std::mutex> lock(aIn.m);
    EXPECT_EQ(aIn.errors[0], "0001002/not delivered");
}

TEST(ErrorStanza, ReadsOnlyMessageChildrenAndWritesNothing) {
    CErrorStanza proto;
    EXPECT_EQ(proto.filterString(), "/message/error[@xmlns='error.solvar']");
    EXPECT_TRUE(proto.code().empty());
    gloox::Tag e("error");
    // newInstance and clone hand a new object to the caller, hence the unique_ptrs. An element
    // without attributes gives empty texts, not a failure.
    std::unique_ptr<gloox::StanzaExtension> bare(proto.newInstance(&e));
    EXPECT_TRUE(static_cast<CErrorStanza*>(bare.get())->code().empty());
    e.addAttribute("code", "0001002");
    e.addAttribute("desp", "d");
    std::unique_ptr<gloox::StanzaExtension> read(proto.newInstance(&e));
    // The values are checked on the clone, which proves that both reading and copying keep them.
    std::unique_ptr<gloox::StanzaExtension> copy(read->clone());
    EXPECT_EQ(static_cast<CErrorStanza*>(copy.get())->code(), "0001002");
    EXPECT_EQ(static_cast<CErrorStanza*>(copy.get())->desp(), "d");
    // A null tag means the extension adds nothing to a stanza that is sent; it exists for reading.
    EXPECT_EQ(read->tag(), nullptr);
}

}  // namespace

// Error elements as gloox reads them, with the earlier application-specific children dropped from
// what gloox sees (it would lose them); run under LeakSanitizer.
TEST(StanzaErrorReader, KeepsWhatGlooxReadsAndLosesNothing) {
    // The standard namespace for stanza error conditions. It separates a condition or its text
    // from a child that belongs to an application.
    const std::string s = "urn:ietf:params:xml:ns:xmpp-stanzas";
    struct Case {
        std::vector<std::pair<std::string, std::string>> children;  // name, xmlns
        gloox::StanzaError condition;
        std::string appError;  // the kept child's name, "" for none
    };
    // A condition in the standard namespace sets the error, and without one it stays undefined. Of
    // the other children the last is kept: in the fourth row a, b and c compete around forbidden,
    // and c wins even without a namespace.
    const Case cases[] = {
        {{{"item-not-found", s}, {"text", s}}, gloox::StanzaErrorItemNotFound, ""},
        {{{"a", "x"}}, gloox::StanzaErrorUndefined, "a"},
        {{{"a", "x"}, {"b", "y"}}, gloox::StanzaErrorUndefined, "b"},
        {{{"a", "x"}, {"forbidden", s}, {"text", ""}, {"b", "y"}, {"c", ""}},
         gloox::StanzaErrorForbidden,
         "c"},
    };
    for (const Case& c : cases) {
        gloox::Tag element("error");
        element.addAttribute("type", "cancel");
        for (const auto& [name, xmlns] : c.children) {
            // A tag constructed with a parent is attached to it and deleted by it, so neither this
            // child nor the inner one is freed here.
            auto* child = new gloox::Tag(&element, name, "words");
            if (!xmlns.empty())
                child->setXmlns(xmlns);
            new gloox::Tag(child, "inner");
        }
        CStanzaErrorReader reader;
        // The reader returns a gloox::Error under gloox's own extension type, so code that asks
        // gloox for the stanza's error finds this one.
        std::unique_ptr<gloox::StanzaExtension> ext(reader.newInstance(&element));
        const auto* read = static_cast<const gloox::Error*>(ext.get());
        SCOPED_TRACE(element.xml());
        EXPECT_EQ(read->extensionType(), gloox::ExtError);
        EXPECT_EQ(read->type(), gloox::StanzaErrorTypeCancel);
        EXPECT_EQ(read->error(), c.condition);
        if (c.appError.empty()) {
            EXPECT_EQ(read->appError(), nullptr);
        } else {
            ASSERT_NE(read->appError(), nullptr);
            EXPECT_EQ(read->appError()->name(), c.appError);
            // The grandchild must survive too, which shows that the whole child was kept and not
            // just its name.
            EXPECT_NE(read->appError()->findChild("inner"), nullptr);
        }
        // The copy is made only to be destroyed along with the original: a child that both owned,
        // or that neither freed, would show up under the sanitizer.
        std::unique_ptr<gloox::StanzaExtension> copy(ext->clone());
    }
    CStanzaErrorReader reader;
    // With the same filter as gloox's own error extension, the reader is picked for exactly the
    // same elements.
    EXPECT_EQ(reader.filterString(), gloox::Error().filterString());
}
