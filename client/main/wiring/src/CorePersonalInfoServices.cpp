#include "Wiring/CorePersonalInfoServices.h"

#include "Logic/AssistantMgr.h"
#include "Logic/ContactMgr.h"
#include "Logic/GroupMgr.h"
#include "Logic/NimbrelPCClient.h"
#include "Services/OrgService.h"

void CCorePersonalInfoServices::RequestProfile(HWND requester, const std::string& keyKind,
                                               const std::string& value) {
    if (std::shared_ptr<CGroupMgr> groups = m_core.Managers().GetGroupMgr())
        groups->GetMemberProfileAsync(requester, keyKind, value);
}

void CCorePersonalInfoServices::RequestSecretaryProfile(HWND requester) {
    if (std::shared_ptr<CAssistantMgr> assistant = m_core.Managers().GetAssistantMgr())
        assistant->GetConfigAsync(requester);
}

void CCorePersonalInfoServices::SaveOwnProfile(const stModifyInfo& changes) {
    if (std::shared_ptr<CGroupMgr> groups = m_core.Managers().GetGroupMgr())
        groups->ModifyMemberAsync(&changes, std::string());
}

void CCorePersonalInfoServices::RefreshOwnSummary() {
    if (std::shared_ptr<CGroupMgr> groups = m_core.Managers().GetGroupMgr())
        groups->GetMemberSummaryByJidAsync("SelfInfo_modify", nullptr);
}

bool CCorePersonalInfoServices::IsContactId(const std::string& profileId) {
    return m_org.IsContactId(profileId);
}

void CCorePersonalInfoServices::IsInSameOrgAsync(const std::string& profileId, HWND requester) {
    m_org.IsInSameOrgAsync(profileId, requester);
}

void CCorePersonalInfoServices::InviteContact(const std::string& bareJid) {
    if (std::shared_ptr<CContactMgr> contacts = m_core.Managers().GetContactMgr())
        contacts->SendInviteAsync(bareJid, std::string(), true);
    m_pending.insert(bareJid);
}

void CCorePersonalInfoServices::ImproveProfile(const stPersImproveInfo& info) {
    if (std::shared_ptr<CGroupMgr> groups = m_core.Managers().GetGroupMgr())
        groups->ImproveProfileAsync(&info);
}
