#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <thread>
#include <unordered_map>

#include "DataMgrTestUtil.h"
#include "Records/MessageStruct.h"
#include "Records/SessionStruct.h"

namespace {

using datatest::Rows;
using List = std::unique_ptr<MessageList>;

class MessagesTest : public datatest::DataMgrTest {
protected:
    void SetUp() override { ASSERT_TRUE(Mgr()->Init("msgs")); }
    std::vector<std::vector<std::string>> Q(const std::string& sql) { return Rows(AccountDb("msgs"), sql); }
    static CMessageStruct Msg(const std::string& conv, int64_t seq, const std::string& id,
                              MessageState state = MessageState::Read,
                              ContentType contentType = ContentType::Text, int32_t time = 1000,
                              const std::string& text = "hi") {
        CMessageStruct m = datatest::TextMessage(conv, seq, id, state, contentType, time, text);
        if (contentType != ContentType::Text)
            m.content = "<file fileName=\"" + text + "\" fileSize=\"3\"/>";
        return m;
    }
};

TEST_F(MessagesTest, DuplicatesAndSendingStates) {
    auto a = Msg("p@z", 5, "A");
    EXPECT_EQ(Mgr()->Messages().AddMessage(&a), 1);
    auto again = Msg("p@z", 5, "A", MessageState::Read, ContentType::Text, 1000, "changed");
    EXPECT_EQ(Mgr()->Messages().AddMessage(&again), 2);
    auto rows = Q("select stanzaid, searchkey, from_id, localsequence from message");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "A");
    EXPECT_EQ(rows[0][1], "changed");
    EXPECT_EQ(rows[0][2], "p@z");
    EXPECT_EQ(rows[0][3], "5.0");

    // Two outgoing messages, both unnumbered: two rows, sorted after the newest numbered one.
    auto s1 = Msg("p@z", 0, "S1", MessageState::Sending), s2 = Msg("p@z", 0, "S2", MessageState::Sending);
    EXPECT_EQ(Mgr()->Messages().AddMessage(&s1), 1);
    EXPECT_EQ(Mgr()->Messages().AddMessage(&s2), 1);
    EXPECT_EQ(Q("select localsequence from message where stanzaid='S2'")[0][0], "5.5");
    auto empty = Msg("e@z", 0, "E", MessageState::Sending);
    EXPECT_EQ(Mgr()->Messages().AddMessage(&empty), 1);
    EXPECT_EQ(Q("select localsequence from message where stanzaid='E'")[0][0], "0.5");

    // The same outgoing message stored again, then returned numbered: still one row.
    s1.state = MessageState::FileOpenFailed;
    EXPECT_EQ(Mgr()->Messages().AddMessage(&s1), 2);
    s1.state = MessageState::Sent;
    s1.sequence = 6;
    EXPECT_EQ(Mgr()->Messages().AddMessage(&s1), 2);
    EXPECT_EQ(Q("select count(*), max(msgstate), max(sequence) from message where stanzaid='S1'")[0],
              (std::vector<std::string>{"1", "3", "6"}));

    // Files: type 3 found by sequence stays as stored; type 64 is matched by stanza id.
    auto f = Msg("p@z", 7, "F", MessageState::Read, ContentType::File, 1000, "a.txt");
    EXPECT_EQ(Mgr()->Messages().AddMessage(&f), 1);
    auto f2 = Msg("p@z", 7, "F", MessageState::ReceiveCancelled, ContentType::File, 1000, "b.txt");
    EXPECT_EQ(Mgr()->Messages().AddMessage(&f2), 2);
    EXPECT_EQ(Q("select searchkey, msgstate from message where stanzaid='F'")[0],
              (std::vector<std::string>{"a.txt", "1"}));
    auto p = Msg("p@z", 0, "P", MessageState::Unhandled, ContentType::PeerFile, 1000, "x.bin");
    EXPECT_EQ(Mgr()->Messages().AddMessage(&p), 1);
    p.state = MessageState::PeerWentOffline;
    EXPECT_EQ(Mgr()->Messages().AddMessage(&p), 2);
    EXPECT_EQ(Q("select count(*), msgstate from message where stanzaid='P'")[0],
              (std::vector<std::string>{"1", "12"}));
}

// A service that numbers anew (restarted without its state) gives a new message the sequence of a
// stored one: the stored message stays as it was and the new one gets a row of its own, found again
// by its id when it comes back; an outgoing message's echo at that sequence updates its own row.
TEST_F(MessagesTest, AnotherMessageAtAStoredSequenceNeverReplacesIt) {
    using R = std::vector<std::string>;
    struct Step {
        int64_t sequence;
        const char* id;
        const char* sender;  // the peer p@z, or me@z
        int state;
        const char* text;
        int result;
    } const steps[] = {
        {5, "OLD", "p@z", 1, "old", 1},       {6, "OLD6", "me@z", 3, "old six", 1},
        {5, "NEW", "p@z", 1, "new", 1},        // the numbering began again
        {5, "NEW", "p@z", 4, "new again", 2},  // the same new message from the history
        {5, "OLD", "p@z", 4, "old again", 2},  // and the old one
        {0, "MINE", "me@z", 2, "mine", 1},     // being sent
        {6, "MINE", "me@z", 3, "mine", 2},     // its echo, at the old sequence 6
    };
    for (const Step& st : steps) {
        CMessageStruct m = Msg("p@z", st.sequence, st.id, static_cast<MessageState>(st.state),
                               ContentType::Text, 1000, st.text);
        m.sender = CJid(std::string(st.sender) + "/pc");
        EXPECT_EQ(Mgr()->Messages().AddMessage(&m), st.result) << st.id << " " << st.sequence;
    }
    EXPECT_EQ(Q("select stanzaid, sequence, searchkey, msgstate from message order by sequence, rowid"),
              (std::vector<R>{{"OLD", "5", "old again", "4"},
                              {"NEW", "5", "new again", "4"},
                              {"OLD6", "6", "old six", "3"},
                              {"MINE", "6", "mine", "3"}}));
    // the newest message of the conversation is the new one, not a stored one rewritten
    List newest(Mgr()->Messages().LoadMessage("p@z", 0, 4));
    ASSERT_EQ(newest->size(), 4u);
}

// Two members of a room send messages with one stanza id: each is read, updated and deleted only
// through its own conversation and sender.
TEST_F(MessagesTest, UpdateLookupAndDeleteByStanzaIdKeepSendersApart) {
    for (auto [sender, sequence] : {std::pair{"a@z", 5}, {"b@z", 6}}) {
        CMessageStruct m =
            Msg("room@muc", sequence, "X", MessageState::Read, ContentType::Text, 1000, sender);
        m.sender = CJid(std::string(sender) + "/pc");
        ASSERT_EQ(Mgr()->Messages().AddMessage(&m), 1);
    }
    std::unique_ptr<CMessageStruct> b(Mgr()->Messages().GetMessageByStanzaId("X", "room@muc", "b@z"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->sequence, 6);
    EXPECT_FALSE(Mgr()->Messages().GetMessageByStanzaId("X", "other@muc", "b@z"));
    EXPECT_FALSE(Mgr()->Messages().GetMessageByStanzaId("X", "room@muc", "c@z"));

    b->state = MessageState::PeerCancelledReceive;
    b->searchKey = "b edited";
    EXPECT_TRUE(Mgr()->Messages().UpdateMessage(b.get()));
    using R = std::vector<std::string>;
    const std::string rows = "select from_id, sequence, msgstate, searchkey from message order by from_id";
    EXPECT_EQ(Q(rows), (std::vector<R>{{"a@z", "5", "1", "a@z"}, {"b@z", "6", "9", "b edited"}}));

    EXPECT_TRUE(Mgr()->Messages().DeleteMessageByStanzaId("X", "room@muc", "a@z"));
    EXPECT_EQ(Q(rows), (std::vector<R>{{"b@z", "6", "9", "b edited"}}));
    EXPECT_TRUE(Mgr()->Messages().DeleteMessageByStanzaId("X", "other@muc", "b@z"));
    EXPECT_EQ(Q("select count(*) from message")[0][0], "1");
}

// A stanza id names a message only together with its conversation and its sender, and only finds
// a row that has no sequence yet: two members' messages with one id stay apart, numbered messages
// of different sequences never merge, and the echo of an outgoing message updates the row written
// while it was being sent.
TEST_F(MessagesTest, AStanzaIdMatchesOnlyTheSendersRowWithoutSequence) {
    struct Step {
        const char* conversation;
        const char* sender;
        int64_t sequence;
        const char* id;
        int state;
        int contentType;
        int result;
    } const steps[] = {
        {"room@muc", "a@z", 5, "X", 1, 1, 1},
        {"room@muc", "b@z", 6, "X", 1, 1, 1},   // another member, same id
        {"room@muc", "a@z", 7, "X", 1, 1, 1},   // the same member, another sequence
        {"room@muc", "a@z", 5, "X", 4, 1, 2},   // the first one again, by its sequence
        {"room@muc", "me@z", 0, "S", 2, 1, 1},  // being sent
        {"room@muc", "me@z", 8, "S", 1, 1, 2},  // its echo, numbered
        {"room@muc", "b@z", 9, "S", 1, 1, 1},
        {"room@muc", "me@z", 10, "S", 1, 1, 1},  // numbered, the sending row has 8 by now
        {"p@z", "me@z", 0, "T", 2, 1, 1},
        {"p@z", "me@z", 3, "T", 1, 1, 2},
        {"p@z", "me@z", 0, "F", 0, 64, 1},  // a file offer, by its stanza id
        {"p@z", "p@z", 0, "F", 0, 64, 1},
        {"p@z", "me@z", 4, "F", 12, 64, 2},
    };
    for (const Step& st : steps) {
        CMessageStruct m;
        m.conversation = CJid(st.conversation);
        m.sender = CJid(std::string(st.sender) + "/pc");
        m.recipient = CJid(st.conversation);
        m.sequence = st.sequence;
        m.stanzaId = st.id;
        m.state = static_cast<MessageState>(st.state);
        m.contentType = static_cast<ContentType>(st.contentType);
        m.datetime = 1000;
        EXPECT_EQ(Mgr()->Messages().AddMessage(&m), st.result)
            << st.sender << " " << st.sequence << " " << st.id;
    }
    using R = std::vector<std::string>;
    EXPECT_EQ(Q("select conversationid, from_id, sequence, stanzaid, msgstate from message "
                "order by conversationid, stanzaid, sequence, from_id"),
              (std::vector<R>{{"p@z", "p@z", "0", "F", "0"},
                              {"p@z", "me@z", "4", "F", "12"},
                              {"p@z", "me@z", "3", "T", "1"},
                              {"room@muc", "me@z", "8", "S", "1"},
                              {"room@muc", "b@z", "9", "S", "1"},
                              {"room@muc", "me@z", "10", "S", "1"},
                              {"room@muc", "a@z", "5", "X", "4"},
                              {"room@muc", "b@z", "6", "X", "1"},
                              {"room@muc", "a@z", "7", "X", "1"}}));
}

// In a batch the store knows which messages are new without looking their rows up; a row written
// behind its back (on its own connection, after the conversation was looked up, or by another
// connection between batches) is still found: the message is merged into it, never stored twice.
TEST_F(MessagesTest, ARowWrittenBehindTheStoreIsStillFoundInABatch) {
    sqlite3* own = Mgr()->GetDatabase()->getHandle();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(AccountDb("msgs").c_str(), &other), SQLITE_OK);
    auto rawRow = [](sqlite3* db, int64_t seq, const std::string& id) {
        const std::string sql =
            "insert into message(conversationid,from_id,to_id,stanzaid,sequence,localsequence,msgstate,"
            "msgtype,contenttype,content,datetime,ishasat) values('p@z','p@z','me@z','" +
            id + "'," + std::to_string(seq) + ",1,1,1,1,'x',1000,0)";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    };
    enum When { kAfterAMessage, kAfterTheLookUp, kBetweenBatches };
    const struct {
        const char* what;
        When when;
        bool numbered;  // the row behind has the message's sequence, else none
    } cases[] = {
        {"numbered, after a message", kAfterAMessage, true},
        {"unnumbered, after a message", kAfterAMessage, false},
        {"numbered, after the look-up", kAfterTheLookUp, true},
        {"unnumbered, after the look-up", kAfterTheLookUp, false},
        {"another connection between batches", kBetweenBatches, true},
    };
    int64_t seq = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int64_t first = ++seq, next = ++seq;
        const std::string id = "B" + std::to_string(next);
        auto a = Msg("p@z", first, "A" + std::to_string(first)), b = Msg("p@z", next, id);
        CDataMgr::CTransaction batch(*Mgr());
        if (c.when == kAfterTheLookUp) {
            Mgr()->Messages().KnowConversations({"p@z"});
            rawRow(own, c.numbered ? next : 0, id);
        } else {
            EXPECT_EQ(Mgr()->Messages().AddMessage(&a), 1);
            if (c.when == kAfterAMessage) {
                rawRow(own, c.numbered ? next : 0, id);
            } else {
                ASSERT_TRUE(batch.Commit());
                rawRow(other, next, id);
            }
        }
        std::optional<CDataMgr::CTransaction> second;
        if (c.when == kBetweenBatches)
            second.emplace(*Mgr());
        EXPECT_EQ(Mgr()->Messages().AddMessage(&b), 2);
        ASSERT_TRUE(second ? second->Commit() : batch.Commit());
        EXPECT_EQ(Q("select count(*), max(sequence) from message where stanzaid='" + id + "'")[0],
                  (std::vector<std::string>{"1", std::to_string(next)}));
    }
    sqlite3_close(other);
    EXPECT_EQ(Q("select count(*) from message")[0][0], "8");  // no A in the look-up's cases
}

TEST_F(MessagesTest, SequencesAre64Bit) {
    const int64_t big = 5000000000LL;
    auto m = Msg("p@z", big, "B");
    ASSERT_EQ(Mgr()->Messages().AddMessage(&m), 1);
    EXPECT_EQ(Mgr()->Messages().GetMaxSequence("p@z"), big);
    std::unique_ptr<CMessageStruct> found(Mgr()->Messages().FindMessage("p@z", big));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->sequence, big);
    auto again = Msg("p@z", big, "B", MessageState::ReceiveCancelled);
    EXPECT_EQ(Mgr()->Messages().AddMessage(&again), 2);
    EXPECT_EQ(Mgr()->Messages().GetMaxSequence("none@z"), 0);
}

TEST_F(MessagesTest, MaxSequencesOfManyConversationsAreEachOnesOwn) {
    // conversations with messages, with a message without a sequence only, without any; more than
    // one run of look-ups
    std::vector<std::string> asked;
    for (int c = 0; c < 300; ++c) {
        const std::string peer = "c" + std::to_string(c) + "@z";
        asked.push_back(peer);
        if (c % 3 == 0)
            continue;
        for (int s = 1; s <= c % 5; ++s) {
            auto m = Msg(peer, c % 2 ? s * 7 : 0, peer + std::to_string(s));
            ASSERT_GT(Mgr()->Messages().AddMessage(&m), 0);
        }
    }
    asked.push_back("c1@z");  // twice
    std::unordered_map<std::string, int64_t> found;
    ASSERT_TRUE(Mgr()->Messages().GetMaxSequences(asked, found));
    EXPECT_EQ(found.size(), 300u);
    int withMessages = 0;
    for (const std::string& peer : asked) {
        EXPECT_EQ(found.at(peer), Mgr()->Messages().GetMaxSequence(peer)) << peer;
        withMessages += found.at(peer) > 0;
    }
    EXPECT_GT(withMessages, 50);
    std::unordered_map<std::string, int64_t> none;
    EXPECT_TRUE(Mgr()->Messages().GetMaxSequences({}, none));
    EXPECT_TRUE(none.empty());
}

TEST_F(MessagesTest, PagesAndRanges) {
    for (int i = 1; i <= 40; ++i) {
        auto m = Msg("p@z", i, "id" + std::to_string(i), MessageState::Read, ContentType::Text, 1000 + i);
        m.hasAt = true;
        ASSERT_EQ(Mgr()->Messages().AddMessage(&m), 1);
    }
    auto other = Msg("q@z", 99, "q", MessageState::Read, ContentType::Text, 5000);
    Mgr()->Messages().AddMessage(&other);
    List page(Mgr()->Messages().LoadMessage("p@z", 0, 15));
    ASSERT_EQ(page->size(), 15u);
    EXPECT_EQ(page->front()->sequence, 40);
    EXPECT_EQ(page->back()->sequence, 26);
    EXPECT_FALSE(page->front()->hasAt);
    EXPECT_EQ(page->front()->sender.bare(), "p@z");
    List next(Mgr()->Messages().LoadMessage("p@z", 15, 15));
    EXPECT_EQ(next->front()->sequence, 25);

    // "sec.z" is ordered by sequence alone.
    for (auto [seq, time] : {std::pair{1, 3000}, {2, 2000}}) {
        auto m = Msg("sec.z", seq, "sec" + std::to_string(seq), MessageState::Read, ContentType::Text, time);
        Mgr()->Messages().AddMessage(&m);
    }
    List sec(Mgr()->Messages().LoadMessage("sec.z", 0, 15));
    ASSERT_EQ(sec->size(), 2u);
    EXPECT_EQ(sec->front()->sequence, 2);

    List above(Mgr()->Messages().LoadContinuousMessage("p@z", 1026, 26, 15));
    ASSERT_EQ(above->size(), 14u);  // sort keys strictly between 11 and 26
    EXPECT_EQ(above->front()->sequence, 25);
    EXPECT_EQ(above->back()->sequence, 12);
    List low(Mgr()->Messages().LoadContinuousMessage("p@z", 1010, 10, 15));
    EXPECT_EQ(low->size(), 9u);

    EXPECT_TRUE(Mgr()->Messages().MarkMessagesRead("p@z"));
    EXPECT_TRUE(Mgr()->Messages().DeleteMessagesBefore("p@z", 1011));
    EXPECT_EQ(Q("select count(*) from message where conversationid='p@z'")[0][0], "30");
    EXPECT_FALSE(Mgr()->Messages().DeleteMessagesBefore("", 5000));
}

TEST_F(MessagesTest, UpdateLookupAndDelete) {
    auto m = Msg("ob@z", 0, "X'1", MessageState::Sending);
    ASSERT_EQ(Mgr()->Messages().AddMessage(&m), 1);
    m.state = MessageState::Sent;
    m.content = "<sections><s type=\"0\">sent</s></sections>";
    m.searchKey = "sent";
    EXPECT_TRUE(Mgr()->Messages().UpdateMessage(&m));
    std::unique_ptr<CMessageStruct> got(Mgr()->Messages().GetMessageByStanzaId("X'1"));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->state, MessageState::Sent);
    EXPECT_EQ(got->conversation.bare(), "ob@z");
    EXPECT_EQ(Q("select localsequence, searchkey from message")[0],
              (std::vector<std::string>{"0.5", "sent"}));
    EXPECT_FALSE(Mgr()->Messages().GetMessageByStanzaId("X"));

    CSessionStruct s;
    s.conversation = CJid("ob@z");
    ASSERT_TRUE(Mgr()->Sessions().AddOrUpdateSession(&s));
    EXPECT_FALSE(Mgr()->DeleteConversation(""));
    EXPECT_TRUE(Mgr()->DeleteConversation("x' or '1'='1"));
    EXPECT_EQ(Q("select count(*) from message")[0][0], "1");
    EXPECT_TRUE(Mgr()->DeleteConversation("ob@z"));
    EXPECT_EQ(Q("select count(*) from message")[0][0], "0");
    EXPECT_EQ(Q("select count(*) from session")[0][0], "0");
}

TEST_F(MessagesTest, IndexesServeThePageQueries) {
    auto plan =
        Q("explain query plan select * from message where conversationid='p@z' "
          "order by datetime desc, sequence desc limit 15 offset 0");
    ASSERT_FALSE(plan.empty());
    std::string text;
    for (auto& r : plan)
        text += r.back() + ";";
    EXPECT_NE(text.find("idx_message_conv_time"), std::string::npos) << text;
    EXPECT_EQ(text.find("TEMP B-TREE"), std::string::npos) << text;
}

// What is sent again at a connection: the user's own messages still being sent and never numbered,
// oldest first; another sender's, numbered or settled ones are not.
TEST_F(MessagesTest, UnsentIdsAreTheOwnUnnumberedSendingMessagesOldestFirst) {
    auto own = [](int64_t seq, const std::string& id, MessageState state, int32_t time) {
        CMessageStruct m =
            datatest::TextMessage("p@z", seq, id, state, ContentType::Text, time, std::string(20000, 'x'));
        m.sender = CJid("me@z/pc");
        m.recipient = CJid("p@z");
        return m;
    };
    std::vector<CMessageStruct> rows{own(0, "U3", MessageState::Sending, 3000),
                                     own(0, "U1", MessageState::Sending, 1000),
                                     own(0, "U2", MessageState::Sending, 2000),
                                     own(4, "N", MessageState::Sending, 1500),
                                     own(5, "S", MessageState::Sent, 1600),
                                     own(0, "R", MessageState::Read, 1700),
                                     Msg("p@z", 0, "O", MessageState::Sending, ContentType::Text, 1200)};
    for (CMessageStruct& m : rows)
        ASSERT_EQ(Mgr()->Messages().AddMessage(&m), 1) << m.stanzaId;
    EXPECT_EQ(Mgr()->Messages().GetUnsentStanzaIds("me@z"), (std::vector<std::string>{"U1", "U2", "U3"}));
    EXPECT_TRUE(Mgr()->Messages().GetUnsentStanzaIds("nobody@z").empty());
}

TEST_F(MessagesTest, SeveralThreadsStoreAndReadTogether) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([this, t] {
            for (int i = 1; i <= 15; ++i) {
                // Every thread stores the shared conversation's messages too: each must be stored once.
                auto own =
                    Msg("t" + std::to_string(t) + "@z", i, "T" + std::to_string(t) + "_" + std::to_string(i));
                auto shared = Msg("shared@z", i, "SH" + std::to_string(i));
                Mgr()->Messages().AddMessage(&own);
                Mgr()->Messages().AddMessage(&shared);
                CSessionStruct s;
                s.conversation = own.conversation;
                s.lastSequence = i;
                Mgr()->Sessions().AddOrUpdateSession(&s);
                List page(Mgr()->Messages().LoadMessage("shared@z", 0, 15));
                std::unique_ptr<std::vector<std::shared_ptr<CSessionStruct>>> sessions(
                    Mgr()->Sessions().GetSessions(0, 100));
            }
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(Q("select count(*) from message")[0][0], "75");
    EXPECT_EQ(Q("select count(*) from message where conversationid='shared@z'")[0][0], "15");
    EXPECT_EQ(Q("select count(*), min(lastmsgid) from session")[0], (std::vector<std::string>{"4", "15"}));
}

TEST(MessagesBeforeInitTest, FailureValues) {
    vt::test::TempEnv env;
    CDataMgr* mgr = CDataMgr::GetInstance();
    CMessageStruct m;
    EXPECT_EQ(mgr->Messages().AddMessage(&m), 0);
    EXPECT_EQ(mgr->Messages().GetMaxSequence("a@z"), -1);
    EXPECT_FALSE(mgr->Messages().LoadMessage("a@z", 0, 15));
    EXPECT_FALSE(mgr->Sessions().GetSessions(0, 100));
    delete mgr;
}

}  // namespace
