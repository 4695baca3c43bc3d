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
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gloox/connectionlistener.h>
#include <gloox/eventhandler.h>
#include <gloox/iqhandler.h>
#include <gloox/jid.h>
#include <gloox/loghandler.h>

#include "Logic/CoreContext.h"
#include "Logic/CoreManagers.h"
#include "Logic/MeetingHost.h"
#include "Logic/AccountValues.h"
#include "Logic/OrgCache.h"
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
class CCoreFiles;
class CCoreSender;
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

struct stClientDeps {
    std::shared_ptr<CNotifyUI> notify;  // where the core and its managers post; null: nothing is posted
    IConfigMgr* config = nullptr;       // null: GetConfigMgr()
    CDataMgr* store = nullptr;          // the account's store, handed to every manager; required, not owned
    IMeetingCore* meeting = nullptr;    // null: meeting stanzas are dropped
    // Whether the network answers (a short TCP connect); null: the product's web host on port 80.
    std::function<bool()> networkProbe;
    // Hands the document module its host facade at every connection; null: no module.
    std::function<void(INmClient*)> initDocumentModule;
    // The document module's forward commands choose their targets here (the contact selector);
    // the answer is the selector's; null: nothing is forwarded (0).
    std::function<int(HWND owner, std::shared_ptr<std::multimap<int, std::string>> targets)>
        selectForwardTargets;
    // Receives the service's comma-separated "webauthhosts" value on "Veltis_IM"; null: dropped.
    std::function<void(const std::string& commaText)> webAuthHosts;
    int jabberPort = 50000;  // the "-p" option
    int recvWaitMs = 50;     // one wait of the receive loop for the socket or a wake-up
    bool monitorNetwork = true;
    std::vector<int> fileTransPorts;  // tried in order by the file transfer's SOCKS5 server; empty: 6666-6668
    std::string tavloService;         // the live-class service's address ("-ms"), ending with "/"
    std::string tavloHomepage;        // the built-in live-class home page ("-edu")
};

class CNimbrelPCClient : public gloox::ConnectionListener,
                         public gloox::LogHandler,
                         public gloox::EventHandler,
                         public gloox::IqHandler,
                         public ICoreContext,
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
    bool ApplyLoginServer() override;
    void Logout();
    // The account that signed out: what the core kept of it goes (the organisation cache's
    // entries, the account values, the local files of addresses read from its store, the messages
    // it was sending, the windows awaiting answers), once its receive loop has ended (at most 5 s),
    // so the next account starts with none of it. Its work still queued or under way ends too: its
    // uploads are cancelled, its offline files not yet up are stored unsent, and nothing of it is
    // sent or stored after this. UI thread, after Logout.
    void EndAccount();
    // The signed-in account's number (EndAccount gives the next account a new one): work queued
    // for an account carries it.
    uint64_t AccountNumber() const { return m_account.load(); }
    // Runs fn when the account has not ended, keeping its end off while fn runs; false when it
    // ended (fn did not run). For the sends and store writes of queued work.
    bool RunForAccount(uint64_t account, const std::function<void()>& fn);
    void PingServer();
    void StopServerLookup() override;
    // Queues a task on "sendThread"; -1 when that thread does not exist (before the first connect
    // and after a logout). The task owns its argument.
    int PostTask(std::function<void(void*)> func, void* arg) override;
    void AddUploadTask(std::unique_ptr<stUploadTask> job) override;
    CGxClient* GetJabberClient() override;
    // The meeting core start-up gave (null: none).
    IMeetingCore* MeetingCore() const { return m_deps.meeting; }
    CCoreManagers& Managers() override { return m_managers; }
    // The host the document module is handed at every connection.
    INmClient& DocumentHost();
    // Queues a task on "Veltis_IM" (after a running receive loop ends); the user-name lookup
    // before login runs its connection there.
    bool RunImTask(std::function<void()> task) override;
    bool Stopping() const override { return m_stop.load(); }
    // Exchanges before login that connect the client on a thread of their own (the user-name
    // lookup, the account requests) hold this from their connect to their disconnect: one at a time.
    std::mutex& OwnConnectionUse() override { return m_ownConnectionUse; }
    bool IsOnline() const override { return m_online.load(); }

    // --- sending chat messages
    void SendMessage(const std::string& body, const std::string& to, ConversationKind type,
                     const std::string& id, ContentType contentType, bool hasAt);
    void SendChatMessage(stMsgToSend& msg, const std::string& to);
    void SendFileMessage(const std::string& url, const std::string& fileName, int64_t size,
                         const std::string& to, ConversationKind type);
    void SendFileMessageOfPath(const std::string& url, const std::string& path, const std::string& to,
                               ConversationKind type);
    void SendSmsMessage(const std::string& text, const std::string& to, ConversationKind type);
    void SendRichTextMessage(const std::string& body, const std::string& to, ConversationKind type);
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
    // replaces: a failed record of the file, removed once the new message of it is stored.
    void SendOfflineFile(const std::string& path, const std::string& to, ConversationKind type,
                         const std::string& replaces = std::string());
    int UploadFile(const std::string& fileServerUrl, const std::string& peerBareJid, const std::string& path,
                   bool visible, std::string& url, bool needIcon);
    // An upload of queued work: cancelled at the account's end, never started after it (42).
    int UploadFileOfAccount(uint64_t account, const std::string& peerBareJid, const std::string& path,
                            bool visible, std::string& url, bool needIcon);
    // Stops the offline upload of the path: not started yet, it never starts; running, it ends
    // cancelled.
    void CancelOfflineFile(const std::string& path);
    void DownloadOfflineFile(const std::string& messageId, const std::string& target);
    void DeclineFileMessage(const std::string& messageId);
    void CancelFileMessage(const std::string& messageId);
    void SetAvatarPath(const std::string& url, const std::string& path, bool persist);
    std::string GetServiceIconPath(const std::string& url);

    // --- services for the windows
    void AddIqRequestor(const std::string& iqId, HWND hwnd) override;
    HWND TakeIqRequestor(const std::string& iqId) override;
    void SetLoginUser(const std::string& userName);
    // The user's settings become the ones in use and the name the login user name; unlike
    // SetLoginUser it takes no login mark.
    void LoadUserConfig(const std::string& userName);
    // The account's login name changed: its settings move to the new name, which becomes the
    // login user name.
    void SetLoginUserName(const std::string& userName);
    // Reads every member profile of the store on "sendThread" and posts the list to the main
    // window (0x9005), which takes it; false when "sendThread" does not exist.
    bool LoadMemberProfilesAsync();
    // The store and the window notifier the core was given.
    CDataMgr& Store() override;
    std::shared_ptr<CNotifyUI> Notify() override;
    COrgCache& OrgCache() override { return m_orgCache; }
    CAccountValues& AccountValues() override { return m_accountValues; }

    // --- IClientCore
    std::string GetClientJid() override;
    std::string GetLoginUserName() override;
    bool GetFileServer(std::string* host, uint16_t* port) override;
    std::string GetSessionString() override;
    std::string GetLoginPassword() override;
    std::string GetUserAvatarPath(const std::string& url) override;
    void DownloadAvatar(const stAvatarRequest& request) override;
    std::vector<int64_t> CollectDeptIds() override;
    HWND UploadProgressWindow() override;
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

    // --- ILoadServerOwner (on the lookup thread)
    void OnServerLookupDone(bool found, int startKind) override;

    // The lookup, for start-up's settings (time-outs) and tests.
    CLoadServer* GetLoadServer() override { return m_loadServer.get(); }

private:
    // After a logout: wakes the receive loop and waits (5 s at most) for it to end.
    void WaitReceiveLoopEndedAfterLogout();
    void RemoveAllHandlers();
    void RemoveSyncHandlers();
    void ConnectAndReceive();
    void PostConnectionLost(WPARAM network, gloox::ConnectionError e);
    void OnConnectSteps();
    bool StartImTask();
    void EnsureSendThread();
    void WakeReceiveLoop();
    void CloseLoginMutex();
    void Retire(std::shared_ptr<CTaskQueueThread> thread);
    // "sendThread": the stored member profiles to the main window; a store without them posts nothing.
    int LoadMemberProfilesTask();
    // The live-class client, a listener of the message manager; the organisation pushes ask it.
    void CreateTavloMgr();

    stClientDeps m_deps;
    COrgCache m_orgCache;
    CAccountValues m_accountValues;
    CMeetingHost m_meetingHost;
    CCoreManagers m_managers;

    std::shared_ptr<CGxClient> m_pJabberClient;
    std::shared_ptr<CTaskQueueThread> m_imThread;
    CReceiveThreadCalls m_receiveCalls;  // calls other threads hand to "Veltis_IM"
    std::mutex m_ownConnectionUse;

    CLock m_selfLock{kRankCoreSelf, "core.self"};  // the own JID, the user name and the password
    gloox::JID m_selfJid;
    std::string m_strCurName;
    std::string m_password;

    std::unique_ptr<CLoginMutex> m_loginMutex;
    bool m_listening = false;                        // registered as connection listener (UI thread)
    bool m_documentModuleReady = false;              // receive thread
    std::unique_ptr<CINmClientImpl> m_documentHost;  // handed to the document module
    // Receive thread: a connection lost while onConnect runs is reported after the connection
    // itself, so the windows hear of the two in the order they happened.
    bool m_inOnConnect = false;
    bool m_lostInOnConnect = false;
    WPARAM m_lostNetwork = 0;
    gloox::ConnectionError m_lostError = gloox::ConnNoError;

    CLock m_accountLock{kRankCoreAccount, "core.account"};  // held by EndAccount and RunForAccount
    std::atomic<uint64_t> m_account{1};
    std::unique_ptr<CCoreSender> m_sender;  // the send path
    std::unique_ptr<CCoreFiles> m_files;    // the file and avatar workers

    std::unique_ptr<CNetworkMonitor> m_networkMonitor;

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

    // Workers stopped at logout, joined by the destructor (a task may still be running).
    CLock m_retiredLock{kRankCoreRetired, "core.retired"};
    std::vector<std::shared_ptr<CTaskQueueThread>> m_retired;
};
