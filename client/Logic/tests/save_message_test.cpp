// Delivered stanzas and history message texts stored through their parser: the message rows, the
// session rows with their previews, messages that arrive more than once, and the previews and search
// keys of stored bodies.
#include <gtest/gtest.h>

#include <memory>

#include "DataMgrTestUtil.h"
#include "testing/FakeClientCore.h"
#include "Logic/MessageTexts.h"
#include "Logic/OrgCache.h"
#include "Codec/MessageReading.h"
#include "Logic/SaveMessage.h"

namespace {

using datatest::Rows;

constexpr char kStoringAccount[] = "10002@z";  // the account the messages are stored for

// A chat stanza as the service delivers it to 10002@z: numbered, dated and with the unread count.
std::string Delivered(const std::string& type, const std::string& id, const std::string& from,
                      const std::string& to, const std::string& bodyAttrs, const std::string& body,
                      const std::string& sequence, const std::string& status, const std::string& extra = {}) {
    // Sequence and status are plain text here and are turned into numbers when the stanza is read;
    // status ends up as the session's unread count. The fixed date gives 1797213600 in the rows,
    // which is 02:00:00 UTC on that day, so 10:00:00 is taken as UTC+8.
    return "<message type='" + type + "' id='" + id + "' from='" + from + "' to='" + to + "'>" + extra +
           "<body " + bodyAttrs + ">" + body + "</body><thread>gloox" + id +
           "</thread>"
           "<x xmlns='jabber:x:data' type='result'><field var='date'><value>2026-12-14 "
           "10:00:00</value></field>"
           "<field var='sequence'><value>" +
           sequence +
           "</value></field>"
           "<field var='status'><value>" +
           status + "</value></field></x></message>";
}

// The CDATA wrapper makes the section markup the text of the body instead of child elements of the
// stanza. Sections of type 0 are plain text.
std::string Text(const std::string& text) {
    return "<![CDATA[<sections><s type=\"0\">" + text + "</s></sections>]]>";
}

// Saves stanzas the way they are received, first ReadServerMessage and then SaveMessageAndSession,
// and checks the result both in the database rows and through the data manager. The cache is only
// needed for previews, which put names in place of JIDs.
class SaveMessageTest : public datatest::DataMgrTest {
protected:
    void SetUp() override {
        core.jid = "10002@z/pc_win";
        // The same account name is used by Q to find the database, so the two must stay equal.
        ASSERT_TRUE(Mgr()->Init("10002"));
        // Profile 10001 belongs to the sender 10001@z. The group preview below starts with this
        // name, so it fails if the member is not in the cache.
        auto member = std::make_shared<stMemberSummary>();
        member->profileid = 10001;
        member->name = "张三";
        cache.AddMember(member);
    }
    // A failed ASSERT_TRUE leaves only this helper and not the test that called it, so the stanza
    // is printed to show which one could not be read.
    void Save(const std::string& xml) {
        CServerMessage parsed = ReadServerMessage(xml, kStoringAccount);
        ASSERT_TRUE(parsed.message) << xml;
        SaveMessageAndSession(*Mgr(), &parsed, kStoringAccount);
    }
    // Reads the tables by SQL, past the data manager's own reading code. All values come back as
    // text, which is why the expected numbers are strings.
    std::vector<std::vector<std::string>> Q(const std::string& sql) { return Rows(AccountDb("10002"), sql); }

    FakeClientCore core;  // the account whose data folder the test uses
    COrgCache cache;
};

// Saves seven stanzas and expects six message rows, since one is a repeat, and five sessions,
// since C6 and C7 share a conversation.
TEST_F(SaveMessageTest, StanzasBecomeMessagesAndSessionsWithTheirPreviews) {
    const std::string chat = Delivered("chat", "C7", "10001@z/pc_win", "10002@z/pc_win",
                                       "type='1' hasAt='false'", Text("hello there"), "7", "2");
    // Here the body is escaped, so after the XML is read its text still contains a literal CDATA
    // wrapper that has to be taken off before the sections can be read. The stanza has no date and
    // no status, which gives datetime 0 and unread count 0.
    const char* history =
        "<message type='chat' id='H3' from='10005@z/pc_win' to='10002@z'><body "
        "type='1'>&lt;![CDATA[&lt;sections&gt;"
        "&lt;s type=\"0\"&gt;from history&lt;/s&gt;&lt;/sections&gt;]]&gt;</body>"
        "<x xmlns='jabber:x:data' type='result'><field var='sequence'><value>3</value></field></x></message>";
    // The order matters: C7 is saved before C6, so a session that simply took the latest arrival
    // would end at sequence 6 with "older". In the group message the operator, not the room in
    // from, is the real sender. Its sequence 4294967296 is 2 to the power 32 and would be lost in
    // a 32-bit field.
    const std::string stanzas[] = {
        chat,
        chat,  // delivered again after a reconnection
        // older than the session's last message: stored, but the session keeps the newer one
        Delivered("chat", "C6", "10001@z/pc_win", "10002@z/pc_win", "type='1'", Text("older"), "6", "3"),
        Delivered("groupchat", "G1", "room1@group.z", "10002@z/pc_win", "type='1' hasAt='true'",
                  "<![CDATA[<sections><s type=\"2\">all@z</s><s type=\"0\"> meet at 3</s></sections>]]>",
                  "4294967296", "1", "<operator>10001@z/phone</operator>"),
        Delivered("chat", "F1", "10003@z/pc_win", "10002@z/pc_win", "type='3'",
                  "<![CDATA[<file fileName=\"a.txt\" fileSize=\"3\"><fileUrl>http://f/a</fileUrl></file>]]>",
                  "1", "0"),
        // from another device of the user: filed under the recipient
        Delivered("chat", "O1", "10002@z/phone", "10004@z", "type='4'",
                  "<![CDATA[<sms><content>ok</content></sms>]]>", "2", "0"),
        history,
    };
    for (const std::string& xml : stanzas)
        Save(xml);

    // The search key keeps only the searchable text: the mention all@z is left out, which leaves "
    // meet at 3" with its leading space, and a file is found by its name. O1 is filed under its
    // recipient 10004@z while from_id stays the user himself. The status values do not show up in
    // msgstate, which is 0 throughout.
    EXPECT_EQ(
        Q("select conversationid, from_id, stanzaid, sequence, msgstate, contenttype, datetime, searchkey "
          "from message order by conversationid, sequence"),
        (std::vector<std::vector<std::string>>{
            {"10001@z", "10001@z", "C6", "6", "0", "1", "1797213600", "older"},
            {"10001@z", "10001@z", "C7", "7", "0", "1", "1797213600", "hello there"},
            {"10003@z", "10003@z", "F1", "1", "0", "3", "1797213600", "a.txt"},
            {"10004@z", "10002@z", "O1", "2", "0", "4", "1797213600", "ok"},
            {"10005@z", "10005@z", "H3", "3", "0", "1", "0", "from history"},
            {"room1@group.z", "10001@z", "G1", "4294967296", "0", "1", "1797213600", " meet at 3"},
        }));

    // For 10001@z the values are those of C7: last 7 and unread 2, not the 6 and 3 of C6. Sessions
    // without a mention have an empty atSender and atSequence -1; the room has the sender and
    // sequence of the message that mentioned everyone.
    struct Expected {
        const char* peer;
        int64_t last;
        int unread;
        const char* preview;
        const char* atSender;
        int64_t atSequence;
    } const expected[] = {
        {"10001@z", 7, 2, "hello there", "", -1},
        {"10003@z", 1, 0, "[文件]", "", -1},
        {"10004@z", 2, 0, "<c #50d2b4>[短信]</c>ok", "", -1},
        {"10005@z", 3, 0, "from history", "", -1},
        {"room1@group.z", 4294967296, 1, "张三：@全体成员 meet at 3", "10001@z", 4294967296},
    };
    std::unique_ptr<std::vector<std::shared_ptr<CSessionStruct>>> all(Mgr()->Sessions().GetSessions(0, -1));
    ASSERT_TRUE(all);
    // The loop below looks up only the expected peers, so this count is what would reveal an extra
    // session.
    EXPECT_EQ(all->size(), std::size(expected));
    for (const Expected& e : expected) {
        // Names the peer in each failure, since the checks below do not print it themselves.
        SCOPED_TRACE(e.peer);
        auto s = Mgr()->GetSession(e.peer);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->lastSequence, e.last);
        EXPECT_EQ(s->unreadCount, e.unread);
        EXPECT_EQ(SessionPreviewText(*s, cache), e.preview);
        EXPECT_EQ(s->atSender.bare(), e.atSender);
        EXPECT_EQ(s->atSequence, e.atSequence);
    }
}

// The send path stores an outgoing message unnumbered; the service's numbered copy of it, stored
// once or twice, merges into that row.
TEST_F(SaveMessageTest, NumberedCopyOfASentMessageMergesIntoItsRow) {
    // The record has no sequence, and its time is 100 seconds before the service's. After the
    // merge the row must show 8 and the service's 1797213600.
    CMessageStruct sent;
    sent.conversation = sent.recipient = CJid("10001@z");
    sent.sender = CJid("10002@z");
    sent.stanzaId = "0F1E2D3C4B5A69788796A5B4C3D2E1F0";
    sent.state = MessageState::Sending;
    sent.datetime = 1797213500;
    sent.contentType = ContentType::Text;
    sent.content = "<sections><s type=\"0\">mine</s></sections>";
    ASSERT_EQ(Mgr()->Messages().AddMessage(&sent), 1);

    // The copy carries the same stanza id as the stored row, the one thing that ties the two
    // together, as the row has no sequence to compare.
    const std::string echo = Delivered("chat", sent.stanzaId, "10002@z/pc_win", "10001@z",
                                       "type='1' hasAt='false'", Text("mine"), "8", "0");
    Save(echo);
    Save(echo);
    // One row after two saves shows that the first copy filled in the unnumbered row and the
    // second was recognised as already stored.
    EXPECT_EQ(Q("select stanzaid, sequence, from_id, datetime from message"),
              (std::vector<std::vector<std::string>>{{sent.stanzaId, "8", "10002@z", "1797213600"}}));
    auto s = Mgr()->GetSession("10001@z");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->lastSequence, 8);
    EXPECT_EQ(SessionPreviewText(*s, cache), "mine");
    EXPECT_EQ(Q("select count(*) from session")[0][0], "1");
}

// What is stored is what the windows get: the session goes with the message, worked out once, and
// the store's later changes to its own copy do not reach it.
TEST_F(SaveMessageTest, TheWindowsGetTheSessionAsItWasStored) {
    CServerMessage parsed = ReadServerMessage(Delivered("chat", "C9", "10001@z/pc_win", "10002@z/pc_win",
                                                        "type='1'", Text("for the windows"), "9", "4"),
                                              kStoringAccount);
    ASSERT_TRUE(parsed.message);
    // Reading a stanza does not work out the session. It is filled in by SaveMessageAndSession, or
    // by WorkOutSession when nothing is to be stored.
    EXPECT_FALSE(parsed.session);
    SaveMessageAndSession(*Mgr(), &parsed, kStoringAccount);
    ASSERT_TRUE(parsed.session);
    auto stored = Mgr()->GetSession("10001@z");
    ASSERT_TRUE(stored);
    EXPECT_EQ(parsed.session->conversation.bare(), "10001@z");
    EXPECT_EQ(parsed.session->lastSequence, stored->lastSequence);
    EXPECT_EQ(parsed.session->stanzaId, "C9");
    EXPECT_EQ(parsed.session->unreadCount, 4);
    EXPECT_EQ(SessionPreviewText(*parsed.session, cache), SessionPreviewText(*stored, cache));
    // each window of a broadcast gets the same session with its own record
    const CServerMessage copy(parsed);
    // These compare pointers, not contents: the copy shares the session but has a message record
    // of its own. Changing the session through one copy would therefore show in the others.
    EXPECT_EQ(copy.session, parsed.session);
    EXPECT_NE(copy.message, parsed.message);

    // a message that is not stored (an error answer) has its session worked out the same way
    CServerMessage error = ReadServerMessage(
        Delivered("error", "E1", "10001@z/pc_win", "10002@z/pc_win", "type='1'", Text("refused"), "0", "0"),
        kStoringAccount);
    ASSERT_TRUE(error.message);
    WorkOutSession(error, kStoringAccount);
    ASSERT_TRUE(error.session);
    // SessionOfMessage works out a session from the same message, so equal stanza ids show that
    // WorkOutSession attached the matching one.
    EXPECT_EQ(error.session->stanzaId, SessionOfMessage(error, kStoringAccount)->stanzaId);
}

// Text that cannot be read gives an object without a message, not an exception. Both that object
// and a null pointer must pass through saving without leaving a row.
TEST_F(SaveMessageTest, NothingForAParserWithoutAMessage) {
    CServerMessage none = ReadServerMessage("not xml", kStoringAccount);
    EXPECT_FALSE(none.message);
    EXPECT_FALSE(SessionOfMessage(none, kStoringAccount));
    SaveMessageAndSession(*Mgr(), &none, kStoringAccount);
    SaveMessageAndSession(*Mgr(), nullptr, kStoringAccount);
    // Adds the two row counts into one number, which is 0 only if both tables are empty.
    EXPECT_EQ(Q("select (select count(*) from message) + (select count(*) from session)")[0][0], "0");
}

// A file offer built around the client's own record shows the unread count of its stored session.
TEST_F(SaveMessageTest, OwnFileOfferTakesTheStoredUnreadCount) {
    Save(Delivered("chat", "C1", "10001@z/pc_win", "10002@z/pc_win", "type='1'", Text("x"), "1", "4"));
    // The stored count 4 is taken only for content type 64 in state 0. The resource in 10001@z/pc
    // does not matter for the lookup, whereas state 12, content type 3 or a conversation without a
    // session leaves the status at 0.
    struct Case {
        const char* conversation;
        int contentType, state, status;
    } const cases[] = {
        {"10001@z", 64, 0, 4}, {"10001@z/pc", 64, 0, 4}, {"10001@z", 64, 12, 0},
        {"10001@z", 3, 0, 0},  {"10009@z", 64, 0, 0},
    };
    // Builds a new record for each call, which is handed to the CServerMessage made from it; the
    // test does not delete it.
    auto offer = [](const Case& c) {
        auto* m = new CMessageStruct;
        m->conversation = CJid(c.conversation);
        m->contentType = static_cast<ContentType>(c.contentType);
        m->state = static_cast<MessageState>(c.state);
        return m;
    };
    for (const Case& c : cases) {
        CServerMessage own(offer(c));
        TakeStoredUnreadCount(own);
        EXPECT_EQ(own.status, c.status) << c.conversation << " " << c.contentType << "/" << c.state;
        // The session takes its unread count from the message's status, so the count has to be
        // fetched before the session is worked out.
        EXPECT_EQ(SessionOfMessage(own, kStoringAccount)->unreadCount, c.status);
    }
    // Without a store (deleted, or not yet created) there is nothing to read.
    delete Mgr();
    // The same offer that got 4 above now keeps 0, and the call must return normally with no data
    // manager to ask.
    CServerMessage own(offer(cases[0]));
    TakeStoredUnreadCount(own);
    EXPECT_EQ(own.status, 0);
}

// A body's search key and previews, stored and read back.
TEST_F(SaveMessageTest, StoredBodiesComeBackWithTheirPreviewsAndSearchKeys) {
    // Preview and search key differ by type. A mention shows in the preview but not in the key;
    // rich text previews its title T but is searched by title and abstract, TA; a voice message
    // and a notice have a preview and no key. An unknown body gives two empty strings.
    struct Case {
        int contentType;
        std::string content, preview, searchKey;
    } const cases[] = {
        {1, "<sections><s type=\"0\"><![CDATA[see <this>]]></s><s type=\"2\">all@z</s></sections>",
         "see <this>@全体成员", "see <this>"},
        {3, "<file fileName=\"plan.doc\" fileSize=\"12\"><fileUrl>http://f/1</fileUrl></file>", "[文件]",
         "plan.doc"},
        {4, "<sms><content>code 1</content></sms>", "<c #50d2b4>[短信]</c>code 1", "code 1"},
        {5, "<richText><title>T</title><abstract>A</abstract></richText>", "T", "TA"},
        {15, "<package><![CDATA[<x><notify><item profile-name=\"N\" info=\"joined\"/></notify></x>]]>",
         "Njoined", ""},
        {2, "<voice duration=\"3\"><voiceFileUrl>u</voiceFileUrl></voice>", "[语音]", ""},
        {7, "<unknown/>", "", ""},
    };
    int seq = 1;
    for (const auto& c : cases) {
        // The running number keeps the cases apart: the first uses p1@z, B1, sequence 1 and time
        // 1001. Each body therefore has its own session, and no case replaces the preview of
        // another.
        const std::string peer = "p" + std::to_string(seq) + "@z";
        CMessageStruct m;
        m.conversation = CJid(peer);
        m.sender = CJid(peer + "/pc");
        m.stanzaId = "B" + std::to_string(seq);
        m.sequence = seq;
        m.contentType = static_cast<ContentType>(c.contentType);
        m.content = c.content;
        m.datetime = 1000 + seq;
        // The key is worked out here and stored with the row, then read back by stanza id, so the
        // check covers both the function and the column.
        m.searchKey = MessageSearchKey(m.contentType, m.content);
        ASSERT_EQ(Mgr()->Messages().AddMessage(&m), 1);
        // The session is filled in by hand rather than through SaveMessageAndSession, so the
        // preview depends only on the content and type that were stored and read back.
        CSessionStruct s;
        s.conversation = m.conversation;
        s.sender = m.sender;
        s.lastSequence = m.sequence;
        s.stanzaId = m.stanzaId;
        s.msgType = ConversationKind::Chat;
        s.contentType = m.contentType;
        s.content = m.content;
        s.time = m.datetime;
        ASSERT_TRUE(Mgr()->Sessions().AddOrUpdateSession(&s));
        auto stored = Mgr()->GetSession(peer);
        ASSERT_TRUE(stored);
        EXPECT_EQ(SessionPreviewText(*stored, cache), c.preview) << c.contentType;
        EXPECT_EQ(Q("select searchkey from message where stanzaid='" + m.stanzaId + "'")[0][0], c.searchKey)
            << c.contentType;
        // Found by conversation and sequence, and owned by the caller. The preview made from the
        // message must equal the one made from the session, so the two functions cannot drift
        // apart.
        std::unique_ptr<CMessageStruct> back(Mgr()->Messages().FindMessage(peer, seq));
        EXPECT_EQ(MessagePreviewText(*back, cache), c.preview) << c.contentType;
        ++seq;
    }
}

}  // namespace
