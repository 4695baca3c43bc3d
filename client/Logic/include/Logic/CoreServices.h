// The client core's side of the services the windows use (Services/*.h): thin adapters over the
// core, its managers, its organisation cache and its presence manager. The program makes one
// CCoreServices once the core exists and hands its bundle to the windows it opens.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "Codec/BodyCodec.h"
#include "Services/AccountService.h"
#include "Services/ChatService.h"
#include "Services/ClientServices.h"
#include "Services/SearchService.h"
#include "Services/FileService.h"
#include "Services/LiveClassService.h"
#include "Services/MomentsService.h"
#include "Services/OrgService.h"
#include "Services/PhoneBindingService.h"
#include "Services/PresenceService.h"
#include "Services/RoomService.h"
#include "Services/ServiceAccountService.h"
#include "Services/SessionService.h"
#include "Common/Lock.h"
#include "Logic/ContactServices.h"
#include "Logic/CoreLockRanks.h"
#include "Logic/CoreMeetingService.h"
#include "Logic/CoreNoticeService.h"
#include "Logic/InformManager.h"

class CMomentsHandler;
class CGroupMgr;
class CNimbrelPCClient;
class COrgCache;
class CPresenceMgr;
class CTavloMgr;

class CCoreAccountService : public IAccountService {
public:
    // onLogout runs after every sign-out (what lasts one sign-in is forgotten there).
    explicit CCoreAccountService(CNimbrelPCClient& core, std::function<void()> onLogout = {})
        : m_core(core), m_onLogout(std::move(onLogout)) {}
    void LoginWithAccount(const std::string& account, const std::string& password, int kind) override;
    bool Login() override;
    bool ApplyLoginServer() override;
    bool IsAccountLoggedIn(const std::string& account) override;
    std::string OwnJid() override;
    std::string LoginUserName() override;
    void SetLoginUser(const std::string& userName) override;
    void Logout() override;
    void UnregisterHandlers() override;
    bool IsOnline() override;
    void PingServer() override;
    void SetOwnPresence(int status) override;
    void CheckForUpgrade() override;
    void QueryServerTime(HWND requester) override;
    void LoginMeetingCore(const std::string& name) override;
    // The meeting service the meeting-core sign-in goes through (null: none).
    void SetMeetings(IMeetingService* meetings) { m_meetings = meetings; }
    bool IsGuest() override;
    void LookUpNumber(const std::string& mobile, const std::string& purpose) override;
    void SendVerifyCode(const std::string& mobile) override;
    void ConfirmVerifyCode(const std::string& mobile, const std::string& code) override;
    void CreateAccount(const std::string& mobile, const std::string& code,
                       const std::string& password) override;
    void ResetPassword(const std::string& userName, const std::string& password) override;

private:
    CNimbrelPCClient& m_core;
    std::function<void()> m_onLogout;
    IMeetingService* m_meetings = nullptr;
};

class CAccountBindTelephone;
class CNotifyUI;

// Over one CAccountBindTelephone on the web service at webBase (the core's, ending with "/");
// outcomes go to the window as tasks through the notifier (the core's). The destructor waits for a
// request still running.
class CCorePhoneBindingService : public IPhoneBindingService {
public:
    CCorePhoneBindingService(const std::string& webBase, std::function<std::shared_ptr<CNotifyUI>()> notify);
    ~CCorePhoneBindingService() override;
    bool GetCode(HWND wnd, const std::string& mobile, PhoneBindDone done) override;
    bool ConfirmCode(HWND wnd, const std::string& mobile, const std::string& code,
                     PhoneBindDone done) override;
    bool Bind(HWND wnd, const std::string& profileId, const std::string& mobile, PhoneBindDone done) override;

private:
    std::function<std::shared_ptr<CNotifyUI>()> m_notify;
    std::unique_ptr<CAccountBindTelephone> m_requests;
};

// Over the organisation cache (COrgCache); profiles are asked through the core's group manager
// (without a core, nothing is asked).
class COrgCacheService : public IOrgService {
public:
    // cache: the organisation cache the service reads and writes (the core's); core: null for none.
    explicit COrgCacheService(COrgCache& cache, CNimbrelPCClient* core = nullptr)
        : m_cache(cache), m_core(core) {}
    std::string OrgDisplayName(const std::string& profileId) override;
    void AddMember(const std::shared_ptr<stMemberSummary>& member) override;
    std::string MemberName(const std::string& key) override;
    std::string MemberNameAndAvatar(const std::string& key, std::string* avatar, bool faded) override;
    std::string MemberAvatarAttr(const stMemberSummary& member, bool faded) override;
    std::string RoomAvatarAttr(const stMUCRoomInfo& room) override;
    void SetDeptMemberCount(const std::string& deptId, int count) override;
    bool GetDeptMemberCount(const std::string& deptId, int* count) override;
    std::vector<std::shared_ptr<stDepartment>> RootDepartments() override;
    std::vector<std::shared_ptr<stFriendInfo>> StoredFriends() override;
    std::shared_ptr<stMemberSummary> FindMember(const std::string& key) override;
    std::shared_ptr<stMUCRoomInfo> FindRoom(const std::string& roomJid) override;
    std::shared_ptr<stServiceInfo> FindService(const std::string& jid) override;
    bool CanAtAllInRoom(const std::string& roomJid) override;
    void QueryProfile(const std::string& profileId, HWND hwnd) override;
    void QueryOwnSummary() override;
    void ClearCache() override;
    bool IsContactId(const std::string& userId) override;
    void IsInSameOrgAsync(const std::string& memberId, HWND requester) override;
    void GetDeptRootAsync(HWND hwnd) override;
    void GetDeptMembersAsync(HWND hwnd, const std::string& deptId, const std::string& rootType) override;
    void GetOrgAsync(HWND hwnd, const std::string& orgId) override;
    void GetLoginStatusAsync(HWND hwnd) override;
    void GetOwnProfileAsync(HWND hwnd) override;
    void GetMemberProfileAsync(HWND hwnd, const std::string& profileId) override;
    void GetMemberProfileByMobileAsync(HWND hwnd, const std::string& mobile) override;
    void RefreshOwnSummary() override;
    void GetOrgAdminByProfile() override;
    std::shared_ptr<stOrganization> FindOrg(const std::string& orgId) override;
    void AddOrg(const std::shared_ptr<stOrganization>& org) override;
    void SetOwnMemberships(const std::vector<std::shared_ptr<stMemberOrg>>& list, bool callEnabled,
                           const std::vector<std::string>& noticeOrgIds) override;
    std::vector<std::shared_ptr<stMemberOrg>> OwnMemberships() override;
    bool OwnCallEnabled() override;
    std::vector<std::string> GetNoticeOrgIds() override;
    void BuildDeptTree() override;
    void BindBig(const std::string& profileId) override;
    void LoadStoredMembersAsync() override;
    void SetMembersLoaded() override;
    bool HasOrgDisplayNames() override;
    bool IsFriendRequested(const std::string& bareJid) override;
    void SearchOrgSummaryAsync(const std::string& keyword, int page) override;
    void AddMemberAsync(const stOrgApplyInfo& application) override;
    void RemoveMemberApply(const std::string& applyId, const std::string& operation) override;
    void RemoveMemberAsync(const std::string& memberId) override;
    void GetOrgSummaryAsync(HWND hwnd, const std::string& orgId) override;
    void GetMemberApplyInfoAsync() override;
    void CreateOrgAsync(const stOrgCreatInfo& org) override;
    void LookUpMobile(const std::string& mobile, HWND hwnd) override;
    void GetAssistantAsync(HWND hwnd) override;
    void SetAssistant(const std::shared_ptr<stMemberSummary>& member) override;

private:
    std::shared_ptr<CGroupMgr> Groups() const;

    COrgCache& m_cache;
    CNimbrelPCClient* m_core;
};

class CCoreSessionService : public ISessionService {
public:
    explicit CCoreSessionService(CNimbrelPCClient& core) : m_core(core) {}
    std::unique_ptr<SessionList> GetSessions(int offset, int count) override;
    std::shared_ptr<CSessionStruct> GetSession(const std::string& jid) override;
    void SetPinned(const std::string& jid, bool pinned) override;
    int64_t GetSessionTime(const std::string& jid) override;
    std::string GetActiveConversation() override;
    void SetActiveConversation(const std::string& jid) override;
    bool MarkConversationRead(const std::string& jid) override;
    void SaveDrafts(const std::map<std::string, std::string>& drafts) override;
    bool DeleteSession(const std::string& jid) override;
    void SetIgnored(const std::string& jid, bool ignored) override;
    bool IsIgnored(const std::string& jid) override;
    void QuerySessions() override;
    std::string SessionPreviewText(const CSessionStruct& session) override;
    std::string DraftPreviewText(const CSessionStruct& session) override;
    // The sign-out: the next sign-in starts with no session ignored and none shown.
    void ForgetSignIn();

private:
    CNimbrelPCClient& m_core;
    std::set<std::string> m_ignored;  // for this sign-in only
    CLock m_activeLock{kRankCoreActive, "core.active"};
    std::string m_active;  // the conversation shown
};

class CCoreChatService : public IChatService {
public:
    explicit CCoreChatService(CNimbrelPCClient& core) : m_core(core) {}
    void SendChatMessage(stMsgToSend& msg, const std::string& to) override;
    void SendSmsMessage(const std::string& text, const std::string& to, ConversationKind type) override;
    void DeclineFileMessage(const std::string& messageId) override;
    void CancelFileMessage(const std::string& messageId) override;
    void DownloadOfflineFile(const std::string& messageId, const std::string& target) override;
    void SendOfflineFile(const std::string& path, const std::string& to, ConversationKind kind) override;
    void SendFileLink(const std::string& url, const std::string& fileName, int64_t size,
                      const std::string& to, ConversationKind kind) override;
    bool CanSendPeerFiles() override;
    std::string SendPeerFile(const std::string& path, const std::string& bareJid, const PresenceMap& presence,
                             std::string* to) override;
    void CancelPeerFile(const std::string& fullJid, const std::string& transferId,
                        bool switchToOffline) override;
    void CancelOfflineFile(const std::string& path) override;
    void AddPendingSend(const std::string& messageId) override;
    void ForgetPendingSend(const std::string& messageId) override;
    void ResendPending() override;
    bool ResendMessage(const std::string& messageId) override;
    bool DeleteMessage(const std::string& conversation, const std::string& messageId) override;
    bool MarkVoicePlayed(const std::string& messageId) override;
    void RecallMessage(const std::string& messageId, const std::string& senderJid,
                       const std::string& receiverJid) override;
    MessageList LoadMessagePage(const std::string& jid, int offset, int count, int* sequence,
                                bool query) override;
    MessageList LoadOlderMessages(const std::string& jid, int64_t topSequence, int count,
                                  bool* asked) override;
    void QueryHistory(const std::string& jid, int64_t sequence, int32_t count, int scene) override;
    std::unique_ptr<CMessageStruct> FindStoredMessage(const std::string& jid, int64_t sequence) override;
    bool IsFromSelf(const CMessageStruct& msg) override;
    std::string MessagePreviewText(const CMessageStruct& msg) override;
    std::string FileStatusText(const CMessageStruct& msg) override;
    void SendPageMessage(const std::string& to, int kind, const stShareInfo& page) override;
    void SendRichTextBody(const std::string& to, int kind, const std::string& bodyXml) override;
    std::map<int, int> MessageCountsByDay(const std::string& conversation, const std::string& from,
                                          const std::string& to, int filter,
                                          const std::string& search) override;
    MessageList SearchMessages(const std::string& conversation, int page, int pageSize, int* pageCount,
                               int category, const std::string& keyword) override;
    int GetHistoryPageOfDate(const std::string& conversation, const std::string& date, int pageSize,
                             int category) override;
    void AnswerApplication(const stApplicationAnswer& answer) override;

private:
    CNimbrelPCClient& m_core;
};

class CCoreFileService : public IFileService {
public:
    explicit CCoreFileService(CNimbrelPCClient& core) : m_core(core) {}
    std::string GetAvatarPath(const std::string& url) override;
    void DownloadAvatar(const std::string& ownerKey, const std::string& url, unsigned doneMsg) override;
    void SetAvatarPath(const std::string& url, const std::string& path, bool persist) override;
    std::string GetServiceIconPath(const std::string& url) override;
    int RunningTransfers() override;
    void AddDownload(const stDownloadData& record, const std::string& key) override;
    void RemoveDownloadListener(const stDownloadData& record, const std::string& key) override;
    int UploadMomentFile(const std::string& path, bool picture, std::string& url) override;
    void CancelUpload(const std::string& path) override;

private:
    CNimbrelPCClient& m_core;
};

// Over the core's service-account manager.
class CCoreServiceAccountService : public IServiceAccountService {
public:
    explicit CCoreServiceAccountService(CNimbrelPCClient& core) : m_core(core) {}
    void QueryAllServices(HWND hwnd) override;
    void ResetServiceData() override;

private:
    CNimbrelPCClient& m_core;
};

// Over the core's room manager.
class CCoreRoomService : public IRoomService {
public:
    explicit CCoreRoomService(CNimbrelPCClient& core) : m_core(core) {}
    std::unique_ptr<stMUCRoomMembers> QueryRoomMembers(const std::string& roomJid, HWND hwnd,
                                                       bool full) override;
    void QueryAtCount(const std::string& roomId, HWND hwnd) override;
    void SetRoomNoticeFlag(const std::string& roomJid, int mode) override;
    int RoomAdminCount(const std::string& roomJid) override;
    std::unique_ptr<std::vector<std::shared_ptr<stMUCRoomInfo>>> QueryRooms(HWND hwnd) override;
    void QueryRoomConfig(const std::string& roomJid, HWND hwnd) override;
    void SetRoomConfigField(const std::string& roomJid, const std::string& field,
                            const std::string& value) override;
    void SetRoomSubject(const std::string& roomJid, const std::string& name) override;
    void CreateRoom(const std::vector<std::string>& memberJids, const std::string& name, int createType,
                    bool needAudit) override;
    void AddMembers(const std::vector<std::string>& memberJids, const std::string& roomJid) override;
    void JoinRoom(const std::string& ownBareJid, const std::string& roomJid) override;
    void RemoveMember(const std::string& roomJid, const std::string& memberJid) override;
    void SetAdmins(const std::string& roomJid,
                   const std::vector<std::pair<std::string, bool>>& changes) override;
    void TransferOwner(HWND hwnd, const std::string& roomJid, const std::string& newOwnerJid) override;
    bool QuitRoom(const std::string& roomJid) override;
    void DestroyRoom(const std::string& roomJid) override;
    std::vector<stRoomMemberMatch> SearchRoomMembers(const std::string& roomJid,
                                                     const std::string& text) override;

private:
    CNimbrelPCClient& m_core;
};

// Over the live-class manager the source gives at each call (null: nothing is stored or asked)
// and the inform manager (CInformManager::GetInstance()).
class CTavloMgrService : public ILiveClassService {
public:
    using Source = std::function<std::shared_ptr<CTavloMgr>()>;
    explicit CTavloMgrService(Source source) : m_source(std::move(source)) {}
    ~CTavloMgrService() override;
    CTavloMgrService(const CTavloMgrService&) = delete;
    CTavloMgrService& operator=(const CTavloMgrService&) = delete;
    std::shared_ptr<stSchool> GetSchoolById(const std::string& schoolId) override;
    std::unique_ptr<SchoolList> SyncSchools(HWND hwnd) override;
    std::unique_ptr<ClassList> SyncClasses(const std::string& schoolId, HWND hwnd,
                                           bool returnStored) override;
    std::unique_ptr<MemberList> SyncMembers(const std::string& classId, HWND hwnd,
                                            bool returnStored) override;
    std::unique_ptr<MemberList> SearchMembers(const std::string& text, int page, int pageSize) override;
    void RefreshSchoolInfo(const std::string& schoolId, HWND hwnd) override;
    void RefreshClassInfo(const std::string& classId, HWND hwnd) override;
    void DownloadSchoolLogo(const std::string& schoolId, const std::string& logoUrl, HWND hwnd) override;
    std::string ServiceAddress() override;
    bool HasCreatedSchool() override;
    void SyncHasCreatedSchool() override;
    void SetNoticeHandler(NoticeHandler handler) override;
    void SetInformHandler(ILiveClassInforms* handler) override;

private:
    // Hands the inform manager's calls to the handler set.
    class Informs : public CInformManager::InformHandler {
    public:
        void OnSchoolListUpdate() override;
        void OnClassListUpdate(const std::string& schoolId) override;
        void OnClassMemberUpdate(const std::string& classId) override;
        std::atomic<ILiveClassInforms*> target{nullptr};
    };

    Source m_source;
    Informs m_informs;
};

// Over the presence manager the source gives at each call (null: nothing is cached).
class CPresenceMgrService : public IPresenceService {
public:
    using Source = std::function<std::shared_ptr<CPresenceMgr>()>;
    explicit CPresenceMgrService(Source source) : m_source(std::move(source)) {}
    bool GetPresence(const std::string& profileId, PresenceMap& out) override;
    void FlushCache() override;
    void ProbeAsync(const std::vector<std::string>& profileIds) override;

private:
    Source m_source;
};

// Over the moments handler the source gives at each call (null: nothing is asked).
class CMomentsHandlerService : public IMomentsService {
public:
    using Source = std::function<std::shared_ptr<CMomentsHandler>()>;
    explicit CMomentsHandlerService(Source source) : m_source(std::move(source)) {}
    void SendMomentIq(const stMomentPublish& publish, HWND hwnd) override;
    void DeleteMoment(const std::string& momentId, HWND hwnd) override;
    void SendComment(const stMomentComment& comment, HWND hwnd) override;
    void DeleteComment(const std::string& momentId, const std::string& commentId, HWND hwnd) override;
    void SetLike(const std::string& momentId, bool like, HWND hwnd) override;
    void QueryComments(const std::string& momentId, const std::string& commentId, HWND hwnd) override;
    void SetMessagesRead(HWND hwnd) override;
    void QueryUnreadMessages(HWND hwnd) override;
    void QueryMoments(HWND hwnd, const std::string& momentId, bool refresh,
                      const std::string& publisherJid) override;
    void QueryMomentMessages(HWND hwnd, const std::string& msgId, bool refresh) override;
    void QueryMomentDetail(const std::string& momentId, HWND hwnd, bool serviceOnly) override;
    stMomentContent ReadContent(const std::string& text) override;

private:
    template <class F>
    void With(F call) {
        if (std::shared_ptr<CMomentsHandler> moments = m_source ? m_source() : nullptr)
            call(*moments);
    }

    Source m_source;
};

// Every service of one core; the core outlives it.
class CCoreServices {
public:
    // webServiceBase: the HTTP/JSON web service's base address ("-ms"), ending with "/" (the phone
    // binding's; empty: its requests fail).
    explicit CCoreServices(CNimbrelPCClient& core, const std::string& webServiceBase = std::string());
    CCoreServices(const CCoreServices&) = delete;
    CCoreServices& operator=(const CCoreServices&) = delete;

    const ClientServices& Bundle() const { return m_bundle; }
    // The document module's side, which the program makes (null: none).
    void SetDocuments(IDocumentsService* documents) { m_bundle.documents = documents; }
    // The call records over the account module, which the program makes (null: none).
    void SetCalls(ICallService* calls) { m_bundle.calls = calls; }
    // The window factory the meeting core's listeners open and close windows through.
    void SetWindows(ClientWindows* windows) { m_meetings.SetWindows(windows); }

private:
    CCoreAccountService m_account;
    COrgCacheService m_org;
    CPresenceMgrService m_presence;
    CCoreRoomService m_rooms;
    CCoreSessionService m_sessions;
    CCoreChatService m_chat;
    CCoreFileService m_files;
    CCoreServiceAccountService m_serviceAccounts;
    CTavloMgrService m_liveClasses;
    CBodyCodec m_bodies;
    CMomentsHandlerService m_moments;
    CCorePhoneBindingService m_phoneBinding;
    CCoreContactService m_contacts;
    CCoreSearchService m_search;
    CCoreMeetingService m_meetings;  // its listeners go first
    CCoreNoticeService m_notices;
    ClientServices m_bundle;
};
