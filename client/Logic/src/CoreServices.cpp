/*
 * Puts the services that windows use in front of the core. CCoreServices builds one object per
 * service and offers them all through m_bundle; most methods only pass their arguments on to the
 * core, its store, the cache or a manager. Managers are looked up anew for each call and may be
 * missing: an action is then dropped, and a query gives null, an empty value, 0 or false. Little
 * state is kept here, mainly the active conversation and the ignored set in CCoreSessionService,
 * which a logout through CCoreAccountService clears.
 */
#include "Logic/CoreServices.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "Codec/BodyXml.h"
#include "Bodies/Bodies.h"

#include "Common/FileServer.h"
#include "Common/HttpUtil.h"
#include "Common/IClientCore.h"
#include "Data/DataMgr.h"
#include "Logic/AccountMgr.h"
#include "Logic/AssistantMgr.h"
#include "Logic/CommandMgr.h"
#include "Logic/ContactMgr.h"
#include "Logic/FileTrans.h"
#include "Logic/GroupMgr.h"
#include "Logic/LoginMutex.h"
#include "Logic/MUCRoomMgr.h"
#include "Logic/DownloadManger.h"
#include "Logic/MomentXml.h"
#include "Logic/MomentsHandler.h"
#include "Logic/MessageMgr.h"
#include "Logic/MessageTexts.h"
#include "Logic/NimbrelPCClient.h"
#include "Logic/OrgCache.h"
#include "Logic/PresenceMgr.h"
#include "Logic/ServiceMgr.h"
#include "Logic/SessionManager.h"
#include "Logic/StoredMessages.h"
#include "Logic/SysConfigMgr.h"
#include "Logic/TavloMgr.h"
#include "Logic/Upgrade.h"
#include "Logic/xmpp/GxClient.h"

void CCoreAccountService::LoginWithAccount(const std::string& account, const std::string& password,
                                           int kind) {
    m_core.LoginWithAccount(account, password, kind);
}

bool CCoreAccountService::Login() { return m_core.Login(); }

bool CCoreAccountService::ApplyLoginServer() { return m_core.ApplyLoginServer(); }

bool CCoreAccountService::IsAccountLoggedIn(const std::string& account) {
    // Answered by the login mutex alone, so the result does not depend on whether this core is
    // signed in or online.
    return CLoginMutex::IsHeld(account);
}

std::string CCoreAccountService::OwnJid() { return m_core.GetClientJid(); }

std::string CCoreAccountService::LoginUserName() { return m_core.GetLoginUserName(); }

void CCoreAccountService::SetLoginUser(const std::string& userName) { m_core.SetLoginUser(userName); }

// The core signs out first and the hook runs after it. CCoreServices sets the hook to
// ForgetSignIn, so the active conversation and the ignored set do not pass to the next account.
void CCoreAccountService::Logout() {
    m_core.Logout();
    if (m_onLogout)
        m_onLogout();
}

void CCoreAccountService::UnregisterHandlers() { m_core.UnregisterHandlers(); }

bool CCoreAccountService::IsOnline() { return m_core.IsOnline(); }

void CCoreAccountService::PingServer() { m_core.PingServer(); }

// Only two values have a presence of their own: 3 becomes DND and 4 Away, while any other value,
// such as 0 or 1, becomes Available. Offline nothing is sent and the status is not remembered, so
// the caller has to set it again once connected.
void CCoreAccountService::SetOwnPresence(int status) {
    if (!m_core.IsOnline())
        return;
    if (CGxClient* client = m_core.GetJabberClient()) {
        const gloox::Presence::PresenceType type = status == 3   ? gloox::Presence::DND
                                                   : status == 4 ? gloox::Presence::Away
                                                                 : gloox::Presence::Available;
        client->setPresence(type, 0);
    }
}

// mode 2: asked by the user, on the signed-in connection
void CCoreAccountService::CheckForUpgrade() { CUpgrade::CheckUpgrade(m_core, 2); }

void CCoreAccountService::QueryServerTime(HWND requester) {
    if (std::shared_ptr<CSysConfigMgr> config = m_core.Managers().GetSysConfigMgr())
        config->QuerySystemConfig(requester);
}

void CCoreAccountService::LoginMeetingCore(const std::string& name) {
    // CCoreServices sets m_meetings at the end of its constructor, after the services are built;
    // the test covers a call without it.
    if (m_meetings)
        m_meetings->Login(name);
}

bool CCoreAccountService::IsGuest() { return m_core.AccountValues().OwnMemberTypeFour(); }

void CCoreAccountService::LookUpNumber(const std::string& mobile, const std::string& purpose) {
    if (std::shared_ptr<CGroupMgr> group = m_core.Managers().GetGroupMgr())
        group->GetUserNameAsync(mobile.c_str(), purpose.c_str());
}

// Before the sign-in each request opens a connection of its own.
void CCoreAccountService::SendVerifyCode(const std::string& mobile) {
    if (std::shared_ptr<CAccountMgr> account = m_core.Managers().GetAccountMgr())
        account->GetVerifyCode(mobile, false);
}

void CCoreAccountService::ConfirmVerifyCode(const std::string& mobile, const std::string& code) {
    if (std::shared_ptr<CAccountMgr> account = m_core.Managers().GetAccountMgr())
        account->ConfirmVerifyCode(mobile, code, false);
}

void CCoreAccountService::CreateAccount(const std::string& mobile, const std::string& code,
                                        const std::string& password) {
    if (std::shared_ptr<CAccountMgr> account = m_core.Managers().GetAccountMgr())
        account->AddProfile(mobile, code, password);
}

void CCoreAccountService::ResetPassword(const std::string& userName, const std::string& password) {
    if (std::shared_ptr<CAccountMgr> account = m_core.Managers().GetAccountMgr())
        account->ModifyPassword(userName, password);
}

std::string COrgCacheService::OrgDisplayName(const std::string& profileId) {
    return m_cache.GetOrgDisplayName(profileId);
}

void COrgCacheService::AddMember(const std::shared_ptr<stMemberSummary>& member) {
    m_cache.AddMember(member);
}

std::string COrgCacheService::MemberName(const std::string& key) {
    // A null avatar pointer asks for the name alone; MemberNameAndAvatar uses the same cache call
    // for both.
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
    // Moves the vector out of the store's result, so the shared_ptrs are not copied one by one. A
    // missing core and a null answer both end as an empty list.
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

// The cache and the group manager's record of asked summaries are reset together. Clearing only
// the cache would leave that record describing requests whose results are no longer held.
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
    // Without a known profile id the user part of the own JID takes its place: "u12@host/pc" gives
    // "u12".
    if (own.empty())
        own = gloox::JID(m_core->GetClientJid()).username();
    groups->IsInSameOrgAsync(requester, own, memberId);
}

// Null without a core as well as without a group manager, so callers need a single test. The
// shared_ptr they hold keeps the manager alive during their call.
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

// An empty id asks for the user's own profile. That is why GetMemberProfileAsync turns empty ids
// away: a missing id would otherwise bring the own profile to a window that asked about someone
// else.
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

// Adds the member under a fixed key instead of through AddMember, so a lookup by kSecretaryJid
// does not need to know who the assistant is.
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

// Builds the display names of the organizations in the cache; HasOrgDisplayNames tells whether
// there are any.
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

// m_source is called each time instead of a manager being kept, so a replaced manager is found at
// the next call. False can mean that there is no manager, and out is then left as it was.
bool CPresenceMgrService::GetPresence(const std::string& profileId, PresenceMap& out) {
    std::shared_ptr<CPresenceMgr> presences = m_source ? m_source() : nullptr;
    return presences && presences->GetPresence(profileId, out);
}

void CPresenceMgrService::FlushCache() {
    if (std::shared_ptr<CPresenceMgr> presences = m_source ? m_source() : nullptr)
        presences->FlushCache();
}

void CPresenceMgrService::ProbeAsync(const std::vector<std::string>& profileIds) {
    if (std::shared_ptr<CPresenceMgr> presences = m_source ? m_source() : nullptr)
        presences->ProbeAsync(profileIds, 0);
}

std::unique_ptr<SessionList> CCoreSessionService::GetSessions(int offset, int count) {
    return m_core.Store().Sessions().GetSessions(offset, count);
}

std::shared_ptr<CSessionStruct> CCoreSessionService::GetSession(const std::string& jid) {
    return m_core.Store().GetSession(jid);
}

void CCoreSessionService::SetPinned(const std::string& jid, bool pinned) {
    m_core.Store().Sessions().UpdateSessionColumns(jid, pinned);
}

int64_t CCoreSessionService::GetSessionTime(const std::string& jid) {
    return m_core.Store().Sessions().GetSessionTime(jid);
}

std::string CCoreSessionService::GetActiveConversation() {
    CAutoLock lock(m_activeLock);
    // m_active keeps the text exactly as it was set, and only the answer is shortened: after
    // "a@x/pc" this returns "a@x".
    return gloox::JID(m_active).bare();
}

// The service hears of each switch: in one request, but in two around the notices' conversation.
void CCoreSessionService::SetActiveConversation(const std::string& jid) {
    std::string current;
    {
        // The lock covers the read here and the write further down, not the requests between them.
        // The comparison is on the exact text, so "a@x" after "a@x/pc" counts as a switch.
        CAutoLock lock(m_activeLock);
        if (jid == m_active)
            return;
        current = m_active;
    }
    if (std::shared_ptr<CMessageMgr> messages = m_core.Managers().GetMessageMgr()) {
        // Entering and leaving such a conversation both count, so the text is looked for in the
        // new JID and in the current one.
        const bool notice =
            jid.find("relnotice.") != std::string::npos || current.find("relnotice.") != std::string::npos;
        // From "a@x" to "b@x" the single request holds 1 for b@x and 0 for a@x. Without a current
        // conversation there is nothing to set to 0, so this branch also serves a first switch
        // into the notices.
        if (current.empty() || !notice) {
            std::map<std::string, int32_t> items;
            if (!jid.empty())
                items[jid] = 1;
            if (!current.empty())
                items[current] = 0;
            if (!items.empty())
                messages->PublishActiveConversation(items);
        } else {
            // The old conversation is closed before the new one is opened. An empty jid closes
            // without opening, so the second request is then left out.
            messages->PublishActiveConversation({{current, 0}});
            if (!jid.empty())
                messages->PublishActiveConversation({{jid, 1}});
        }
    }
    {
        CAutoLock lock(m_activeLock);
        m_active = jid;
    }
    // Reached without a message manager too, since the read state is kept in the store. The lock
    // is already released, so the store work does not hold up readers of m_active.
    MarkConversationRead(jid);
}

bool CCoreSessionService::MarkConversationRead(const std::string& jid) {
    // The leading :: picks the free function; inside the class the member of the same name would
    // hide it.
    return ::MarkConversationRead(m_core.Store(), jid);
}

void CCoreSessionService::SaveDrafts(const std::map<std::string, std::string>& drafts) {
    m_core.Store().SaveDraft(drafts);
}

bool CCoreSessionService::DeleteSession(const std::string& jid) {
    return m_core.Store().Sessions().DeleteSession(jid);
}

// The ignored set lives in memory and is emptied by ForgetSignIn. IsIgnored looks for the exact
// text, so both calls need the JID in the same form, with or without a resource.
void CCoreSessionService::SetIgnored(const std::string& jid, bool ignored) {
    if (ignored)
        m_ignored.insert(jid);
    else
        m_ignored.erase(jid);
}

// Clears m_active directly instead of calling SetActiveConversation with an empty JID. The logout
// hook runs after the core has signed out, and this way no request is published for that account.
void CCoreSessionService::ForgetSignIn() {
    m_ignored.clear();
    CAutoLock lock(m_activeLock);
    m_active.clear();
}

bool CCoreSessionService::IsIgnored(const std::string& jid) { return m_ignored.count(jid) != 0; }

void CCoreSessionService::QuerySessions() {
    if (std::shared_ptr<CSessionManager> sessions = m_core.Managers().GetSessionManager())
        sessions->QuerySessions();
}

std::string CCoreSessionService::SessionPreviewText(const CSessionStruct& session) {
    return ::SessionPreviewText(session, m_core.OrgCache());
}

std::string CCoreSessionService::DraftPreviewText(const CSessionStruct& session) {
    return ::DraftPreviewText(session, m_core.OrgCache());
}

void CCoreChatService::SendChatMessage(stMsgToSend& msg, const std::string& to) {
    m_core.SendChatMessage(msg, to);
}

void CCoreChatService::SendSmsMessage(const std::string& text, const std::string& to, ConversationKind type) {
    m_core.SendSmsMessage(text, to, type);
}

void CCoreChatService::DeclineFileMessage(const std::string& messageId) {
    m_core.DeclineFileMessage(messageId);
}

void CCoreChatService::CancelFileMessage(const std::string& messageId) {
    m_core.CancelFileMessage(messageId);
}

void CCoreChatService::DownloadOfflineFile(const std::string& messageId, const std::string& target) {
    m_core.DownloadOfflineFile(messageId, target);
}

void CCoreChatService::SendOfflineFile(const std::string& path, const std::string& to,
                                       ConversationKind kind) {
    m_core.SendOfflineFile(path, to, kind);
}

void CCoreChatService::SendFileLink(const std::string& url, const std::string& fileName, int64_t size,
                                    const std::string& to, ConversationKind kind) {
    m_core.SendFileMessage(url, fileName, size, to, kind);
}

bool CCoreChatService::CanSendPeerFiles() {
    std::shared_ptr<CFileTrans> trans = m_core.Managers().GetFileTrans();
    return trans && trans->HasProxyHosts();
}

// A peer transfer goes to one online device of the contact, so it needs a full JID: "a@x" with the
// resource "pc" gives "a@x/pc". bare() first drops a resource that bareJid may already carry. When
// no resource is online or there is no transfer manager, the result is empty and to is left
// unchanged.
std::string CCoreChatService::SendPeerFile(const std::string& path, const std::string& bareJid,
                                           const PresenceMap& presence, std::string* to) {
    const std::string resource = PickOnlineResource(presence);
    std::shared_ptr<CFileTrans> trans = m_core.Managers().GetFileTrans();
    if (resource.empty() || !trans)
        return std::string();
    const std::string full = CJid(bareJid).bare() + "/" + resource;
    // The caller gets the full JID back because CancelPeerFile needs it together with the transfer
    // id.
    if (to)
        *to = full;
    return trans->SendFile(full, path);
}

void CCoreChatService::CancelPeerFile(const std::string& fullJid, const std::string& transferId,
                                      bool switchToOffline) {
    if (std::shared_ptr<CFileTrans> trans = m_core.Managers().GetFileTrans())
        trans->CancelSend(fullJid, transferId, switchToOffline);
}

void CCoreChatService::CancelOfflineFile(const std::string& path) { m_core.CancelOfflineFile(path); }

void CCoreChatService::AddPendingSend(const std::string& messageId) { m_core.AddPendingSend(messageId); }

void CCoreChatService::ForgetPendingSend(const std::string& messageId) {
    m_core.ForgetPendingSend(messageId);
}

void CCoreChatService::ResendPending() { m_core.ReSendMsgAsync(); }

// The core takes care of texts and of files that are already uploaded. Its 0 covers several cases,
// so the record is read again to pick out the one that is handled here, a file still known by its
// local path. The remaining cases give false.
bool CCoreChatService::ResendMessage(const std::string& messageId) {
    if (m_core.ResendMessage(messageId) == 1)
        return true;
    // a file that never reached the file server goes up again; its failed record stays until the
    // upload's message (sent or failed again) is stored
    std::unique_ptr<CMessageStruct> stored = m_core.Store().Messages().GetMessageByStanzaId(messageId);
    if (!stored || stored->state != MessageState::Sending || stored->contentType != ContentType::File)
        return false;
    CFileBody body;
    ReadBody(body, stored->content);
    std::error_code ec;
    if (body.fileUrl.empty() || !std::filesystem::is_regular_file(std::filesystem::u8path(body.fileUrl), ec))
        return false;
    m_core.SendOfflineFile(body.fileUrl, stored->conversation.bare(), stored->msgType, messageId);
    return true;
}

bool CCoreChatService::DeleteMessage(const std::string& conversation, const std::string& messageId) {
    // The last argument is the sender, here the user's own bare JID, so the deletion is aimed at
    // messages that the user sent.
    return m_core.Store().Messages().DeleteMessageByStanzaId(messageId, conversation,
                                                             gloox::JID(m_core.GetClientJid()).bare());
}

bool CCoreChatService::MarkVoicePlayed(const std::string& messageId) {
    return ::MarkVoicePlayed(m_core.Store(), messageId) == 1;
}

void CCoreChatService::RecallMessage(const std::string& messageId, const std::string& senderJid,
                                     const std::string& receiverJid) {
    if (CCommandMgr* commands = m_core.Managers().GetCommandMgr())
        commands->RecallMessage({messageId, senderJid, receiverJid});
}

MessageList CCoreChatService::LoadMessagePage(const std::string& jid, int offset, int count, int* sequence,
                                              bool query) {
    // The temporary shared_ptr from GetMessageMgr lives until the end of this statement, so the
    // raw pointer stays valid for the whole call. It is null when there is no manager.
    return ::LoadMessagePage(m_core.Store(), m_core.Managers().GetMessageMgr().get(), jid, offset, count,
                             sequence, query);
}

MessageList CCoreChatService::LoadOlderMessages(const std::string& jid, int64_t topSequence, int count,
                                                bool* asked) {
    const std::unique_ptr<CMessageStruct> top = m_core.Store().Messages().FindMessage(jid, topSequence);
    // Time and sequence of the current top message mark where the older run ends. If that message
    // is not in the store, 0 goes in place of its time.
    MessageList list = ::LoadMessages(m_core.Store(), m_core.Managers().GetMessageMgr().get(), jid,
                                      top ? static_cast<uint32_t>(top->datetime) : 0,
                                      static_cast<int>(topSequence), count, false);
    // what the store held of the run; the rest was asked for
    const auto held =
        std::count_if(list.begin(), list.end(), [](const auto& m) { return m && m->PassesChatFilter(); });
    // At most topSequence - 1 messages can lie before the top one. With topSequence 6 and count 20
    // the limit is 5: 3 held messages give true, 5 give false. At topSequence 1 the limit is 0, so
    // the answer is false. Messages that fail the chat filter do not count as held. The type is
    // named because count and topSequence differ in theirs.
    if (asked)
        *asked = held < std::min<int64_t>(count, topSequence - 1);
    return list;
}

void CCoreChatService::QueryHistory(const std::string& jid, int64_t sequence, int32_t count, int scene) {
    if (std::shared_ptr<CMessageMgr> messages = m_core.Managers().GetMessageMgr())
        messages->QueryHistoryMessage(jid, sequence, count, scene);
}

std::unique_ptr<CMessageStruct> CCoreChatService::FindStoredMessage(const std::string& jid,
                                                                    int64_t sequence) {
    return m_core.Store().Messages().FindMessage(jid, sequence);
}

bool CCoreChatService::IsFromSelf(const CMessageStruct& msg) { return ::IsFromSelf(&m_core, msg); }

std::string CCoreChatService::MessagePreviewText(const CMessageStruct& msg) {
    return ::MessagePreviewText(msg, m_core.OrgCache());
}

std::string CCoreChatService::FileStatusText(const CMessageStruct& msg) {
    return ::FileStatusText(&m_core, msg);
}

void CCoreChatService::SendPageMessage(const std::string& to, int kind, const stShareInfo& page) {
    if (to.empty())
        return;
    CRichTextBody body;
    body.title = page.title;
    body.abstract = page.abstract;
    body.iconUrl = page.iconUrl;
    body.url = page.url;
    body.fromUrl = page.fromUrl;
    body.from = page.from;
    m_core.SendRichTextMessage(BodyXml(body), to, ConversationKindOfSelected(kind));
}

void CCoreChatService::SendRichTextBody(const std::string& to, int kind, const std::string& bodyXml) {
    // bodyXml goes out as it is, while SendPageMessage builds its XML from the page's fields; in
    // both an empty recipient sends nothing.
    if (!to.empty() && !bodyXml.empty())
        m_core.SendRichTextMessage(bodyXml, to, ConversationKindOfSelected(kind));
}

// The result is keyed by the day of the month in local time, so the range should stay within one
// month: counts for 3 May and 3 June would add up under key 3.
std::map<int, int> CCoreChatService::MessageCountsByDay(const std::string& conversation,
                                                        const std::string& from, const std::string& to,
                                                        int filter, const std::string& search) {
    std::map<int64_t, int32_t> byDayStart;
    ::GetMessageCountsByDay(m_core.Store(), conversation, from, to, byDayStart, filter, search);
    std::map<int, int> byDay;
    for (const auto& [start, count] : byDayStart) {
        const std::time_t t = static_cast<std::time_t>(start);
        std::tm local{};
        // localtime_r writes into local and not into a buffer shared by the process, so other
        // threads that convert times do not disturb it.
        localtime_r(&t, &local);
        byDay[local.tm_mday] += count;
    }
    return byDay;
}

MessageList CCoreChatService::SearchMessages(const std::string& conversation, int page, int pageSize,
                                             int* pageCount, int category, const std::string& keyword) {
    int pages = 0;
    // Pages count from 0 for the caller and from 1 in the store, so page 0 asks for page 1.
    std::unique_ptr<MessageList> found =
        m_core.Store().Search().SearchMessage(conversation, page + 1, pageSize, &pages, category, keyword);
    // Written before the null test, so the caller gets a page count even when there is no result;
    // it is 0 if the store set none.
    if (pageCount)
        *pageCount = pages;
    if (!found)
        return {};
    // the store answers newest first
    return MessageList(found->rbegin(), found->rend());
}

int CCoreChatService::GetHistoryPageOfDate(const std::string& conversation, const std::string& date,
                                           int pageSize, int category) {
    return ::GetHistoryPageOfDate(m_core.Store(), conversation, date, pageSize, category, std::string());
}

// kind picks the manager that answers: 1 the groups, 2 the contacts, 3 the rooms, 4 a school and 5
// a class of the Tavlo manager. thread names the request in each case. An unknown kind does
// nothing, and neither does one whose manager is missing.
void CCoreChatService::AnswerApplication(const stApplicationAnswer& a) {
    CCoreManagers& managers = m_core.Managers();
    switch (a.kind) {
    case 1:
        // The manager takes a number whose sense is the reverse of the bool: 0 for accepted and 1
        // for refused.
        if (auto groups = managers.GetGroupMgr())
            groups->AnswerMemberApply(a.thread, a.accept ? 0 : 1);
        break;
    case 2:
        if (auto contacts = managers.GetContactMgr()) {
            if (a.accept)
                contacts->AcceptInviteAsync(a.thread, std::string());
            else
                contacts->RejectInviteAsync(a.thread, std::string());
        }
        break;
    case 3:
        // An answer about a room needs more than the thread: the room, the invited, the manager
        // and the inviter go with both answers.
        if (auto rooms = managers.GetMUCRoomMgr()) {
            if (a.accept)
                rooms->AcceptInvite(a.thread, a.roomJid, a.invitedJid, a.manager, a.inviterJid);
            else
                rooms->RejectInvite(a.thread, a.roomJid, a.invitedJid, a.manager, a.inviterJid);
        }
        break;
    case 4:
        if (auto tavlo = managers.GetTavloMgr())
            tavlo->ReplyToApplyJoinSchool(a.thread, a.accept);
        break;
    case 5:
        if (auto tavlo = managers.GetTavloMgr())
            tavlo->ReplyToApplyJoinClass(a.thread, a.accept);
        break;
    default: break;
    }
}

std::string CCoreFileService::GetAvatarPath(const std::string& url) { return m_core.GetUserAvatarPath(url); }

void CCoreFileService::DownloadAvatar(const std::string& ownerKey, const std::string& url, unsigned doneMsg) {
    stAvatarRequest request;
    request.ownerKey = ownerKey;
    request.avatarUrl = url;
    request.msg = doneMsg;
    m_core.DownloadAvatar(request);
}

void CCoreFileService::SetAvatarPath(const std::string& url, const std::string& path, bool persist) {
    m_core.SetAvatarPath(url, path, persist);
}

std::string CCoreFileService::GetServiceIconPath(const std::string& url) {
    return m_core.GetServiceIconPath(url);
}

int CCoreFileService::RunningTransfers() {
    std::shared_ptr<CFileTrans> transfers = m_core.Managers().GetFileTrans();
    // 0 also stands for a missing transfer manager, so a caller cannot tell that from a manager
    // with nothing running.
    return transfers ? static_cast<int>(transfers->RunningTransfers()) : 0;
}

// A caller that gave a key here passes the same record and key to RemoveDownloadListener when it
// no longer wants to follow the download.
void CCoreFileService::AddDownload(const stDownloadData& record, const std::string& key) {
    if (std::shared_ptr<CDownloadManger> downloads = m_core.Managers().GetDownloadManager())
        downloads->AddDownload(record, key);
}

void CCoreFileService::RemoveDownloadListener(const stDownloadData& record, const std::string& key) {
    if (std::shared_ptr<CDownloadManger> downloads = m_core.Managers().GetDownloadManager())
        downloads->RemoveListener(record, key);
}

int CCoreFileService::UploadMomentFile(const std::string& path, bool picture, std::string& url) {
    return FileUpload(&m_core, std::string(), path, std::string(), false, url, UPLOAD_KIND_WORKLINE, picture);
}

// A running transfer is found by its path, so this must be the same text that was given to the
// upload.
void CCoreFileService::CancelUpload(const std::string& path) { HttpCancelTransfer(path); }

void CCoreServiceAccountService::QueryAllServices(HWND hwnd) {
    if (std::shared_ptr<CServiceMgr> services = m_core.Managers().GetServiceMgr())
        services->QueryAllServices(hwnd);
}

void CCoreServiceAccountService::ResetServiceData() {
    if (std::shared_ptr<CServiceMgr> services = m_core.Managers().GetServiceMgr())
        services->ResetServiceData();
}

std::unique_ptr<std::vector<std::shared_ptr<stMUCRoomInfo>>> CCoreRoomService::QueryRooms(HWND hwnd) {
    std::shared_ptr<CMUCRoomMgr> rooms = m_core.Managers().GetMUCRoomMgr();
    // Null tells that there was no manager to ask, which a caller can keep apart from an empty
    // list of rooms.
    return rooms ? rooms->QueryRooms(hwnd) : nullptr;
}

std::unique_ptr<stMUCRoomMembers> CCoreRoomService::QueryRoomMembers(const std::string& roomJid, HWND hwnd,
                                                                     bool full) {
    std::shared_ptr<CMUCRoomMgr> rooms = m_core.Managers().GetMUCRoomMgr();
    return rooms ? rooms->QueryRoomMembers(roomJid, hwnd, full) : nullptr;
}

void CCoreRoomService::QueryAtCount(const std::string& roomId, HWND hwnd) {
    if (std::shared_ptr<CMUCRoomMgr> rooms = m_core.Managers().GetMUCRoomMgr())
        rooms->QueryAtCount(roomId, hwnd);
}

void CCoreRoomService::SetRoomNoticeFlag(const std::string& roomJid, int mode) {
    if (std::shared_ptr<CMUCRoomMgr> rooms = m_core.Managers().GetMUCRoomMgr())
        rooms->SetRoomNoticeFlag(roomJid, mode != 0);
}

int CCoreRoomService::RoomAdminCount(const std::string& roomJid) {
    std::shared_ptr<CMUCRoomMgr> rooms = m_core.Managers().GetMUCRoomMgr();
    // Without a manager the count is 0, the same as for a room with no stored admin.
    return rooms ? rooms->StoredAdminCount(roomJid) : 0;
}

namespace {

// Calls the lambda before it returns, or drops it when there is no manager. That is why the
// lambdas below may capture their parameters by reference: a call kept for later would read
// arguments that no longer exist. The methods that use it return nothing, so a dropped action is
// not reported.
template <typename Call>
void WithRooms(CNimbrelPCClient& core, Call call) {
    if (std::shared_ptr<CMUCRoomMgr> rooms = core.Managers().GetMUCRoomMgr())
        call(*rooms);
}

}  // namespace

void CCoreRoomService::QueryRoomConfig(const std::string& roomJid, HWND hwnd) {
    WithRooms(m_core, [&](CMUCRoomMgr& r) { r.QueryRoomConfig(roomJid, hwnd); });
}

void CCoreRoomService::SetRoomConfigField(const std::string& roomJid, const std::string& field,
                                          const std::string& value) {
    WithRooms(m_core, [&](CMUCRoomMgr& r) { r.SetRoomConfigField(roomJid, field, value); });
}

void CCoreRoomService::SetRoomSubject(const std::string& roomJid, const std::string& name) {
    WithRooms(m_core, [&](CMUCRoomMgr& r) { r.SetRoomSubject(roomJid, name); });
}

void CCoreRoomService::CreateRoom(const std::vector<std::string>& memberJids, const std::string& name,
                                  int createType, bool needAudit) {
    WithRooms(m_core, [&](CMUCRoomMgr& r) { r.CreateRoom(memberJids, name, createType, needAudit); });
}

void CCoreRoomService::AddMembers(const std::vector<std::string>& memberJids, const std::string& roomJid) {
    WithRooms(m_core, [&](CMUCRoomMgr& r) { r.ManageMembers(memberJids, roomJid); });
}

void CCoreRoomService::JoinRoom(const std::string& ownBareJid, const std::string& roomJid) {
    // The braces build a member list with the user as its only entry.
    WithRooms(m_core, [&](CMUCRoomMgr& r) { r.ManageMembersOp2({ownBareJid}, roomJid); });
}

void CCoreRoomService::RemoveMember(const std::string& roomJid, const std::string& memberJid) {
    WithRooms(m_core, [&](CMUCRoomMgr& r) { r.RemoveMember(roomJid, memberJid); });
}

void CCoreRoomService::SetAdmins(const std::string& roomJid,
                                 const std::vector<std::pair<std::string, bool>>& changes) {
    WithRooms(m_core, [&](CMUCRoomMgr& r) { r.SetAdmin(roomJid, changes); });
}

void CCoreRoomService::TransferOwner(HWND hwnd, const std::string& roomJid, const std::string& newOwnerJid) {
    WithRooms(m_core, [&](CMUCRoomMgr& r) { r.TransferOwner(hwnd, roomJid, newOwnerJid, 0); });
}

bool CCoreRoomService::QuitRoom(const std::string& roomJid) {
    std::shared_ptr<CMUCRoomMgr> rooms = m_core.Managers().GetMUCRoomMgr();
    // False covers a missing manager as well as a false from the manager itself.
    return rooms && rooms->QuitRoom(roomJid);
}

void CCoreRoomService::DestroyRoom(const std::string& roomJid) {
    WithRooms(m_core, [&](CMUCRoomMgr& r) { r.DestroyRoom(roomJid); });
}

std::vector<stRoomMemberMatch> CCoreRoomService::SearchRoomMembers(const std::string& roomJid,
                                                                   const std::string& text) {
    std::vector<stRoomMemberMatch> out;
    // found is declared in the if statement and lives through the loop, so the names it holds stay
    // readable while they are copied. A null result leaves out empty.
    if (auto found = m_core.Store().Search().SearchMucRoomMembers(roomJid, text))
        for (const auto& [id, name, phonetic] : *found)
            out.push_back({id, name, phonetic});
    return out;
}

// The inform manager is a single instance that may hold a pointer to m_informs, a member of this
// object, so it has to let go before the member is destroyed. Without a target nothing was
// registered from here, and the current handler is left in place.
CTavloMgrService::~CTavloMgrService() {
    if (m_informs.target.load())
        CInformManager::GetInstance().SetHandler(nullptr);
}

std::shared_ptr<stSchool> CTavloMgrService::GetSchoolById(const std::string& schoolId) {
    // An empty m_source and a source that returns null both count as no manager, as in the methods
    // below. The local shared_ptr keeps the manager alive until the call is done.
    std::shared_ptr<CTavloMgr> tavlo = m_source ? m_source() : nullptr;
    return tavlo ? tavlo->GetSchoolById(schoolId) : nullptr;
}

std::unique_ptr<ILiveClassService::SchoolList> CTavloMgrService::SyncSchools(HWND hwnd) {
    std::shared_ptr<CTavloMgr> tavlo = m_source ? m_source() : nullptr;
    return tavlo ? tavlo->SyncSchools(hwnd) : nullptr;
}

std::unique_ptr<ILiveClassService::ClassList> CTavloMgrService::SyncClasses(const std::string& schoolId,
                                                                            HWND hwnd, bool returnStored) {
    std::shared_ptr<CTavloMgr> tavlo = m_source ? m_source() : nullptr;
    return tavlo ? tavlo->SyncClasses(schoolId, hwnd, returnStored) : nullptr;
}

std::unique_ptr<ILiveClassService::MemberList> CTavloMgrService::SyncMembers(const std::string& classId,
                                                                             HWND hwnd, bool returnStored) {
    std::shared_ptr<CTavloMgr> tavlo = m_source ? m_source() : nullptr;
    return tavlo ? tavlo->SyncMembers(classId, hwnd, returnStored) : nullptr;
}

std::unique_ptr<ILiveClassService::MemberList> CTavloMgrService::SearchMembers(const std::string& text,
                                                                               int page, int pageSize) {
    std::shared_ptr<CTavloMgr> tavlo = m_source ? m_source() : nullptr;
    return tavlo ? tavlo->SearchMembers(text, page, pageSize) : nullptr;
}

void CTavloMgrService::RefreshSchoolInfo(const std::string& schoolId, HWND hwnd) {
    if (std::shared_ptr<CTavloMgr> tavlo = m_source ? m_source() : nullptr)
        tavlo->RefreshSchoolInfo(schoolId, hwnd);
}

void CTavloMgrService::RefreshClassInfo(const std::string& classId, HWND hwnd) {
    if (std::shared_ptr<CTavloMgr> tavlo = m_source ? m_source() : nullptr)
        tavlo->RefreshClassInfo(classId, hwnd);
}

std::string CTavloMgrService::ServiceAddress() {
    std::shared_ptr<CTavloMgr> tavlo = m_source ? m_source() : nullptr;
    return tavlo ? tavlo->ServiceAddress() : std::string();
}

bool CTavloMgrService::HasCreatedSchool() {
    std::shared_ptr<CTavloMgr> tavlo = m_source ? m_source() : nullptr;
    return tavlo && tavlo->HasCreatedSchool();
}

void CTavloMgrService::SyncHasCreatedSchool() {
    if (std::shared_ptr<CTavloMgr> tavlo = m_source ? m_source() : nullptr)
        tavlo->SyncHasCreatedSchool();
}

void CTavloMgrService::DownloadSchoolLogo(const std::string& schoolId, const std::string& logoUrl,
                                          HWND hwnd) {
    if (std::shared_ptr<CTavloMgr> tavlo = m_source ? m_source() : nullptr)
        tavlo->DownloadSchoolLogo(schoolId, logoUrl, hwnd);
}

namespace {

// Lets a plain function serve where CTavloMgr expects a handler object. It calls m_handler without
// a test, so it may only be built from a function that is not empty.
class NoticeForwarder : public CTavloMgr::MessageHandler {
public:
    explicit NoticeForwarder(ILiveClassService::NoticeHandler handler) : m_handler(std::move(handler)) {}
    void OnTavloNotice(std::shared_ptr<CServerMessage> notice) override { m_handler(std::move(notice)); }

private:
    ILiveClassService::NoticeHandler m_handler;
};

}  // namespace

void CTavloMgrService::SetNoticeHandler(NoticeHandler handler) {
    if (std::shared_ptr<CTavloMgr> tavlo = m_source ? m_source() : nullptr)
        tavlo->SetMessageHandler(handler ? new NoticeForwarder(std::move(handler)) : nullptr);
}

// The inform manager only ever gets the address of m_informs, which passes each call on to target.
// target is set first, so a new handler is in place before the first call can come. With null it
// is cleared first, and a call that arrives before the second line finds no target. handler stays
// the property of the caller.
void CTavloMgrService::SetInformHandler(ILiveClassInforms* handler) {
    m_informs.target = handler;
    CInformManager::GetInstance().SetHandler(handler ? &m_informs : nullptr);
}

void CTavloMgrService::Informs::OnSchoolListUpdate() {
    // target is read once into t, so the test and the call use the same pointer even if
    // SetInformHandler changes it in between; the two methods below do the same.
    if (ILiveClassInforms* t = target.load())
        t->OnSchoolListUpdate();
}

void CTavloMgrService::Informs::OnClassListUpdate(const std::string& schoolId) {
    if (ILiveClassInforms* t = target.load())
        t->OnClassListUpdate(schoolId);
}

void CTavloMgrService::Informs::OnClassMemberUpdate(const std::string& classId) {
    if (ILiveClassInforms* t = target.load())
        t->OnClassMemberUpdate(classId);
}

// Services that need a single manager get a function that asks the core at each call, so it does
// not matter whether the manager already exists now, and a later one is picked up. The logout hook
// of m_account names m_sessions but touches it only when it runs. The lambdas hold core by
// reference, so core has to outlive this object.
CCoreServices::CCoreServices(CNimbrelPCClient& core, const std::string& webServiceBase)
    : m_account(core, [this] { m_sessions.ForgetSignIn(); }),
      m_org(core.OrgCache(), &core),
      m_presence([&core] { return core.Managers().GetPresenceMgr(); }),
      m_rooms(core),
      m_sessions(core),
      m_chat(core),
      m_files(core),
      m_serviceAccounts(core),
      m_liveClasses([&core] { return core.Managers().GetTavloMgr(); }),
      m_moments([&core] { return core.Managers().GetMoments(); }),
      m_phoneBinding(webServiceBase, [&core] { return core.Notify(); }),
      m_contacts(core),
      m_search(core),
      m_meetings(core),
      m_notices([&core] { return core.Managers().GetReliableNoticeMgr(); }) {
    // The bundle holds plain pointers to the members of this object. It is valid only as long as
    // the object lives, and a copy of the object would still point at the members of the first
    // one.
    m_bundle.account = &m_account;
    m_bundle.org = &m_org;
    m_bundle.presence = &m_presence;
    m_bundle.rooms = &m_rooms;
    m_bundle.sessions = &m_sessions;
    m_bundle.chat = &m_chat;
    m_bundle.files = &m_files;
    m_bundle.serviceAccounts = &m_serviceAccounts;
    m_bundle.liveClasses = &m_liveClasses;
    m_bundle.bodies = &m_bodies;
    m_bundle.moments = &m_moments;
    m_bundle.phoneBinding = &m_phoneBinding;
    m_bundle.contacts = &m_contacts;
    m_bundle.search = &m_search;
    m_bundle.meetings = &m_meetings;
    m_bundle.notices = &m_notices;
    m_bundle.notify = core.Notify().get();
    // Joins two services that are both members here; until this call LoginMeetingCore has nothing
    // to pass the name to.
    m_account.SetMeetings(&m_meetings);
}

void CMomentsHandlerService::SendMomentIq(const stMomentPublish& publish, HWND hwnd) {
    // The lambda captures its parameters by reference, here and in the methods below, so With has
    // to run it before returning. Work that continues later needs copies made inside the
    // CMomentsHandler call.
    With([&](CMomentsHandler& m) { m.SendMomentIq(publish, hwnd); });
}

void CMomentsHandlerService::DeleteMoment(const std::string& momentId, HWND hwnd) {
    With([&](CMomentsHandler& m) { m.DeleteMoment(momentId, hwnd); });
}

void CMomentsHandlerService::SendComment(const stMomentComment& comment, HWND hwnd) {
    With([&](CMomentsHandler& m) { m.SendComment(comment, hwnd); });
}

void CMomentsHandlerService::DeleteComment(const std::string& momentId, const std::string& commentId,
                                           HWND hwnd) {
    With([&](CMomentsHandler& m) { m.DeleteComment(momentId, commentId, hwnd); });
}

void CMomentsHandlerService::SetLike(const std::string& momentId, bool like, HWND hwnd) {
    With([&](CMomentsHandler& m) { m.SetLike(momentId, like, hwnd); });
}

void CMomentsHandlerService::QueryComments(const std::string& momentId, const std::string& commentId,
                                           HWND hwnd) {
    With([&](CMomentsHandler& m) { m.QueryComments(momentId, commentId, hwnd); });
}

void CMomentsHandlerService::SetMessagesRead(HWND hwnd) {
    With([&](CMomentsHandler& m) { m.SetMessagesRead(hwnd); });
}

void CMomentsHandlerService::QueryUnreadMessages(HWND hwnd) {
    With([&](CMomentsHandler& m) { m.QueryUnreadMessages(hwnd); });
}

void CMomentsHandlerService::QueryMoments(HWND hwnd, const std::string& momentId, bool refresh,
                                          const std::string& publisherJid) {
    With([&](CMomentsHandler& m) { m.QueryMoments(hwnd, momentId, refresh, publisherJid); });
}

void CMomentsHandlerService::QueryMomentMessages(HWND hwnd, const std::string& msgId, bool refresh) {
    With([&](CMomentsHandler& m) { m.QueryMomentMessages(hwnd, msgId, refresh); });
}

void CMomentsHandlerService::QueryMomentDetail(const std::string& momentId, HWND hwnd, bool serviceOnly) {
    With([&](CMomentsHandler& m) { m.QueryMomentDetail(momentId, hwnd, serviceOnly); });
}

stMomentContent CMomentsHandlerService::ReadContent(const std::string& text) {
    // Reads the text alone, without With, so it needs no moments handler and also works when there
    // is none.
    return ReadMomentContent(text);
}
