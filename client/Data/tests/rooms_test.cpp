/*
 * Checks how chat rooms and their member lists are written, replaced, changed and read back. The
 * fixture opens one account before each test; writes go through the data manager, and results are
 * read with plain SQL from that account's file or through the store's own getters. A member list
 * is either a full list or a list of changes, told apart by the flag on its entries. Deleting a
 * room leaves its member rows in place.
 */
#include <gtest/gtest.h>

#include "Data/TableDefinitions.h"
#include "DataMgrTestUtil.h"

namespace {

using datatest::Rows;

class RoomsTest : public datatest::DataMgrTest {
protected:
    void SetUp() override { ASSERT_TRUE(Mgr()->Init("rooms")); }
    std::vector<std::vector<std::string>> Q(const std::string& sql) { return Rows(AccountDb("rooms"), sql); }
    static stMUCRoomMembers List(const std::string& room,
                                 std::vector<std::tuple<std::string, int, int>> entries) {
        stMUCRoomMembers l;
        l.roomJid = room;
        for (auto& [jid, flag, aff] : entries) {
            auto m = std::make_shared<stMUCRoomMember>();
            m->jid = jid;
            m->flag = flag;
            m->affiliation = aff;
            l.members.push_back(m);
        }
        return l;
    }
    // The room name is pasted into the SQL, so it must hold no quote. Sorting by memberjid lets
    // tests compare whole lists whatever order the rows were written in.
    std::vector<std::vector<std::string>> Members(const std::string& room) {
        return Q("select memberjid, affiliation from mucroommember where mucroomjid='" + room +
                 "' order by memberjid");
    }
};

TEST_F(RoomsTest, RoomsAreWrittenWithTheirSpelling) {
    struct Case {
        std::string jid, name, subject, spelling;
    } const cases[] = {
        {"r1@muc", "张三的群", "", "zhangsandequn"},
        {"r2@muc", "", "三", "san"},
        {"r3@muc", "", "", ""},
        {"r'4@muc", "It's 100%", "", "It's100%"},
    };
    // The spelling comes from the name, from the subject when the name is empty, and is empty when
    // both are. Text that isn't Chinese stays but loses its space: "It's 100%" gives "It's100%".
    for (const auto& c : cases) {
        stMUCRoomInfo r;
        r.jid = c.jid;
        r.name = c.name;
        r.subject = c.subject;
        // Above 2147483647, so a count bound or read as a signed 32-bit value would not come back
        // as written.
        r.membercount = 4000000000u;
        ASSERT_TRUE(Mgr()->Rooms().AddOrUpdateMucRoom(r));
    }
    auto rows = Q("select jid, phoneticize, membercount, noticemode from mucroom order by _ID");
    ASSERT_EQ(rows.size(), 4u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][0], cases[i].jid);
        EXPECT_EQ(rows[i][1], cases[i].spelling) << cases[i].jid;
        EXPECT_EQ(rows[i][2], "4000000000");
        EXPECT_EQ(rows[i][3], "1");
    }

    Mgr()->Rooms().SetMucRoomNoticeMode("r'4@muc", 0);
    // Setting the notice mode of a room with no row must not create one; the count below stays at
    // 4.
    Mgr()->Rooms().SetMucRoomNoticeMode("absent@muc", 0);
    EXPECT_EQ(Q("select count(*) from mucroom")[0][0], "4");
    using RoomList = std::unique_ptr<std::vector<std::shared_ptr<stMUCRoomInfo>>>;
    RoomList rooms(Mgr()->Rooms().GetMucRooms());
    ASSERT_EQ(rooms->size(), 4u);
    EXPECT_EQ((*rooms)[3]->noticemode, 0);
    EXPECT_EQ((*rooms)[3]->name, "It's 100%");
    EXPECT_EQ((*rooms)[0]->membercount, 4000000000u);

    ASSERT_TRUE(Mgr()->SetMucRoomMembers(List("r'4@muc", {{"a@x", 0, 2}})));
    ASSERT_TRUE(Mgr()->Rooms().DeleteMucRoom("r'4@muc"));
    EXPECT_EQ(Q("select count(*) from mucroom")[0][0], "3");
    EXPECT_EQ(Q("select count(*) from mucroommember")[0][0], "1");
}

TEST_F(RoomsTest, FullAndChangeLists) {
    const std::string room = "room@muc";
    ASSERT_TRUE(Mgr()->SetMucRoomMembers(List(room, {{"k@x", 0, 2}, {"m@x", 0, 2}})));
    ASSERT_TRUE(Mgr()->SetMucRoomMembers(List("other@muc", {{"k@x", 0, 3}})));

    // A full list replaces: K and L remain with the list's affiliations.
    ASSERT_TRUE(Mgr()->SetMucRoomMembers(List(room, {{"k@x/pc", 0, 3}, {"l@x", 0, 2}})));
    // k@x/pc is stored without its resource, so it takes the place of k@x and its affiliation goes
    // from 2 to 3; m@x is absent from the list and is removed.
    EXPECT_EQ(Members(room), (std::vector<std::vector<std::string>>{{"k@x", "3"}, {"l@x", "2"}}));

    // Add N, delete K, modify L to admin.
    ASSERT_TRUE(Mgr()->SetMucRoomMembers(List(room, {{"n@x/r", 1, 2}, {"k@x", 2, 0}, {"l@x", 3, 4}})));
    EXPECT_EQ(Members(room), (std::vector<std::vector<std::string>>{{"l@x", "4"}, {"n@x", "2"}}));
    EXPECT_EQ(Members("other@muc"), (std::vector<std::vector<std::string>>{{"k@x", "3"}}));

    // An empty list succeeds without clearing the room: both rows stay.
    EXPECT_TRUE(Mgr()->SetMucRoomMembers(List(room, {})));
    EXPECT_EQ(Members(room).size(), 2u);

    std::unique_ptr<stMUCRoomMembers> got(Mgr()->Rooms().GetMucRoomMembers(room));
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->roomJid, room);
    ASSERT_EQ(got->members.size(), 2u);
    EXPECT_EQ(got->members[1]->jid, "n@x");
    // n@x was added with flag 1 but reads back as 0: the flag describes a change, not the stored
    // member.
    EXPECT_EQ(got->members[1]->flag, 0);
    EXPECT_EQ(Mgr()->Rooms().GetMucRoomMembers("none@muc"), nullptr);
}

TEST_F(RoomsTest, AFailedMemberIsReportedAndTheOthersAreKept) {
    const std::string room = "room@muc";
    std::vector<std::tuple<std::string, int, int>> many;
    for (int i = 0; i < 12; ++i)
        many.emplace_back("m" + std::to_string(i) + "@x", 0, 2);
    ASSERT_TRUE(Mgr()->SetMucRoomMembers(List(room, many)));
    EXPECT_EQ(Members(room).size(), 12u);

    // A row the file refuses half-way through a full list: there is no rollback, so the old
    // members are gone and every other member of the list is stored; the failure is reported, so
    // the caller keeps its change tag and fetches the list again.
    ASSERT_TRUE(
        Mgr()->GetDatabase()->execute("create trigger refuse before insert on mucroommember when "
                                      "NEW.memberjid='bad@x' begin select raise(abort, 'refused'); end"));
    // bad@x stands in the middle so that late@x proves the writing goes on after a refused row.
    EXPECT_FALSE(Mgr()->SetMucRoomMembers(List(room, {{"new@x", 0, 2}, {"bad@x", 0, 2}, {"late@x", 0, 2}})));
    EXPECT_EQ(Members(room), (std::vector<std::vector<std::string>>{{"late@x", "2"}, {"new@x", "2"}}));
    // A transaction left open after the failure would take in the writes that follow.
    EXPECT_FALSE(Mgr()->GetDatabase()->inTransaction());
}

}  // namespace
