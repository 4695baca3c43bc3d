// The start-up requests as the services hear them: one journal across the fake services, the
// page's logic driven through the own summary and the login status.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OrgLogic/OrgPageLogic.h"
#include "OrgLogic/StartupRequests.h"
#include "testing/FakeServices.h"

namespace {

using Journal = std::vector<std::string>;

class JournalOrg : public FakeOrgService {
public:
    explicit JournalOrg(Journal& j) : journal(j) {}
    void GetDeptRootAsync(HWND) override { journal.push_back("dept-root"); }
    void GetLoginStatusAsync(HWND) override { journal.push_back("login-status"); }
    void GetOwnProfileAsync(HWND) override { journal.push_back("own-profile"); }
    void RefreshOwnSummary() override { journal.push_back("own-summary"); }
    void GetOrgAdminByProfile() override { journal.push_back("org-admin"); }
    void GetAssistantAsync(HWND) override { journal.push_back("assistant"); }
    void LoadStoredMembersAsync() override { journal.push_back("stored-members"); }
    Journal& journal;
};

// Friends, then the phone contacts with their stored list: one entry.
class JournalContacts : public FakeContactService {
public:
    explicit JournalContacts(Journal& j) : journal(j) {}
    void QueryFriends() override { friendsAsked = true; }
    void QueryPhoneContacts(bool postStored) override {
        if (friendsAsked && postStored)
            journal.push_back("contacts");
    }
    Journal& journal;
    bool friendsAsked = false;
};

class JournalRooms : public FakeRoomService {
public:
    explicit JournalRooms(Journal& j) : journal(j) {}
    std::unique_ptr<std::vector<std::shared_ptr<stMUCRoomInfo>>> QueryRooms(HWND hwnd) override {
        journal.push_back("rooms");
        return FakeRoomService::QueryRooms(hwnd);
    }
    Journal& journal;
};

class JournalSessions : public FakeSessionService {
public:
    explicit JournalSessions(Journal& j) : journal(j) {}
    std::unique_ptr<SessionList> GetSessions(int offset, int count) override {
        journal.push_back("stored-sessions " + std::to_string(offset) + " " + std::to_string(count));
        return FakeSessionService::GetSessions(offset, count);
    }
    void QuerySessions() override { journal.push_back("service-sessions"); }
    Journal& journal;
};

class JournalServiceAccounts : public FakeServiceAccountService {
public:
    explicit JournalServiceAccounts(Journal& j) : journal(j) {}
    void ResetServiceData() override { journal.push_back("service-accounts-reset"); }
    Journal& journal;
};

class JournalLiveClasses : public FakeLiveClassService {
public:
    explicit JournalLiveClasses(Journal& j) : journal(j) {}
    void SyncHasCreatedSchool() override { journal.push_back("created-school"); }
    std::unique_ptr<SchoolList> SyncSchools(HWND hwnd) override {
        journal.push_back("schools");
        return FakeLiveClassService::SyncSchools(hwnd);
    }
    Journal& journal;
};

// A page view that runs each start-up step over the services and records nothing else.
class StartupView : public IOrgPageView {
public:
    explicit StartupView(CStartupRequests& requests) : m_requests(requests) {}
    void ClearTree() override {}
    void ApplyDepartments(const DeptList&) override {}
    void ApplyOrganizations(const OrgList&) override {}
    void AddDeptMembers(const stAllMemSummaryDept&) override {}
    bool DeptMemberIds(int64_t, std::vector<std::string>*) override { return false; }
    void MarkMemberNodes(int) override {}
    void ShowEmptyHint(bool) override {}
    void ShowSignedIn() override {}
    void OpenCompleteProfile() override { completes++; }
    void RunStartupStep(StartupStep step) override { m_requests.Run(step); }
    void RefreshSelfInViews(const stMemberSummary&, bool) override {}
    void UpdateNoticeCenterSession(const stOrganization&) override {}
    void RefreshMemberNames() override {}
    void RefreshGroupMemberNames() override {}
    int completes = 0;

private:
    CStartupRequests& m_requests;
};

const Journal kStartup = {
    "dept-root",        "rooms",     "stored-members", "contacts",  "stored-sessions 0 100",
    "service-sessions", "org-admin", "own-profile",    "assistant", "service-accounts-reset",
    "created-school",   "schools"};

class StartupRequestsTest : public ::testing::Test {
protected:
    StartupRequestsTest() {
        services.org = &org;
        services.rooms = &rooms;
        services.contacts = &contacts;
        services.sessions = &sessions;
        services.serviceAccounts = &serviceAccounts;
        services.liveClasses = &liveClasses;
        services.account = &account;
        // stored lists to post: the window is none here, so each post fails and frees its list
        rooms.storedRooms.push_back(std::make_shared<stMUCRoomInfo>());
        sessions.sessions.push_back(std::make_shared<CSessionStruct>());
        liveClasses.schools.push_back(std::make_shared<stSchool>());
        own.profileid = 5001;
        own.name = "林老师";
    }
    Journal journal;
    JournalOrg org{journal};
    JournalRooms rooms{journal};
    JournalContacts contacts{journal};
    JournalSessions sessions{journal};
    JournalServiceAccounts serviceAccounts{journal};
    JournalLiveClasses liveClasses{journal};
    FakeAccountService account;
    ClientServices services;
    stMemberSummary own;
};

// Two own summaries at sign-in ask the status once; status 3 runs every request once, in order.
TEST_F(StartupRequestsTest, EachRequestRunsOnceInItsOrderPerSignIn) {
    CStartupRequests requests(services, nullptr);
    StartupView view(requests);
    COrgPageLogic logic(view, org, nullptr, &account, nullptr);
    logic.OnOwnSummary(&own, kLoginCalledTag);
    logic.OnOwnSummary(&own, kLoginCalledTag);
    stLoginStatusInfo status;
    status.loginStatus = 3;
    logic.OnLoginStatus(&status);
    Journal expected{"login-status"};
    expected.insert(expected.end(), kStartup.begin(), kStartup.end());
    EXPECT_EQ(journal, expected);

    // the next sign-in is a new page: the same road again
    journal.clear();
    CStartupRequests next(services, nullptr);
    StartupView nextView(next);
    COrgPageLogic nextLogic(nextView, org, nullptr, &account, nullptr);
    nextLogic.OnOwnSummary(&own, kLoginCalledTag);
    nextLogic.OnLoginStatus(&status);
    EXPECT_EQ(journal, expected);
}

// Status 0 asks nothing until the completed profile, which asks the own summary and then every
// request once.
TEST_F(StartupRequestsTest, ACompletedProfileRunsThemAfterTheOwnSummary) {
    CStartupRequests requests(services, nullptr);
    StartupView view(requests);
    COrgPageLogic logic(view, org, nullptr, &account, nullptr);
    logic.OnOwnSummary(&own, kLoginCalledTag);
    stLoginStatusInfo status;
    status.loginStatus = 0;
    logic.OnLoginStatus(&status);
    EXPECT_EQ(journal, Journal{"login-status"});
    EXPECT_EQ(view.completes, 1);
    logic.OnProfileImproved();
    Journal expected{"login-status", "own-summary"};
    expected.insert(expected.end(), kStartup.begin(), kStartup.end());
    EXPECT_EQ(journal, expected);
}

// Without the services a step asks nothing and nothing breaks.
TEST_F(StartupRequestsTest, MissingServicesAskNothing) {
    ClientServices none;
    CStartupRequests requests(none, nullptr);
    for (StartupStep step : kStartupSteps)
        requests.Run(step);
    services.rooms = nullptr;
    services.liveClasses = nullptr;
    CStartupRequests some(services, nullptr);
    for (StartupStep step : kStartupSteps)
        some.Run(step);
    EXPECT_EQ(journal,
              (Journal{"dept-root", "stored-members", "contacts", "stored-sessions 0 100", "service-sessions",
                       "org-admin", "own-profile", "assistant", "service-accounts-reset"}));
}

}  // namespace
