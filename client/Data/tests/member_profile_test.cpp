/*
 * Checks how member profiles are written and read. Two writers, AddMemberInfo for part of the
 * columns and AddOrUpdateMemberProfile for the full profile, share the member_profile table, and
 * the readers find a profile by jid, profile id or mobile. GetMemberInfo also gathers the
 * organization and department links of the profile it finds. The tests look at both the objects
 * and the stored columns, because a writer can fill in its argument, as with phoneticize, or store
 * something other than the value given, as with eduId.
 */
#include <gtest/gtest.h>

#include "Data/TableDefinitions.h"
#include "DataMgrTestUtil.h"

namespace {

using datatest::Rows;

class MemberProfileTest : public datatest::DataMgrTest {
protected:
    void SetUp() override { ASSERT_TRUE(Mgr()->Init("members")); }
    stMemberInfo Member(int64_t id, const std::string& name) {
        stMemberInfo m;
        datatest::FillSummary(m, id, "u", name, 1, "138");
        m.actived = "1";
        m.improved = "2";
        m.eduId = "e" + std::to_string(id);
        m.userdata = "zs";
        return m;
    }
    // Gives the value only when exactly one row has the id; otherwise a text such as <0 rows>
    // makes the comparison fail and shows why.
    std::string Column(int64_t id, const std::string& column) {
        auto rows = Rows(AccountDb("members"),
                         "select " + column + " from member_profile where profileid=" + std::to_string(id));
        return rows.size() == 1 ? rows[0][0] : "<" + std::to_string(rows.size()) + " rows>";
    }
};

TEST_F(MemberProfileTest, AddMemberInfoKeepsColumnsItDoesNotWrite) {
    stMemberDetailInfo full;
    // The cast assigns the base part alone, so the fields that stMemberDetailInfo adds keep their
    // own values.
    static_cast<stMemberInfo&>(full) = Member(7, "Zhang");
    full.email = "z@x.org";
    ASSERT_TRUE(Mgr()->Members().AddOrUpdateMemberProfile(full));

    auto m = Member(7, "O'Neil 100%");
    // A spelling that is given is stored as it is; the name is used for it when the field is
    // empty.
    m.phoneticize = "given";
    ASSERT_TRUE(Mgr()->Members().AddMemberInfo(m));
    EXPECT_EQ(Column(7, "email"), "z@x.org");
    EXPECT_EQ(Column(7, "name"), "O'Neil 100%");
    EXPECT_EQ(Column(7, "phoneticize"), "given");
    EXPECT_EQ(Rows(AccountDb("members"), "select count(*) from member_profile")[0][0], "1");

    // The full profile writer rewrites every column: no email clears it.
    stMemberDetailInfo noEmail;
    static_cast<stMemberInfo&>(noEmail) = Member(7, "Zhang");
    ASSERT_TRUE(Mgr()->Members().AddOrUpdateMemberProfile(noEmail));
    EXPECT_EQ(Column(7, "email"), "");
}

TEST_F(MemberProfileTest, EmptySpellingIsFilledFromTheName) {
    auto m = Member(1, "张三");
    ASSERT_TRUE(Mgr()->Members().AddMemberInfo(m));
    EXPECT_EQ(m.phoneticize, "zhangsan");
    EXPECT_EQ(Column(1, "phoneticize"), "zhangsan");

    stMemberDetailInfo d;
    static_cast<stMemberInfo&>(d) = Member(2, "李四");
    ASSERT_TRUE(Mgr()->Members().AddOrUpdateMemberProfile(d));
    EXPECT_EQ(d.phoneticize, "lisi");
}

// A stored eduId wins over the one given, but does not always come back unchanged: 1024 stays
// 1024, while abc ends as 0 even though 77 was given. The given value is written when there is no
// row yet.
TEST_F(MemberProfileTest, AStoredEduIdIsKept) {
    struct Case {
        std::string stored;  // empty: no row before
        std::string given, written;
    } const cases[] = {
        {"1024", "77", "1024"},
        {"", "77", "77"},
        {"abc", "77", "0"},
    };
    int64_t id = 100;
    for (const auto& c : cases) {
        // A new id per case, so that a row from the case before cannot count as the stored one.
        ++id;
        if (!c.stored.empty()) {
            auto m = Member(id, "n");
            m.eduId = c.stored;
            ASSERT_TRUE(Mgr()->Members().AddMemberInfo(m));
        }
        stMemberDetailInfo d;
        static_cast<stMemberInfo&>(d) = Member(id, "n");
        d.eduId = c.given;
        ASSERT_TRUE(Mgr()->Members().AddOrUpdateMemberProfile(d));
        EXPECT_EQ(Column(id, "eduId"), c.written) << c.stored;
    }
}

TEST_F(MemberProfileTest, ReadersFindByJidProfileIdOrMobile) {
    auto a = Member(5, "a'b");
    a.jid = "x'y@veltis";
    ASSERT_TRUE(Mgr()->Members().AddMemberInfo(a));
    auto b = Member(6, "b");
    // a and b share a mobile, so the search by mobile below has two matching rows and must settle
    // on the first, profile 5.
    b.mobile = a.mobile;
    ASSERT_TRUE(Mgr()->Members().AddMemberInfo(b));

    std::unique_ptr<stMemberInfo> byJid(Mgr()->Members().GetMemberProfileByJid("x'y@veltis"));
    ASSERT_NE(byJid, nullptr);
    EXPECT_EQ(byJid->profileid, 5);
    EXPECT_EQ(byJid->name, "a'b");
    EXPECT_EQ(byJid->type, "");
    EXPECT_EQ(Mgr()->Members().GetMemberProfileByJid("nobody@veltis"), nullptr);

    // Memberships and links of profile 5.
    sqlite3* h = Mgr()->GetDatabase()->getHandle();
    sql::Table orgs(h, "org_member_Org", definition_org_member_Org);
    sql::Record o(orgs.fields());
    // Field 3 is the profile id and ties the row to profile 5; fields 1 and 2 get 41 and 42 as
    // filler.
    for (int c = 1; c <= 3; ++c)
        o.setInteger(c, c == 3 ? 5 : 40 + c);
    for (int c = 4; c <= 6; ++c)
        o.setString(c, "t" + std::to_string(c));
    o.setString(18, "pwd");
    ASSERT_TRUE(orgs.addRecord(&o)) << orgs.errMsg();
    sql::Table links(h, "org_member_department", definition_org_member_department);
    for (int dept : {3, 4}) {
        sql::Record l(links.fields());
        // Field 4 is the profile id and field 5 the department. For dept 3 the fields are 31, 32,
        // 33, 5, 3, and for dept 4 they are 41, 42, 43, 5, 4.
        for (int c = 1; c <= 5; ++c)
            l.setInteger(c, c == 4 ? 5 : c == 5 ? dept : 10 * dept + c);
        l.setString(6, "duty");
        l.setString(7, "type");
        l.setInteger(8, 1);
        ASSERT_TRUE(links.addRecord(&l)) << links.errMsg();
    }

    std::unique_ptr<stDetailMembers> byId(Mgr()->GetMemberInfo("5", "profileid"));
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(byId->member->jid, "x'y@veltis");
    EXPECT_EQ(byId->member->eduId, "e5");
    ASSERT_EQ(byId->memberOrgs.size(), 1u);
    EXPECT_EQ(byId->memberOrgs[0]->confuserpwd, "pwd");
    EXPECT_EQ(byId->memberOrgs[0]->name, "t6");
    ASSERT_EQ(byId->memberDepts.size(), 2u);
    EXPECT_EQ(byId->memberDepts[1]->deptid, 4);

    // By mobile: the first profile, then its memberships by profile id.
    std::unique_ptr<stDetailMembers> byMobile(Mgr()->GetMemberInfo(a.mobile, "mobile"));
    ASSERT_NE(byMobile, nullptr);
    EXPECT_EQ(byMobile->member->profileid, 5);
    EXPECT_EQ(byMobile->memberDepts.size(), 2u);

    std::unique_ptr<stDetailMembers> alone(Mgr()->GetMemberInfo("6", "profileid"));
    ASSERT_NE(alone, nullptr);
    // A profile without links gives empty lists, while an unknown one gives null for the whole
    // result.
    EXPECT_TRUE(alone->memberOrgs.empty());
    EXPECT_TRUE(alone->memberDepts.empty());
    EXPECT_EQ(Mgr()->GetMemberInfo("9", "profileid"), nullptr);
    // Put into the SQL as it is, this value would match all profiles; as plain text it matches
    // none.
    EXPECT_EQ(Mgr()->GetMemberInfo("5' or '1'='1", "profileid"), nullptr);
}

TEST_F(MemberProfileTest, AllProfiles) {
    std::unique_ptr<std::vector<std::shared_ptr<stMemberInfo>>> none(Mgr()->Members().GetAllMemberProfiles());
    // An empty table gives an empty list here, unlike GetFriends; null is what the call returns
    // before Init.
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->empty());
    // The list keeps the order of adding, 3, 1, 2, not the order of ids.
    for (int id : {3, 1, 2}) {
        auto m = Member(id, "n" + std::to_string(id));
        ASSERT_TRUE(Mgr()->Members().AddMemberInfo(m));
    }
    std::unique_ptr<std::vector<std::shared_ptr<stMemberInfo>>> all(Mgr()->Members().GetAllMemberProfiles());
    ASSERT_EQ(all->size(), 3u);
    EXPECT_EQ((*all)[0]->profileid, 3);
    EXPECT_EQ((*all)[0]->improved, "2");
    EXPECT_EQ((*all)[2]->phoneticize, "n2");
}

TEST(MemberProfileBeforeInit, ReturnsFailureValues) {
    vt::test::TempEnv env;
    stMemberInfo m;
    EXPECT_FALSE(CDataMgr::GetInstance()->Members().AddMemberInfo(m));
    EXPECT_EQ(CDataMgr::GetInstance()->Members().GetAllMemberProfiles(), nullptr);
    EXPECT_EQ(CDataMgr::GetInstance()->GetMemberInfo("1", "profileid"), nullptr);
    stFriendInfo f;
    EXPECT_FALSE(CDataMgr::GetInstance()->Friends().AddOrUpdateFriend(&f));
    EXPECT_EQ(CDataMgr::GetInstance()->Friends().GetFriends(), nullptr);
    // Nothing else in this test ends the shared manager, so it is deleted here while env still
    // exists.
    delete CDataMgr::GetInstance();
}

}  // namespace
