// The client core: owns the one XMPP connection of the signed-in account, its managers, the
// load-server lookup and the client's worker threads, and reports every change of the connection
// to the windows (0x9001). It never reconnects by itself: the windows call Login again.
//
// Threads: the UI thread calls the operations below unless one says otherwise. "Veltis_IM" connects
// and receives; every gloox callback (onConnect, onDisconnect, handleEvent, handleLog and the
// managers' stanza handlers) runs there, and so does every disconnect. "sendThread" runs queued
// requests, "NetworkMonitorThread" watches the addresses, and the file and avatar workers run on
// threads of their own. The destructor stops and joins every one of them before any member goes.
//
// Created by start-up with its dependencies (stClientDeps; README.md) and registered as the
// process's core (SetInstance) for its life.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <gloox/connectionlistener.h>
#include <gloox/eventhandler.h>
#include <gloox/iqhandler.h>
#include <gloox/jid.h>
#include <gloox/loghandler.h>

#include "Common/IClientCore.h"
#include "Common/Lock.h"
#include "Logic/CoreLockRanks.h"
#include "Records/MemberRecords.h"
#include "Records/MessageStruct.h"
#include "Records/OrgRecords.h"
#include "Records/RoomRecords.h"
#include "Records/SessionStruct.h"
#include "Logic/xmpp/IClient.h"
#include "Logic/ReceiveThreadCalls.h"
#include "Logic/xmpp/LoadServer.h"
#include "win/WinDef.h"

class CAssistantMgr;
class CContactMgr;
class CAccountMgr;
class CDataMgr;
class CDownloadManger;
class CEasyThreadPoolMgr;
class CFileTrans;
class CGroupMgr;
class CGxClient;
class CINmClientImpl;
class CLogMgr;
class CLoginMutex;
class CMessageMgr;
class CCommandMgr;
class CMediaMgr;
class CMUCRoomMgr;
class CNetworkMonitor;
class CNotifyUI;
class CPresenceMgr;
class CReliableNoticeMgr;
class CReport;
class CServiceMgr;
class CSessionManager;
class CSysConfigMgr;
class CTavloMgr;
class CTaskQueueThread;
class IConfigMgr;
class INmClient;
struct stMsgToSend;
struct stUploadTask;

// What the client core needs of the meeting core; start-up adapts the meeting core to it.
class IMeetingCore {
public:
    virtual void HandleXml(const std::string& xml) = 0;  // one received meeting or system stanza
    virtual void Logout() = 0;                           // the account logs out

protected:
    ~IMeetingCore() = default;
};

struct stClientDeps {
    std::shared_ptr<CNotifyUI> notify;  // null: CNotifyUI::GetInstance() at each post
    IConfigMgr* config = nullptr;       // null: GetConfigMgr()
    CDataMgr* store = nullptr;          // null: CDataMgr::GetInstance()
    IMeetingCore* meeting = nullptr;    // null: meeting stanzas are dropped
    // Whether the network answers (a short TCP connect); null: the product's web host on port 80.
    std::function<bool()> networkProbe;
    // Hands the document module its host facade at every connection; null: no module.
    std::function<void(INmClient*)> initDocumentModule;
    int jabberPort = 50000;  // the "-p" option
    int recvWaitMs = 50;     // one wait of the receive loop for the socket or a wake-up
    bool monitorNetwork = true;
    std::vector<int> fileTransPorts;  // tried in order by the file transfer's SOCKS5 server; empty: 6666-6668
    std::string tavloService;         // the live-class service's address ("-ms"), ending with "/"
    std::string tavloHomepage;        // the built-in live-class home page ("-edu")
};

// A search request of the search boxes (queued on "sendThread"); the task owns it.
struct stSearchRequest {
    HWND hwnd = nullptr;
    std::string keyword;
    int count = 0;
};

class CNimbrelPCClient : public gloox::ConnectionListener,
                         public gloox::LogHandler,
                         public gloox::EventHandler,
                         public gloox::IqHandler,
                         public IClientCore,
                         public IGxClientHost,
                         public ILoadServerOwner {
public:
    explicit CNimbrelPCClient(stClientDeps deps = {});
    ~CNimbrelPCClient() override;
    CNimbrelPCClient(const CNimbrelPCClient&) = delete;
    CNimbrelPCClient& operator=(const CNimbrelPCClient&) = delete;

    // The core start-up made (null before and after its life).
    static CNimbrelPCClient* GetInstance();

    // --- life cycle
    void Init();
    bool CreateManagers();
    // UI thread. After a logout it first waits (at most 5 s) for the receive loop to end; a loop
    // that runs removes them on its own thread.
    void UnregisterHandlers();
    void LoginWithAccount(const std::string& userName, const std::string& password, int loginKind);
    bool Login();
    bool ApplyLoginServer();
    void Logout();
    void PingServer();
    void StopServerLookup();
    // Queues a task on "sendThread"; -1 when that thread does not exist (before the first connect
    // and after a logout). The task owns its argument.
    int PostTask(std::function<void(void*)> func, void* arg);
    void AddUploadTask(std::unique_ptr<stUploadTask> job);
    CGxClient* GetJabberClient();
    std::shared_ptr<CMessageMgr> GetMessageMgr();
    std::shared_ptr<CSessionManager> GetSessionManager();
    std::shared_ptr<CReliableNoticeMgr> GetReliableNoticeMgr();
    std::shared_ptr<CContactMgr> GetContactMgr();
    std::shared_ptr<CAssistantMgr> GetAssistantMgr();
    CCommandMgr* GetCommandMgr() { return m_commandMgr.get(); }
    CMediaMgr* GetMediaMgr() { return m_mediaMgr.get(); }
    std::shared_ptr<CFileTrans> GetFileTrans() { return m_fileTrans; }
    std::shared_ptr<CGroupMgr> GetGroupMgr() { return m_groupMgr; }
    std::shared_ptr<CAccountMgr> GetAccountMgr() { return m_accountMgr; }
    // The live-class client (made by CreateManagers). Any thread.
    std::shared_ptr<CTavloMgr> GetTavloMgr();
    // Queues a task on "Veltis_IM" (after a running receive loop ends); the user-name lookup
    // before login runs its connection there.
    bool RunImTask(std::function<void()> task);
    bool Stopping() const { return m_stop.load(); }
    // Exchanges before login that connect the client on a thread of their own (the user-name
    // lookup, the account requests) hold this from their connect to their disconnect: one at a time.
    std::mutex& OwnConnectionUse() { return m_ownConnectionUse; }
    // Rooms, presences, service accounts, the system configuration (made by CreateManagers) and
    // the download manager (made on first use). Any thread.
    std::shared_ptr<CMUCRoomMgr> GetMUCRoomMgr();
    std::shared_ptr<CPresenceMgr> GetPresenceMgr();
    std::shared_ptr<CServiceMgr> GetServiceMgr();
    std::shared_ptr<CSysConfigMgr> GetSysConfigMgr();
    std::shared_ptr<CDownloadManger> GetDownloadManager();
    bool IsOnline() const { return m_online.load(); }

    // --- sending chat messages
    void SendMessage(const std::string& body, const std::string& to, int type, const std::string& id,
                     int contentType, bool hasAt);
    void SendChatMessage(stMsgToSend& msg, const std::string& to);
    void SendFileMessage(const std::string& url, const std::string& fileName, int64_t size,
                         const std::string& to, int type);
    void SendFileMessageOfPath(const std::string& url, const std::string& path, const std::string& to,
                               int type);
    void SendSmsMessage(const std::string& text, const std::string& to, int type);
    void SendRichTextMessage(const std::string& body, const std::string& to, int type);
    int ResendMessage(const std::string& id);
    int ResendPendingMessage(const std::string& id);
    // Queues the resend pass of the messages left in state 2 on "sendThread".
    void ReSendMsgAsync();
    // The ids of the messages whose send state shows "sending" (the main window's send-state timer
    // adds them; the timer's failure and the server's copy of the message forget them). Any thread.
    void AddPendingSend(const std::string& id);
    void ForgetPendingSend(const std::string& id);  // the first equal entry; nothing when absent
    std::vector<std::string> GetPendingSends();
    std::vector<std::string> GetResendList();

    // --- file and avatar workers
    void SendOfflineFile(const std::string& path, const std::string& to, int type);
    int UploadFile(const std::string& fileServerUrl, const std::string& peerBareJid, const std::string& path,
                   bool visible, std::string& url, bool needIcon);
    void DownloadOfflineFile(const std::string& messageId, const std::string& target);
    void DeclineFileMessage(const std::string& messageId);
    void CancelFileMessage(const std::string& messageId);
    // Offers a file peer to peer: the transfer id, or one of CFileTrans::SendFile's refusals.
    std::string SendFile(const std::string& to, const std::string& path);
    void CancelSendFile(const std::string& to, const std::string& sid, bool bSwitch);
    void SetAvatarPath(const std::string& url, const std::string& path, bool persist);
    void SetServiceIconPath(const std::string& url, const std::string& path, bool persist);
    std::string GetServiceIconPath(const std::string& url);

    // --- services for the windows
    void AddIqRequestor(const std::string& iqId, HWND hwnd);
    HWND TakeIqRequestor(const std::string& iqId);
    gloox::JID GetSelfJid();
    void SetLoginUser(const std::string& userName);
    void LoadUserConfig(const std::string& userName);
    static bool IsAccountLoggedIn(const std::string& userName);
    void SetActiveConversation(const std::string& jid);
    std::string GetActiveConversationBareJid();
    MessageList LoadMessagePage(const std::string& jid, int offset, int count, int* sequence, bool query);
    MessageList LoadMessages(const std::string& jid, uint32_t anchorTime, int topSequence, int count,
                             bool replace);
    static void SearchSessionMembersTask(void* request);
    static void SearchMucRoomsTask(void* request);
    static void SearchPhoneContactsTask(void* request);
    static void SearchMembersTask(void* request);
    std::shared_ptr<stMemberSummary> FindMemberByIdOrJid(const std::string& idOrJid);
    std::unique_ptr<stDetailMembers> GetMemberByProfileId(const std::string& idOrJid, HWND hwnd);
    bool LoadMemberProfilesAsync();
    std::unique_ptr<SessionList> GetSessions(int offset, int count);
    std::shared_ptr<CSessionStruct> GetSession(const std::string& jid);
    int UpdateSessionField(const std::string& jid, bool pin);
    int64_t GetSessionTime(const std::string& jid);
    bool MarkConversationRead(const std::string& jid);
    bool DeleteSession(const std::string& jid);
    std::unique_ptr<CMessageStruct> GetMessageById(const std::string& id);
    // The stored message of the conversation with that server sequence, or null.
    std::unique_ptr<CMessageStruct> FindStoredMessage(const std::string& jid, int64_t sequence);
    // Stores each conversation's draft (an empty text clears it).
    void SaveDrafts(const std::map<std::string, std::string>& drafts);
    std::unique_ptr<CMessageStruct> GetMessageBySequence(const std::string& jid, int64_t sequence);
    // Empty conversation or sender: any.
    bool DeleteMessage(const std::string& id, const std::string& conversation = {},
                       const std::string& sender = {});
    int MarkVoicePlayed(const std::string& id);
    std::unique_ptr<MessageList> SearchMessages(const std::string& jid, int page, int pageSize, int* total,
                                                int contentType, const std::string& keyword);
    int GetHistoryPageOfDate(const std::string& jid, const std::string& date, int pageSize, int contentType,
                             const std::string& keyword);
    // The conversation's messages per day from the first date's local midnight to the last's, keyed
    // by the day's start (time_t); days without messages have no entry.
    void GetMessageCountsByDay(const std::string& jid, const std::string& first, const std::string& last,
                               std::map<int64_t, int32_t>& counts, int contentType,
                               const std::string& keyword);
    void GetOrganizationName(const std::string& orgId, stOrgSummary& summary);

    // --- IClientCore
    std::string GetClientJid() override;
    std::string GetLoginUserName() override;
    bool GetFileServer(std::string* host, uint16_t* port) override;
    std::string GetSessionString() override;
    std::string GetLoginPassword() override;
    std::string GetUserAvatarPath(const std::string& url) override;
    void DownloadAvatar(const stAvatarRequest& request) override;
    std::vector<int64_t> CollectDeptIds() override;
    bool GetPresence(const std::string& profileId, bool* available) override;

    // --- gloox
    void onConnect() override;
    void onDisconnect(gloox::ConnectionError e) override;
    bool onTLSConnect(const gloox::CertInfo&) override { return true; }
    void handleLog(gloox::LogLevel level, gloox::LogArea area, const std::string& message) override;
    void handleEvent(const gloox::Event& event) override;
    // The answer to PingServer, handed to handleEvent as gloox's own ping would.
    bool handleIq(const gloox::IQ&) override { return false; }
    void handleIqID(const gloox::IQ& iq, int context) override;

    // --- IGxClientHost (the meeting core's calls, on the meeting core's thread)
    void PassToMeetingCore(const std::string& xml) override;
    void OnMeetingNetState(int state) override;
    void OnMeetingSystemDropped() override;
    std::string GetMobileByJid(const std::string& jid) override;

    // --- ILoadServerOwner (on the lookup thread)
    void OnServerLookupDone(bool found, int startKind) override;

    // The lookup, for start-up's settings (time-outs) and tests.
    CLoadServer* GetLoadServer() { return m_loadServer.get(); }

private:
    struct PendingFile {
        std::string path;
        int type = 1;
        bool operator==(const PendingFile& o) const { return path == o.path && type == o.type; }
    };

    CDataMgr& Store();
    void RemoveAllHandlers();
    void RemoveSyncHandlers();
    std::shared_ptr<CNotifyUI> Notify();
    IConfigMgr* Config();
    bool NetworkAnswers();
    void ConnectAndReceive();
    void PostConnectionLost(WPARAM network, gloox::ConnectionError e);
    void OnConnectSteps();
    bool StartImTask();
    void EnsureSendThread();
    void WakeReceiveLoop();
    void CloseLoginMutex();
    void Retire(std::shared_ptr<CTaskQueueThread> thread);
    void FillResendList();
    void PostShowMessage(std::unique_ptr<CMessageStruct> record);
    void QueueImageMessage(const stMsgToSend& msg, const std::string& conversation);
    void UploadImagesAndSend();
    bool UploadImagesOf(stMsgToSend& msg, const std::string& conversation);
    void SendOfflineFileThreadFunc();
    void DownloadOfflineFileThreadFunc(std::unique_ptr<CMessageStruct> record);
    void DownLoadAvatarThread(const std::string& job);
    std::string LocalPathOf(const std::string& url, bool service);
    void SetLocalPath(const std::string& url, const std::string& path, bool persist, bool service);
    // Runs a transfer that destruction can cancel (HttpCancelTransfer of its key).
    int Transfer(const std::string& key, const std::function<int()>& run);
    static void RunSearch(void* request, int which);
    // The room, presence, service, log, system-configuration and report managers.
    void CreateServiceManagers();
    // The live-class client, a listener of the message manager; the organisation pushes ask it.
    void CreateTavloMgr();
    void UnregisterServiceManagers();
    void ReleaseServiceManagers();
    void OnServiceManagersConnected();

    stClientDeps m_deps;

    std::shared_ptr<CGxClient> m_pJabberClient;
    std::shared_ptr<CTaskQueueThread> m_imThread;
    std::shared_ptr<CMessageMgr> m_messageMgr;
    std::shared_ptr<CSessionManager> m_sessionMgr;
    std::shared_ptr<CReliableNoticeMgr> m_noticeMgr;
    std::shared_ptr<CContactMgr> m_contactMgr;
    std::shared_ptr<CAssistantMgr> m_assistantMgr;
    std::unique_ptr<CCommandMgr> m_commandMgr;
    std::unique_ptr<CMediaMgr> m_mediaMgr;
    std::shared_ptr<CFileTrans> m_fileTrans;
    CReceiveThreadCalls m_receiveCalls;  // calls other threads hand to "Veltis_IM"
    std::shared_ptr<CGroupMgr> m_groupMgr;
    std::shared_ptr<CAccountMgr> m_accountMgr;
    std::mutex m_ownConnectionUse;
    CLock m_tavloLock{kRankCoreTavlo, "core.tavlo"};  // the pointer below
    std::shared_ptr<CTavloMgr> m_tavloMgr;

    CLock m_selfLock{kRankCoreSelf, "core.self"};  // the own JID, the user name and the password
    gloox::JID m_selfJid;
    std::string m_strCurName;
    std::string m_password;

    std::unique_ptr<CLoginMutex> m_loginMutex;
    bool m_listening = false;            // registered as connection listener (UI thread)
    bool m_documentModuleReady = false;  // receive thread
    // Receive thread: a connection lost while onConnect runs is reported after the connection
    // itself, so the windows hear of the two in the order they happened.
    bool m_inOnConnect = false;
    bool m_lostInOnConnect = false;
    WPARAM m_lostNetwork = 0;
    gloox::ConnectionError m_lostError = gloox::ConnNoError;

    CLock m_pathLock{kRankCorePaths, "core.paths"};
    std::map<std::string, std::string> m_localPaths;

    CLock m_pendingImageLock{kRankCorePendingImages, "core.pendingImages"};
    std::map<std::string, std::list<std::shared_ptr<stMsgToSend>>> m_pendingImages;
    std::shared_ptr<CTaskQueueThread> m_imageThread;

    std::shared_ptr<CTaskQueueThread> m_offlineDownloadThread;
    CLock m_pendingFileLock{kRankCorePendingFiles, "core.pendingFiles"};
    std::map<std::string, std::list<PendingFile>> m_pendingFiles;
    std::shared_ptr<CTaskQueueThread> m_offlineUploadThread;

    CLock m_activeLock{kRankCoreActive, "core.active"};
    std::string m_activeConversation;

    std::unique_ptr<CNetworkMonitor> m_networkMonitor;

    CLock m_avatarLock{kRankCoreAvatars, "core.avatars"};
    std::map<std::string, std::vector<std::unique_ptr<stAvatarRequest>>> m_downloadingAvatars;
    std::shared_ptr<CTaskQueueThread> m_avatarThread;

    CLock m_iqLock{kRankCoreIqRequestors, "core.iqRequestors"};
    std::map<std::string, HWND> m_iqRequestors;

    std::atomic<bool> m_bLogout{false};
    std::atomic<bool> m_online{false};
    CLock m_sendThreadLock{kRankCoreSendThread, "core.sendThread"};  // guards the pointer to "sendThread"
    std::shared_ptr<CTaskQueueThread> m_sendThread;
    std::unique_ptr<CEasyThreadPoolMgr> m_threadPool;
    std::shared_ptr<CLoadServer> m_loadServer;

    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_disconnectRequested{false};
    int m_wakeFd = -1;  // eventfd that ends a wait of the receive loop

    CLock m_resendLock{kRankCoreResends, "core.resends"};
    std::vector<std::string> m_resendList;
    // Messages the store refused (a full disk), by id: shown as failed, never sent, kept for the
    // user's send-again. Guarded by m_resendLock.
    std::map<std::string, CMessageStruct> m_unstored;

    CLock m_pendingSendLock{kRankCorePendingSends, "core.pendingSends"};
    std::vector<std::string> m_pendingSends;

    CLock m_transferLock{kRankCoreTransfers, "core.transfers"};  // the keys of the transfers running now
    std::multiset<std::string> m_transfers;
    std::set<std::string> m_downloads;  // the messages whose files are coming down

    CLock m_serviceMgrLock{kRankCoreServiceMgrs, "core.serviceMgrs"};  // the pointers below
    std::shared_ptr<CMUCRoomMgr> m_roomMgr;
    std::shared_ptr<CPresenceMgr> m_presenceMgr;
    std::shared_ptr<CServiceMgr> m_serviceMgr;
    std::shared_ptr<CLogMgr> m_logMgr;
    std::shared_ptr<CSysConfigMgr> m_sysConfigMgr;
    std::shared_ptr<CReport> m_report;
    std::shared_ptr<CDownloadManger> m_downloadMgr;

    // Workers stopped at logout, joined by the destructor (a task may still be running).
    CLock m_retiredLock{kRankCoreRetired, "core.retired"};
    std::vector<std::shared_ptr<CTaskQueueThread>> m_retired;
};
