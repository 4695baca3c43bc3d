// What the client core asks the history service for, and what the message manager makes of the
// answers: runs of stored messages with their gaps, and each answer kind's window message.
#include <gloox/parser.h>
#include <gloox/tag.h>

#include "testing/CoreFixture.h"
#include "Logic/MessageMgr.h"
#include "Logic/StoredMessages.h"
#include "Bodies/NormalBody.h"

using namespace coretest;
using namespace vt::svc;

namespace {

// Runs a logged-in client core against the scripted service and checks the history exchange from
// both ends. Some tests fill the local store, load from it and compare the ranges the service was
// asked for; others send a query straight through the message manager and wait for the window
// messages its answer brings. The queries are read back from the service's growing record of
// received stanzas, so results are cut out by counts taken before a call. In these tests Online()
// comes first, since the queries travel over the connection; the publish-element test at the end
// needs none.
class HistoryRequestsTest : public CoreTest {
protected:
    void Store(std::initializer_list<int64_t> sequences) {
        for (int64_t s : sequences)
            StoreReceived(s, 1700000000 + s);
    }
    std::vector<int64_t> Sequences(const MessageList& list) {
        std::vector<int64_t> out;
        for (const auto& m : list)
            out.push_back(m->sequence);
        return out;
    }
    // The sequence texts of the history queries sent so far.
    std::vector<std::string> Asked() {
        std::vector<std::string> out;
        for (const Received& r : svc.AllReceived())
            if (r.name == "iq" && r.tag && r.tag->findChild("query", "xmlns", "history.solvar"))
                out.push_back(r.tag->findChild("query")->findChild("item")->findChild("sequences")->cdata());
        return out;
    }
    // A marker query after the call: the queries of the call itself are all sent before it arrives.
    // The markers of earlier calls are older than `before`, so only this call's marker ends the wait.
    std::vector<std::string> AskedBy(const std::function<void()>& call) {
        const size_t before = Asked().size();
        call();
        // Sequence 1 and count 1 give the text [1,1]. A call under test must not ask for [1,1]
        // itself: that query would be taken for the marker, end the wait early and be dropped from
        // the result.
        core->Managers().GetMessageMgr()->QueryHistoryMessage("marker@z", 1, 1, CMessageMgr::kAround);
        std::vector<std::string> all;
        const bool marked = svc.WaitFor(
            [&] {
                all = Asked();
                return all.size() > before && all.back() == "[1,1]";
            },
            5000ms);
        // A fatal assertion cannot be used in a function that returns a value. Leaving here also
        // keeps the slice below off a list with nothing new, where its end would lie before its
        // start.
        if (!marked) {
            ADD_FAILURE() << "the marker query never arrived";
            return {};
        }
        // Drops what was asked earlier and the marker at the end: with before at 1 and the texts
        // [1,1], [8,8], [1,1] it returns [8,8] alone.
        return std::vector<std::string>(all.begin() + static_cast<long>(before), all.end() - 1);
    }
};

// LoadMessages gives back the unbroken run just below `top` and asks the service for what breaks
// it: with 10, 9 and 7 stored, 10 and 9 are returned and 8 is asked for. Messages older than the
// oldest stored one do not count as a gap, so 10, 9, 8 with room for ten asks nothing.
TEST_F(HistoryRequestsTest, ARunOfStoredMessagesAsksForWhatIsMissing) {
    Online();
    struct Case {
        const char* name;
        std::vector<int64_t> stored;
        // Exclusive: 11 starts at sequence 10, and 1 leaves nothing to load or to ask for.
        int top;
        // With a gap in the run, true gives back nothing and asks for the whole stretch, both
        // stored ends included ([7,10]); false asks for the hole alone ([8,8]).
        bool replace;
        std::vector<int64_t> returned;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {"complete", {10, 9, 8}, 11, false, {10, 9, 8}, {}},
        {"a gap", {10, 9, 7}, 11, false, {10, 9}, {"[8,8]"}},
        {"a gap, replaced", {10, 9, 7}, 11, true, {}, {"[7,10]"}},
        {"nothing stored", {}, 11, false, {}, {"[1,10]"}},
        {"the first message", {}, 1, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the 8 stored for the first case would fill the gap of the second.
        CDataMgr::GetInstance()->DeleteConversation(kPeer);
        for (int64_t s : c.stored)
            Store({s});
        MessageList list;
        auto asked = AskedBy([&] {
            list = LoadMessages(core->Store(), core->Managers().GetMessageMgr().get(), kPeer, 0, c.top, 10,
                                c.replace);
        });
        EXPECT_EQ(Sequences(list), c.returned);
        EXPECT_EQ(asked, c.asked);
    }
}

// The first page of a conversation: a gap asks for the missing part (or cuts the page), and a
// newest message numbered 1 means the service numbered the conversation anew, so the older stored
// messages are of the earlier numbering and go.
TEST_F(HistoryRequestsTest, APageAsksForItsGapOrDropsAnEarlierNumbering) {
    Online();
    // Store() ties the time to the sequence; here they are set apart because the renumbering case
    // needs them to disagree: sequence 1 at 120 is newer than 5 at 105.
    struct Stored {
        int64_t sequence;
        int64_t datetime;
    };
    struct Case {
        const char* name;
        std::vector<Stored> stored;
        bool query;
        std::vector<int64_t> returned;
        std::vector<std::string> asked;
        // The last sequence before the break: 9 where 8 is missing, 1 after a renumbering, 0 for a
        // page without a break.
        int outSequence;
        std::vector<int64_t> kept;
    };
    // The range asked for runs from the stored message below the gap up to the missing one, so 9
    // and 7 give [7,8], unlike the [8,8] of LoadMessages. A lone message numbered 3 is neither a
    // gap nor a renumbering.
    const Case cases[] = {
        {"complete", {{10, 110}, {9, 109}, {8, 108}}, true, {10, 9, 8}, {}, 0, {10, 9, 8}},
        {"a gap, asked", {{10, 110}, {9, 109}, {7, 107}}, true, {}, {"[7,8]"}, 9, {10, 9, 7}},
        {"a gap, cut", {{10, 110}, {9, 109}, {7, 107}}, false, {10, 9}, {}, 9, {10, 9, 7}},
        {"numbered anew", {{1, 120}, {5, 105}, {4, 104}}, true, {1}, {}, 1, {1}},
        {"one message", {{3, 103}}, true, {3}, {}, 0, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDataMgr::GetInstance()->DeleteConversation(kPeer);
        for (Stored m : c.stored)
            StoreReceived(m.sequence, 1700000000 + m.datetime);
        MessageList page;
        int outSequence = 0;
        auto asked = AskedBy([&] {
            page = LoadMessagePage(core->Store(), core->Managers().GetMessageMgr().get(), kPeer, 0, 15,
                                   &outSequence, c.query);
        });
        EXPECT_EQ(Sequences(page), c.returned);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(outSequence, c.outSequence);
        // Reads the store directly, without the page's gap handling. The caller owns the list, and
        // a null result counts as an empty one.
        std::unique_ptr<MessageList> kept(CDataMgr::GetInstance()->Messages().LoadMessage(kPeer, 0, 15));
        EXPECT_EQ(Sequences(kept ? *kept : MessageList()), c.kept);
    }
}

// The lParam tells the window which kind of answer it got. The session sync, the recall and the
// empty answer further down build on the same ten messages and on the window messages already
// recorded, so the order of the steps matters.
TEST_F(HistoryRequestsTest, EachAnswerKindReachesTheWindowsItsOwnWay) {
    Online();
    // ten numbered messages kept by the service
    for (int i = 0; i < 10; ++i) {
        stMsgToSend msg;
        auto s = std::make_shared<stSection>();
        s->text = "line " + std::to_string(i);
        msg.sections.push_back(s);
        core->SendChatMessage(msg, kPeer);
    }
    ASSERT_TRUE(
        vt::test::PumpUntil([&] { return core->Store().Messages().FindMessage(kPeer, 10) != nullptr; }));
    auto mgr = core->Managers().GetMessageMgr();

    struct Case {
        int kind;
        LPARAM lParam;
        size_t messages;
    };
    // Each query asks for 3 messages at sequence 5. Three kinds post just those 3, while
    // kFirstPageGap posts all ten of the conversation instead of the answer alone.
    for (Case c : {Case{CMessageMgr::kAround, 0, 3}, Case{CMessageMgr::kWindowGap, 2, 3},
                   Case{CMessageMgr::kReplace, 3, 3}, Case{CMessageMgr::kFirstPageGap, 1, 10}}) {
        SCOPED_TRACE(c.kind);
        // Messages of earlier rounds stay in the record, so the wait is for one more than before,
        // and back() is then this round's.
        const size_t before = main.Count(MSG_HISTORY_SYNCED);
        mgr->QueryHistoryMessage(kPeer, 5, 3, c.kind);
        ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_HISTORY_SYNCED) > before; }));
        auto last = main.Of(MSG_HISTORY_SYNCED).back();
        EXPECT_EQ(last.l, c.lParam);
        EXPECT_EQ(last.list.size(), c.messages);
    }

    // a session sync updates the session rows and hands each conversation's list to the main window
    CDataMgr::GetInstance()->Sessions().DeleteSession(kPeer);
    const size_t before = main.Count(MSG_HISTORY_SYNCED);
    mgr->QueryHistoryMessage(kPeer, 10, 2, CMessageMgr::kSessionSync);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_SESSION_SYNCED) == 1; }));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_HISTORY_SYNCED) > before; }));
    EXPECT_EQ(main.Of(MSG_HISTORY_SYNCED).back().l, 4);
    EXPECT_EQ(main.Of(MSG_HISTORY_SYNCED).back().list.size(), 2u);
    auto session = core->Store().GetSession(kPeer);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->lastSequence, 10);

    // a recall answer shows the message's new record; one of an older message leaves the session
    // row's preview alone (the answer after it is handled after it)
    const std::string preview = session->content;
    mgr->QueryHistoryMessage(kPeer, 4, 1, CMessageMgr::kRecall);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_RECALL_RESULT) == 1; }));
    const size_t answered = main.Count(MSG_HISTORY_SYNCED);
    mgr->QueryHistoryMessage(kPeer, 1, 1, CMessageMgr::kAround);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_HISTORY_SYNCED) > answered; }));
    EXPECT_EQ(core->Store().GetSession(kPeer)->content, preview);

    // an empty answer of a first-page gap is posted empty
    mgr->QueryHistoryMessage("u1009@z", 5, 3, CMessageMgr::kFirstPageGap);
    // The earlier kFirstPageGap answer also had lParam 1 but carried ten messages, so the empty
    // list is what tells this one apart.
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        auto all = main.Of(MSG_HISTORY_SYNCED);
        return all.back().l == 1 && all.back().list.empty();
    }));
}

// A session sync's notices move the notice conversation's row forward only; the main window gets
// the answer's notices either way.
TEST_F(HistoryRequestsTest, ASessionSyncTakesOnlyANoticeNewerThanTheRowAndPostsTheNotices) {
    Online();
    svc.StoreMessage(
        kOwn, "relnotice.z", 5,
        "<message from='relnotice.z' to='u1001@z/pc_win' type='chat'><relnotice><notice id='n5' "
        "from='u1009' status='1'><subject>Fifth</subject></notice></relnotice><x xmlns='jabber:x:data' "
        "type='result'><field var='date'><value>2026-12-14 10:00:00</value></field><field "
        "var='sequence'><value>5</value></field></x></message>");
    // Both cases get the same notice 5 from the service. A row at 3 is behind it and takes its
    // sequence and text; a row at 7 is ahead and keeps both.
    const struct {
        const char* name;
        int64_t rowSequence;
        int64_t sequence;
        const char* content;
    } cases[] = {{"older row", 3, 5, "Fifth"}, {"newer row", 7, 7, "Seventh"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSessionStruct row;
        row.conversation = CJid("relnotice.z");
        row.lastSequence = c.rowSequence;
        row.content = c.rowSequence == 7 ? "Seventh" : "Third";
        ASSERT_TRUE(CDataMgr::GetInstance()->Sessions().AddOrUpdateSession(&row));
        const size_t notices = main.Count(MSG_RELNOTICE_HISTORY);
        const size_t syncs = main.Count(MSG_SESSION_SYNCED);
        core->Managers().GetMessageMgr()->QueryHistoryMessage("relnotice.z", 5, 1, CMessageMgr::kSessionSync);
        ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_SESSION_SYNCED) > syncs; }));
        // Checked without a wait of its own, so the notices must have arrived by the time the
        // session message has.
        EXPECT_EQ(main.Count(MSG_RELNOTICE_HISTORY), notices + 1);
        auto stored = core->Store().GetSession("relnotice.z");
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->lastSequence, c.sequence);
        EXPECT_EQ(stored->content, c.content);
    }
}

// Reading accepts jid and type as attributes of an item, or jid and action as its child elements;
// writing uses the child elements.
TEST(SessionRegTest, APublishElementIsReadAndWrittenAsTheServiceSpeaksIt) {
    struct Case {
        const char* xml;
        std::map<std::string, int32_t> items;
    };
    // The third case is about keys: relnotice.z/x is kept as "relnotice." and a jid given twice
    // yields one entry. The value 1 for a@z does not tell whether the earlier 2 was refused or
    // replaced.
    const Case cases[] = {
        {"<publish xmlns='publish.solvar' orgid='7'><item jid='a@z' type='1'/><item jid='b@z' "
         "type='0'/></publish>",
         {{"a@z", 1}, {"b@z", 0}}},
        {"<publish xmlns='publish.solvar'><item><jid>a@z</jid><action>1</action></item></publish>",
         {{"a@z", 1}}},
        {"<publish xmlns='publish.solvar'><item jid='relnotice.z/x' type='1'/><item jid='a@z' type='2'/>"
         "<item jid='a@z' type='1'/></publish>",
         {{"relnotice.", 1}, {"a@z", 1}}},
    };
    for (const Case& c : cases) {
        struct Root : gloox::TagHandler {
            // The parser frees its tag after the handler returns, so a copy is kept.
            void handleTag(gloox::Tag* t) override { tag.reset(t->clone()); }
            std::unique_ptr<gloox::Tag> tag;
        } root;
        gloox::Parser parser(&root);
        std::string text = c.xml;
        parser.feed(text);
        ASSERT_TRUE(root.tag) << c.xml;
        CMessageMgr::CSessionReg reg(root.tag.get());
        EXPECT_EQ(reg.items(), c.items) << c.xml;
    }
    // tag() returns a new tag that the caller must free. The items are given as b, a and written
    // as a, b because the map sorts by key.
    std::unique_ptr<gloox::Tag> written(CMessageMgr::CSessionReg({{"b@z", 0}, {"a@z", 1}}).tag());
    EXPECT_EQ(written->xml(),
              "<publish xmlns='publish.solvar'><item><jid>a@z</jid><action>1</action></item>"
              "<item><jid>b@z</jid><action>0</action></item></publish>");
}

}  // namespace
