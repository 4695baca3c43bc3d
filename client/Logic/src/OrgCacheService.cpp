#include "Logic/CoreServices.h"

#include "Data/DataMgr.h"
#include "Logic/AssistantMgr.h"
#include "Logic/GroupMgr.h"
#include "Logic/NimbrelPCClient.h"

std::string COrgCacheService::OrgDisplayName(const std::string& profileId) {
    return m_cache.GetOrgDisplayName(profileId);
}

void COrgCacheService::AddMember(const std::shared_ptr<stMemberSummary>& member) {
    m_cache.AddMember(member);
}

std::string COrgCacheService::MemberName(const std::string& key) {
    return m_cache.GetMemberNameAndAvatar(key, nullptr, false);
}

std::string COrgCacheService::MemberNameAndAvatar(const std::string& key, std::string* avatar, bool faded) {
    return m_cache.GetMemberNameAndAvatar(key, avatar, faded);
}

std::string COrgCacheService::MemberAvatarAttr(const stMemberSummary& member, bool faded) {
    return m_cache.AvatarAttrOf(member, faded);
}

std::string COrgCacheService::RoomAvatarAttr(const stMUCRoomInfo& room) {
    return m_cache.RoomAvatarAttrOf(room);
}

void COrgCacheService::SetDeptMemberCount(const std::string& deptId, int count) {
    m_cache.SetDeptMemberCount(deptId, count);
}

bool COrgCacheService::GetDeptMemberCount(const std::string& deptId, int* count) {
    return m_cache.GetDeptMemberCount(deptId, count);
}

std::vector<std::shared_ptr<stDepartment>> COrgCacheService::RootDepartments() {
    auto roots = m_core ? m_core->Store().Organization().GetRootDepartments() : nullptr;
    return roots ? std::move(*roots) : std::vector<std::shared_ptr<stDepartment>>();
}

std::vector<std::shared_ptr<stFriendInfo>> COrgCacheService::StoredFriends() {
    std::unique_ptr<std::vector<std::shared_ptr<stFriendInfo>>> friends =
        m_core ? m_core->Store().Friends().GetFriends() : nullptr;
    return friends ? std::move(*friends) : std::vector<std::shared_ptr<stFriendInfo>>();
}

std::shared_ptr<stMemberSummary> COrgCacheService::FindMember(const std::string& key) {
    return m_cache.FindMember(key);
}

std::shared_ptr<stMUCRoomInfo> COrgCacheService::FindRoom(const std::string& roomJid) {
    return m_cache.FindRoom(roomJid);
}

std::shared_ptr<stServiceInfo> COrgCacheService::FindService(const std::string& jid) {
    return m_cache.FindService(jid);
}

bool COrgCacheService::CanAtAllInRoom(const std::string& roomJid) { return m_cache.CanAtAllInRoom(roomJid); }

void COrgCacheService::QueryProfile(const std::string& profileId, HWND hwnd) {
    if (std::shared_ptr<CGroupMgr> groups = m_core ? m_core->Managers().GetGroupMgr() : nullptr)
        groups->GetProfile(profileId, hwnd);
}

void COrgCacheService::QueryOwnSummary() {
    if (std::shared_ptr<CGroupMgr> groups = m_core ? m_core->Managers().GetGroupMgr() : nullptr)
        groups->GetMemberSummaryByJidAsync("Login-Called", nullptr);
}

void COrgCacheService::ClearCache() {
    m_cache.Clear();
    if (auto groups = Groups())
        groups->ForgetAskedSummaries();
}

bool COrgCacheService::IsContactId(const std::string& userId) { return m_cache.IsContactId(userId); }

void COrgCacheService::IsInSameOrgAsync(const std::string& memberId, HWND requester) {
    std::shared_ptr<CGroupMgr> groups = m_core ? m_core->Managers().GetGroupMgr() : nullptr;
    if (!groups)
        return;
    std::string own = m_core ? m_core->AccountValues().OwnProfileId() : std::string();
    if (own.empty())
        own = gloox::JID(m_core->GetClientJid()).username();
    groups->IsInSameOrgAsync(requester, own, memberId);
}

std::shared_ptr<CGroupMgr> COrgCacheService::Groups() const {
    return m_core ? m_core->Managers().GetGroupMgr() : nullptr;
}

void COrgCacheService::GetDeptRootAsync(HWND hwnd) {
    if (auto groups = Groups())
        groups->GetDeptRootAsync(hwnd);
}

void COrgCacheService::GetDeptMembersAsync(HWND hwnd, const std::string& deptId,
                                           const std::string& rootType) {
    if (auto groups = Groups())
        groups->GetDeptMembersAsync(hwnd, deptId, rootType);
}

void COrgCacheService::GetOrgAsync(HWND hwnd, const std::string& orgId) {
    if (auto groups = Groups())
        groups->GetOrgAsync(hwnd, orgId);
}

void COrgCacheService::GetLoginStatusAsync(HWND hwnd) {
    if (auto groups = Groups())
        groups->GetLoginStatusAsync(hwnd);
}

void COrgCacheService::GetOwnProfileAsync(HWND hwnd) {
    if (auto groups = Groups())
        groups->GetMemberProfileAsync(hwnd, "profileid", std::string());
}

void COrgCacheService::GetMemberProfileAsync(HWND hwnd, const std::string& profileId) {
    if (auto groups = Groups(); groups && !profileId.empty())
        groups->GetMemberProfileAsync(hwnd, "profileid", profileId);
}

void COrgCacheService::GetMemberProfileByMobileAsync(HWND hwnd, const std::string& mobile) {
    if (auto groups = Groups())
        groups->GetMemberProfileAsync(hwnd, "mobile", mobile);
}

void COrgCacheService::RefreshOwnSummary() {
    if (auto groups = Groups())
        groups->GetMemberSummaryByJidAsync(nullptr, nullptr);
}

void COrgCacheService::GetOrgAdminByProfile() {
    if (auto groups = Groups())
        groups->GetOrgAdminByProfile();
}

void COrgCacheService::GetAssistantAsync(HWND hwnd) {
    if (std::shared_ptr<CAssistantMgr> assistant = m_core ? m_core->Managers().GetAssistantMgr() : nullptr)
        assistant->GetConfigAsync(hwnd);
}

void COrgCacheService::SetAssistant(const std::shared_ptr<stMemberSummary>& member) {
    m_cache.AddMemberUnder(COrgCache::kSecretaryJid, member);
}

std::shared_ptr<stOrganization> COrgCacheService::FindOrg(const std::string& orgId) {
    return m_cache.FindOrganization(orgId);
}

void COrgCacheService::AddOrg(const std::shared_ptr<stOrganization>& org) { m_cache.AddOrganization(org); }

void COrgCacheService::SetOwnMemberships(const std::vector<std::shared_ptr<stMemberOrg>>& list,
                                         bool callEnabled, const std::vector<std::string>& noticeOrgIds) {
    m_cache.SetOwnMemberships(list);
    m_cache.SetOwnCallEnabled(callEnabled);
    m_cache.SetNoticeOrgIds(noticeOrgIds);
}

std::vector<std::shared_ptr<stMemberOrg>> COrgCacheService::OwnMemberships() {
    return m_cache.GetOwnMemberships();
}

bool COrgCacheService::OwnCallEnabled() { return m_cache.IsOwnCallEnabled(); }

std::vector<std::string> COrgCacheService::GetNoticeOrgIds() { return m_cache.GetNoticeOrgIds(); }

void COrgCacheService::BuildDeptTree() { m_cache.BuildOrgDisplayNames(); }

void COrgCacheService::BindBig(const std::string& profileId) {
    if (auto groups = Groups(); groups && !profileId.empty())
        groups->BindBig(profileId);
}

void COrgCacheService::LoadStoredMembersAsync() {
    if (m_core)
        m_core->LoadMemberProfilesAsync();
}

void COrgCacheService::SetMembersLoaded() { m_cache.SetMembersLoaded(true); }

bool COrgCacheService::HasOrgDisplayNames() { return m_cache.HasOrgDisplayNames(); }

bool COrgCacheService::IsFriendRequested(const std::string& bareJid) {
    return m_cache.IsRequestedContact(bareJid);
}

void COrgCacheService::SearchOrgSummaryAsync(const std::string& keyword, int page) {
    if (auto groups = Groups())
        groups->SearchOrgSummaryAsync(keyword, page);
}

void COrgCacheService::AddMemberAsync(const stOrgApplyInfo& application) {
    if (auto groups = Groups())
        groups->AddMemberAsync(new stOrgApplyInfo(application));
}

void COrgCacheService::RemoveMemberApply(const std::string& applyId, const std::string& operation) {
    if (auto groups = Groups())
        groups->RemoveMemberApply(applyId, operation);
}

void COrgCacheService::RemoveMemberAsync(const std::string& memberId) {
    if (auto groups = Groups())
        groups->RemoveMemberAsync(memberId);
}

void COrgCacheService::GetOrgSummaryAsync(HWND hwnd, const std::string& orgId) {
    if (auto groups = Groups())
        groups->GetOrgSummaryAsync(hwnd, orgId, std::string());
}

void COrgCacheService::GetMemberApplyInfoAsync() {
    if (auto groups = Groups())
        groups->GetMemberApplyInfoAsync();
}

void COrgCacheService::CreateOrgAsync(const stOrgCreatInfo& org) {
    if (auto groups = Groups())
        groups->AddOrgJoinAsync(&org);
}

void COrgCacheService::LookUpMobile(const std::string& mobile, HWND hwnd) {
    if (auto groups = Groups())
        groups->GetUserName(mobile, "bind-mobile", hwnd);
}
