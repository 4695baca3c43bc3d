#include "Logic/CoreServices.h"

#include "Logic/NimbrelPCClient.h"
#include "Logic/OrgCache.h"
#include "Logic/PresenceMgr.h"

void CCoreAccountService::LoginWithAccount(const std::string& account, const std::string& password,
                                           int kind) {
    m_core.LoginWithAccount(account, password, kind);
}

bool CCoreAccountService::Login() { return m_core.Login(); }

bool CCoreAccountService::ApplyLoginServer() { return m_core.ApplyLoginServer(); }

bool CCoreAccountService::IsAccountLoggedIn(const std::string& account) {
    return CNimbrelPCClient::IsAccountLoggedIn(account);
}

std::string COrgCacheService::OrgDisplayName(const std::string& profileId) {
    return COrgCache::GetOrgDisplayName(profileId);
}

std::string COrgCacheService::MemberName(const std::string& key) {
    return COrgCache::GetMemberNameAndAvatar(key, nullptr, false);
}

std::string COrgCacheService::MemberAvatarAttr(const stMemberSummary& member, bool faded) {
    return COrgCache::AvatarAttrOf(member, faded);
}

void COrgCacheService::SetDeptMemberCount(const std::string& deptId, int count) {
    COrgCache::SetDeptMemberCount(deptId, count);
}

bool CPresenceMgrService::GetPresence(const std::string& profileId, PresenceMap& out) {
    std::shared_ptr<CPresenceMgr> presences = m_source ? m_source() : nullptr;
    return presences && presences->GetPresence(profileId, out);
}

CCoreServices::CCoreServices(CNimbrelPCClient& core)
    : m_account(core), m_presence([&core] { return core.GetPresenceMgr(); }) {
    m_bundle.account = &m_account;
    m_bundle.org = &m_org;
    m_bundle.presence = &m_presence;
}
