#include "OrgLogic/OrgMgrLogic.h"

#include <algorithm>

#include "Services/OrgService.h"

void COrgMgrModel::Open() {
    m_org.GetLoginStatusAsync(m_hwnd);
    m_org.GetMemberApplyInfoAsync();
    SetMemberships(m_org.OwnMemberships());
}

void COrgMgrModel::SetMemberships(const std::vector<std::shared_ptr<stMemberOrg>>& list) {
    m_joined.clear();
    bool adminIsMember = false;
    for (const auto& membership : list) {
        if (!membership)
            continue;
        stOrgRow row;
        row.orgId = std::to_string(membership->orgid);
        row.actionId = std::to_string(membership->memberid);
        if (row.orgId == m_adminOrg)
            adminIsMember = true;
        m_memberships[row.orgId] = kRowAccepted;
        if (std::shared_ptr<stOrganization> org = m_org.FindOrg(row.orgId)) {
            row.pyname = org->pyname;
            row.type = org->typeId;
            row.name = org->name;
            row.page = JoinedOrgPage(org->typeId, org->auth);
        }
        row.leaveEnabled = row.orgId != m_adminOrg;
        m_joined.push_back(row);
        m_org.GetOrgSummaryAsync(m_hwnd, row.orgId);
    }
    if (!adminIsMember)
        m_adminOrg.clear();
    m_createEnabled = !adminIsMember;
    SortJoined();
}

void COrgMgrModel::SortJoined() {
    auto lower = [](std::string s) {
        for (char& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    std::stable_sort(m_joined.begin(), m_joined.end(), [&](const stOrgRow& a, const stOrgRow& b) {
        if (a.type != b.type)
            return a.type < b.type;
        return lower(a.pyname) < lower(b.pyname);
    });
}

void COrgMgrModel::OnLoginStatus(const stLoginStatusInfo& status) {
    m_createEnabled = status.adminCount <= 0 && m_joined.size() <= static_cast<size_t>(kMaxOrgs - 1);
    m_searchEnabled = status.applyCount + status.joinCount < kMaxOrgs;
    m_adminOrg = status.adminOrg;
    for (stOrgRow& row : m_joined)
        row.leaveEnabled = row.orgId != m_adminOrg;
}

void COrgMgrModel::OnApplications(const std::vector<std::shared_ptr<stMemberApplyInfo>>& list) {
    m_applications.clear();
    for (const auto& info : list) {
        if (!info)
            continue;
        stOrgRow row;
        row.orgId = info->orgId;
        row.status = info->joinStatus;
        row.page = ApplicationPage(info->joinStatus);
        row.actionId = info->applyId;
        if (info->joinStatus == kApplyPending)
            m_memberships[info->orgId] = kRowPending;
        m_applications.push_back(row);
        m_org.GetOrgSummaryAsync(m_hwnd, info->orgId);
    }
}

void COrgMgrModel::ApplySummary(stOrgRow& row, const stOrgSummary& summary) {
    row.countText = MemberCountText(summary.mbrcount);
    row.name = summary.name;
    row.logo = summary.logo;
}

void COrgMgrModel::OnSummary(const stOrgSummary& summary) {
    for (stOrgRow& row : m_applications)
        if (row.orgId == summary.orgid)
            ApplySummary(row, summary);
    if (stOrgRow* row = FindJoined(summary.orgid)) {
        ApplySummary(*row, summary);
        row->page = JoinedOrgPage(summary.typeId, summary.auth);
    }
}

void COrgMgrModel::OnLogo(const std::string& orgId, const std::string& path) {
    for (stOrgRow& row : m_applications)
        if (row.orgId == orgId)
            row.logo = path;
    if (stOrgRow* row = FindJoined(orgId))
        row->logo = path;
}

bool COrgMgrModel::OnStatusChanged(const stMemberApplyInfo& info) {
    if (m_joined.empty() && info.joinStatus == kApplyAccepted)
        return true;
    for (stOrgRow& row : m_applications) {
        if (row.actionId != info.applyId)
            continue;
        row.page = info.joinStatus == kApplyRefused ? kRowRefused : kRowAccepted;
        row.status = info.joinStatus;
    }
    if (info.joinStatus == kApplyRefused) {
        m_memberships.erase(info.orgId);
        m_searchEnabled = UnderLimit();
    }
    return false;
}

void COrgMgrModel::OnApplicationAdded(const stOrgSummary& summary, const std::string& applyId) {
    stOrgRow row;
    row.orgId = summary.orgid;
    row.countText = summary.mbrcount;
    row.name = summary.name;
    row.logo = summary.logo;
    row.page = kRowPending;
    row.status = kApplyPending;
    row.actionId = applyId;
    m_memberships[summary.orgid] = kRowPending;
    if (!UnderLimit()) {
        m_createEnabled = false;
        m_searchEnabled = false;
    }
    m_applications.insert(m_applications.begin(), row);
    if (m_applications.size() > kMaxApplicationRows)
        m_applications.resize(kMaxApplicationRows);
}

void COrgMgrModel::OnApplicationRemoved(const std::string& applyId) {
    auto it = std::find_if(m_applications.begin(), m_applications.end(),
                           [&](const stOrgRow& row) { return row.actionId == applyId; });
    if (it == m_applications.end())
        return;
    m_memberships.erase(it->orgId);
    m_searchEnabled = UnderLimit();
    m_createEnabled = UnderLimit() && m_adminOrg.empty();
    m_applications.erase(it);
}

void COrgMgrModel::Leave(const std::string& orgId) {
    if (stOrgRow* row = FindJoined(orgId); row && row->leaveEnabled)
        m_org.RemoveMemberAsync(row->actionId);
}

void COrgMgrModel::RemoveApplication(const std::string& applyId) {
    for (const stOrgRow& row : m_applications)
        if (row.actionId == applyId)
            m_org.RemoveMemberApply(applyId, row.status == kApplyPending ? kCancelApplyOp : kRemoveApplyOp);
}

int COrgMgrModel::MembershipPage(const std::string& orgId) const {
    auto it = m_memberships.find(orgId);
    return it == m_memberships.end() ? kRowJoin : it->second;
}

int COrgMgrModel::HoverPageOf(size_t row) const {
    return row < m_applications.size() ? HoverPage(m_applications[row].status) : kRowMember;
}

int COrgMgrModel::LeavePageOf(size_t row) const {
    return row < m_applications.size() ? LeavePage(m_applications[row].status) : kRowMember;
}

stOrgRow* COrgMgrModel::FindJoined(const std::string& orgId) {
    for (stOrgRow& row : m_joined)
        if (row.orgId == orgId)
            return &row;
    return nullptr;
}
