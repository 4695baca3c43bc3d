// The organisation page's decisions against the fake services and a view that records what the
// page would do on its trees and the main window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OrgLogic/OrgPageLogic.h"
#include "testing/FakeServices.h"

namespace {

class RecordingView : public IOrgPageView {
public:
    void ClearTree() override { did.push_back("clear"); }
    void ApplyDepartments(const DeptList& rows) override {
        did.push_back("depts " + std::to_string(rows.size()));
    }
    void ApplyOrganizations(const OrgList& orgs) override {
        std::string text = "orgs";
        for (const auto& org : orgs)
            text += " " + std::to_string(org->typeId) + org->pyname;
        did.push_back(text);
    }
    void AddDeptMembers(const stAllMemSummaryDept& result) override {
        did.push_back("members " + std::to_string(result.members.size()));
    }
    bool DeptMemberIds(int64_t deptId, std::vector<std::string>* ids) override {
        auto it = deptMembers.find(deptId);
        if (it == deptMembers.end())
            return false;
        *ids = it->second;
        return true;
    }
    void MarkMemberNodes(int value) override { did.push_back("mark " + std::to_string(value)); }
    void ShowEmptyHint(bool shown) override { hints.push_back(shown); }
    void ShowSignedIn() override { did.push_back("signed-in"); }
    void OpenCompleteProfile() override { did.push_back("complete-profile"); }
    void RunStartupStep(StartupStep step) override { steps.push_back(step); }
    void RefreshSelfInViews(const stMemberSummary& own, bool newAvatar) override {
        did.push_back("self " + own.name + " " + own.avatar + (newAvatar ? " new avatar" : ""));
    }
    void UpdateNoticeCenterSession(const stOrganization& org) override {
        notices.push_back(std::to_string(org.orgid));
    }
    void RefreshMemberNames() override { refreshes.push_back("names"); }
    void RefreshGroupMemberNames() override { refreshes.push_back("group names"); }

    std::vector<std::string> did;
    std::vector<std::string> notices;    // the organisations whose notice centre was updated
    std::vector<std::string> refreshes;  // the name refreshes asked of the views
    std::vector<StartupStep> steps;
    std::vector<bool> hints;
    std::map<int64_t, std::vector<std::string>> deptMembers;
};

std::shared_ptr<stDepartment> Dept(int64_t id, int64_t parent, int rootType, int flag = 1) {
    auto d = std::make_shared<stDepartment>();
    d->deptid = id;
    d->parentid = parent;
    d->roottype = rootType;
    d->modifyFlag = flag;
    return d;
}

std::shared_ptr<stMemberOrg> Membership(int64_t orgId, const std::string& call,
                                        const std::string& notice = "0") {
    auto m = std::make_shared<stMemberOrg>();
    m->orgid = orgId;
    m->memberid = orgId * 10;
    m->enablecall = call;
    m->enablenotice = notice;
    m->callnumber = "call" + std::to_string(orgId);
    m->answernumber = "answer" + std::to_string(orgId);
    return m;
}

std::shared_ptr<stOrganization> Org(int64_t id, int type, const std::string& py) {
    auto o = std::make_shared<stOrganization>();
    o->orgid = id;
    o->typeId = type;
    o->pyname = py;
    return o;
}

class OrgPageLogicTest : public ::testing::Test {
protected:
    OrgPageLogicTest() { account.ownJid = "5001@z/pc"; }

    RecordingView view;
    FakeOrgService org;
    FakePresenceService presence;
    FakeAccountService account;
    COrgPageLogic logic{view, org, &presence, &account, nullptr};
};

TEST_F(OrgPageLogicTest, DepartmentRowsAskMembersOfTheRootsThatExist) {
    // a complete empty list: an empty tree, nothing asked
    DeptList none;
    logic.OnDeptRows(&none, true);
    EXPECT_EQ(view.did, (std::vector<std::string>{"clear", "depts 0", "orgs"}));
    EXPECT_TRUE(org.asked.empty());

    // two roots and a child; a deleted root is not asked for
    view.did.clear();
    DeptList rows{Dept(11, 0, 2), Dept(12, 0, 1), Dept(13, 11, 2), Dept(14, 0, 1, -1)};
    logic.OnDeptRows(&rows, false);
    EXPECT_EQ(view.did, (std::vector<std::string>{"depts 4", "orgs"}));
    EXPECT_EQ(org.asked, (std::vector<std::string>{"dept-members 11 2", "dept-members 12 1"}));

    // a null list still clears when asked to
    view.did.clear();
    logic.OnDeptRows(nullptr, true);
    EXPECT_EQ(view.did, (std::vector<std::string>{"clear"}));
}

// The "no organisation" hint shows exactly while no root department is left.
TEST_F(OrgPageLogicTest, TheEmptyHintShowsWhileNoRootDepartmentIsLeft) {
    struct Case {
        const char* what;
        DeptList rows;
        bool replace;
        bool hint;
    };
    const Case cases[] = {
        {"a complete empty list", {}, true, true},
        {"two roots and a child", {Dept(11, 0, 2), Dept(12, 0, 1), Dept(13, 11, 2)}, false, false},
        {"one root deleted", {Dept(11, 0, 2, -1)}, false, false},
        {"a child alone", {Dept(15, 12, 1)}, false, false},
        {"the last root deleted", {Dept(12, 0, 1, -1)}, false, true},
        {"a child under no root", {Dept(16, 12, 1)}, false, true},
        {"a root again", {Dept(12, 0, 1, 0)}, false, false},
        {"a complete list without roots", {Dept(17, 12, 1)}, true, true},
    };
    for (const Case& c : cases) {
        view.hints.clear();
        logic.OnDeptRows(&c.rows, c.replace);
        EXPECT_EQ(view.hints, std::vector<bool>{c.hint}) << c.what;
    }
    logic.OnDeptRows(nullptr, false);
    logic.OnDeptRows(nullptr, true);
    EXPECT_EQ(view.hints, (std::vector<bool>{true, true, true}));
}

TEST_F(OrgPageLogicTest, DepartmentMembersAreCachedAndTheirPresencesAsked) {
    stAllMemSummaryDept result;
    result.department = Dept(11, 0, 2);
    for (int64_t id : {6001, 6002}) {
        auto m = std::make_shared<stMemberInfo>();
        m->profileid = id;
        m->name = "m" + std::to_string(id);
        result.members[id] = m;
    }
    // a department without a row: cached and added, no probe; the views show the cached names
    logic.OnDeptMembers(&result);
    EXPECT_EQ(org.members.at("6001")->name, "m6001");
    EXPECT_TRUE(presence.Probes().empty());
    EXPECT_EQ(view.refreshes, std::vector<std::string>{"names"});
    view.deptMembers[11] = {"6001", "6002"};
    logic.OnDeptMembers(&result);
    ASSERT_EQ(presence.Probes().size(), 1u);
    EXPECT_EQ(presence.Probes()[0], (std::vector<std::string>{"6001", "6002"}));
    // an expanded row asks its members and probes them
    logic.OnDeptExpanded(11, 2);
    EXPECT_EQ(org.asked.back(), "dept-members 11 2");
    EXPECT_EQ(presence.Probes().size(), 2u);
    logic.OnDeptMembers(nullptr);
    // a department without members has no names to show
    stAllMemSummaryDept empty;
    empty.department = Dept(12, 0, 2);
    logic.OnDeptMembers(&empty);
    EXPECT_EQ(view.refreshes.size(), 2u);
}

// The stored members (0x9005) are cached, later misses are asked of the service, and the views
// refresh their names; nothing for no list.
TEST_F(OrgPageLogicTest, StoredMembersAreCachedThenMissesAreAskedOfTheService) {
    logic.OnStoredMembers(nullptr);
    EXPECT_FALSE(org.membersLoaded);
    EXPECT_TRUE(view.refreshes.empty());
    std::vector<std::shared_ptr<stMemberInfo>> stored;
    for (int64_t id : {6001, 6002}) {
        stored.push_back(std::make_shared<stMemberInfo>());
        stored.back()->profileid = id;
        stored.back()->name = "m" + std::to_string(id);
    }
    stored.push_back(nullptr);
    logic.OnStoredMembers(&stored);
    EXPECT_EQ(org.members.size(), 2u);
    EXPECT_EQ(org.members.at("6002")->name, "m6002");
    EXPECT_TRUE(org.membersLoaded);
    EXPECT_EQ(view.refreshes, std::vector<std::string>{"names"});
}

TEST_F(OrgPageLogicTest, MembershipsEnableCallsAndNoticesAndMarkTheRowsOnEveryChange) {
    MemberOrgList first{Membership(1, "0", "1"), Membership(2, "1")};
    logic.UpdateOwnOrgs(&first);
    EXPECT_EQ(logic.CallEnabledOrgs(), std::vector<std::string>{"2"});
    EXPECT_TRUE(org.ownCall);
    EXPECT_EQ(org.GetNoticeOrgIds(), std::vector<std::string>{"1"});
    EXPECT_EQ(org.asked, (std::vector<std::string>{"org 1", "org 2"}));
    EXPECT_EQ(view.did, std::vector<std::string>{"mark 1"});

    // the same again: nothing to mark
    logic.UpdateOwnOrgs(&first);
    EXPECT_EQ(view.did.size(), 1u);

    // none enables calls any more: the rows are marked again (with 1) and the flag cleared
    MemberOrgList later{Membership(1, "0"), Membership(2, "0")};
    logic.UpdateOwnOrgs(&later);
    EXPECT_TRUE(logic.CallEnabledOrgs().empty());
    EXPECT_FALSE(org.ownCall);
    EXPECT_EQ(view.did, (std::vector<std::string>{"mark 1", "mark 1"}));
    logic.UpdateOwnOrgs(nullptr);
    EXPECT_EQ(org.ownMemberships.size(), 2u);
}

TEST_F(OrgPageLogicTest, OrganisationsAreOrderedOnceAllAreKnown) {
    MemberOrgList three{Membership(1, "0"), Membership(2, "0"), Membership(3, "0")};
    logic.UpdateOwnOrgs(&three);
    view.did.clear();
    logic.OnOrg(Org(1, 2, "c"));
    logic.OnOrg(Org(2, 1, "b"));
    EXPECT_FALSE(logic.AllOrgsKnown());
    EXPECT_TRUE(view.did.empty());
    logic.OnOrg(Org(3, 1, "A"));
    EXPECT_TRUE(logic.AllOrgsKnown());
    EXPECT_EQ(view.did, std::vector<std::string>{"orgs 1A 1b 2c"});
    EXPECT_EQ(org.deptTreeBuilds, 1);
    ASSERT_TRUE(org.FindOrg("3"));
    // each record names its notice centre; without display names the group chat keeps its names
    EXPECT_EQ(view.notices, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(view.refreshes.empty());
    org.orgNames["6001"] = "小明爸爸";
    logic.OnOrg(Org(3, 1, "A"));
    EXPECT_EQ(view.refreshes, std::vector<std::string>{"group names"});

    // a record of a known organisation replaces it
    logic.OnOrg(Org(2, 1, "a0"));
    EXPECT_EQ(logic.OwnOrgs().size(), 3u);
    EXPECT_EQ(view.did.back(), "orgs 1A 1a0 2c");
    logic.OnOrg(nullptr);
}

TEST_F(OrgPageLogicTest, OwnSummaryLogsIntoTheMeetingCoreAndAsksTheLoginStatusOnce) {
    stMemberSummary own;
    own.profileid = 5001;
    logic.OnOwnSummary(&own, kLoginCalledTag);  // no name: no meeting login
    EXPECT_TRUE(account.meetingLogins.empty());
    own.name = "林老师";
    logic.OnOwnSummary(&own, kLoginCalledTag);
    logic.OnOwnSummary(&own, "");
    logic.OnOwnSummary(nullptr, kLoginCalledTag);
    EXPECT_EQ(account.meetingLogins, (std::vector<std::string>{"林老师", "林老师"}));
    EXPECT_EQ(org.asked, std::vector<std::string>{"login-status"});
}

// Every own summary is cached; only one after a profile change that brings another name or avatar
// than the cached one reaches the views.
TEST_F(OrgPageLogicTest, OwnSummaryIsCachedAndANewNameOrAvatarAfterAProfileChangeReachesTheViews) {
    struct Case {
        const char* avatar;
        const char* name;
        const char* tag;
        std::vector<std::string> did;
    } cases[] = {
        {"a.png", "林", kSelfInfoModifyTag, {}},  // nothing cached before
        {"b.png", "林", kSelfInfoModifyTag, {"self 林 b.png new avatar"}},
        {"b.png", "林", kSelfInfoModifyTag, {}},
        {"b.png", "林老师", kSelfInfoModifyTag, {"self 林老师 b.png"}},
        {"c.png", "林老师", kLoginCalledTag, {}},
        {"c.png", "林", "", {}},
        {"d.png", "林老师", kSelfInfoModifyTag, {"self 林老师 d.png new avatar"}},
    };
    for (const Case& c : cases) {
        view.did.clear();
        stMemberSummary own;
        own.profileid = 5001;
        own.name = c.name;
        own.avatar = c.avatar;
        logic.OnOwnSummary(&own, c.tag);
        EXPECT_EQ(view.did, c.did) << c.avatar << " " << c.tag;
        ASSERT_TRUE(org.members.count("5001"));
        EXPECT_EQ(org.members.at("5001")->avatar, c.avatar);
    }
}

TEST_F(OrgPageLogicTest, LoginStatusOpensTheProfileWindowOrRunsTheStartUpRequests) {
    const std::vector<StartupStep> all(std::begin(kStartupSteps), std::end(kStartupSteps));
    ASSERT_EQ(all.size(), 12u);
    struct Case {
        int status;
        std::vector<std::string> did;
        size_t steps;
    } cases[] = {
        {0, {"complete-profile"}, 0},
        {3, {"signed-in"}, 12},
        {1, {}, 0},
        {2, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        RecordingView v;
        COrgPageLogic l(v, org, &presence, &account, nullptr);
        stLoginStatusInfo status;
        status.loginStatus = c.status;
        l.OnLoginStatus(&status);
        l.OnLoginStatus(nullptr);
        EXPECT_EQ(v.did, c.did);
        EXPECT_EQ(v.steps.size(), c.steps);
        if (c.steps)
            EXPECT_EQ(v.steps, all);
    }

    // the completed profile: the own summary again, then the twelve requests in their order
    logic.OnProfileImproved();
    EXPECT_EQ(org.asked, std::vector<std::string>{"own-summary"});
    EXPECT_EQ(view.did, std::vector<std::string>{"signed-in"});
    EXPECT_EQ(view.steps, all);
}

TEST_F(OrgPageLogicTest, OwnProfileAtLoginGivesTheMembershipsAndTheLoginName) {
    stDetailMembers own;
    own.member = std::make_shared<stMemberDetailInfo>();
    own.member->jid = "5001@z";
    own.member->mobile = "13800000001";
    own.memberOrgs = {Membership(7, "1")};
    logic.OnMemberProfile(&own, true);
    EXPECT_EQ(account.loginName, "13800000001");
    EXPECT_EQ(logic.CallEnabledOrgs(), std::vector<std::string>{"7"});

    // another person's profile changes neither
    stDetailMembers other = own;
    other.member = std::make_shared<stMemberDetailInfo>(*own.member);
    other.member->jid = "6001@z";
    other.member->mobile = "13900000000";
    account.loginName.clear();
    logic.OnMemberProfile(&other, false);
    EXPECT_TRUE(account.loginName.empty());
    EXPECT_EQ(logic.CallEnabledOrgs(), std::vector<std::string>{"7"});
}

TEST(OrgNoticeCenterTest, TheRowsAnOrganisationNames) {
    stOrganization org;
    org.orgid = 7001;
    org.name = "演示科技有限公司";
    EXPECT_EQ(NoticeCenterName(org), "演示科技有限公司通知中心");
    const struct {
        std::vector<std::string> noticeOrgs;
        std::vector<std::string> rows;
    } cases[] = {
        {{}, {"relnotice.7001"}},
        {{"7002", "7001"}, {"relnotice.7001"}},  // another organisation names the service's centre
        {{"7001", "7002"}, {"relnotice.7001", "relnotice.z"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NoticeCenterRowsOf(org, c.noticeOrgs, "relnotice.z"), c.rows);
    EXPECT_EQ(NoticeCenterRowsOf(org, {"7001"}, "relnotice.7001"),
              std::vector<std::string>{"relnotice.7001"});
}

TEST(OrgAvatarTest, DownloadedAvatarsFadeWithoutAnAvailableResource) {
    const std::string plain = "file='/a/6001.png' corner='2,2,2,2'";
    EXPECT_EQ(DownloadedAvatarAttr("/a/6001.png", false, {}), plain + " fade='102'");
    EXPECT_EQ(DownloadedAvatarAttr("/a/6001.png", true, {{"pc_win", 5}}), plain + " fade='102'");
    EXPECT_EQ(DownloadedAvatarAttr("/a/6001.png", true, {{"pc_win", 5}, {"android", 0}}), plain);
}

TEST_F(OrgPageLogicTest, SettingsRecordDescribesTheFirstCallEnabledMembership) {
    auto self = std::make_shared<stMemberSummary>();
    self->profileid = 5001;
    self->mobile = "13800000001";
    org.members["5001"] = self;

    stCallSettings none;
    none.callNumber = "kept";
    MemberOrgList noCalls{Membership(1, "0")};
    logic.UpdateOwnOrgs(&noCalls);
    logic.FillSelectedDeptInfo(none);
    EXPECT_EQ(none.callEnabled, "-1");
    EXPECT_EQ(none.callNumber, "kept");
    EXPECT_EQ(none.ownMobile, "13800000001");

    MemberOrgList two{Membership(1, "0"), Membership(3, "1"), Membership(2, "1")};
    logic.UpdateOwnOrgs(&two);
    stCallSettings record;
    logic.FillSelectedDeptInfo(record);
    EXPECT_EQ(record.callEnabled, "1");
    EXPECT_EQ(record.callNumber, "call3");
    EXPECT_EQ(record.answerNumber, "answer3");
    EXPECT_EQ(record.orgId, "3");
    EXPECT_EQ(record.memberId, "30");
}

}  // namespace
