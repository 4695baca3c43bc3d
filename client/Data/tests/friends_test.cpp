/*
 * Checks how friends are stored and read back, through the data manager and through raw SQL on the
 * account's database. A friend is spread over two tables: friends holds the jid and member_profile
 * the personal data, so the tests count and read the tables separately. The list from GetFriends
 * combines the two, and is null when there are no friends.
 */
#include <gtest/gtest.h>

#include "Data/TableDefinitions.h"
#include "DataMgrTestUtil.h"

namespace {

using datatest::Rows;

class FriendsTest : public datatest::DataMgrTest {
protected:
    void SetUp() override { ASSERT_TRUE(Mgr()->Init("friends")); }
    // The prefix and the id make the jid, so Friend(3, "new") is stored under f3@veltis.
    stFriendInfo Friend(int64_t id, const std::string& name) {
        stFriendInfo f;
        datatest::FillSummary(f, id, "f", name, 2, "139");
        return f;
    }
    using List = std::unique_ptr<std::vector<std::shared_ptr<stFriendInfo>>>;
};

TEST_F(FriendsTest, AddListAndDelete) {
    EXPECT_EQ(List(Mgr()->Friends().GetFriends()), nullptr);
    auto a = Friend(1, "王小明");
    ASSERT_TRUE(Mgr()->Friends().AddOrUpdateFriend(&a));
    EXPECT_EQ(a.phoneticize, "wangxiaoming");
    auto b = Friend(2, "O'Hara");
    b.jid = "o'hara@veltis";
    ASSERT_TRUE(Mgr()->Friends().AddOrUpdateFriend(&b));
    // The repeated add must update the row already there, so the count below stays 2 and not 3.
    ASSERT_TRUE(Mgr()->Friends().AddOrUpdateFriend(&b));
    EXPECT_EQ(Rows(AccountDb("friends"), "select count(*) from friends")[0][0], "2");

    List list(Mgr()->Friends().GetFriends());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0]->name, "王小明");
    EXPECT_EQ((*list)[0]->phoneticize, "wangxiaoming");
    EXPECT_EQ((*list)[1]->jid, "o'hara@veltis");
    EXPECT_EQ((*list)[1]->profileid, 2);
    EXPECT_EQ((*list)[1]->gender, 2);
    EXPECT_EQ((*list)[1]->flag, 0);

    ASSERT_TRUE(Mgr()->Friends().DeleteFriend("o'hara@veltis"));
    list = Mgr()->Friends().GetFriends();
    ASSERT_EQ(list->size(), 1u);
    // Deleting or clearing friends leaves their profiles, so member_profile still has 2 rows while
    // the list has 1.
    EXPECT_EQ(Rows(AccountDb("friends"), "select count(*) from member_profile")[0][0], "2");

    ASSERT_TRUE(Mgr()->Friends().ClearFriends());
    EXPECT_EQ(List(Mgr()->Friends().GetFriends()), nullptr);
    EXPECT_EQ(Rows(AccountDb("friends"), "select count(*) from member_profile")[0][0], "2");
}

TEST_F(FriendsTest, AnExistingProfileKeepsItsOtherColumns) {
    stMemberDetailInfo d;
    d.profileid = 3;
    d.jid = "old@veltis";
    d.name = "old";
    d.email = "keep@x.org";
    d.type = "5";
    ASSERT_TRUE(Mgr()->Members().AddOrUpdateMemberProfile(d));
    auto f = Friend(3, "new");
    // The friend write replaces jid and name but must leave email and type as the full profile
    // write stored them.
    ASSERT_TRUE(Mgr()->Friends().AddOrUpdateFriend(&f));
    EXPECT_EQ(Rows(AccountDb("friends"), "select jid, name, email, type, phoneticize from member_profile")[0],
              (std::vector<std::string>{"f3@veltis", "new", "keep@x.org", "5", "new"}));
}

TEST_F(FriendsTest, AFriendWithoutProfileIsListedWithItsJid) {
    sql::Table t(Mgr()->GetDatabase()->getHandle(), "friends", definition_friends);
    sql::Record r(t.fields());
    r.setString(1, "lonely@veltis");
    // Written straight to the table, past AddOrUpdateFriend, so no member_profile row exists and
    // the profile fields come back as 0 and empty.
    ASSERT_TRUE(t.addRecord(&r));
    List list(Mgr()->Friends().GetFriends());
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0]->jid, "lonely@veltis");
    EXPECT_EQ((*list)[0]->profileid, 0);
    EXPECT_EQ((*list)[0]->name, "");
}

}  // namespace
