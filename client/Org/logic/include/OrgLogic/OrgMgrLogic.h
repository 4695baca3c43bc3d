// The organisation manager's and the join windows' decisions: the organisations the account belongs
// to or applied to (at most 10 at a time), the rows of both lists and the pages of their tool bars,
// what the create and search buttons allow, the search's paging and the join's steps. The windows
// paint the models and forward clicks; requests go through the organisation service. UI thread.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Records/OrgRecords.h"
#include "Records/OrgServiceRecords.h"
#include "win/WinDef.h"

class IOrgService;
struct stMemberSummary;

inline constexpr int kMaxOrgs = 10;            // organisations a user belongs or applied to
inline constexpr int kOrgSearchPageSize = 10;  // organisations per result page
inline constexpr size_t kMaxApplicationRows = 10;

inline constexpr char kOrgOfflineText[] = "您的Veltis处于离线状态，无法使用该功能，请检查网络后重新登录";
inline constexpr char kLeaveFailedText[] = "退出组织失败";
inline constexpr char kOrgLimitText[] = "很抱歉，一个用户最多只能同时申请或所在10个组织。";
inline constexpr char kServiceLimitText[] = "您已加入了10个组织，已达到了上限。";
inline constexpr char kWrongCodeText[] = "验证码错误";
inline constexpr char kApplyFailedText[] = "申请加入失败";
inline constexpr char kBadCodeText[] = "组织验证码非法";
inline constexpr char kOrgSearchPlaceholder[] = "输入组织关键字搜索";
// The service's refusal of an application beyond the limit.
inline constexpr char kLimitRefusal[] = "403";

// The withdrawal of a pending application and the deletion of a finished one.
inline constexpr char kCancelApplyOp[] = "cancel-member-apply";
inline constexpr char kRemoveApplyOp[] = "remove-member-apply";

// Application status ("join-status").
enum : int { kApplyRefused = -1, kApplyPending = 0, kApplyAccepted = 1 };

// Pages of a row's tool bar ("OrgItemToolBar").
enum OrgRowPage : int {
    kRowJoin = 0,          // join button (search results)
    kRowHoverPending = 1,  // withdraw button while hovered
    kRowRefused = 2,
    kRowPending = 3,
    kRowAccepted = 4,       // also: already a member (search results)
    kRowHoverFinished = 5,  // delete button while hovered
    kRowOwnAuth = 6,        // an organisation of type 0 whose "auth" is not "2"
    kRowMember = 7,
};

// The page of an application of the status; while hovered; after the mouse left (status -1, 0, 1,
// anything else a joined row).
int ApplicationPage(int status);
int HoverPage(int status);
int LeavePage(int status);
// A search result's page after its application's status changed: a refused one may apply again.
int ResultPageAfter(int status);
// The page of a joined organisation of the type and "auth".
int JoinedOrgPage(int type, const std::string& auth);
// "<count>人".
std::string MemberCountText(const std::string& count);

// One row of either list of the manager.
struct stOrgRow {
    std::string orgId;
    std::string name;             // "" until the organisation's record or summary is known
    std::string countText;        // the member count as shown
    std::string logo;             // the logo's address (OnLogo: its local file)
    std::string pyname;           // joined rows: sorting
    int type = OrgType::Company;  // joined rows: sorting and the page
    int page = kRowMember;
    // joined: the membership id the leave button sends; applications: the application id
    std::string actionId;
    int status = kApplyPending;  // applications only
    bool leaveEnabled = true;    // joined only
};

// The manager's state over the organisation service; the window shows its lists and buttons.
class COrgMgrModel {
public:
    // hwnd: the manager's window, to which the summaries are answered.
    COrgMgrModel(IOrgService& org, HWND hwnd) : m_org(org), m_hwnd(hwnd) {}
    // The window once it exists.
    void SetWindow(HWND hwnd) { m_hwnd = hwnd; }

    // Opening: the login status and the applications are asked for; the joined list is filled from
    // the cache's memberships.
    void Open();
    // The joined list from memberships (at opening and on 0xA071); each organisation's summary is
    // asked for.
    void SetMemberships(const std::vector<std::shared_ptr<stMemberOrg>>& list);
    void OnLoginStatus(const stLoginStatusInfo& status);                               // 0xA064
    void OnApplications(const std::vector<std::shared_ptr<stMemberApplyInfo>>& list);  // 0xA065
    void OnSummary(const stOrgSummary& summary);                                       // 0xA039
    void OnLogo(const std::string& orgId, const std::string& path);                    // 0xA066
    // 0xA043; true when the manager closes (the first organisation of a user without one).
    bool OnStatusChanged(const stMemberApplyInfo& info);
    void OnApplicationAdded(const stOrgSummary& summary, const std::string& applyId);  // 0xA068
    void OnApplicationRemoved(const std::string& applyId);                             // 0xA035
    // The row's own button: leave (joined), withdraw (pending) or delete (finished).
    void Leave(const std::string& orgId);
    void RemoveApplication(const std::string& applyId);

    const std::vector<stOrgRow>& Joined() const { return m_joined; }
    const std::vector<stOrgRow>& Applications() const { return m_applications; }
    const std::map<std::string, int>& Memberships() const { return m_memberships; }
    // The membership value of the organisation: kRowPending, kRowAccepted (member) or kRowJoin.
    int MembershipPage(const std::string& orgId) const;
    bool CreateEnabled() const { return m_createEnabled; }
    bool SearchEnabled() const { return m_searchEnabled; }
    const std::string& AdminOrg() const { return m_adminOrg; }
    // Hover on an application row (index in Applications()); its page while hovered and after.
    int HoverPageOf(size_t row) const;
    int LeavePageOf(size_t row) const;

private:
    stOrgRow* FindJoined(const std::string& orgId);
    void ApplySummary(stOrgRow& row, const stOrgSummary& summary);
    void SortJoined();
    bool UnderLimit() const { return m_memberships.size() < static_cast<size_t>(kMaxOrgs); }

    IOrgService& m_org;
    HWND m_hwnd;
    std::vector<stOrgRow> m_joined;
    std::vector<stOrgRow> m_applications;
    std::map<std::string, int> m_memberships;  // organisation id -> 4 member, 3 pending
    std::string m_adminOrg;
    bool m_createEnabled = true;
    bool m_searchEnabled = true;
};

// What the search window's join button leads to.
enum class JoinStep { Offline, Limit, AskCode, Apply, None };

// What an application's answer leads to.
struct stJoinAnswer {
    std::string message;       // a refusal's text ("" none)
    bool closeJoined = false;  // joined with the code: the search window and the manager close
    std::string appliedOrgId;  // applied: the organisation whose row shows pending
};

// The search window's state: the keyword, the pages and the join.
class COrgSearchModel {
public:
    // mgr: the manager that opened the search (its memberships count for the limit).
    COrgSearchModel(IOrgService& org, const COrgMgrModel& mgr) : m_org(org), m_mgr(mgr) {}

    // The search button (or Enter) with the edit's text; true when a request went. The results
    // page shows (ResultsShown) and a new search begins even when nothing is sent.
    bool Search(const std::string& text);
    // The wheel over the results with the list's scroll position and range and the edit's text;
    // true when the next page was asked for.
    bool OnWheel(int position, int range, const std::string& text);
    // A result page (0xA029; null: failed); returns the rows to append (their pages from the
    // manager's memberships).
    std::vector<stOrgRow> OnPage(const std::vector<std::shared_ptr<stOrgSummary>>* page);
    // The join button of a result row (agreeType "1": a verification code is asked first).
    JoinStep Join(bool online, const std::string& agreeType) const;
    // Sends the application to the organisation for the account's own member (null: unknown), with
    // the code ("" none) and remembers the organisation for the answer.
    void Apply(const std::string& orgId, const std::string& code, const stMemberSummary* self);
    // 0xA034 (withCode) or 0xA067 with the answer's flag and text.
    stJoinAnswer OnAnswer(bool withCode, bool ok, const std::string& text);

    bool ResultsShown() const { return m_resultsShown; }
    bool MoreResults() const { return m_more; }
    int NextPage() const { return m_page; }

private:
    IOrgService& m_org;
    const COrgMgrModel& m_mgr;
    std::string m_lastKeyword;
    int m_page = 0;
    bool m_more = false;
    bool m_newSearch = false;
    bool m_resultsShown = true;  // page 0 of "sercOrgTab"; false: the nothing-found page
    std::string m_pendingOrg;    // the organisation of the application in flight
};

// A verification code has 6 to 18 characters.
bool IsValidOrgCode(const std::string& utf8);
