// What the personal information window asks of the client beyond the window services: profiles by
// profile id or mobile number, the own profile's changes, contacts and invitations, the default
// avatars and avatar changes, the area list. The
// program hands an implementation to each card it makes. UI thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Records/AvatarRecords.h"
#include "Records/OrgRecords.h"
#include "Records/OrgServiceRecords.h"
#include "utilix/AreaList.h"
#include "win/WinDef.h"

class IPersonalInfoServices {
public:
    virtual ~IPersonalInfoServices() = default;
    // keyKind "profileid" or "mobile"; the profile arrives at requester as MSG_MEMBER_PROFILE, first
    // from the store when it holds the member, then from the service.
    virtual void RequestProfile(HWND requester, const std::string& keyKind, const std::string& value) = 0;
    // The secretary account's profile; it arrives at requester as MSG_SECRETARY_CONFIG.
    virtual void RequestSecretaryProfile(HWND requester) = 0;
    // Sends the changed fields of the own profile; an accepted change reaches every window as
    // MSG_PROFILE_CHANGED.
    virtual void SaveOwnProfile(const stModifyInfo& changes) = 0;
    // Asks the service again for the own member summary (after an accepted change).
    virtual void RefreshOwnSummary() = 0;
    virtual bool IsContactId(const std::string& profileId) = 0;
    // The answer arrives at requester as MSG_SAME_ORG_RESULT with wParam 1 or 0.
    virtual void IsInSameOrgAsync(const std::string& profileId, HWND requester) = 0;
    // Invites the member (bare JID) to the contacts; the invitation stays pending until he accepts.
    virtual void InviteContact(const std::string& bareJid) = 0;
    virtual bool IsPendingInvite(const std::string& bareJid) = 0;
    virtual void ForgetPendingInvite(const std::string& bareJid) = 0;
    // Sends the complete-profile form; an accepted one reaches every window as
    // MSG_PROFILE_COMPLETION_RESULT.
    virtual void ImproveProfile(const stPersImproveInfo& info) = 0;
    // The default avatars of kind (an AvatarKeeper): the cached list arrives at requester as
    // MSG_DEFAULT_AVATAR_RESULT, then each change as MSG_DEFAULT_AVATAR_LIST; files that were
    // missing are announced to every window as MSG_DEFAULT_AVATAR_LOADED.
    virtual void QueryDefaultAvatars(HWND requester, int kind) = 0;
    // Makes an avatar address the room's (AvatarKeeper::Room, target its identifier) or the own one
    // (AvatarKeeper::User).
    virtual void ApplyAvatar(int kind, const std::string& target, const std::string& address) = 0;
    // Uploads a cut picture on a worker, then applies its address as ApplyAvatar does; a failure
    // shows "上传头像失败" on the UI thread. Goes on when the chooser has closed.
    virtual void UploadAvatar(int kind, const std::string& target, const std::string& localPath) = 0;
    // The folder cut pictures are saved in.
    virtual std::string AvatarFolder() = 0;
    // The cached organisation of a decimal id, or null; the user's own memberships.
    virtual std::shared_ptr<stOrganization> FindOrg(const std::string& orgId) = 0;
    virtual std::vector<std::shared_ptr<stMemberOrg>> OwnMemberships() = 0;
    // The provinces, cities and areas the address and home-town editors offer.
    virtual const AreaList& Areas() = 0;
};
