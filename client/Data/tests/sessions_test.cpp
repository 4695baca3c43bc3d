/*
 * Checks the conversation list: which writes may replace a stored row, and what a row keeps
 * through them. The message sequence decides which record is newer, while draft, pin and an unread
 * mention outlive ordinary updates. Tests write through the session store, the message store or
 * the data manager, then read the rows with SQL or through the getters. A session can also be
 * changed by a callback, singly or for many peers at once, and both ways must leave the same rows.
 */
#include <gtest/gtest.h>

#include "DataMgrTestUtil.h"
#include "Records/MessageStruct.h"
#include "Records/SessionStruct.h"

namespace {

using datatest::Rows;
using Sessions = std::unique_ptr<std::vector<std::shared_ptr<CSessionStruct>>>;

class SessionsTest : public datatest::DataMgrTest {
protected:
    void SetUp() override { ASSERT_TRUE(Mgr()->Init("me")); }
    std::vector<std::vector<std::string>> Q(const std::string& sql) { return Rows(AccountDb("me"), sql); }
    // The content is derived from the sequence, so "c5" in a row tells which record wrote it. A
    // mention is set only when a name is given, and then carries the same sequence.
    static CSessionStruct S(const std::string& peer, int64_t last, int32_t time, const std::string& at = "") {
        CSessionStruct s;
        s.conversation = CJid(peer);
        s.lastSequence = last;
        s.time = time;
        s.sender = CJid(peer);
        s.recipient = CJid("me@z");
        s.msgType = ConversationKind::Chat;
        s.unreadCount = 3;
        s.content = "c" + std::to_string(last);
        if (!at.empty()) {
            s.atSender = CJid(at);
            s.atSequence = last;
        }
        return s;
    }
    std::vector<std::string> Order() {
        // A limit of -1 asks for all rows. The result is null when there are none, which leaves
        // the returned vector empty.
        Sessions list(Mgr()->Sessions().GetSessions(0, -1));
        std::vector<std::string> peers;
        if (list)
            for (auto& s : *list)
                peers.push_back(s->conversation.bare());
        return peers;
    }
};

TEST_F(SessionsTest, OlderMessagesNeverReplaceNewerOnes) {
    auto s60 = S("a@z", 60, 100);
    ASSERT_TRUE(Mgr()->Sessions().AddOrUpdateSession(&s60));
    auto s50 = S("a@z", 50, 200);
    // Refused although its time is later: the sequence decides, not the clock.
    EXPECT_FALSE(Mgr()->Sessions().AddOrUpdateSession(&s50));
    EXPECT_EQ(Q("select lastmsgid, time from session")[0], (std::vector<std::string>{"60", "100"}));
    auto again = S("a@z", 60, 300);
    // An equal sequence is accepted and updates the one row, so the same message can be written
    // again with new details.
    EXPECT_TRUE(Mgr()->Sessions().AddOrUpdateSession(&again));
    EXPECT_EQ(Q("select count(*), max(time) from session")[0], (std::vector<std::string>{"1", "300"}));
}

// A change in one look-up keeps what the stored row holds beyond the record (draft, pin) and the
// rule that an older message never replaces a newer one; a change that says no writes nothing.
TEST_F(SessionsTest, AChangeReadsTheStoredRowAndWritesItBack) {
    auto first = S("a@z", 5, 100);
    ASSERT_TRUE(Mgr()->Sessions().AddOrUpdateSession(&first));
    Mgr()->SaveDraft({{"a@z", "draft text"}});
    ASSERT_TRUE(Mgr()->Sessions().UpdateSessionColumns("a@z", true));
    auto to = [](int64_t last, int32_t time) {
        // Captures by value, because last and time are gone once the outer lambda has returned.
        return [=](CSessionStruct& s) {
            s.lastSequence = last;
            s.time = time;
            return true;
        };
    };

    int64_t seen = -1;
    EXPECT_FALSE(Mgr()->Sessions().ChangeSession("a@z", CJid("a@z"), [&](CSessionStruct& s) {
        seen = s.lastSequence;
        s.time = 999;
        return false;
    }));
    // The callback saw the stored sequence. Its change of time to 999 is dropped because it
    // returned false, as the row checked further down shows.
    EXPECT_EQ(seen, 5);
    EXPECT_TRUE(Mgr()->Sessions().ChangeSession("a@z", CJid("a@z"), to(7, 200)));
    // The callback agrees to the change, but sequence 6 is older than the stored 7, so the store
    // still refuses it.
    EXPECT_FALSE(Mgr()->Sessions().ChangeSession("a@z", CJid("a@z"), to(6, 300)));
    // Sequence and time come from the accepted change; the callback didn't touch the content, so
    // "c5" of the first record remains, as do the draft and the pin.
    EXPECT_EQ(Q("select count(*), lastmsgid, time, draft, weight, content from session")[0],
              (std::vector<std::string>{"1", "7", "200", "draft text", "1", "c5"}));

    // no row: a new one of the conversation given
    EXPECT_TRUE(Mgr()->Sessions().ChangeSession("b@z", CJid("b@z/pc"), [&](CSessionStruct& s) {
        seen = s.lastSequence;
        s.lastSequence = 3;
        s.sender = CJid("b@z");
        return true;
    }));
    EXPECT_EQ(seen, CSessionStruct().lastSequence);  // a fresh record
    // The conversation was given as b@z/pc, but the row is kept under the bare name, which the
    // look-up by "b@z" needs.
    EXPECT_EQ(Q("select jid, lastmsgid from session where jid='b@z'"),
              (std::vector<std::vector<std::string>>{{"b@z", "3"}}));
    // no conversation: the other party of the last message, as AddOrUpdateSession finds it
    EXPECT_TRUE(Mgr()->Sessions().ChangeSession("", CJid(), [&](CSessionStruct& s) {
        s.lastSequence = 9;
        s.sender = CJid("b@z");
        s.recipient = CJid("me@z");
        return true;
    }));
    EXPECT_EQ(Q("select count(*), max(lastmsgid) from session where jid='b@z'")[0],
              (std::vector<std::string>{"1", "9"}));
}

// Many changes at once, the stored rows looked up together, leave the rows the same changes leave
// one by one: a stored row with its draft, a new peer twice (its row read again), a change that
// writes nothing, an older message, no peer, and a change that names another conversation.
TEST_F(SessionsTest, ChangesOfManyPeersLeaveTheRowsOfChangesOneByOne) {
    const std::vector<std::pair<std::string, CJid>> peers = {
        {"a@z", CJid("a@z")}, {"b@z", CJid("b@z")}, {"b@z", CJid("b@z")}, {"a@z", CJid("a@z")},
        {"c@z", CJid("c@z")}, {"", CJid()},         {"d@z", CJid("d@z")}, {"b@z", CJid("b@z")},
    };
    // Paired with peers by index. a@z gets 7 and then the older 6, b@z gets 3, 4 and 8, c@z writes
    // nothing, the entry without a peer becomes e@z through its sender, and d@z is renamed to f@z.
    const int64_t sequences[] = {7, 3, 4, 6, 2, 9, 5, 8};
    auto change = [&](size_t i, CSessionStruct& s) {
        if (peers[i].first == "c@z")
            return false;
        s.lastSequence = sequences[i];
        // Time and content carry the index, so a difference in the dumps shows which change wrote
        // the row.
        s.time = static_cast<int32_t>(100 + i);
        s.content = "m" + std::to_string(i);
        s.sender = CJid(peers[i].first.empty() ? "e@z" : peers[i].first);
        s.recipient = CJid("me@z");
        if (peers[i].first == "d@z")
            s.conversation = CJid("f@z");
        return true;
    };
    auto rowsAfter = [&](const std::string& account, bool together) {
        // The manager is a single instance, so it is deleted to start each run with its own
        // account file and no state from the run before.
        delete CDataMgr::GetInstance();
        EXPECT_TRUE(Mgr()->Init(account.c_str()));
        auto stored = S("a@z", 5, 50);
        EXPECT_TRUE(Mgr()->Sessions().AddOrUpdateSession(&stored));
        Mgr()->SaveDraft({{"a@z", "draft text"}});
        {
            // The inner block ends the batch before the manager it was built from is deleted
            // below.
            CDataMgr::CTransaction batch(*Mgr());
            if (together)
                Mgr()->Sessions().ChangeSessions(peers, change);
            else
                for (size_t i = 0; i < peers.size(); ++i)
                    Mgr()->Sessions().ChangeSession(peers[i].first, peers[i].second,
                                                    [&](CSessionStruct& s) { return change(i, s); });
            EXPECT_TRUE(batch.Commit());
        }
        delete CDataMgr::GetInstance();
        return datatest::DumpTables(AccountDb(account));
    };
    const std::string oneByOne = rowsAfter("single", false);
    // Two dumps could be equal just by lacking the same rows. These checks make sure that the
    // reference run kept the draft and wrote the renamed conversation.
    EXPECT_NE(oneByOne.find("'draft text'"), std::string::npos);
    EXPECT_NE(oneByOne.find("'f@z'"), std::string::npos);
    EXPECT_EQ(rowsAfter("together", true), oneByOne);
}

TEST_F(SessionsTest, DraftPinAndMentionSurviveUpdates) {
    auto first = S("a@z", 1, 100, "x@z");
    ASSERT_TRUE(Mgr()->Sessions().AddOrUpdateSession(&first));
    Mgr()->SaveDraft({{"a@z", "draft text"}});
    ASSERT_TRUE(Mgr()->Sessions().UpdateSessionColumns("a@z", true));
    auto second = S("a@z", 2, 200, "y@z");
    ASSERT_TRUE(Mgr()->Sessions().AddOrUpdateSession(&second));
    auto third = S("a@z", 3, 300);
    ASSERT_TRUE(Mgr()->Sessions().UpdateSession(&third));
    auto s = Mgr()->GetSession("a@z");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->draft, "draft text");
    EXPECT_EQ(s->weight, 1);
    // The first unread mention wins: y@z at sequence 2 doesn't displace x@z at 1, and the third
    // record, which has no mention, doesn't clear it.
    EXPECT_EQ(s->atSender.bare(), "x@z");
    EXPECT_EQ(s->atSequence, 1);
    EXPECT_EQ(s->lastSequence, 3);

    ASSERT_TRUE(Mgr()->Sessions().ClearSessionUnread("a@z"));
    // Clearing the unread count also empties the mention, which lets the next one, from y@z, be
    // stored.
    EXPECT_EQ(Q("select unreadcount, atfromjid, natmsgseq, msgstatus from session")[0],
              (std::vector<std::string>{"0", "", "-1", "1"}));
    auto fourth = S("a@z", 4, 400, "y@z");
    ASSERT_TRUE(Mgr()->Sessions().AddOrUpdateSession(&fourth));
    EXPECT_EQ(Mgr()->GetSession("a@z")->atSender.bare(), "y@z");

    auto absent = S("none@z", 1, 1);
    // Unlike AddOrUpdateSession, UpdateSession never inserts: with no row it returns false.
    EXPECT_FALSE(Mgr()->Sessions().UpdateSession(&absent));
    EXPECT_FALSE(Mgr()->GetSession("none@z"));
}

TEST_F(SessionsTest, PinsOrderTheList) {
    Sessions none(Mgr()->Sessions().GetSessions(0, 100));
    EXPECT_FALSE(none);
    for (auto [peer, time] : {std::pair{"a@z", 100}, {"b@z", 200}, {"c@z", 300}, {"d@z", 400}}) {
        auto s = S(peer, 1, time);
        ASSERT_TRUE(Mgr()->Sessions().AddOrUpdateSession(&s));
    }
    EXPECT_EQ(Order(), (std::vector<std::string>{"d@z", "c@z", "b@z", "a@z"}));
    ASSERT_TRUE(Mgr()->Sessions().UpdateSessionColumns("a@z", true));
    ASSERT_TRUE(Mgr()->Sessions().UpdateSessionColumns("b@z", true));
    ASSERT_TRUE(Mgr()->Sessions().UpdateSessionColumns("a@z", true));
    // Pinned rows come first by weight, the rest by time, newest first. Each pin takes a weight
    // above the highest so far: a@z gets 1, b@z 2, then a@z again 3, which puts it back in front.
    EXPECT_EQ(Order(), (std::vector<std::string>{"a@z", "b@z", "d@z", "c@z"}));
    EXPECT_EQ(Mgr()->Sessions().GetMaxSessionWeight(), 3);
    ASSERT_TRUE(Mgr()->Sessions().UpdateSessionColumns("a@z", false));
    EXPECT_TRUE(Mgr()->Sessions().UpdateSessionColumns("c@z", false));  // not pinned: nothing to do
    // A missing row is a failure, whereas unpinning a row that isn't pinned counts as success.
    EXPECT_FALSE(Mgr()->Sessions().UpdateSessionColumns("none@z", true));
    // Without its pin a@z goes back to its place by time, 100, which is last.
    EXPECT_EQ(Order(), (std::vector<std::string>{"b@z", "d@z", "c@z", "a@z"}));
    EXPECT_EQ(Mgr()->Sessions().GetSessionTime("c@z"), 300);
    EXPECT_EQ(Mgr()->Sessions().GetSessionTime("none@z"), 0);
    // The arguments are an offset and a limit: skip b@z, then take d@z and c@z.
    Sessions page(Mgr()->Sessions().GetSessions(1, 2));
    ASSERT_EQ(page->size(), 2u);
    EXPECT_EQ((*page)[0]->conversation.bare(), "d@z");
}

TEST_F(SessionsTest, ErrorRowsShowTheStoredMessage) {
    CMessageStruct m;
    m.conversation = CJid("a@z");
    m.sender = CJid("me@z");
    m.stanzaId = "E1";
    m.sequence = 9;
    m.state = MessageState::PeerRefused;
    m.msgType = ConversationKind::Error;
    m.contentType = ContentType::Sms;
    m.content = "<sms><content>x</content></sms>";
    m.datetime = 777;
    ASSERT_EQ(Mgr()->Messages().AddMessage(&m), 1);
    auto s = S("a@z", 9, 100);
    s.msgType = ConversationKind::Error;
    s.stanzaId = "E1";
    ASSERT_TRUE(Mgr()->Sessions().AddOrUpdateSession(&s));
    Sessions list(Mgr()->Sessions().GetSessions(0, 100));
    ASSERT_EQ(list->size(), 1u);
    // For a session of kind Error the list shows content, state and time of the message with the
    // same stanza id, so the time is 777, not 100. This happens on reading only: the session row
    // itself still holds "c9".
    EXPECT_EQ((*list)[0]->content, m.content);
    EXPECT_EQ((*list)[0]->state, MessageState::PeerRefused);
    EXPECT_EQ((*list)[0]->time, 777);
    EXPECT_EQ(Q("select content from session")[0][0], "c9");
    std::unique_ptr<CSessionStruct> byId(Mgr()->Sessions().GetSessionByStanzaId("E1"));
    ASSERT_TRUE(byId);
    EXPECT_EQ(byId->conversation.bare(), "a@z");
}

TEST_F(SessionsTest, DraftsWithoutSessionRowsAreKept) {
    std::map<std::string, std::string> drafts;
    for (int i = 0; i < 11; ++i)
        drafts["p" + std::to_string(i) + "@z"] = "d" + std::to_string(i);
    drafts["empty@z"] = "";
    Mgr()->SaveDraft(drafts);
    // Twelve drafts but eleven rows: an empty draft creates no row for a conversation that has
    // none.
    EXPECT_EQ(Q("select count(*) from session")[0][0], "11");
    EXPECT_EQ(Mgr()->GetSession("p3@z")->draft, "d3");
    // The first message of the conversation keeps the draft.
    auto s = S("p3@z", 1, 100);
    ASSERT_TRUE(Mgr()->Sessions().AddOrUpdateSession(&s));
    EXPECT_EQ(Mgr()->GetSession("p3@z")->draft, "d3");
    EXPECT_EQ(Q("select count(*) from session where jid='p3@z'")[0][0], "1");
}

TEST_F(SessionsTest, SessionWithoutPeerUsesTheOtherParty) {
    CSessionStruct s;
    s.sender = CJid("me@z/pc");
    s.recipient = CJid("b@z");
    // No conversation is set, so it is taken from the two parties. In the first record the sender
    // is the account itself, resource aside, which leaves b@z; in the second the sender c@z/pc is
    // the other party, stored without its resource.
    ASSERT_TRUE(Mgr()->Sessions().AddOrUpdateSession(&s));
    CSessionStruct in;
    in.sender = CJid("c@z/pc");
    in.recipient = CJid("me@z");
    ASSERT_TRUE(Mgr()->Sessions().AddOrUpdateSession(&in));
    EXPECT_EQ(Q("select jid from session order by jid"),
              (std::vector<std::vector<std::string>>{{"b@z"}, {"c@z"}}));
}

}  // namespace
