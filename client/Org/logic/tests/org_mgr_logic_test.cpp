// The organisation manager's and the join windows' decisions over a recording organisation service.
#include <gtest/gtest.h>

#include "OrgLogic/OrgMgrLogic.h"
#include "testing/FakeServices.h"

namespace {

std::shared_ptr<stMemberOrg> Membership(int64_t orgId, int64_t memberId) {
    auto m = std::make_shared<stMemberOrg>();
    m->orgid = orgId;
    m->memberid = memberId;
    return m;
}

std::vector<std::shared_ptr<stMemberOrg>> Memberships(int count) {
    std::vector<std::shared_ptr<stMemberOrg>> list;
    for (int i = 1; i <= count; ++i)
        list.push_back(Membership(i, 100 + i));
    return list;
}

std::shared_ptr<stMemberApplyInfo> Application(const std::string& applyId, const std::string& orgId,
                                               int status) {
    auto a = std::make_shared<stMemberApplyInfo>();
    a->applyId = applyId;
    a->orgId = orgId;
    a->joinStatus = status;
    return a;
}

stOrgSummary Summary(const std::string& orgId, const std::string& name = "组织",
                     const std::string& agree = "0") {
    stOrgSummary s;
    s.orgid = orgId;
    s.name = name;
    s.mbrcount = "12";
    s.agreetype = agree;
    return s;
}

stLoginStatusInfo LoginStatus(int admin, int apply, int join, const std::string& adminOrg = "") {
    stLoginStatusInfo s;
    s.adminCount = admin;
    s.applyCount = apply;
    s.joinCount = join;
    s.adminOrg = adminOrg;
    return s;
}

class OrgMgrModelTest : public ::testing::Test {
protected:
    FakeOrgService org;
    COrgMgrModel mgr{org, nullptr};
};

TEST_F(OrgMgrModelTest, OpeningAsksAndFillsTheJoinedListSorted) {
    auto a = std::make_shared<stOrganization>();
    a->orgid = 1;
    a->typeId = 1;
    a->pyname = "Alpha";
    a->name = "甲";
    auto b = std::make_shared<stOrganization>();
    b->orgid = 2;
    b->typeId = 0;
    b->pyname = "beta";
    b->auth = "1";
    org.AddOrg(a);
    org.AddOrg(b);
    org.ownMemberships = Memberships(3);
    mgr.Open();
    EXPECT_EQ(org.asked, (std::vector<std::string>{"login-status", "member-apply-info", "org-summary 1",
                                                   "org-summary 2", "org-summary 3"}));
    ASSERT_EQ(mgr.Joined().size(), 3u);
    // type ascending, then the py-name without regard to case ("" first)
    EXPECT_EQ(mgr.Joined()[0].orgId, "3");
    EXPECT_EQ(mgr.Joined()[1].orgId, "2");
    EXPECT_EQ(mgr.Joined()[1].page, kRowOwnAuth);
    EXPECT_EQ(mgr.Joined()[2].orgId, "1");
    EXPECT_EQ(mgr.Joined()[2].page, kRowMember);
    EXPECT_EQ(mgr.Joined()[2].actionId, "101");
    EXPECT_EQ(mgr.MembershipPage("2"), kRowAccepted);
}

TEST_F(OrgMgrModelTest, TheLimitOfTenOrganisations) {
    mgr.SetMemberships(Memberships(9));
    mgr.OnLoginStatus(LoginStatus(0, 0, 9));
    EXPECT_TRUE(mgr.SearchEnabled()) << "9 organisations may still search";
    EXPECT_TRUE(mgr.CreateEnabled());

    mgr.OnApplicationAdded(Summary("50"), "a50");
    EXPECT_FALSE(mgr.SearchEnabled()) << "a tenth pending application";
    EXPECT_FALSE(mgr.CreateEnabled());
    EXPECT_EQ(mgr.Applications().front().page, kRowPending);
    EXPECT_EQ(mgr.Applications().front().countText, "12") << "the added row's count has no suffix";

    // a refusal frees one place
    EXPECT_FALSE(mgr.OnStatusChanged(*Application("a50", "50", kApplyRefused)));
    EXPECT_TRUE(mgr.SearchEnabled());
    EXPECT_EQ(mgr.Applications().front().page, kRowRefused);
    EXPECT_EQ(mgr.MembershipPage("50"), kRowJoin);

    const struct {
        int admin, apply, join;
        bool create, search;
    } statuses[] = {
        {0, 0, 9, true, true}, {1, 0, 0, false, true}, {0, 5, 5, true, false}, {0, 1, 8, true, true}};
    for (const auto& s : statuses) {
        mgr.OnLoginStatus(LoginStatus(s.admin, s.apply, s.join));
        EXPECT_EQ(mgr.CreateEnabled(), s.create) << s.admin << " " << s.apply << " " << s.join;
        EXPECT_EQ(mgr.SearchEnabled(), s.search) << s.admin << " " << s.apply << " " << s.join;
    }
}

TEST_F(OrgMgrModelTest, TheAdministeredOrganisationCannotBeLeft) {
    mgr.SetMemberships(Memberships(2));
    mgr.OnLoginStatus(LoginStatus(1, 0, 2, "2"));
    for (const stOrgRow& row : mgr.Joined())
        EXPECT_EQ(row.leaveEnabled, row.orgId != "2") << row.orgId;
    mgr.Leave("2");
    mgr.Leave("1");
    EXPECT_EQ(org.asked.back(), "leave 101");
    EXPECT_EQ(std::count(org.asked.begin(), org.asked.end(), "leave 102"), 0);
    // a later fill keeps the administered organisation while it is a membership
    mgr.SetMemberships(Memberships(2));
    EXPECT_EQ(mgr.AdminOrg(), "2");
    EXPECT_FALSE(mgr.CreateEnabled());
    mgr.SetMemberships(Memberships(1));
    EXPECT_EQ(mgr.AdminOrg(), "");
    EXPECT_TRUE(mgr.CreateEnabled());
}

TEST_F(OrgMgrModelTest, ApplicationListHoldsTenRowsNewestFirst) {
    std::vector<std::shared_ptr<stMemberApplyInfo>> list;
    for (int i = 0; i < 10; ++i)
        list.push_back(Application("a" + std::to_string(i), std::to_string(200 + i), i % 3 - 1));
    mgr.OnApplications(list);
    ASSERT_EQ(mgr.Applications().size(), 10u);
    EXPECT_EQ(mgr.Applications()[0].page, kRowRefused);
    EXPECT_EQ(mgr.Applications()[1].page, kRowPending);
    EXPECT_EQ(mgr.Applications()[2].page, kRowAccepted);
    mgr.OnApplicationAdded(Summary("300"), "new");
    ASSERT_EQ(mgr.Applications().size(), 10u);
    EXPECT_EQ(mgr.Applications().front().actionId, "new");
    EXPECT_EQ(mgr.Applications().back().actionId, "a8");
}

TEST_F(OrgMgrModelTest, AcceptingTheFirstOrganisationCloses) {
    mgr.SetMemberships({});
    EXPECT_TRUE(mgr.OnStatusChanged(*Application("a1", "7", kApplyAccepted)));
    mgr.SetMemberships(Memberships(1));
    EXPECT_FALSE(mgr.OnStatusChanged(*Application("a1", "7", kApplyAccepted)));
}

TEST_F(OrgMgrModelTest, HoverPagesAndTheRowButtons) {
    mgr.OnApplications({Application("p", "1", kApplyPending), Application("r", "2", kApplyRefused),
                        Application("k", "3", kApplyAccepted)});
    const int hover[] = {kRowHoverPending, kRowHoverFinished, kRowHoverFinished};
    const int left[] = {kRowPending, kRowRefused, kRowAccepted};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(mgr.HoverPageOf(i), hover[i]) << i;
        EXPECT_EQ(mgr.LeavePageOf(i), left[i]) << i;
    }
    mgr.RemoveApplication("p");
    mgr.RemoveApplication("r");
    EXPECT_EQ(org.asked[org.asked.size() - 2], "cancel-member-apply p");
    EXPECT_EQ(org.asked.back(), "remove-member-apply r");
}

TEST_F(OrgMgrModelTest, SummariesAndLogosReachBothLists) {
    mgr.SetMemberships(Memberships(1));
    mgr.OnApplications({Application("a", "1", kApplyPending), Application("b", "9", kApplyPending)});
    stOrgSummary s = Summary("1", "一号");
    s.typeId = 0;
    s.auth = "1";
    mgr.OnSummary(s);
    EXPECT_EQ(mgr.Applications()[0].name, "一号");
    EXPECT_EQ(mgr.Applications()[0].countText, "12人");
    EXPECT_EQ(mgr.Applications()[0].page, kRowPending) << "an application keeps its status page";
    EXPECT_EQ(mgr.Joined()[0].name, "一号");
    EXPECT_EQ(mgr.Joined()[0].page, kRowOwnAuth);
    EXPECT_EQ(mgr.Applications()[1].name, "");
    mgr.OnLogo("1", "/tmp/logo.png");
    EXPECT_EQ(mgr.Joined()[0].logo, "/tmp/logo.png");
    EXPECT_EQ(mgr.Applications()[0].logo, "/tmp/logo.png");
}

TEST_F(OrgMgrModelTest, RemovedApplicationFreesItsPlace) {
    mgr.SetMemberships(Memberships(9));
    mgr.OnApplicationAdded(Summary("50"), "a50");
    ASSERT_FALSE(mgr.SearchEnabled());
    mgr.OnApplicationRemoved("unknown");
    EXPECT_FALSE(mgr.SearchEnabled());
    mgr.OnApplicationRemoved("a50");
    EXPECT_TRUE(mgr.SearchEnabled());
    EXPECT_TRUE(mgr.CreateEnabled());
    EXPECT_TRUE(mgr.Applications().empty());
}

std::vector<std::shared_ptr<stOrgSummary>> Page(int count, int first = 0) {
    std::vector<std::shared_ptr<stOrgSummary>> page;
    for (int i = 0; i < count; ++i)
        page.push_back(std::make_shared<stOrgSummary>(Summary(std::to_string(first + i))));
    return page;
}

class OrgSearchModelTest : public ::testing::Test {
protected:
    size_t Searches() const {
        return std::count_if(org.asked.begin(), org.asked.end(),
                             [](const std::string& a) { return a.rfind("search-org ", 0) == 0; });
    }
    FakeOrgService org;
    COrgMgrModel mgr{org, nullptr};
    COrgSearchModel search{org, mgr};
};

TEST_F(OrgSearchModelTest, TheSameKeywordTwiceSendsOneRequest) {
    EXPECT_FALSE(search.Search(""));
    EXPECT_FALSE(search.Search(kOrgSearchPlaceholder));
    EXPECT_TRUE(search.Search("学校"));
    EXPECT_FALSE(search.Search("学校"));
    EXPECT_EQ(org.asked, (std::vector<std::string>{"search-org 学校 0"}));
    EXPECT_TRUE(search.Search("公司"));
    EXPECT_EQ(org.asked.back(), "search-org 公司 0");
}

TEST_F(OrgSearchModelTest, EmptyFirstPageShowsNothingFoundALaterOneKeepsTheResults) {
    search.Search("无");
    EXPECT_TRUE(search.OnPage(nullptr).empty());
    EXPECT_FALSE(search.ResultsShown());

    search.Search("有");
    EXPECT_TRUE(search.ResultsShown());
    auto page = Page(10);
    EXPECT_EQ(search.OnPage(&page).size(), 10u);
    std::vector<std::shared_ptr<stOrgSummary>> empty;
    search.OnPage(&empty);
    EXPECT_TRUE(search.ResultsShown()) << "an empty later page leaves the results";
}

TEST_F(OrgSearchModelTest, WheelLoadsTheNextPageAfterAFullOne) {
    const struct {
        int pageSize;
        bool more;
    } cases[] = {{10, true}, {9, false}};
    for (const auto& c : cases) {
        FakeOrgService service;
        COrgMgrModel owner{service, nullptr};
        COrgSearchModel s{service, owner};
        s.Search("k");
        auto page = Page(c.pageSize);
        s.OnPage(&page);
        EXPECT_FALSE(s.OnWheel(80, 100, "k")) << "not beyond four fifths of the range";
        EXPECT_EQ(s.OnWheel(81, 100, "k"), c.more) << c.pageSize;
        EXPECT_EQ(service.asked.back(), c.more ? "search-org k 1" : "search-org k 0") << c.pageSize;
    }
}

TEST_F(OrgSearchModelTest, ResultRowsShowTheManagersMembership) {
    mgr.SetMemberships({Membership(1, 11)});
    mgr.OnApplications({Application("a", "2", kApplyPending)});
    search.Search("k");
    auto page = Page(3, 1);
    page[2]->agreetype = "1";
    auto rows = search.OnPage(&page);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].page, kRowAccepted);
    EXPECT_EQ(rows[1].page, kRowPending);
    EXPECT_EQ(rows[2].page, kRowJoin);
    EXPECT_EQ(rows[2].type, 1);
    EXPECT_EQ(rows[2].countText, "12人");
    // a changed status: a refused organisation may be applied to again
    const struct {
        int status, page;
    } after[] = {{kApplyRefused, kRowJoin}, {kApplyAccepted, kRowAccepted}, {kApplyPending, kRowAccepted}};
    for (const auto& c : after)
        EXPECT_EQ(ResultPageAfter(c.status), c.page) << c.status;
}

TEST_F(OrgSearchModelTest, JoinSteps) {
    EXPECT_EQ(search.Join(false, "0"), JoinStep::Offline);
    EXPECT_EQ(search.Join(true, "0"), JoinStep::Apply);
    EXPECT_EQ(search.Join(true, "1"), JoinStep::AskCode);
    mgr.SetMemberships(Memberships(10));
    EXPECT_EQ(search.Join(true, "0"), JoinStep::Limit);
    EXPECT_TRUE(org.applications.empty());
}

TEST_F(OrgSearchModelTest, ApplicationAndItsAnswers) {
    stMemberSummary self;
    self.profileid = 1001;
    self.name = "Alice";
    search.Apply("77", "", &self);
    ASSERT_EQ(org.applications.size(), 1u);
    EXPECT_EQ(org.applications[0].orgId, "77");
    EXPECT_EQ(org.applications[0].profileId, "1001");
    EXPECT_EQ(org.applications[0].userName, "1001");
    EXPECT_EQ(org.applications[0].name, "Alice");
    EXPECT_EQ(org.applications[0].keyCode, "");

    stJoinAnswer applied = search.OnAnswer(false, true, "apply-9");
    EXPECT_EQ(applied.appliedOrgId, "77") << "the answer carries only the application id";
    EXPECT_FALSE(applied.closeJoined);

    const struct {
        bool withCode, ok;
        const char* text;
        const char* message;
        bool close;
    } cases[] = {{true, false, "403", kServiceLimitText, false},
                 {false, false, "403", kServiceLimitText, false},
                 {true, false, "500", kWrongCodeText, false},
                 {false, false, "", kApplyFailedText, false},
                 {true, true, "", "", true}};
    for (const auto& c : cases) {
        stJoinAnswer a = search.OnAnswer(c.withCode, c.ok, c.text);
        EXPECT_EQ(a.message, c.message) << c.withCode << c.ok << c.text;
        EXPECT_EQ(a.closeJoined, c.close) << c.withCode << c.ok << c.text;
    }
}

TEST(OrgCode, SixToEighteenCharacters) {
    const struct {
        std::string code;
        bool ok;
    } cases[] = {{"12345", false},
                 {"123456", true},
                 {std::string(18, 'a'), true},
                 {std::string(19, 'a'), false},
                 {"组织验证码六", true},  // characters, not bytes
                 {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsValidOrgCode(c.code), c.ok) << c.code;
}

}  // namespace
