#include "OrgLogic/OrgPageLogic.h"

#include <algorithm>

#include "Common/ClientText.h"
#include "Common/IClientCore.h"
#include "Services/AccountService.h"
#include "Services/OrgService.h"
#include "Services/PresenceService.h"

namespace {

std::string LowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c); });
    return text;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> RootDeptRequests(const DeptList& rows) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& row : rows)
        if (row && row->parentid == 0 && row->modifyFlag != -1)
            out.emplace_back(std::to_string(row->deptid), std::to_string(row->roottype));
    return out;
}

void SortOwnOrgs(OrgList& orgs) {
    std::stable_sort(orgs.begin(), orgs.end(), [](const auto& a, const auto& b) {
        if (a->typeId != b->typeId)
            return a->typeId < b->typeId;
        return LowerAscii(a->pyname) < LowerAscii(b->pyname);
    });
}

std::vector<std::string> EnabledOrgIds(const MemberOrgList& list, std::string stMemberOrg::*flag) {
    std::vector<std::string> out;
    for (const auto& m : list)
        if (m && (*m).*flag == "1")
            out.push_back(std::to_string(m->orgid));
    return out;
}

std::vector<std::string> NoticeCenterRowsOf(const stOrganization& org,
                                            const std::vector<std::string>& noticeOrgIds,
                                            const std::string& centreId) {
    const std::string id = std::to_string(org.orgid);
    std::vector<std::string> rows{MakeReliableNoticeName(id)};
    if (!noticeOrgIds.empty() && noticeOrgIds.front() == id && centreId != rows.front())
        rows.push_back(centreId);
    return rows;
}

std::string NoticeCenterName(const stOrganization& org) { return org.name + "通知中心"; }

std::string DownloadedAvatarAttr(const std::string& path, bool presenceKnown, const PresenceMap& presence) {
    std::string attr = "file='" + path + "' corner='2,2,2,2'";
    if (!presenceKnown || !IsAnyResourceAvailable(presence))
        attr += " fade='102'";
    return attr;
}

COrgPageLogic::COrgPageLogic(IOrgPageView& view, IOrgService& org, IPresenceService* presence,
                             IAccountService* account, HWND window)
    : m_view(view), m_org(org), m_presence(presence), m_account(account), m_window(window) {}

void COrgPageLogic::OnDeptRows(const DeptList* rows, bool replace) {
    if (replace) {
        m_view.ClearTree();
        m_roots.clear();
    }
    if (rows)
        for (const auto& row : *rows)
            if (row && row->parentid == 0) {
                if (row->modifyFlag == -1)
                    m_roots.erase(row->deptid);
                else
                    m_roots.insert(row->deptid);
            }
    m_view.ShowEmptyHint(m_roots.empty());
    if (!rows)
        return;
    m_view.ApplyDepartments(*rows);
    for (const auto& [deptId, rootType] : RootDeptRequests(*rows))
        m_org.GetDeptMembersAsync(m_window, deptId, rootType);
    m_view.ApplyOrganizations(m_ownOrgs);
}

void COrgPageLogic::OnDeptMembers(const stAllMemSummaryDept* result) {
    if (!result)
        return;
    bool cached = false;
    for (const auto& [id, summary] : result->members) {
        if (!summary)
            continue;
        auto member = std::make_shared<stMemberInfo>(static_cast<const stMemberSummary&>(*summary));
        member->type = summary->type;
        m_org.AddMember(member);
        cached = true;
    }
    if (cached)
        m_view.RefreshMemberNames();
    m_view.AddDeptMembers(*result);
    if (result->department)
        ProbeDeptMembers(result->department->deptid);
}

void COrgPageLogic::OnDeptExpanded(int64_t deptId, int rootType) {
    m_org.GetDeptMembersAsync(m_window, std::to_string(deptId), std::to_string(rootType));
    ProbeDeptMembers(deptId);
}

void COrgPageLogic::ProbeDeptMembers(int64_t deptId) {
    std::vector<std::string> ids;
    if (m_view.DeptMemberIds(deptId, &ids) && !ids.empty() && m_presence)
        m_presence->ProbeAsync(ids);
}

void COrgPageLogic::UpdateOwnOrgs(const MemberOrgList* list) {
    if (!list)
        return;
    const bool hadCalls = !m_callOrgs.empty();
    m_callOrgs = EnabledOrgIds(*list, &stMemberOrg::enablecall);
    for (const auto& m : *list)
        if (m)
            m_org.GetOrgAsync(m_window, std::to_string(m->orgid));
    if (m_callOrgs.empty() == hadCalls)
        m_view.MarkMemberNodes(1);
    m_org.SetOwnMemberships(*list, !m_callOrgs.empty(), EnabledOrgIds(*list, &stMemberOrg::enablenotice));
}

void COrgPageLogic::OnOrg(const std::shared_ptr<stOrganization>& org) {
    if (!org)
        return;
    m_org.AddOrg(org);
    m_view.UpdateNoticeCenterSession(*org);
    auto same = std::find_if(m_ownOrgs.begin(), m_ownOrgs.end(),
                             [&](const auto& known) { return known->orgid == org->orgid; });
    if (same != m_ownOrgs.end())
        *same = org;
    else
        m_ownOrgs.push_back(org);
    m_allOrgsKnown = m_ownOrgs.size() == m_org.OwnMemberships().size();
    if (!m_allOrgsKnown)
        return;
    SortOwnOrgs(m_ownOrgs);
    m_view.ApplyOrganizations(m_ownOrgs);
    m_org.BuildDeptTree();
    if (m_org.HasOrgDisplayNames())
        m_view.RefreshGroupMemberNames();
}

void COrgPageLogic::OnStoredMembers(const std::vector<std::shared_ptr<stMemberInfo>>* members) {
    if (!members)
        return;
    for (const auto& member : *members)
        if (member)
            m_org.AddMember(member);
    m_org.SetMembersLoaded();
    m_view.RefreshMemberNames();
}

void COrgPageLogic::OnOwnSummary(const stMemberSummary* own, const std::string& tag) {
    if (!own)
        return;
    if (!own->name.empty() && m_account)
        m_account->LoginMeetingCore(own->name);
    if (tag == kLoginCalledTag && !m_loginStatusAsked) {
        m_loginStatusAsked = true;
        m_org.GetLoginStatusAsync(m_window);
    }
    if (tag == kSelfInfoModifyTag)
        if (auto cached = m_org.FindMember(std::to_string(own->profileid));
            cached && (cached->avatar != own->avatar || cached->name != own->name))
            m_view.RefreshSelfInViews(*own, cached->avatar != own->avatar);
    m_org.AddMember(std::make_shared<stMemberSummary>(*own));
}

void COrgPageLogic::OnLoginStatus(const stLoginStatusInfo* status) {
    if (!status)
        return;
    if (status->loginStatus == 0) {
        m_view.OpenCompleteProfile();
    } else if (status->loginStatus == 3) {
        m_view.ShowSignedIn();
        LoadStartupData();
    }
}

void COrgPageLogic::OnProfileImproved() {
    m_org.RefreshOwnSummary();
    m_view.ShowSignedIn();
    LoadStartupData();
}

void COrgPageLogic::OnMemberProfile(const stDetailMembers* profile, bool atLogin) {
    if (!profile)
        return;
    if (m_account && profile->member && !profile->member->mobile.empty() &&
        m_account->LoginUserName().empty() &&
        JidUserPart(profile->member->jid) == JidUserPart(m_account->OwnJid()))
        m_account->SetLoginUser(profile->member->mobile);
    if (atLogin)
        UpdateOwnOrgs(&profile->memberOrgs);
}

void COrgPageLogic::LoadStartupData() {
    for (StartupStep step : kStartupSteps)
        m_view.RunStartupStep(step);
}

void COrgPageLogic::FillSelectedDeptInfo(stCallSettings& record) const {
    const std::string own = m_account ? JidUserPart(m_account->OwnJid()) : std::string();
    if (auto member = own.empty() ? nullptr : m_org.FindMember(own))
        record.ownMobile = member->mobile;
    if (m_callOrgs.empty()) {
        record.callEnabled = "-1";
        return;
    }
    for (const auto& m : m_org.OwnMemberships()) {
        if (!m || std::to_string(m->orgid) != m_callOrgs.front())
            continue;
        record.callEnabled = m->enablecall;
        record.callNumber = m->callnumber;
        record.answerNumber = m->answernumber;
        record.orgId = std::to_string(m->orgid);
        record.memberId = std::to_string(m->memberid);
        return;
    }
}
