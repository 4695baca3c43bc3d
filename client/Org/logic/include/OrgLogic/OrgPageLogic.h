// The organisation page's decisions: which department members to ask for, what the memberships of
// the account enable, the order of its organisations, and the road from the account's own summary
// through the login status to the start-up requests. The page implements the view over its trees
// and the main window; everything here is headless. UI thread.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Records/CallRecords.h"
#include "Records/MemberRecords.h"
#include "Records/OrgRecords.h"
#include "Records/OrgServiceRecords.h"
#include "Services/PresenceStatus.h"
#include "win/WinDef.h"

class IAccountService;
class IOrgService;
class IPresenceService;

using DeptList = std::vector<std::shared_ptr<stDepartment>>;
using OrgList = std::vector<std::shared_ptr<stOrganization>>;
using MemberOrgList = std::vector<std::shared_ptr<stMemberOrg>>;

// The tag of the own summary the main window asks for after the sign-in.
inline constexpr char kLoginCalledTag[] = "Login-Called";
// The tag of the own summary asked after the account changed its profile.
inline constexpr char kSelfInfoModifyTag[] = "SelfInfo_modify";

// The requests that fill the main window's pages once the account may work, in their order.
enum class StartupStep {
    DeptRoots,        // the root departments of the organisations
    Rooms,            // the group rooms (the stored list first)
    StoredMembers,    // the member profiles of the store
    Contacts,         // friends and phone contacts
    StoredSessions,   // the first 100 stored sessions
    ServiceSessions,  // the sessions of the service
    MeetingRecords,   // the meeting records (a start-up notice to the records page)
    AdminRights,      // the account's administrator rights
    OwnProfile,       // the account's own full profile (its memberships)
    Assistant,        // the assistant account
    ServiceAccounts,  // the service accounts, their stored directory reset
    LiveClasses,      // the live-class schools
};
inline constexpr StartupStep kStartupSteps[] = {
    StartupStep::DeptRoots,      StartupStep::Rooms,           StartupStep::StoredMembers,
    StartupStep::Contacts,       StartupStep::StoredSessions,  StartupStep::ServiceSessions,
    StartupStep::MeetingRecords, StartupStep::AdminRights,     StartupStep::OwnProfile,
    StartupStep::Assistant,      StartupStep::ServiceAccounts, StartupStep::LiveClasses,
};

// The root departments that exist (parent 0, not deleted): (department id, root type) in decimal.
std::vector<std::pair<std::string, std::string>> RootDeptRequests(const DeptList& rows);
// Organisation type ascending, then the py-name without regard to case.
void SortOwnOrgs(OrgList& orgs);
// The decimal organisation ids of the memberships whose flag ("enable-call", "enable-notice") is "1".
std::vector<std::string> EnabledOrgIds(const MemberOrgList& list, std::string stMemberOrg::*flag);

// The session rows that carry an organisation's name and logo: its own notice centre
// ("relnotice." and its id) and, for the first organisation whose notices the account receives
// (noticeOrgIds, in membership order), the service's one notice centre (centreId).
std::vector<std::string> NoticeCenterRowsOf(const stOrganization& org,
                                            const std::vector<std::string>& noticeOrgIds,
                                            const std::string& centreId);
// "<the organisation's name>通知中心".
std::string NoticeCenterName(const stOrganization& org);

// The image attribute of a member's downloaded avatar (its local file), faded while the member's
// presence is not known or no resource of it is available.
std::string DownloadedAvatarAttr(const std::string& path, bool presenceKnown, const PresenceMap& presence);

// What the page does on the trees and the main window for its logic.
class IOrgPageView {
public:
    virtual ~IOrgPageView() = default;
    virtual void ClearTree() = 0;
    virtual void ApplyDepartments(const DeptList& rows) = 0;
    virtual void ApplyOrganizations(const OrgList& orgs) = 0;
    virtual void AddDeptMembers(const stAllMemSummaryDept& result) = 0;
    // The member ids (decimal) under the department's row; false when the department has no row.
    virtual bool DeptMemberIds(int64_t deptId, std::vector<std::string>* ids) = 0;
    virtual void MarkMemberNodes(int value) = 0;
    // The organisation tab's hint that there is no organisation.
    virtual void ShowEmptyHint(bool shown) = 0;
    // The account may work: the online controls enabled and the empty chat page shown.
    virtual void ShowSignedIn() = 0;
    // The complete-profile window, modal over the main window.
    virtual void OpenCompleteProfile() = 0;
    virtual void RunStartupStep(StartupStep step) = 0;
    // The account's name or avatar changed: its session row and the open chat pages show the new
    // ones, and its tree rows a new avatar.
    virtual void RefreshSelfInViews(const stMemberSummary& own, bool newAvatar) = 0;
    // The organisation's notice-centre row takes its name and logo; a type-1 organisation's member
    // rows lose their item images.
    virtual void UpdateNoticeCenterSession(const stOrganization& org) = 0;
    // The views refresh the member names they show from the cache: the session rows, the open
    // conversation's title and the meeting records after members were cached, the open group
    // chat's members after the organisations' display names.
    virtual void RefreshMemberNames() = 0;
    virtual void RefreshGroupMemberNames() = 0;
};

class COrgPageLogic {
public:
    // The services outlive the logic; presence and account may be null. window: the main window,
    // to which every request's answer goes.
    COrgPageLogic(IOrgPageView& view, IOrgService& org, IPresenceService* presence, IAccountService* account,
                  HWND window);

    // Department rows (0x9026); replace: the list is complete, the tree starts again. The empty
    // hint shows while no root department is left.
    void OnDeptRows(const DeptList* rows, bool replace);
    // All members of one department (0x9027): cached, added to the tree, their presences asked.
    void OnDeptMembers(const stAllMemSummaryDept* result);
    // A department row was expanded: its members and their presences are asked.
    void OnDeptExpanded(int64_t deptId, int rootType);
    // The account's memberships (its own profile at login).
    void UpdateOwnOrgs(const MemberOrgList* list);
    // An organisation record (0xA007): kept; once every membership's is known, the trees follow
    // their order.
    void OnOrg(const std::shared_ptr<stOrganization>& org);
    // The account's own summary (0x9028) with the request's tag: cached; after a profile change
    // a new avatar reaches the views that show the cached one.
    void OnOwnSummary(const stMemberSummary* own, const std::string& tag);
    void OnLoginStatus(const stLoginStatusInfo* status);
    // The complete-profile window's request succeeded (0xA030).
    void OnProfileImproved();
    // The account's own full profile or another person's (0xA006; atLogin: asked at login).
    void OnMemberProfile(const stDetailMembers* profile, bool atLogin);
    // Every member profile of the store (0x9005): cached, the cache asks the service for the
    // members it misses from now on, and the views show the names.
    void OnStoredMembers(const std::vector<std::shared_ptr<stMemberInfo>>* members);

    const std::vector<std::string>& CallEnabledOrgs() const { return m_callOrgs; }
    const OrgList& OwnOrgs() const { return m_ownOrgs; }
    bool AllOrgsKnown() const { return m_allOrgsKnown; }
    // Fills the call part of the settings record; what it cannot fill stays as it was.
    void FillSelectedDeptInfo(stCallSettings& record) const;

private:
    void ProbeDeptMembers(int64_t deptId);
    void LoadStartupData();

    IOrgPageView& m_view;
    IOrgService& m_org;
    IPresenceService* m_presence;
    IAccountService* m_account;
    HWND m_window;
    std::set<int64_t> m_roots;  // the root departments that have a tree
    std::vector<std::string> m_callOrgs;
    OrgList m_ownOrgs;
    bool m_allOrgsKnown = false;
    bool m_loginStatusAsked = false;
};
