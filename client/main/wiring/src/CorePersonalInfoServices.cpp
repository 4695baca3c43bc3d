/*
 * Serves the profile windows from the core's managers and the org service. Most requests are
 * asynchronous and do nothing when their manager is missing. Avatars take two paths that meet in
 * ApplyAvatarOf: an address already known is applied directly, while a cut picture is first
 * uploaded as a job and its new address applied afterwards.
 */
#include "Wiring/CorePersonalInfoServices.h"

#include <filesystem>

#include "Common/AppFolders.h"
#include "Common/FileServer.h"
#include "Common/NotifyUI.h"
#include "Common/UploadTask.h"
#include "Logic/AccountMgr.h"
#include "Logic/AssistantMgr.h"
#include "Logic/MUCRoomMgr.h"
#include "Logic/OrgCache.h"
#include "ProfileLogic/AvatarChooser.h"
#include "dui/WindowApi.h"
#include "utilix_ui/MessageBox.h"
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

// Sent with an empty tag, unlike the avatar change in ApplyAvatarOf, which names itself
// "modi-Avatar".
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

// Goes through the org service, which takes the profile id first and the window second.
void CCorePersonalInfoServices::IsInSameOrgAsync(const std::string& profileId, HWND requester) {
    m_org.IsInSameOrgAsync(profileId, requester);
}

void CCorePersonalInfoServices::InviteContact(const std::string& bareJid) {
    if (std::shared_ptr<CContactMgr> contacts = m_core.Managers().GetContactMgr())
        contacts->SendInviteAsync(bareJid, std::string(), true);
    // The jid is recorded at once, without waiting for an answer to the invitation.
    m_pending.insert(bareJid);
}

void CCorePersonalInfoServices::ImproveProfile(const stPersImproveInfo& info) {
    if (std::shared_ptr<CGroupMgr> groups = m_core.Managers().GetGroupMgr())
        groups->ImproveProfileAsync(&info);
}

void CCorePersonalInfoServices::QueryDefaultAvatars(HWND requester, int kind) {
    if (std::shared_ptr<CAccountMgr> accounts = m_core.Managers().GetAccountMgr())
        accounts->QueryAsync(requester, kind);
}

namespace {

// Sets an avatar address on its target. A room's goes into the room configuration field "avatar";
// any other kind changes the signed-in member's own profile, and target is then not used. It is
// called directly by ApplyAvatar and from the upload job, so it must not touch windows.
void ApplyAvatarOf(CNimbrelPCClient& core, int kind, const std::string& target, const std::string& address) {
    if (kind == AvatarKeeper::Room) {
        if (std::shared_ptr<CMUCRoomMgr> rooms = core.Managers().GetMUCRoomMgr())
            rooms->SetRoomConfigField(target, "avatar", address);
        return;
    }
    stModifyInfo change;
    // The detail part has to be made first, as the avatar is written through its pointer; only
    // that field is set here.
    change.detail = std::make_shared<stModifyMemberDtlInfo>();
    change.detail->avatar = address;
    if (std::shared_ptr<CGroupMgr> groups = core.Managers().GetGroupMgr())
        groups->ModifyMemberAsync(&change, "modi-Avatar");
}

// A cut picture's upload, run by the core's worker pool.
struct stAvatarUploadJob : CommonData {
    // Not owned: the core has to outlive the queued job.
    CNimbrelPCClient* core = nullptr;
    int kind = AvatarKeeper::User;
    std::string target, path;
};

// Uploads the picture and, on success, applies the address the server gave. A failure is told to
// the user through the notifier, and the posted task captures nothing, so it does not depend on
// the job still existing when it runs. Without a notifier the failure stays silent.
void RunAvatarUpload(CommonData* data) {
    // The cast holds because UploadAvatar queues this function with an stAvatarUploadJob; another
    // CommonData type must not be passed.
    auto* job = static_cast<stAvatarUploadJob*>(data);
    std::error_code error;
    // The error_code overload keeps a file system error from throwing out of the job. An empty
    // path or a file that is gone ends the job without a message.
    if (job->path.empty() || !std::filesystem::exists(job->path, error))
        return;
    std::string address;
    // 0 means success; only then is address used.
    if (FileUpload(job->core, std::string(), job->path, std::string(), false, address, UPLOAD_KIND_AVATAR,
                   false) == 0) {
        ApplyAvatarOf(*job->core, job->kind, job->target, address);
        return;
    }
    // the box belongs to the UI thread
    if (const std::shared_ptr<CNotifyUI> notify = job->core->Notify())
        notify->PostTask([] { NimbrelMessageBox(kAvatarUploadFailed, GetActiveWindow(), "提示", 0); },
                         notify->GetMainWnd());
}

}  // namespace

void CCorePersonalInfoServices::ApplyAvatar(int kind, const std::string& target, const std::string& address) {
    ApplyAvatarOf(m_core, kind, target, address);
}

// Returns before the upload has run. The job gets its own copies of the strings, because the
// caller's may be gone by the time a worker picks it up.
void CCorePersonalInfoServices::UploadAvatar(int kind, const std::string& target,
                                             const std::string& localPath) {
    auto* job = new stAvatarUploadJob;
    job->core = &m_core;
    job->kind = kind;
    job->target = target;
    job->path = localPath;
    // The function and its job travel together in the task, which the core's queue then owns.
    m_core.AddUploadTask(std::make_unique<stUploadTask>(&RunAvatarUpload, job, localPath));
}

std::string CCorePersonalInfoServices::AvatarFolder() { return GetAvatarDir(); }

// Read from the core's org cache, as the own memberships below are; no request is sent from here.
std::shared_ptr<stOrganization> CCorePersonalInfoServices::FindOrg(const std::string& orgId) {
    return m_core.OrgCache().FindOrganization(orgId);
}

std::vector<std::shared_ptr<stMemberOrg>> CCorePersonalInfoServices::OwnMemberships() {
    return m_core.OrgCache().GetOwnMemberships();
}
