/*
 * Checks how schools, classes and members are saved, updated, read and deleted in three tables
 * that Init does not create. A class points to its school by schoolid, and a member to its school,
 * class and profile, which the lookups and group deletes use as filters. Lists come back null when
 * nothing matches. Changes are checked with raw SQL on the account's file, through Q, besides the
 * store's own readers.
 */
#include <gtest/gtest.h>

#include <functional>

#include "DataMgrTestUtil.h"

namespace {

using datatest::Rows;

class LiveClassTest : public datatest::DataMgrTest {
protected:
    void SetUp() override { ASSERT_TRUE(Mgr()->Init("live")); }
    std::vector<std::vector<std::string>> Q(const std::string& sql) { return Rows(AccountDb("live"), sql); }
    // Looks in SQLite's own catalog, so asking does not create the table, as a store call might.
    // The name is put into the SQL as it is and must hold no quote.
    bool HasTable(const std::string& t) {
        return Q("select count(*) from sqlite_master where name='" + t + "'")[0][0] == "1";
    }
    static stSchool School(const std::string& id, const std::string& name) {
        stSchool s;
        s.id = id;
        s.name = name;
        s.status = "1";
        s.liveservicestatus = "0";
        return s;
    }
    // The quote in the hash has to be read back unchanged: class c1 has the hash h'c1.
    static stClass Class(const std::string& id, const std::string& school) {
        stClass c;
        c.id = id;
        c.schoolid = school;
        c.name = "class " + id;
        c.membercount = 30;
        c.hash = "h'" + id;
        return c;
    }
    // id names the member row and profile the person: one person can have a row in more than one
    // class, as p1 does below with m1 and m2.
    static stTavloMember Member(const std::string& id, const std::string& school, const std::string& cls,
                                const std::string& profile) {
        stTavloMember m;
        m.id = id;
        m.schoolid = school;
        m.classid = cls;
        m.profileid = profile;
        m.name = "学生";
        m.pyName = "xuesheng";
        return m;
    }
};

// A table not made yet is an empty one: its deletes succeed (a sync that deletes a school before
// any was saved is done, not repeated), and they make no table.
TEST_F(LiveClassTest, TablesAppearOnFirstUseOnly) {
    EXPECT_FALSE(HasTable("tavlo_school"));
    EXPECT_EQ(Mgr()->LiveClasses().GetTavloSchool("1"), nullptr);
    CLiveClassesStore& live = Mgr()->LiveClasses();
    const std::function<bool()> deletes[] = {
        [&] { return live.DeleteTavloSchool("1"); },
        [&] { return live.DeleteTavloClass("1"); },
        [&] { return live.DeleteTavloClassesOfSchool("1"); },
        [&] { return live.DeleteTavloMember("1"); },
        [&] { return live.DeleteTavloMembersOfSchool("1"); },
        [&] { return live.DeleteTavloMembersOfClass("1"); },
        [&] { return live.ClearTavloSchools(); },
        [&] { return live.ClearTavloClasses(); },
        [&] { return live.ClearTavloMembers(); },
    };
    for (size_t i = 0; i < std::size(deletes); ++i)
        EXPECT_TRUE(deletes[i]()) << "delete " << i;
    // An update differs from a delete here: with no table there is no row to change, so it reports
    // false.
    EXPECT_FALSE(Mgr()->LiveClasses().UpdateTavloClass(Class("1", "s")));
    EXPECT_EQ(Mgr()->LiveClasses().GetTavloMembers("c"), nullptr);
    EXPECT_EQ(Mgr()->LiveClasses().GetTavloMemberOfClass("p", "c"), "");
    EXPECT_FALSE(HasTable("tavlo_school"));
    EXPECT_FALSE(HasTable("tavlo_class"));
    EXPECT_FALSE(HasTable("tavlo_member"));
    // Reading the full list makes the table and still returns null, because the new table is
    // empty. It must stay after the three checks above, which expect no table.
    EXPECT_EQ(Mgr()->LiveClasses().GetTavloSchools(), nullptr);
    EXPECT_TRUE(HasTable("tavlo_school"));
}

TEST_F(LiveClassTest, SchoolsSaveUpdateAndRead) {
    ASSERT_TRUE(Mgr()->LiveClasses().SaveTavloSchools(School("s1", "一中")));
    // Same id as the save before, so the row is updated: the three saves leave two schools. The
    // quote in the new name must survive.
    ASSERT_TRUE(Mgr()->LiveClasses().SaveTavloSchools(School("s1", "一中'新")));
    ASSERT_TRUE(Mgr()->LiveClasses().SaveTavloSchools(School("s2", "二中")));
    EXPECT_EQ(Q("select count(*) from tavlo_school")[0][0], "2");
    std::unique_ptr<stSchool> s(Mgr()->LiveClasses().GetTavloSchool("s1"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name, "一中'新");
    EXPECT_EQ(s->status, "1");
    EXPECT_EQ(s->liveservicestatus, "0");

    auto changed = School("s2", "二中 renamed");
    changed.description = "d";
    ASSERT_TRUE(Mgr()->LiveClasses().UpdateTavloSchool(changed));
    EXPECT_EQ(Q("select name, description from tavlo_school where id='s2'")[0],
              (std::vector<std::string>{"二中 renamed", "d"}));
    EXPECT_EQ(Q("select count(*) from tavlo_school")[0][0], "2");

    std::unique_ptr<std::vector<std::shared_ptr<stSchool>>> all(Mgr()->LiveClasses().GetTavloSchools());
    ASSERT_EQ(all->size(), 2u);
    ASSERT_TRUE(Mgr()->LiveClasses().ClearTavloSchools());
    EXPECT_EQ(Mgr()->LiveClasses().GetTavloSchools(), nullptr);
}

TEST_F(LiveClassTest, ClassesAndMembersBySchoolAndClass) {
    ASSERT_TRUE(Mgr()->LiveClasses().SaveTavloSchools(School("s2", "二中")));
    // The save order c3, c1, c2 differs from the order read back: the list starts with the class
    // of s1, and s2 follows.
    for (auto [c, s] : {std::pair{"c3", "s2"}, {"c1", "s1"}, {"c2", "s2"}})
        ASSERT_TRUE(Mgr()->LiveClasses().SaveTavloClasses(Class(c, s)));
    std::unique_ptr<std::vector<std::shared_ptr<stClass>>> all(Mgr()->LiveClasses().GetTavloClasses());
    ASSERT_EQ(all->size(), 3u);
    EXPECT_EQ((*all)[0]->schoolid, "s1");
    EXPECT_EQ((*all)[0]->hash, "h'c1");
    EXPECT_EQ((*all)[1]->schoolid, "s2");
    std::unique_ptr<std::vector<std::shared_ptr<stClass>>> ofS2(
        Mgr()->LiveClasses().GetTavloClassesOfSchool("s2"));
    ASSERT_EQ(ofS2->size(), 2u);
    EXPECT_EQ(Mgr()->LiveClasses().GetTavloClassesOfSchool("s9"), nullptr);
    auto renamed = Class("c2", "s2");
    renamed.membercount = 31;
    // Class() sets 30 members, so the 31 read below comes from this update.
    ASSERT_TRUE(Mgr()->LiveClasses().UpdateTavloClass(renamed));
    EXPECT_EQ(Q("select membercount from tavlo_class where id='c2'")[0][0], "31");

    ASSERT_TRUE(Mgr()->LiveClasses().SaveTavloMembers(Member("m1", "s2", "c2", "p1")));
    ASSERT_TRUE(Mgr()->LiveClasses().SaveTavloMembers(Member("m2", "s2", "c3", "p1")));
    ASSERT_TRUE(Mgr()->LiveClasses().SaveTavloMembers(Member("m3", "s1", "c1", "p2")));
    // p1 is in two classes, so the class decides the answer: m1 for c2, m2 for c3. A person
    // without a row in that class gives an empty string, as p2 does for c3.
    EXPECT_EQ(Mgr()->LiveClasses().GetTavloMemberOfClass("p1", "c3"), "m2");
    EXPECT_EQ(Mgr()->LiveClasses().GetTavloMemberOfClass("p2", "c3"), "");
    std::unique_ptr<std::vector<std::shared_ptr<stTavloMember>>> ofC2(
        Mgr()->LiveClasses().GetTavloMembers("c2"));
    ASSERT_EQ(ofC2->size(), 1u);
    EXPECT_EQ((*ofC2)[0]->pyName, "xuesheng");

    // Deleting school s2 through its three deletes.
    ASSERT_TRUE(Mgr()->LiveClasses().DeleteTavloMembersOfSchool("s2"));
    ASSERT_TRUE(Mgr()->LiveClasses().DeleteTavloClassesOfSchool("s2"));
    ASSERT_TRUE(Mgr()->LiveClasses().DeleteTavloSchool("s2"));
    EXPECT_EQ(Q("select count(*) from tavlo_school")[0][0], "0");
    EXPECT_EQ(Q("select count(*) from tavlo_member where schoolid='s2'")[0][0], "0");
    EXPECT_EQ(Q("select count(*) from tavlo_class where schoolid='s2'")[0][0], "0");
    // What is left belongs to s1: member m3 and class c1. These two deletes pick them by class id.
    ASSERT_TRUE(Mgr()->LiveClasses().DeleteTavloMembersOfClass("c1"));
    ASSERT_TRUE(Mgr()->LiveClasses().DeleteTavloClass("c1"));
    EXPECT_EQ(Q("select count(*) from tavlo_member")[0][0], "0");
    EXPECT_EQ(Q("select count(*) from tavlo_class")[0][0], "0");
    // The member table is empty again here, so a new row gives the delete by id something to
    // remove.
    ASSERT_TRUE(Mgr()->LiveClasses().SaveTavloMembers(Member("m4", "s1", "c1", "p2")));
    ASSERT_TRUE(Mgr()->LiveClasses().DeleteTavloMember("m4"));
    // Both tables are already empty; a clear with nothing to remove still succeeds.
    EXPECT_TRUE(Mgr()->LiveClasses().ClearTavloMembers());
    EXPECT_TRUE(Mgr()->LiveClasses().ClearTavloClasses());
}

}  // namespace
