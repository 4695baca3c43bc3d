// A fixed sequence of store writes, and every row they leave in the account's file compared cell by
// cell (SQLite's quote() of each value, so a text "5" and an integer 5 differ) with the rows the
// stores wrote for the same sequence when the fixture stored_rows.txt was made. Indexes are not
// compared.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "DataMgrTestUtil.h"
#include "Records/LiveClassRecords.h"
#include "Records/MemberRecords.h"
#include "Records/MessageStruct.h"
#include "Records/OrgRecords.h"
#include "Records/RoomRecords.h"
#include "Records/SessionStruct.h"

namespace {

using datatest::Rows;

using datatest::TextMessage;

// With an empty peer the sender becomes just "/pc", so a caller that passes one must set both
// parties afterwards.
CSessionStruct Session(const std::string& peer, int64_t seq, const std::string& id, int32_t time,
                       const std::string& text) {
    CSessionStruct s;
    s.conversation = CJid(peer);
    s.lastSequence = seq;
    s.stanzaId = id;
    s.sender = CJid(peer + "/pc");
    s.recipient = CJid("me@z");
    s.time = time;
    s.unreadCount = 1;
    s.msgType = ConversationKind::Chat;
    s.content = text;
    return s;
}

// Results are ignored here because the dump of the rows is what gets compared. The same sequence
// also runs inside a batch in another test, so it must not open a transaction or depend on the
// account's name. Adding, removing or moving a write means updating the fixture and the
// conversation lists of that test.
void WriteMessages(CDataMgr& mgr) {
    auto& messages = mgr.Messages();
    for (int i = 1; i <= 6; ++i) {
        auto m = TextMessage("p@z", i, "A" + std::to_string(i), MessageState::Read, ContentType::Text,
                             1000 + i, "text " + std::to_string(i));
        messages.AddMessage(&m);
    }
    // another message at a stored sequence: a row of its own, the stored one as it was
    auto again = TextMessage("p@z", 3, "A3b", MessageState::Read, ContentType::Text, 1100, "changed");
    messages.AddMessage(&again);
    auto recalled =
        TextMessage("p@z", 4, "A4", MessageState::Read, ContentType::File, 1100, "recall");  // kept as it was
    messages.AddMessage(&recalled);
    // Sent while offline, then numbered by the server.
    auto s1 = TextMessage("p@z", 0, "S1", MessageState::Sending, ContentType::Text, 1200, "out one"),
         s2 = TextMessage("p@z", 0, "S2", MessageState::Sending, ContentType::Text, 1201, "out two");
    messages.AddMessage(&s1);
    messages.AddMessage(&s2);
    // The same object is written three times under the id S1: sending, failed, and then sent with
    // sequence 7. It therefore covers a state change without a number as well as the step to a
    // numbered message.
    s1.state = MessageState::FileOpenFailed;
    messages.AddMessage(&s1);
    s1.state = MessageState::Sent;
    s1.sequence = 7;
    messages.AddMessage(&s1);
    // S2 never gets a sequence; only its state changes while it is still at 0.
    s2.state = MessageState::SendCancelled;
    messages.AddMessage(&s2);
    // The same stanza id from another sender and in another conversation are other messages.
    auto other = TextMessage("q@z", 0, "S1", MessageState::Sending, ContentType::Text, 1300, "other");
    // S1 is used again here, so a look-up by stanza id alone would hit the row in p@z.
    messages.AddMessage(&other);
    auto first = TextMessage("e@z", 0, "E1", MessageState::Sending, ContentType::Text, 1301, "first");
    messages.AddMessage(&first);
    // File offers, numbered and not, stored by stanza id.
    auto offer = TextMessage("p@z", 8, "F1", MessageState::Read, ContentType::PeerFile, 1400, "offer");
    messages.AddMessage(&offer);
    // Same id and same sequence with new content; the next offer keeps the id but moves on to
    // sequence 9.
    offer.content = "<file state=\"done\"/>";
    messages.AddMessage(&offer);
    auto offer2 = TextMessage("p@z", 9, "F1", MessageState::Read, ContentType::PeerFile, 1401, "offer again");
    messages.AddMessage(&offer2);
    // A numbered message whose stanza id has an unnumbered row: merged into that row.
    auto pending = TextMessage("r@z", 0, "R1", MessageState::Sending, ContentType::Text, 1500, "pending");
    messages.AddMessage(&pending);
    auto numbered = TextMessage("r@z", 4, "R1", MessageState::Read, ContentType::Text, 1501, "numbered");
    messages.AddMessage(&numbered);
    // R1 comes a third time. The row it finds has by now been given sequence 4, unlike the
    // unnumbered row that the previous write met.
    auto numbered2 = TextMessage("r@z", 5, "R1", MessageState::Read, ContentType::Text, 1502, "numbered two");
    messages.AddMessage(&numbered2);
    // Neither a sequence nor a stanza id: nothing identifies this message to a later write.
    auto noId = TextMessage("r@z", 0, "", MessageState::Sending, ContentType::Text, 1503, "no id");
    messages.AddMessage(&noId);
    // The edits and deletions come last because they need the rows stored above.
    auto edited = TextMessage("p@z", 2, "A2", MessageState::Read, ContentType::Text, 1600, "edited");
    messages.UpdateMessage(&edited);
    messages.DeleteMessageByStanzaId("A5");
    // 1002 is the time A2 was first stored with and A1 has 1001, so the limit falls right on the
    // edge between two rows.
    messages.DeleteMessagesBefore("p@z", 1002);
    messages.MarkMessagesRead("p@z");
}

void WriteSessions(CDataMgr& mgr) {
    auto& sessions = mgr.Sessions();
    // All three start from the same sequence and stanza id, so their rows differ only through the
    // peer until the later writes change them.
    for (const char* peer : {"p@z", "q@z", "r@z"}) {
        auto s = Session(peer, 3, "A3", 1003, std::string("last of ") + peer);
        sessions.AddOrUpdateSession(&s);
    }
    auto newer = Session("p@z", 6, "A6", 1006, "newer");
    sessions.AddOrUpdateSession(&newer);
    auto older = Session("p@z", 2, "A2", 1002, "older");  // never replaces the newer one
    sessions.AddOrUpdateSession(&older);
    CSessionStruct byParty = Session("", 4, "B4", 1010, "by party");
    byParty.sender = CJid("me@z/pc");
    byParty.recipient = CJid("t@z/pc");
    sessions.AddOrUpdateSession(&byParty);
    auto updated = Session("q@z", 9, "Q9", 1020, "updated");
    sessions.UpdateSession(&updated);
    auto msg = TextMessage("s@z", 1, "M1", MessageState::Read, ContentType::Text, 1030, "saved together");
    auto withMsg = Session("s@z", 1, "M1", 1030, "saved together");
    // s@z has had neither a message nor a session so far, so this one call has to create both
    // rows.
    mgr.SaveMessageAndSession(&msg, &withMsg);
    // Three cases in one call: a draft for a stored session, one for a peer without a session,
    // which creates a row, and an empty one, which creates none.
    mgr.SaveDraft({{"p@z", "draft p"}, {"new@z", "draft new"}, {"none@z", ""}});
    sessions.ClearSessionUnread("r@z");
    // The order counts: r@z is pinned while q@z still is, so it takes the next higher weight.
    // Unpinning q@z first would give r@z a different one.
    sessions.UpdateSessionColumns("q@z", true);
    sessions.UpdateSessionColumns("r@z", true);
    sessions.UpdateSessionColumns("q@z", false);
    sessions.DeleteSession("t@z");
}

// Profiles 101 to 104 are created first. Then 102, 103 and 104 are each written again by a
// different method, so every kind of write meets an existing row, while 110 and 120 show the
// detail and friend writes creating a new one.
void WriteMembers(CDataMgr& mgr) {
    auto& members = mgr.Members();
    for (int i = 1; i <= 4; ++i) {
        stMemberInfo m;
        datatest::FillSummary(m, 100 + i, "u", "成员" + std::to_string(i), i % 2, "139");
        m.actived = "1";
        members.AddMemberInfo(m);
    }
    stMemberInfo renamed;
    datatest::FillSummary(renamed, 102, "u", "改名", 1, "138");
    renamed.phoneticize = "gaiming";
    members.AddMemberInfo(renamed);
    stMemberDetailInfo detail;
    datatest::FillSummary(detail, 103, "u", "详细", 0, "137");
    detail.email = "d@z";
    detail.eduId = "77";
    members.AddOrUpdateMemberProfile(detail);
    stMemberDetailInfo fresh;
    datatest::FillSummary(fresh, 110, "u", "新人", 1, "136");
    members.AddOrUpdateMemberProfile(fresh);
    stFriendInfo buddy;
    datatest::FillSummary(buddy, 104, "u", "朋友", 1, "135");
    members.WriteFriendProfile(buddy);
    stFriendInfo stranger;
    datatest::FillSummary(stranger, 120, "f", "陌生", 0, "134");
    members.WriteFriendProfile(stranger);
}

void WriteOrganization(CDataMgr& mgr) {
    auto& org = mgr.Organization();
    stOrganization o;
    o.orgid = 7;
    o.name = "学校";
    org.AddOrUpdateOrganization(o);
    o.name = "学校二";
    o.scale = 3;
    // Same id 7, so this write meets the stored organization with a changed name and a scale.
    org.AddOrUpdateOrganization(o);
    for (int i = 0; i < 3; ++i) {
        stDepartment d;
        d.deptid = 900 + i;
        d.orgid = 7;
        // 900 is the root; 901 and 902 hang below it. Only the root gets root type 1, the value
        // that the later write of 900 must not lose.
        d.parentid = i == 0 ? 0 : 900;
        d.roottype = i == 0 ? 1 : -1;
        d.deptname = "部门" + std::to_string(i);
        d.nCount = 10 * i;
        org.AddOrUpdateDepartment(d);
    }
    stDepartment root;
    root.deptid = 900;
    root.orgid = 7;
    root.deptname = "根";
    org.AddOrUpdateDepartment(root);  // keeps the stored root type
    stDepartment unknownRoot;
    unknownRoot.deptid = 990;
    org.AddOrUpdateDepartment(unknownRoot);  // not written: nothing stored to keep
    for (int i = 1; i <= 4; ++i) {
        stMemberOrg m;
        // The ids run in parallel: for i = 1 the member is 201, the profile 101 and the link 301.
        // The profiles are the ones that WriteMembers stores.
        m.memberid = 200 + i;
        m.orgid = 7;
        m.profileid = 100 + i;
        m.username = std::to_string(100 + i);
        m.no = std::to_string(i);
        m.name = "成员" + std::to_string(i);
        m.jointype = "1";
        org.AddOrUpdateMemberOrg(m);
        stMemberDept link;
        link.memberdeptid = 300 + i;
        link.profileid = 100 + i;
        link.memberid = 200 + i;
        link.orgid = 7;
        link.deptid = i % 2 ? 901 : 902;
        link.dutyname = "教师";
        // Only link 301 gets a real department type. It is the link moved to department 902 below,
        // which makes visible that the type is kept when the new record doesn't give one.
        link.deptType = i == 1 ? 2 : -1;
        org.AddOrUpdateMemberDept(link);
    }
    stMemberDept moved;
    moved.memberdeptid = 301;
    moved.profileid = 101;
    moved.memberid = 201;
    moved.orgid = 7;
    moved.deptid = 902;
    moved.dutyname = "组长";
    org.AddOrUpdateMemberDept(moved);  // keeps the stored department type
    // User name and number are left unset, so the row also records what a partial record does to
    // columns that already have values.
    stMemberOrg renamed;
    renamed.memberid = 202;
    renamed.orgid = 7;
    renamed.profileid = 102;
    renamed.name = "改名";
    org.AddOrUpdateMemberOrg(renamed);
    // Only the link id is filled in, the one of the fourth member.
    stMemberDept gone;
    gone.memberdeptid = 304;
    org.DeleteMemberDept(gone);
    // 101 is switched on and off again, 102 is switched off without ever being on, and the other
    // two are never touched, so the dump shows whether these histories end in different values.
    org.SetIsVeltiser("101", true);
    org.SetIsVeltiser("102", false);
    org.SetIsVeltiser("101", false);
}

void WriteOthers(CDataMgr& mgr) {
    auto& kv = mgr.KeyValues();
    kv.SetETag("k1", "v1");
    // The same key again with another value, so the dump shows what a second write does to the
    // first.
    kv.SetETag("k1", "v2");
    kv.SetETagByParts(1, 43, 2, "900", "t9");
    stMUCRoomInfo room;
    room.jid = "room@muc.z";
    room.name = "房间";
    mgr.Rooms().AddOrUpdateMucRoom(room);
    // The object is reused, so the second write carries both the name and the new subject for the
    // same jid.
    room.subject = "主题";
    mgr.Rooms().AddOrUpdateMucRoom(room);
    stMUCRoomMembers list;
    list.roomJid = "room@muc.z";
    // One name has a resource and one doesn't; members are stored by the bare name.
    for (const char* jid : {"a@z/pc", "b@z"}) {
        auto m = std::make_shared<stMUCRoomMember>();
        m->jid = jid;
        m->affiliation = 2;
        list.members.push_back(m);
    }
    mgr.SetMucRoomMembers(list);
    auto& live = mgr.LiveClasses();
    stSchool school;
    school.id = "S1";
    school.name = "学校";
    live.SaveTavloSchools(school);
    school.name = "学校改";
    // The update finds the school by the id S1, so it has to follow the save.
    live.UpdateTavloSchool(school);
    stClass cls;
    cls.id = "C1";
    cls.schoolid = "S1";
    cls.name = "班级";
    // Agrees with the two members saved by the loop below.
    cls.membercount = 2;
    live.SaveTavloClasses(cls);
    for (int i = 0; i < 2; ++i) {
        stTavloMember m;
        m.id = "C1_" + std::to_string(i);
        m.classid = "C1";
        m.schoolid = "S1";
        m.name = "学生" + std::to_string(i);
        live.SaveTavloMembers(m);
    }
}

// No SetUp opens an account here: each test calls Init itself, because one of them goes through
// several accounts.
class StoredRowsTest : public datatest::DataMgrTest {};

// The dump covers every table, so a change to any write above, or to a stored default, fails this
// test until the fixture holds the new rows.
TEST_F(StoredRowsTest, SameRowsAsTheFixture) {
    ASSERT_TRUE(Mgr()->Init("rows"));
    WriteMessages(*Mgr());
    WriteSessions(*Mgr());
    WriteMembers(*Mgr());
    WriteOrganization(*Mgr());
    WriteOthers(*Mgr());
    {
        // The same writes inside one batch.
        CDataMgr::CTransaction batch(*Mgr());
        auto m = TextMessage("b@z", 1, "B1", MessageState::Read, ContentType::Text, 2000, "in a batch");
        Mgr()->Messages().AddMessage(&m);
        auto s = Session("b@z", 1, "B1", 2000, "in a batch");
        Mgr()->Sessions().AddOrUpdateSession(&s);
        stMemberInfo member;
        datatest::FillSummary(member, 130, "u", "批量", 0, "133");
        Mgr()->Members().AddMemberInfo(member);
        // The result isn't checked, but a failed commit would show up as missing rows in the
        // comparison.
        batch.Commit();
    }
    delete CDataMgr::GetInstance();  // closes the file

    const std::string actual = datatest::DumpTables(AccountDb("rows"));
    // Opened as binary, like the output file below, so that no line-end conversion on Windows can
    // make equal dumps differ.
    std::ifstream in(std::string(VT_TEST_SOURCE_DIR) + "/tests/stored_rows.txt", std::ios::binary);
    ASSERT_TRUE(in.good());
    std::stringstream expected;
    expected << in.rdbuf();
    if (actual != expected.str()) {
        // beside the test program, to compare
        std::ofstream("stored_rows.actual.txt", std::ios::binary) << actual;
        ADD_FAILURE() << "the stored rows differ from the fixture; they are in stored_rows.actual.txt";
    }
}

// The messages' writes inside one batch (where the store skips looking up the rows of messages it
// knows are new), with their conversations looked up beforehand or not, leave the rows they leave
// one by one; so do they when the conversations were told in the order of the writes, in part of
// it, or in another.
TEST_F(StoredRowsTest, MessagesStoredInOneBatchLeaveTheRowsStoredOneByOne) {
    // Follows the AddMessage calls of WriteMessages: thirteen for p@z, from A1 to the cancelled
    // S2, then the others up to the last one with a stanza id. The final write to r@z, which has
    // no id, isn't listed.
    std::vector<std::string> inOrder(13, "p@z");
    for (const char* c : {"q@z", "e@z", "p@z", "p@z", "p@z", "r@z", "r@z", "r@z"})
        inOrder.push_back(c);
    // In turn: a short list that doesn't match the calls, the full order, its first 14 entries,
    // which end at q@z, the full order reversed, and a list whose very first entry is already
    // wrong. What is told may save look-ups but must not change any row.
    const std::vector<std::string> told[] = {
        {"p@z", "q@z", "r@z", "e@z", "p@z"},
        inOrder,
        {inOrder.begin(), inOrder.begin() + 14},
        {inOrder.rbegin(), inOrder.rend()},
        {"q@z", "p@z", "p@z", "e@z", "r@z", "r@z", "r@z", "r@z"},
    };
    // A negative batch writes without a transaction, 0 uses one without telling any conversations,
    // and a positive number i tells the list at told[i - 1].
    const auto rowsOf = [&](const std::string& account, int batch) {
        EXPECT_TRUE(Mgr()->Init(account.c_str()));
        if (batch < 0) {
            WriteMessages(*Mgr());
        } else {
            CDataMgr::CTransaction tx(*Mgr());
            // The conversations are told after the batch has begun and before its first write.
            if (batch > 0)
                Mgr()->Messages().KnowConversations(told[batch - 1]);
            WriteMessages(*Mgr());
            EXPECT_TRUE(tx.Commit());
        }
        delete CDataMgr::GetInstance();
        return datatest::DumpTables(AccountDb(account));
    };
    const std::string oneByOne = rowsOf("single", -1);
    // Makes sure that the reference dump really holds messages, since two empty dumps would also
    // be equal.
    EXPECT_NE(oneByOne.find("'S1'"), std::string::npos);
    // Each run uses an account name of its own, so no run finds rows left by another.
    EXPECT_EQ(rowsOf("batch", 0), oneByOne);
    for (int i = 1; i <= static_cast<int>(std::size(told)); ++i)
        EXPECT_EQ(rowsOf("known" + std::to_string(i), i), oneByOne) << i;
}

// Texts that would break SQL written with its values inside: each goes through the writes of a
// message, a session and a member profile and comes back as it went in, every table still there.
TEST_F(StoredRowsTest, OddTextsComeBackAsWritten) {
    ASSERT_TRUE(Mgr()->Init("odd"));
    const std::string oddTexts[] = {"O'Brien",
                                    "'); drop table message; --",
                                    "\" or 1=1 --",
                                    "x' or '1'='1",
                                    "100%_a\\b",
                                    "semi;colon; delete from session",
                                    "?1 ?2 :name @name $name ?",
                                    "line\nbreak\ttab\r",
                                    "名字 ' 引号 \" 😀",
                                    "]]><s>",
                                    ""};
    int n = 0;
    {
        CDataMgr::CTransaction batch(*Mgr());  // one commit: the file's syncs would take most of the time
        for (const std::string& odd : oddTexts) {
            // Adds the text to each failure message; without it a failure in the loop wouldn't say
            // which text caused it.
            SCOPED_TRACE("text: " + odd);
            ++n;
            // The number makes peer and id unique, and the id stays non-empty for the empty text,
            // where it is just "I11". The odd text is part of the id as well, so it also goes
            // through the look-ups by id.
            const std::string peer = "odd" + std::to_string(n) + "@z", id = "I" + std::to_string(n) + odd;
            auto m = TextMessage(peer, 1, id, MessageState::Read, ContentType::Text, 1000 + n, "t");
            m.content = odd;
            m.searchKey = odd;
            ASSERT_EQ(Mgr()->Messages().AddMessage(&m), 1);
            // The content is doubled so that the read below can tell the update from the first
            // insert. The search key keeps the single text, which the last check relies on.
            m.content = odd + odd;
            ASSERT_EQ(Mgr()->Messages().AddMessage(&m), 2);  // the same message again: its row updated
            // This read and the ones below run before the commit, so they see the batch's own
            // rows.
            std::unique_ptr<CMessageStruct> storedMsg(Mgr()->Messages().GetMessageByStanzaId(id, peer));
            ASSERT_TRUE(storedMsg);
            EXPECT_EQ(storedMsg->stanzaId, id);
            EXPECT_EQ(storedMsg->content, odd + odd);

            auto s = Session(peer, 1, id, 1000 + n, odd);
            ASSERT_TRUE(Mgr()->Sessions().AddOrUpdateSession(&s));
            auto storedSession = Mgr()->Sessions().GetSession(peer);
            ASSERT_TRUE(storedSession);
            EXPECT_EQ(storedSession->content, odd);
            EXPECT_EQ(storedSession->stanzaId, id);

            stMemberInfo member;
            datatest::FillSummary(member, 500 + n, "u", odd, 1, "139");
            ASSERT_TRUE(Mgr()->Members().AddMemberInfo(member));
            // The test never sets the jid itself; it is the one FillSummary gave the record.
            auto storedMember = Mgr()->Members().GetMemberProfileByJid(member.jid);
            ASSERT_TRUE(storedMember);
            EXPECT_EQ(storedMember->name, odd);
        }
        ASSERT_TRUE(batch.Commit());
    }
    delete CDataMgr::GetInstance();  // closes the file
    const std::string file = AccountDb("odd");
    const std::string count = std::to_string(n);
    // Eleven texts must leave exactly eleven rows in each table: none lost to a text that looks
    // like a delete or drop statement, and none added by the second write of a message.
    EXPECT_EQ(Rows(file, "select count(*) from message"), (std::vector<std::vector<std::string>>{{count}}));
    EXPECT_EQ(Rows(file, "select count(*) from session"), (std::vector<std::vector<std::string>>{{count}}));
    EXPECT_EQ(Rows(file, "select count(*) from member_profile"),
              (std::vector<std::vector<std::string>>{{count}}));
    std::vector<std::vector<std::string>> searchKeys;
    for (const std::string& odd : oddTexts)
        searchKeys.push_back({odd});
    // Read straight from the file, without the store's own reading code. The rowid follows the
    // order of insertion, which is the order of oddTexts.
    EXPECT_EQ(Rows(file, "select searchkey from message order by rowid"), searchKeys);
}

}  // namespace
