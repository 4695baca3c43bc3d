/*
 * Exercises the organisation side of a data manager opened for the account "org": organisations,
 * the department tree, links between members and departments, memberships and a per-user flag. A
 * test writes rows through the store's calls, or past them with raw SQL, and then checks the
 * outcome through the getters or by querying the account's database file directly. The direct
 * queries show the columns as stored, apart from what the getters make of them. Rows refer to one
 * another only by id, so a test that leaves out a profile or membership sets up the case of a link
 * whose other side is missing. The longest test runs the same input through the single-row calls
 * and the list calls and requires equal tables.
 */
#include <gtest/gtest.h>

#include "DataMgrTestUtil.h"

namespace {

using datatest::Rows;
using Ids = std::set<int64_t>;

// The write helpers assert inside themselves. A fatal googletest assertion returns only from the
// function it stands in, so after a failed helper the calling test still runs on, and the first
// reported failure is the one to read.
class OrganizationTest : public datatest::DataMgrTest {
protected:
    // A fatal failure here keeps the test body from running, so the tests may use the manager
    // without checking it again.
    void SetUp() override { ASSERT_TRUE(Mgr()->Init("org")); }
    // Values come back as text, so expectations compare "3" and not 3. Callers index row [0]
    // directly, which needs a query that yields at least one row; a plain count(*) does so even on
    // an empty table.
    std::vector<std::vector<std::string>> Q(const std::string& sql) { return Rows(AccountDb("org"), sql); }
    // Parent 0 makes a root. The name is derived from the id, which other checks rely on:
    // department 5 is "d5".
    void Dept(int64_t id, int64_t parent, int roottype = 1) {
        stDepartment d;
        d.deptid = id;
        d.orgid = 9;
        d.parentid = parent;
        d.deptname = "d" + std::to_string(id);
        d.typeName = "t";
        d.roottype = roottype;
        ASSERT_TRUE(Mgr()->Organization().AddOrUpdateDepartment(d));
    }
    // Four integers of one type, so swapped arguments compile silently: the profile comes before
    // the department and the member. The department type stored here is 3, the value later checks
    // expect to survive an update.
    void Link(int64_t linkId, int64_t profile, int64_t dept, int64_t member) {
        stMemberDept l;
        l.memberdeptid = linkId;
        l.profileid = profile;
        l.deptid = dept;
        l.memberid = member;
        l.orgid = 9;
        l.dutyname = "duty";
        l.dutytype = "1";
        l.pathName = "a/b";
        l.deptType = 3;
        ASSERT_TRUE(Mgr()->Organization().AddOrUpdateMemberDept(l));
    }
    // Here the member comes before the profile, the reverse of Link. Organisation 9 matches the
    // one Dept and Link write.
    void Membership(int64_t member, int64_t profile, int64_t org = 9) {
        stMemberOrg o;
        o.memberid = member;
        o.orgid = org;
        o.profileid = profile;
        o.username = "u";
        o.no = "n";
        o.name = "member " + std::to_string(member);
        o.confuserpwd = "p";
        o.childrelation = "c";
        ASSERT_TRUE(Mgr()->Organization().AddOrUpdateMemberOrg(o));
    }
    // The jid is "p" plus the id, so profile 101 can be recognised as "p101" when read back.
    void Profile(int64_t id) {
        stMemberInfo m;
        m.profileid = id;
        m.jid = "p" + std::to_string(id);
        m.name = "n" + std::to_string(id);
        ASSERT_TRUE(Mgr()->Members().AddMemberInfo(m));
    }
    // 5 (root) with children 6 and 7, and 8 below 6.
    void Tree() {
        Dept(5, 0);
        Dept(6, 5);
        Dept(7, 5);
        Dept(8, 6);
    }
};

TEST_F(OrganizationTest, OrganizationsRoundTripAndFillTheirSpelling) {
    stOrganization o;
    o.orgid = 12;
    o.name = "第一中学";
    o.typeId = 3;
    o.scale = 500;
    o.review = 1;
    // The quote and the percent sign are there to prove that such characters are stored and read
    // back unchanged.
    o.auth = "auth'x";
    o.vlicense = "v%";
    o.callorgpwd = "secret";
    ASSERT_TRUE(Mgr()->Organization().AddOrUpdateOrganization(o));
    // The write fills the spelling in the caller's own object as well as in the row.
    EXPECT_EQ(o.pyname, "diyizhongxue");
    EXPECT_EQ(Q("select auth, vlicense, typeid, pyname from organization")[0],
              (std::vector<std::string>{"auth'x", "v%", "3", "diyizhongxue"}));
    // A spelling that is already set is kept, not recomputed from the name. The count of 1 shows
    // that the second write updated the row of id 12.
    o.pyname = "given";
    ASSERT_TRUE(Mgr()->Organization().AddOrUpdateOrganization(o));
    EXPECT_EQ(Q("select count(*), pyname from organization")[0], (std::vector<std::string>{"1", "given"}));

    // The caller owns the returned object, so the result is put into a unique_ptr.
    std::unique_ptr<stOrganization> got(Mgr()->Organization().GetOrganization("12"));
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->name, "第一中学");
    EXPECT_EQ(got->auth, "auth'x");
    EXPECT_EQ(got->vlicense, "v%");
    EXPECT_EQ(got->scale, 500);
    EXPECT_EQ(got->typeId, 3);
    EXPECT_EQ(Mgr()->Organization().GetOrganization("13"), nullptr);
    // The id is matched as one value and does not become part of the condition; otherwise this
    // text would find organisation 12.
    EXPECT_EQ(Mgr()->Organization().GetOrganization("12 or 1=1"), nullptr);

    stOrgSummary s;
    Mgr()->Organization().GetOrganizationName("12", s);
    EXPECT_EQ(s.name, "第一中学");
    EXPECT_EQ(s.typeId, 3);
    // With no matching row the output argument keeps what the caller had put into it, so a caller
    // can preset a fallback.
    stOrgSummary untouched{"keep", "k", 7};
    Mgr()->Organization().GetOrganizationName("99", untouched);
    EXPECT_EQ(untouched.name, "keep");

    // Two rows of one orgid (written past the store): no organisation.
    ASSERT_TRUE(Mgr()->GetDatabase()->execute(
        "insert into organization (orgid,name,pyname,pyjcname,abbrname,typeid,email,logo) values "
        "(12,'b','','','',0,'','')"));
    EXPECT_EQ(Mgr()->Organization().GetOrganization("12"), nullptr);
    // Deleting by orgid removes both rows of the duplicated id, which the count of 0 confirms.
    ASSERT_TRUE(Mgr()->Organization().DeleteOrganization(12));
    EXPECT_EQ(Q("select count(*) from organization")[0][0], "0");
}

// A type of -1 stands for "not known". For a root it is accepted only if a stored row can supply
// the real value; for a department with a parent, and for a link, it may be stored as it is.
TEST_F(OrganizationTest, RootTypeOfARootIsKeptOrRequired) {
    stDepartment root;
    root.deptid = 1;
    root.parentid = 0;
    root.roottype = -1;
    EXPECT_FALSE(Mgr()->Organization().AddOrUpdateDepartment(root));  // not stored yet
    EXPECT_EQ(Q("select count(*) from org_dept")[0][0], "0");
    Dept(1, 0, 2);
    // The object still carries roottype -1. The update changes the name but leaves the stored 2 in
    // place.
    root.deptname = "renamed";
    ASSERT_TRUE(Mgr()->Organization().AddOrUpdateDepartment(root));
    EXPECT_EQ(Q("select deptname, roottype from org_dept")[0], (std::vector<std::string>{"renamed", "2"}));
    // Department 4 has parent 1, so it is no root and its -1 is written without being refused.
    Dept(4, 1, -1);
    EXPECT_EQ(Q("select roottype from org_dept where deptid=4")[0][0], "-1");

    // Link 30 is stored with type 3; the update below names the same link with -1 and must not
    // overwrite the 3.
    Link(30, 1, 4, 40);
    stMemberDept unknown;
    unknown.memberdeptid = 30;
    unknown.deptid = 4;
    unknown.deptType = -1;
    ASSERT_TRUE(Mgr()->Organization().AddOrUpdateMemberDept(unknown));
    EXPECT_EQ(Q("select deptType from org_member_department")[0][0], "3");
    // The same object under a new id has no stored type to fall back on, so the row is added with
    // -1 instead of failing as the root did.
    unknown.memberdeptid = 31;
    ASSERT_TRUE(Mgr()->Organization().AddOrUpdateMemberDept(unknown));
    EXPECT_EQ(Q("select deptType from org_member_department where memberdeptid=31")[0][0], "-1");
}

// Covers one department with its direct children and its own links. Department 8, two levels below
// 5, and link 4, which belongs to department 6, must not show up in the node of 5.
TEST_F(OrganizationTest, DepartmentTreeReadsOneLevel) {
    Tree();
    Link(1, 100, 5, 200);
    Link(2, 100, 5, 201);  // a second link of the same profile
    Link(3, 101, 5, 202);
    Link(4, 102, 6, 203);
    Profile(100);
    Profile(101);
    Membership(200, 100);
    Membership(202, 101);

    std::unique_ptr<stAllMemSummaryDept> node(Mgr()->GetDepartmentTree("5"));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->department->deptid, 5);
    ASSERT_EQ(node->children.size(), 2u);
    EXPECT_EQ(node->children[0]->deptid, 6);
    EXPECT_EQ(node->children[1]->deptid, 7);
    // Three links lead to two profiles, because links 1 and 2 share profile 100. Members are keyed
    // by profile id, so that profile counts once. The memberships are also two: 200 and 202 have
    // one, 201 has none.
    EXPECT_EQ(node->memberDepts.size(), 3u);
    EXPECT_EQ(node->memberDepts[0]->pathName, "a/b");
    EXPECT_EQ(node->members.size(), 2u);
    EXPECT_EQ(node->members.at(101)->jid, "p101");
    EXPECT_EQ(node->memberOrgs.size(), 2u);
    EXPECT_FALSE(node->clearChildren);

    // A stored department with nothing below it gives a node with empty containers. Null is kept
    // for an id that has no department row.
    std::unique_ptr<stAllMemSummaryDept> leaf(Mgr()->GetDepartmentTree("7"));
    ASSERT_NE(leaf, nullptr);
    EXPECT_TRUE(leaf->children.empty());
    EXPECT_TRUE(leaf->members.empty());
    EXPECT_TRUE(leaf->memberDepts.empty());
    EXPECT_TRUE(leaf->memberOrgs.empty());

    Dept(10, 9);  // 9 is only a parent id
    EXPECT_EQ(Mgr()->GetDepartmentTree("9"), nullptr);
    // The id is compared as text: "05" finds nothing although it is numerically 5.
    EXPECT_EQ(Mgr()->GetDepartmentTree("05"), nullptr);
    EXPECT_EQ(Mgr()->GetDepartmentTree("5' or '1'='1"), nullptr);
}

TEST_F(OrganizationTest, RootsAndChildIds) {
    // With no root stored the result is null and not an empty list, so callers must test the
    // pointer before using it.
    EXPECT_EQ(Mgr()->Organization().GetRootDepartments(), nullptr);
    Tree();
    Dept(20, 0);
    std::unique_ptr<std::vector<std::shared_ptr<stDepartment>>> roots(
        Mgr()->Organization().GetRootDepartments());
    ASSERT_NE(roots, nullptr);
    ASSERT_EQ(roots->size(), 2u);
    EXPECT_EQ((*roots)[0]->deptname, "d5");
    EXPECT_EQ((*roots)[1]->deptid, 20);
    EXPECT_EQ((*roots)[0]->modifyFlag, 0);

    // The set starts with 1 to show that ids are added to what the caller passes in. Only direct
    // children are added: 6 and 7, but not 8.
    Ids ids{1};
    Mgr()->Organization().GetChildDepartmentIds("5", ids);
    EXPECT_EQ(ids, (Ids{1, 6, 7}));
    Mgr()->Organization().GetChildDepartmentIds("", ids);
    EXPECT_EQ(ids.size(), 3u);
}

// Removing a department must also remove its links, its etag entry and the departments below it,
// at any depth this tree has.
TEST_F(OrganizationTest, DeletionsCascadeThroughTheTrigger) {
    Tree();
    for (int d : {5, 6, 7, 8}) {
        Link(d, 100 + d, d, 200 + d);
        // The key is the parts joined by underscores, so department 5 gets "50_30_0_5". The
        // department id is its last part, which ties the entry to the department.
        Mgr()->KeyValues().SetETagByParts(50, 30, 0, std::to_string(d), "x");
    }
    // Department 5 itself stays, with its link and etag. 6 and 7 go as its children, and 8 goes
    // because its parent 6 does.
    ASSERT_TRUE(Mgr()->Organization().DeleteChildDepartments("5"));
    EXPECT_EQ(Q("select deptid from org_dept"), (std::vector<std::vector<std::string>>{{"5"}}));
    EXPECT_EQ(Q("select deptid from org_member_department"), (std::vector<std::vector<std::string>>{{"5"}}));
    EXPECT_EQ(Q("select key from etag"), (std::vector<std::vector<std::string>>{{"50_30_0_5"}}));

    // Department 5 is still stored from above, so this rebuild updates it and adds the other
    // three.
    Tree();
    Link(6, 106, 6, 206);
    ASSERT_TRUE(Mgr()->Organization().ClearDepartments());
    EXPECT_EQ(Q("select count(*) from org_dept")[0][0], "0");
    EXPECT_EQ(Q("select count(*) from org_member_department")[0][0], "0");

    Tree();
    // The id alone is enough to delete. Removing 6 takes 8 with it and leaves 5 and its other
    // child 7.
    stDepartment six;
    six.deptid = 6;
    ASSERT_TRUE(Mgr()->Organization().DeleteDepartment(six));
    EXPECT_EQ(Q("select deptid from org_dept order by deptid"),
              (std::vector<std::vector<std::string>>{{"5"}, {"7"}}));
}

TEST_F(OrganizationTest, LinksAndMemberships) {
    Link(1, 100, 5, 200);
    Link(2, 101, 5, 201);
    Link(3, 100, 6, 202);
    Membership(200, 100);
    // Member 210 belongs to organisation 8, not the default 9; the deletions below depend on that
    // difference.
    Membership(210, 10, 8);
    Profile(101);

    // The three sets are filled independently: profile ids that have a stored profile, member ids
    // that have a stored membership, and the ids of the department's links whether or not the
    // other two exist.
    Ids p, m, l;
    Mgr()->GetDepartmentMemberLinks("5", p, m, l);
    EXPECT_EQ(l, (Ids{1, 2}));
    EXPECT_EQ(m, (Ids{200}));  // 201 has no membership
    EXPECT_EQ(p, (Ids{101}));  // 100 has no profile
    Ids p2, m2, l2;
    Mgr()->GetDepartmentMemberLinks("", p2, m2, l2);
    Mgr()->GetDepartmentMemberLinks("77", p2, m2, l2);
    EXPECT_TRUE(p2.empty() && m2.empty() && l2.empty());

    Ids mi, li;
    Mgr()->Organization().GetMemberIdsOfProfile("100", mi, li);
    // Profile 100 also has link 3 with member 202, but that member has no membership and is left
    // out, while the link itself is still listed.
    EXPECT_EQ(mi, (Ids{200}));
    EXPECT_EQ(li, (Ids{1, 3}));

    // Member 210 with organisation 9 matches no row. The call still returns true, so success does
    // not mean that a row was removed.
    stMemberOrg gone;
    gone.memberid = 210;
    gone.orgid = 9;
    ASSERT_TRUE(Mgr()->Organization().DeleteMemberOrg(gone));  // both columns must match
    EXPECT_EQ(Q("select count(*) from org_member_Org")[0][0], "2");
    gone.orgid = 8;
    ASSERT_TRUE(Mgr()->Organization().DeleteMemberOrg(gone));
    EXPECT_EQ(Q("select orgid from org_member_Org"), (std::vector<std::vector<std::string>>{{"9"}}));
    // Only memberships are deleted by this call; the profile table keeps its one row, that of
    // profile 101.
    ASSERT_TRUE(Mgr()->Organization().DeleteMemberOrgsOfProfile("100"));
    EXPECT_EQ(Q("select count(*) from org_member_Org")[0][0], "0");
    EXPECT_EQ(Q("select count(*) from member_profile")[0][0], "1");

    // The flag decides what the id means. With true it is a department, so links 1 and 2 of
    // department 5 go; with false it is a profile, so link 3 of profile 100 goes.
    ASSERT_TRUE(Mgr()->Organization().DeleteMemberFromDept("5", true));
    EXPECT_EQ(Q("select memberdeptid from org_member_department"),
              (std::vector<std::vector<std::string>>{{"3"}}));
    ASSERT_TRUE(Mgr()->Organization().DeleteMemberFromDept("100", false));
    EXPECT_EQ(Q("select count(*) from org_member_department")[0][0], "0");
    stMemberDept one;
    Link(4, 1, 1, 1);
    one.memberdeptid = 4;
    ASSERT_TRUE(Mgr()->Organization().DeleteMemberDept(one));
    EXPECT_EQ(Q("select count(*) from org_member_department")[0][0], "0");
}

// The list writes of a department sync leave the rows the single operations leave: stored rows
// updated (a link keeping its department type, a profile the columns it does not write), new ones
// added once even when the list names them twice, flag -1 deleted.
TEST_F(OrganizationTest, ListWritesLeaveTheRowsOfTheSingleOperations) {
    // These builders return shared pointers because the list writes take vectors of them. The
    // single calls later get the same objects dereferenced, so both passes work on one input.
    auto profile = [](int64_t id, const std::string& name) {
        auto m = std::make_shared<stMemberInfo>();
        m->profileid = id;
        m->jid = "p" + std::to_string(id);
        m->name = name;
        return m;
    };
    // The profile id is the member id plus 1000, so member 10 has profile 1010, the pair that
    // storeBefore writes. A flag of -1 marks the entry for deletion.
    auto membership = [](int64_t member, int64_t org, const std::string& name, int flag = 1) {
        auto o = std::make_shared<stMemberOrg>();
        o->memberid = member;
        o->orgid = org;
        o->profileid = member + 1000;
        o->username = "u";
        o->no = "n";
        o->name = name;
        o->modifyFlag = flag;
        return o;
    };
    // The duty name carries the link id, unlike the plain "duty" of the Link helper, so an updated
    // row can be told from one that was left alone.
    auto link = [](int64_t id, int64_t member, int deptType, int flag = 1) {
        auto l = std::make_shared<stMemberDept>();
        l->memberdeptid = id;
        l->profileid = member + 1000;
        l->memberid = member;
        l->orgid = 9;
        l->deptid = 5;
        l->dutyname = "duty" + std::to_string(id);
        l->deptType = deptType;
        l->modifyFlag = flag;
        return l;
    };
    const std::vector<std::shared_ptr<stMemberInfo>> profiles = {
        profile(1, "one"), profile(2, "two"), profile(2, "two again"), profile(3, "three")};
    // Member 10 is already stored, 11 is named under two organisations, 12 is deleted and 13 is
    // new. Three rows are expected at the end, for 10, 11 and 13: an update finds its row by
    // member alone, whereas a deletion also compares the organisation.
    const std::vector<std::shared_ptr<stMemberOrg>> memberships = {
        membership(10, 9, "ten"), membership(11, 9, "eleven"), membership(11, 8, "eleven in 8"),
        membership(12, 9, "twelve", -1), membership(13, 9, "thirteen")};
    // Link 20 is stored with type 3 and comes with -1, 21 is new and named twice, 22 is deleted
    // although it carries a type, and 23 is new. That leaves 20, 21 and 23.
    const std::vector<std::shared_ptr<stMemberDept>> links = {
        link(20, 10, -1), link(21, 11, -1), link(22, 12, 4, -1), link(21, 11, -1), link(23, 13, 2)};
    // Both passes must start from these same rows, or comparing their results would prove nothing.
    auto storeBefore = [&] {
        Profile(1);
        // The email is a column that the member-info writes leave alone, so it has to survive both
        // passes. The lambda's shared pointer is a temporary that lives until the call has
        // finished.
        ASSERT_TRUE(Mgr()->Members().AddOrUpdateMemberProfile(*[] {
            auto d = std::make_shared<stMemberDetailInfo>();
            d->profileid = 1;
            d->name = "stored";
            d->email = "kept@z";
            return d;
        }()));
        Membership(10, 1010);
        Membership(12, 1012);
        Link(20, 1010, 5, 10);
        Link(22, 1012, 5, 12);
    };
    // The names in the orderings settle ties, so should an id occur twice, the comparison does not
    // depend on the order in which the rows were written.
    auto rows = [&] {
        return std::vector<std::vector<std::vector<std::string>>>{
            Q("select profileid, jid, name, email, phoneticize from member_profile order by profileid, name"),
            Q("select memberid, orgid, profileid, name from org_member_Org order by memberid, orgid, name"),
            Q("select memberdeptid, memberid, dutyname, deptType from org_member_department order by "
              "memberdeptid, dutyname")};
    };
    auto clear = [&] {
        for (const char* table : {"member_profile", "org_member_Org", "org_member_department"})
            ASSERT_TRUE(Mgr()->GetDatabase()->execute(std::string("delete from ") + table));
    };

    storeBefore();
    for (const auto& m : profiles)
        ASSERT_TRUE(Mgr()->Members().AddMemberInfo(*m));
    for (const auto& m : memberships)
        ASSERT_TRUE(m->modifyFlag == -1 ? Mgr()->Organization().DeleteMemberOrg(*m)
                                        : Mgr()->Organization().AddOrUpdateMemberOrg(*m));
    for (const auto& l : links)
        ASSERT_TRUE(l->modifyFlag == -1 ? Mgr()->Organization().DeleteMemberDept(*l)
                                        : Mgr()->Organization().AddOrUpdateMemberDept(*l));
    // The outcome of the single calls is the reference for the list calls. The sizes are checked
    // first, so that two equally wrong results do not pass as equal.
    const auto single = rows();
    EXPECT_EQ(single[0].size(), 3u);
    EXPECT_EQ(single[1].size(), 3u);
    EXPECT_EQ(single[2].size(), 3u);
    EXPECT_EQ(single[2][0], (std::vector<std::string>{"20", "10", "duty20", "3"}))
        << "the stored type is kept";

    clear();
    // The objects are reused, and a spelling left in them by the first pass would hide a list
    // write that fails to produce it.
    for (auto& m : profiles)
        m->phoneticize.clear();
    storeBefore();
    ASSERT_TRUE(Mgr()->Members().AddMemberInfos(profiles, nullptr));
    ASSERT_TRUE(Mgr()->Organization().WriteMemberOrgs(memberships, nullptr));
    ASSERT_TRUE(Mgr()->Organization().WriteMemberDepts(links, nullptr));
    EXPECT_EQ(rows(), single);

    // stopping is asked before each row: what was written before it stays, and the list says so
    clear();
    int left = 2;
    // The counter starts at 2, so the first two questions get false and the third gets true.
    // Members 10 and 11 are written, and the entry for 11 in organisation 8 is not reached.
    auto stopAfterTwo = [&] { return left-- <= 0; };
    EXPECT_FALSE(Mgr()->Organization().WriteMemberOrgs(memberships, stopAfterTwo));
    EXPECT_EQ(Q("select memberid from org_member_Org order by memberid"),
              (std::vector<std::vector<std::string>>{{"10"}, {"11"}}));
    EXPECT_TRUE(Mgr()->Members().AddMemberInfos({}, nullptr));

    // a member a later run names again is found there: updated, not added twice
    clear();
    std::vector<std::shared_ptr<stMemberOrg>> many;
    // kListRun + 1 members plus a repeat of member 100 make the list longer than one run. The
    // repeat lies past the first run, so finding it depends on rows written earlier and not on the
    // run's own entries.
    for (size_t i = 0; i < kListRun + 1; ++i)
        many.push_back(membership(static_cast<int64_t>(100 + i), 9, "first"));
    many.push_back(membership(100, 9, "again"));
    ASSERT_TRUE(Mgr()->Organization().WriteMemberOrgs(many, nullptr));
    EXPECT_EQ(Q("select count(*), count(distinct memberid) from org_member_Org")[0],
              (std::vector<std::string>{std::to_string(kListRun + 1), std::to_string(kListRun + 1)}));
    EXPECT_EQ(Q("select name from org_member_Org where memberid=100")[0][0], "again");

    // a row written by other than the list while it runs is found by a later run: updated, not added
    // again, whether it came through the store's connection or another one
    for (const bool sameConnection : {true, false}) {
        // Names the round in a failure message, since both rounds share the same checks.
        SCOPED_TRACE(sameConnection);
        clear();
        std::vector<std::shared_ptr<stMemberOrg>> listed;
        for (size_t i = 0; i < kListRun + 2; ++i)
            listed.push_back(membership(static_cast<int64_t>(500 + i), 9, "listed"));
        // The id of the last listed member, which lies past the first run.
        const std::string late = std::to_string(500 + kListRun + 1);
        sql::Database other;
        // In the first round the condition stops at sameConnection, and the second database is not
        // opened.
        ASSERT_TRUE(sameConnection || other.open(AccountDb("org")));
        size_t asked = 0;
        // Passed as the stop question, which is asked before each item. It returns false
        // throughout and so never stops the list; it only uses the call to insert a row in the
        // middle of the run.
        auto writeLate = [&] {
            if (++asked == kListRun) {  // before the last item of the first run
                const std::string insert =
                    "insert into org_member_Org(memberid,orgid,profileid,username,no,name) values(" + late +
                    ",9,1,'u','n','other')";
                EXPECT_TRUE(sameConnection ? Mgr()->GetDatabase()->execute(insert) : other.execute(insert));
            }
            return false;
        };
        ASSERT_TRUE(Mgr()->Organization().WriteMemberOrgs(listed, writeLate));
        EXPECT_EQ(Q("select count(*), count(distinct memberid) from org_member_Org")[0],
                  (std::vector<std::string>{std::to_string(kListRun + 2), std::to_string(kListRun + 2)}));
        // The name changes from "other" to "listed", which shows that the foreign row was updated;
        // the equal counts above rule out a second row for that member.
        EXPECT_EQ(Q("select name from org_member_Org where memberid=" + late)[0][0], "listed");
    }
}

// An unknown user reads as false. Setting the flag to false keeps the row, so user 42 still counts
// as one row and appears in the map with false.
TEST_F(OrganizationTest, VeltisUserFlag) {
    EXPECT_FALSE(Mgr()->Organization().IsVeltiser("42"));
    EXPECT_TRUE(Mgr()->Organization().SetIsVeltiser("42", true));
    EXPECT_TRUE(Mgr()->Organization().IsVeltiser("42"));
    EXPECT_TRUE(Mgr()->Organization().SetIsVeltiser("42", false));
    EXPECT_FALSE(Mgr()->Organization().IsVeltiser("42"));
    EXPECT_EQ(Q("select count(*) from org_isVeltiser")[0][0], "1");
    EXPECT_TRUE(Mgr()->Organization().SetIsVeltiser("7", true));
    std::map<std::string, bool> flags;
    ASSERT_TRUE(Mgr()->Organization().GetVeltiserFlags(flags));
    EXPECT_EQ(flags, (std::map<std::string, bool>{{"42", false}, {"7", true}}));
}

}  // namespace
