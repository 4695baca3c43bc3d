// A profile's organisation entries: kinds from the identity names, the lines and the height they
// add, type-0 departments on top, parents' numbers masked for parents only, and the order.
#include <gtest/gtest.h>

#include <map>

#include "ProfileLogic/OrgEntries.h"

namespace {

// The default number has eleven digits, so a test can tell a masked number from a full one. The
// profile id says whose membership it is, and the identity text decides the kind of entry within a
// school.
std::shared_ptr<stMemberOrg> Membership(int64_t orgId, int64_t memberId, int64_t profileId,
                                        const std::string& identity, const std::string& tel = "13812345678") {
    auto m = std::make_shared<stMemberOrg>();
    m->orgid = orgId;
    m->memberid = memberId;
    m->profileid = profileId;
    m->identityname = identity;
    m->telnumber = tel;
    m->name = "李四";
    return m;
}

// The organisation id ties a department to its membership. Type 0 is the special one that goes on
// top; the default of 1 is an ordinary department.
std::shared_ptr<stMemberDept> Dept(int64_t orgId, const std::string& path, int type = 1) {
    auto d = std::make_shared<stMemberDept>();
    d->orgid = orgId;
    d->pathName = path;
    d->dutyname = "成员";
    d->deptType = type;
    return d;
}

// Plays the part of the organisation cache. The keys are texts because the lookup is asked with
// the id as a text.
struct Orgs {
    std::map<std::string, std::shared_ptr<stOrganization>> byId;
    void Add(int64_t id, const std::string& name, const std::string& phonetic, int type) {
        auto org = std::make_shared<stOrganization>();
        org->orgid = id;
        org->name = name;
        org->pyname = phonetic;
        org->typeId = type;
        byId[std::to_string(id)] = org;
    }
    // The returned function holds a pointer to this object, so the Orgs must outlive it. An
    // unknown id gives a null pointer, which is how a membership without a cached organisation is
    // tried.
    FindOrgFn Find() const {
        return [this](const std::string& id) {
            auto it = byId.find(id);
            return it == byId.end() ? nullptr : it->second;
        };
    }
};

TEST(OrgEntries, KindsFromTheOrganisationTypeAndTheIdentity) {
    // The identity matters only for type 1, and there it is searched, not compared: 学生家长 contains
    // 家长 and is a parent. A teacher wins over a parent when both are named, and a pupil alone
    // falls to the other kind. With type -1 even a teacher does.
    struct Case {
        int type;
        const char* identity;
        OrgEntryKind kind;
    } cases[] = {
        {0, "", kCompanyEntry},        {1, "老师", kTeacherEntry}, {1, "家长,老师", kTeacherEntry},
        {1, "学生家长", kParentEntry}, {1, "学生", kOtherEntry},   {2, "", kFamilyEntry},
        {-1, "老师", kOtherEntry},     {7, "", kOtherEntry},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrgEntryKindOf(c.type, c.identity), c.kind) << c.type << c.identity;
}

// Three things must hold for a mask: the entry is a parent's and not also a teacher's, it belongs
// to someone else, and the viewer's own membership is a parent's. The last argument is that own
// membership, and null means no mask.
TEST(OrgEntries, AParentsNumberIsMaskedForOtherParentsOnly) {
    const auto parent = Membership(1, 11, 2002, "家长");
    const auto ownParent = Membership(1, 12, 1001, "家长");
    const auto ownTeacher = Membership(1, 13, 1001, "老师");
    EXPECT_EQ(EntryTelephone(*parent, "1001", ownParent.get()), "1381234****");
    EXPECT_EQ(EntryTelephone(*parent, "1001", ownTeacher.get()), "13812345678");
    EXPECT_EQ(EntryTelephone(*parent, "1001", nullptr), "13812345678");
    EXPECT_EQ(EntryTelephone(*parent, "2002", ownParent.get()), "13812345678");  // his own
    EXPECT_EQ(EntryTelephone(*Membership(1, 14, 2003, "家长老师"), "1001", ownParent.get()), "13812345678");
    // The last four characters are replaced, so a number shorter than that must give only the
    // stars and not a negative length.
    EXPECT_EQ(EntryTelephone(*Membership(1, 15, 2004, "家长", "123"), "1001", ownParent.get()), "****");
}

TEST(OrgEntries, LinesHeightsAndOrder) {
    Orgs orgs;
    orgs.Add(1, "第一中学", "diyizhongxue", 1);
    orgs.Add(2, "Veltis科技", "veltiskeji", 0);
    orgs.Add(3, "Apple公司", "Applegongsi", 0);
    orgs.Add(4, "李家", "lijia", 2);
    // The order is mixed on purpose, so that the sorted result below cannot come from the input
    // order.
    const std::vector<std::shared_ptr<stMemberOrg>> memberships = {
        Membership(1, 101, 2002, "老师"), Membership(2, 102, 2002, ""),
        Membership(9, 109, 2002, ""),  // not cached
        Membership(4, 104, 2002, ""), Membership(3, 103, 2002, "")};
    const std::vector<std::shared_ptr<stMemberDept>> depts = {Dept(1, "一班"),    Dept(1, "二班"),
                                                              Dept(1, "三班"),    Dept(2, "研发部"),
                                                              Dept(2, "总部", 0), Dept(2, "董事会", 0)};
    const std::vector<OrgEntry> entries = BuildOrgEntries(memberships, depts, orgs.Find(), "1001", {});
    // Five memberships give four entries, since organisation 9 is unknown to the lookup. ASSERT
    // ends the test here on a wrong count, before the indexing below could run past the end.
    ASSERT_EQ(entries.size(), 4u);
    // companies first (phonetic names without case), then schools, then families
    EXPECT_EQ(entries[0].orgName, "Apple公司");
    EXPECT_EQ(entries[1].orgName, "Veltis科技");
    EXPECT_EQ(entries[2].orgName, "第一中学");
    EXPECT_EQ(entries[3].orgName, "李家");
    EXPECT_EQ(entries[3].kind, kFamilyEntry);
    // a teacher with three classes: 210 pixels more
    EXPECT_EQ(entries[2].kind, kTeacherEntry);
    EXPECT_EQ(entries[2].lines.size(), 3u);
    EXPECT_EQ(entries[2].extraHeight, 210);
    EXPECT_EQ(entries[2].memberId, "101");
    // type-0 departments on top, the later one first
    ASSERT_EQ(entries[1].lines.size(), 3u);
    // The input order was 研发部, 总部, 董事会, so the two type-0 departments end up reversed and ahead of
    // the ordinary one.
    EXPECT_EQ(entries[1].lines[0].name, "董事会");
    EXPECT_EQ(entries[1].lines[1].name, "总部");
    EXPECT_EQ(entries[1].lines[2].name, "研发部");
    EXPECT_EQ(entries[0].lines.size(), 0u);
    EXPECT_EQ(entries[0].extraHeight, 0);
}

TEST(OrgEntries, AParentsClassesJoinAndOtherParentsSeeTheNumberMasked) {
    Orgs orgs;
    orgs.Add(1, "第一中学", "diyizhongxue", 1);
    // The viewer is profile 1001 and the last argument holds that user's own parent membership in
    // the same school, which brings the mask about.
    const std::vector<OrgEntry> entries =
        BuildOrgEntries({Membership(1, 101, 2002, "家长")}, {Dept(1, "一班"), Dept(1, "三班")}, orgs.Find(),
                        "1001", {Membership(1, 201, 1001, "家长")});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].kind, kParentEntry);
    // A parent's classes become one comma-separated text, so the entry needs no extra height,
    // unlike a teacher's.
    EXPECT_EQ(entries[0].classes, "一班,三班");
    EXPECT_EQ(entries[0].extraHeight, 0);
    EXPECT_EQ(entries[0].telephone, "1381234****");
}

}  // namespace
