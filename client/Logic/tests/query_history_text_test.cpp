// A history answer the stream reader keeps as text is read into the same messages and notices as
// the tree gloox's parser makes of it, whatever its items hold.
#include <gloox/parser.h>
#include <gloox/tag.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "Codec/StanzaSplitter.h"
#include "Common/IClientCore.h"
#include "DataMgrTestUtil.h"
#include "Logic/QueryHistory.h"

namespace {

// Escapes the three characters that matter in element text. Quotes stay as they are, so the result
// doesn't suit attribute values. Each level of nesting needs one more call: "<" becomes "&lt;",
// and then "&amp;lt;".
std::string Escaped(const std::string& s) {
    std::string out;
    for (char c : s)
        out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
    return out;
}

// Builds message i with id "m<i>" and sequence i + 1, so message 0 has sequence 1. The text is
// escaped twice, once for its section and once because the sections travel as the body's text. A
// caller that puts the message into an item as text escapes the whole once more.
std::string Message(int i, const std::string& text) {
    return "<message type='chat' id='m" + std::to_string(i) +
           "' from='u1@z/pc' to='me@z/pc'><body type='1' hasAt='false'>" +
           Escaped("<sections><s type='0'>" + Escaped(text) + "</s></sections>") +
           "</body><x xmlns='jabber:x:data' type='result'><field var='date'><value>2026-12-14 10:00:0" +
           std::to_string(i % 10) + "</value></field><field var='sequence'><value>" + std::to_string(i + 1) +
           "</value></field></x></message>";
}

// The tree gloox's parser makes of a whole element; null when the text is not one.
std::unique_ptr<gloox::Tag> Tree(const std::string& xml) {
    struct First : gloox::TagHandler {
        // The tag belongs to the parser, which frees it after the handler returns, so a clone is
        // kept.
        void handleTag(gloox::Tag* tag) override { first.reset(tag->clone()); }
        std::unique_ptr<gloox::Tag> first;
    } first;
    gloox::Parser parser(&first);
    // feed() takes a non-const string and may change it, hence the copy. It returns -1 on success
    // and otherwise the position of the error, which is why a negative result is the good one.
    std::string copy = xml;
    return parser.feed(copy) < 0 ? std::move(first.first) : nullptr;
}

// What a reader of the answer keeps of it.
std::string Read(const CQueryHistory& history) {
    // Writes the messages, then the notices, then the orgid into one string, in the order the
    // history holds them. Comparing two such strings therefore catches a changed field, a missing
    // entry and a different order alike. The brackets make empty texts and stray spaces visible in
    // a failure.
    std::ostringstream out;
    for (const auto& m : *history.GetMessages())
        out << "message " << m->stanzaId << " " << m->sender.full() << " " << m->sequence << " "
            << static_cast<int>(m->state) << " [" << m->content << "] [" << m->searchKey << "] "
            << m->datetime << "\n";
    for (const auto& n : *history.GetNotices())
        out << "notice " << n->id << " " << n->sequence << " " << n->from << " [" << n->subject << "] ["
            << n->details << "] " << n->state << "\n";
    return out.str() + "orgid " + history.orgid();
}

class QueryHistoryTextTest : public datatest::DataMgrTest {};

// Reads one answer in two ways, from gloox's tree and from the text the splitter keeps, and
// expects the same dump from both. The tree's reading serves as the reference, so no expected
// values are spelled out for the odd items.
TEST_F(QueryHistoryTextTest, TheAnswersTextReadsAsItsTree) {
    ASSERT_TRUE(Mgr()->Init("historytext"));
    const std::string notice =
        "<notice id='n1' from='u2@z' sequence='7'><subject>S &amp; T</subject><details>d</details></notice>";
    // The bracket marks a place inside the message's text, as it occurs nowhere else in the
    // message. The last item cuts there, drops the bracket and puts the invalid bytes between two
    // elements in its place.
    const std::string cut = Escaped(Message(7, "["));
    const std::vector<std::string> items{
        "<item jid='u1@z'>" + Escaped(Message(0, "plain")) + "</item>",
        "<item jid='u1@z'>" + Escaped(Message(1, "名字 😀 & <b>")) + "</item>",
        // text in pieces around elements: only the item's own text counts
        "<item jid='u1@z'>" + Escaped(Message(2, "a").substr(0, 40)) + "<x>ignored</x>" +
            Escaped(Message(2, "a").substr(40)) + "</item>",
        "<item jid='u1@z'/>",
        "<item>" + Escaped(Message(3, "no jid")) + "</item>",
        "<other jid='u1@z'>" + Escaped(Message(4, "any name")) + "</other>",
        "<item jid='u1@z'>not a message</item>",
        "<item jid='relnotice.z'>" + Escaped(notice) + "</item>",
        "<item jid='relnotice.z'><notice id='n2' sequence='8'><subject>own</subject></notice></item>",
        "<item jid='a&amp;b@z'>" + Escaped(Message(5, "odd jid")) + "</item>",
        // bytes that are no UTF-8: gloox's tags keep no such value or text
        "<item jid='relnotice.z\xff'>" + Escaped(notice) + "</item>",
        // a run of the message's own text that is no UTF-8, between two elements
        "<item jid='u1@z'>" + cut.substr(0, cut.find('[')) + "<x/>bad\xff<x/>" +
            cut.substr(cut.find('[') + 1) + "</item>",
    };
    std::string all;
    for (const std::string& item : items)
        all += item;
    const std::string answer = "<query xmlns='history.solvar' orgid='-1'> " + all + " </query>";

    const std::unique_ptr<gloox::Tag> tree = Tree(answer);
    ASSERT_TRUE(tree);
    const std::string byTree = Read(CQueryHistory(tree.get(), nullptr, Mgr()));

    // Receives the splitter's output and reads the history inside Stanza(), while the tag is at
    // hand. The results stay in the fields for the checks after Feed().
    struct Reader : CStanzaSplitter::Sink {
        // only the stream's header goes to gloox here
        bool Parse(const std::string&) override {
            ++completed;
            return true;
        }
        size_t Completed() const override { return completed; }
        void Stanza(gloox::Tag* tag) override {
            const gloox::Tag* query = tag->children().front();
            // Notes whether the query still has its raw text, which shows that the history was
            // read by the text path.
            kept = CStanzaSplitter::RawElementText(query) != nullptr;
            read = Read(CQueryHistory(query, nullptr, store));
        }
        CDataMgr* store = nullptr;
        size_t completed = 0;
        bool kept = false;
        std::string read;
    } reader;
    reader.store = Mgr();
    CStanzaSplitter splitter({kXmlnsQueryHistory});
    // The stream element is opened but not closed, as on a live connection; the iq inside it is
    // complete and is handed over as a stanza.
    splitter.Feed(
        "<stream:stream xmlns:stream='http://etherx.jabber.org/streams'><stream:features/><iq "
        "type='result' id='h'>" +
            answer + "</iq>",
        reader);
    // Without this check the comparison could pass by reading a tree both times.
    ASSERT_TRUE(reader.kept);
    EXPECT_EQ(reader.read, byTree);
    // Two empty readings would be equal as well, so one message and one notice must really be
    // there.
    EXPECT_NE(byTree.find("message m1 "), std::string::npos) << byTree;
    EXPECT_NE(byTree.find("notice n1 "), std::string::npos) << byTree;
}

// The account is signed in as me@z on the resource pc. The cases below rest on this: me@z/pc is
// this very client, me@z/phone the same user elsewhere, and u2@z somebody else.
struct OwnAccount : IOwnAccount {
    std::string GetClientJid() override { return "me@z/pc"; }
    std::string GetLoginUserName() override { return "me"; }
    std::string GetLoginPassword() override { return ""; }
};

// A message of the account that the store holds as its own, being sent or sent, keeps its sent state
// when an answer brings it (a room names its member without a resource), a file too; others' messages,
// and own ones the store does not hold so, are received (a file: not fetched yet).
TEST_F(QueryHistoryTextTest, AMessageTheStoreHoldsAsOwnIsSentWhenAnAnswerBringsIt) {
    ASSERT_TRUE(Mgr()->Init("historyown"));
    // One row describes what the store holds beforehand, who sends the message in the answer, and
    // the state both the history and the store must show afterwards.
    struct Case {
        const char* name;
        bool room;
        const char* sender;  // the room's operator, or the one-to-one sender's full JID
        int storedState;     // -1: no row
        const char* storedSender;
        int expected;
        bool file = false;
    };
    // The expected states are 3 for sent, 1 for a received message and 13 for a received file. A
    // stored row counts only in state 2 or 3: the withdrawn one, in state 16, ends as 1. A message
    // from this client's own full JID is sent even without a row.
    const Case cases[] = {
        {"own room message being sent", true, "me@z", 2, "me@z", 3},
        {"own room message sent", true, "me@z", 3, "me@z", 3},
        {"own room message never stored", true, "me@z", -1, "", 1},
        {"own room message the user withdrew", true, "me@z", 16, "me@z", 1},
        {"another member's room message", true, "u2@z", 2, "u2@z", 1},
        {"own message from another resource being sent", false, "me@z/phone", 2, "me@z", 3},
        {"own message from this resource", false, "me@z/pc", -1, "", 3},
        {"own room file being sent", true, "me@z", 2, "me@z", 3, true},
        {"own room file sent", true, "me@z", 3, "me@z", 3, true},
        {"own room file never stored", true, "me@z", -1, "", 13, true},
        {"another member's room file", true, "u2@z", 2, "u2@z", 13, true},
        {"own file from another resource being sent", false, "me@z/phone", 2, "me@z", 3, true},
    };
    OwnAccount account;
    int n = 0;
    for (const Case& c : cases) {
        // All cases share one store, so each needs a stanza id of its own, or it would find the
        // row of an earlier case.
        const std::string id = "own" + std::to_string(++n);
        const std::string conversation = c.room ? "room@muc.z" : "u2@z";
        if (c.storedState >= 0) {
            // A row already sent gets 9, the number the answer carries as its sequence, while one
            // still being sent gets 0. Both must end with sequence 9.
            CMessageStruct own = datatest::TextMessage(conversation, c.storedState == 3 ? 9 : 0, id,
                                                       static_cast<MessageState>(c.storedState));
            own.sender = CJid(c.storedSender);
            if (c.file)
                own.contentType = ContentType::File;
            ASSERT_NE(Mgr()->Messages().AddMessage(&own), 0) << c.name;
        }
        const std::string body =
            c.file ? "<body type='3'>" +
                         Escaped(
                             "<file fileName=\"a.txt\" fileSize=\"3\"><fileUrl>http://f/a</fileUrl></file>") +
                         "</body>"
                   : "<body type='1' hasAt='false'>" + Escaped("<sections><s type='0'>hi</s></sections>") +
                         "</body>";
        // The message element is left open here; the answer below appends the form with date and
        // sequence and then closes it. A room message comes from the room's JID and names its
        // author in the operator element, while a one-to-one message names the sender in its from
        // attribute.
        const std::string message =
            c.room ? "<message type='groupchat' id='" + id + "' from='room@muc.z' to='me@z'>" + body +
                         "<operator>" + c.sender + "</operator>"
                   : "<message type='chat' id='" + id + "' from='" + c.sender + "' to='u2@z/pc'>" + body;
        const std::string answer =
            "<query xmlns='history.solvar' orgid='-1'><item jid='" + conversation + "'>" +
            Escaped(message +
                    "<x xmlns='jabber:x:data' type='result'><field var='date'><value>2026-12-14 "
                    "10:00:00</value></field><field var='sequence'><value>9</value></field></x></message>") +
            "</item></query>";
        const std::unique_ptr<gloox::Tag> tree = Tree(answer);
        ASSERT_TRUE(tree) << c.name;
        // Constructing the history also writes to the store: no other call comes between this and
        // the lookup of the row below.
        const CQueryHistory history(tree.get(), &account, Mgr());
        ASSERT_EQ(history.GetMessages()->size(), 1u) << c.name;
        EXPECT_EQ(static_cast<int>(history.GetMessages()->front()->state), c.expected) << c.name;
        const std::unique_ptr<CMessageStruct> stored = Mgr()->Messages().GetMessageByStanzaId(id);
        ASSERT_TRUE(stored) << c.name;
        EXPECT_EQ(static_cast<int>(stored->state), c.expected) << c.name;
        EXPECT_EQ(stored->sequence, 9) << c.name;
        // The answer must update the row stored before, not add a second one beside it.
        EXPECT_EQ(datatest::Rows(AccountDb("historyown"),
                                 "select count(*) from message where stanzaid='" + id + "'")[0][0],
                  "1")
            << c.name;
    }
}

}  // namespace
