// What the personal information windows ask of the client core (Profile/PersonalInfoServices.h),
// answered by the core's organisation and contact managers; contacts and the same-organisation
// question by the organisation service, as the menus ask them. UI thread.
#pragma once

#include <set>

#include "Profile/PersonalInfoServices.h"

class IOrgService;
class CNimbrelPCClient;

class CCorePersonalInfoServices : public IPersonalInfoServices {
public:
    CCorePersonalInfoServices(CNimbrelPCClient& core, IOrgService& org) : m_core(core), m_org(org) {}
    void RequestProfile(HWND requester, const std::string& keyKind, const std::string& value) override;
    void RequestSecretaryProfile(HWND requester) override;
    void SaveOwnProfile(const stModifyInfo& changes) override;
    void RefreshOwnSummary() override;
    bool IsContactId(const std::string& profileId) override;
    void IsInSameOrgAsync(const std::string& profileId, HWND requester) override;
    void InviteContact(const std::string& bareJid) override;
    bool IsPendingInvite(const std::string& bareJid) override { return m_pending.count(bareJid) != 0; }
    void ForgetPendingInvite(const std::string& bareJid) override { m_pending.erase(bareJid); }
    void ImproveProfile(const stPersImproveInfo& info) override;
    void QueryDefaultAvatars(HWND requester, int kind) override;
    void ApplyAvatar(int kind, const std::string& target, const std::string& address) override;
    void UploadAvatar(int kind, const std::string& target, const std::string& localPath) override;
    std::string AvatarFolder() override;
    std::shared_ptr<stOrganization> FindOrg(const std::string& orgId) override;
    std::vector<std::shared_ptr<stMemberOrg>> OwnMemberships() override;
    const AreaList& Areas() override { return ProgramAreaList(); }

private:
    CNimbrelPCClient& m_core;
    IOrgService& m_org;
    std::set<std::string> m_pending;  // invitations sent and not yet answered
};
