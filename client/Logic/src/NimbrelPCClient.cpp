// The client core: its object and the life cycle of its connection (start-up, login, the connect
// and receive loop, connection established and lost, logout, pings, the network monitor and the
// log), the requestors of IQs and the login mark, the live-class client it makes, and its
// operations of the send path and the file work (CCoreSender, CCoreFiles).
#include "Logic/NimbrelPCClient.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>

#include <gloox/carbons.h>
#include <gloox/disco.h>
#include <gloox/event.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "Common/AppFolders.h"
#include "Common/AuthToken.h"
#include "Common/ConfigMgr.h"
#include "Common/EasyThreadPoolMgr.h"
#include "Common/HttpUtil.h"
#include "Common/IConfigMgr.h"
#include "Common/LogLevelSetting.h"
#include "Common/LogRedaction.h"
#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "Common/TaskQueueThread.h"
#include "Data/DataMgr.h"
#include "Data/MembersStore.h"
#include "LogFile/LogLine.h"
#include "Logic/AccountMgr.h"
#include "Logic/Assistant.h"
#include "Logic/AssistantMgr.h"
#include "Logic/CommandMgr.h"
#include "Logic/ContactMgr.h"
#include "Logic/CoreFiles.h"
#include "Logic/CoreSender.h"
#include "Logic/FileTrans.h"
#include "Logic/FileTransStanza.h"
#include "Logic/GroupMgr.h"
#include "Logic/HostFacades.h"
#include "Logic/InformManager.h"
#include "Logic/IqErrorCode.h"
#include "Logic/LoginMutex.h"
#include "Logic/MUCRoomMgr.h"
#include "Logic/MediaMgr.h"
#include "Logic/MessageMgr.h"
#include "Logic/NetworkMonitor.h"
#include "Logic/OrgCache.h"
#include "Logic/PresenceMgr.h"
#include "Logic/ReliableNoticeMgr.h"
#include "Logic/SessionManager.h"
#include "Logic/TavloMgr.h"
#include "Logic/Upgrade.h"
#include "Logic/WakeableConnection.h"
#include "Logic/xmpp/ExtensionRouter.h"
#include "Logic/xmpp/GxClient.h"
#include "Logic/xmpp/TagStanza.h"

namespace {

// Set by the constructor and read through GetInstance. The destructor clears it only if it still
// points to the object being destroyed.
std::atomic<CNimbrelPCClient*> g_instance{nullptr};

// The product's web host, asked whether the network answers.
const char kWebHost[] = "www.veltis.cn";

// A configuration passed in the dependencies takes precedence over the global one. Callers test
// the result for null.
IConfigMgr* ConfigOf(const stClientDeps& deps) { return deps.config ? deps.config : GetConfigMgr(); }

// A probe passed in the dependencies replaces the real connection attempt to port 80.
bool NetworkAnswers(const stClientDeps& deps) {
    return deps.networkProbe ? deps.networkProbe() : IsNetworkAvailable(kWebHost, 80);
}

// Stops a worker and waits for it; its tasks use the client.
void JoinWorker(std::shared_ptr<CTaskQueueThread>& thread) {
    if (!thread)
        return;
    thread->ClearTask(true);
    thread->WaitForWorker(INFINITE);
    thread.reset();
}

}  // namespace

INmClient& CNimbrelPCClient::DocumentHost() { return *m_documentHost; }

// Members are initialised in the order the class declares them, not the order written here. m_deps
// must therefore stay declared ahead of the members that read it, since the parameter has been
// moved from. Several members keep a pointer or reference to this client, which is why the
// destructor ends their work before it returns.
CNimbrelPCClient::CNimbrelPCClient(stClientDeps deps)
    : m_deps(std::move(deps)),
      m_meetingHost(m_deps.meeting, &m_orgCache, [this] { return Notify(); }),
      m_documentHost(std::make_unique<CINmClientImpl>(this, m_deps.selectForwardTargets)),
      m_sender(std::make_unique<CCoreSender>(*this)),
      m_files(std::make_unique<CCoreFiles>(*this)),
      m_threadPool(std::make_unique<CEasyThreadPoolMgr>(2)) {
    // Shared by WakeReceiveLoop, which writes to it, and the connection made in Init, which is
    // given it. Non-blocking, so a thread that wakes the loop is never held up by the write.
    m_wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    g_instance.store(this);
    SetUserDataAccount(this);
    if (IConfigMgr* config = ConfigOf(m_deps))
        config->SetOwnAccount(this);
    m_orgCache.SetAvatarFiles(this);
    // the cache is emptied at every sign-out; what the account's store holds names members again
    m_orgCache.SetStoredMemberReader([this](const std::string& key) -> std::shared_ptr<stMemberSummary> {
        CDataMgr* store = m_deps.store;
        // Up to 18 digits fit a signed 64-bit number, so std::stoll below cannot throw: the
        // largest key, eighteen nines, is under 9223372036854775807. A key such as "12a", an empty
        // one or one of 19 digits gives null before the store is asked.
        if (!store || m_bLogout || key.empty() || key.size() > 18 ||
            key.find_first_not_of("0123456789") != std::string::npos)
            return nullptr;
        std::shared_ptr<stMemberDetailInfo> stored =
            store->Members().GetMemberDetail(sql::Condition::equals("profileid", std::stoll(key)));
        if (!stored || stored->name.empty())
            return nullptr;
        // Copies just the summary part of the stored record; the further details do not go into
        // the cache.
        return std::make_shared<stMemberSummary>(static_cast<const stMemberSummary&>(*stored));
    });
    // once the stored members are cached, one the cache misses is asked of the service
    m_orgCache.SetMemberMissHandler([this](const std::string& key) {
        // After a logout the group manager is taken as absent, so no request is made for an
        // account that has gone.
        if (std::shared_ptr<CGroupMgr> groups = m_bLogout ? nullptr : m_managers.GetGroupMgr())
            groups->GetMemberSummaryAsync(key);
    });
}

// Tears down in dependency order: first the flags that stop new work, then the threads, then the
// handlers registered with gloox, and last the managers and the connection. gloox keeps plain
// pointers to its handlers, so an object has to be unregistered before it is released.
CNimbrelPCClient::~CNimbrelPCClient() {
    // Makes RunImTask refuse further tasks and ConnectAndReceive leave its loop; unlike the
    // disconnect request, it is not reset by a new connection attempt.
    m_stop = true;
    if (m_managers.m_groupMgr)
        m_managers.m_groupMgr->StopSyncs();  // a long sync must not outlast the joins below and finish
    m_disconnectRequested = true;
    WakeReceiveLoop();
    m_files->CancelTransfers();
    // Every thread that uses the client ends before any member goes.
    JoinWorker(m_imThread);
    {
        std::shared_ptr<CTaskQueueThread> images = m_sender->TakeImageWorker();
        JoinWorker(images);
    }
    for (std::shared_ptr<CTaskQueueThread>& worker : m_files->TakeOfflineWorkers())
        JoinWorker(worker);
    VT_LOG_DEBUG("m_DownloadingAvatar.size() = " << m_files->AvatarsUnderWay());
    {
        std::shared_ptr<CTaskQueueThread> avatars = m_files->TakeAvatarWorker();
        JoinWorker(avatars);
    }
    {
        std::shared_ptr<CTaskQueueThread> send;
        {
            // The pointer is taken out under the lock, but the join happens without it. A task on
            // that thread may call PostTask, which needs the same lock, and would otherwise wait
            // for this thread while this thread waits for it.
            CAutoLock lock(m_sendThreadLock);
            send = std::move(m_sendThread);
        }
        JoinWorker(send);
    }
    {
        CAutoLock lock(m_retiredLock);
        // These are the workers that Logout set aside through Retire without waiting for them.
        for (auto& thread : m_retired)
            JoinWorker(thread);
        m_retired.clear();
    }
    // Its destructor joins the monitor thread, whose handler reads m_deps and Notify, so it has to
    // go while both still exist.
    m_networkMonitor.reset();
    m_threadPool.reset();
    m_loadServer.reset();
    CloseLoginMutex();
    {
        std::shared_ptr<CTavloMgr> tavlo;
        {
            // Taken out under its lock, so that from here on other threads find no manager; the
            // message handler is removed before the object is released.
            CAutoLock lock(m_managers.m_tavloLock);
            tavlo = std::move(m_managers.m_tavloMgr);
        }
        if (tavlo && m_managers.m_messageMgr)
            m_managers.m_messageMgr->RemoveMessageHandler(tavlo.get());
        // its queued jobs end here, while the core still answers them
        tavlo.reset();
    }
    m_managers.m_accountMgr.reset();
    // The handler entry goes while the group manager still exists, as its address is the key for
    // the removal.
    if (m_pJabberClient && m_managers.m_groupMgr)
        m_pJabberClient->removeIqHandler(m_managers.m_groupMgr.get(), kExtGroup);
    m_managers.m_groupMgr.reset();
    if (m_pJabberClient) {
        m_pJabberClient->logInstance().removeLogHandler(this);
        m_pJabberClient->removeConnectionListener(this);
        m_pJabberClient->SetHost(nullptr);
        if (m_managers.m_messageMgr) {
            m_pJabberClient->removeMessageHandler(m_managers.m_messageMgr.get());
            // Registering null puts an end to the session handler that CreateManagers installed.
            m_pJabberClient->registerMessageSessionHandler(nullptr, 0);
            m_pJabberClient->removeIqHandler(m_managers.m_messageMgr.get(), kExtSessionReg);
        }
        RemoveSyncHandlers();
    }
    // they hold the connection; the upgrade check's thread ends here
    if (m_pJabberClient && CUpgrade::GetInstance())
        CUpgrade::SetInstance(nullptr);
    m_managers.m_commandMgr.reset();
    m_managers.m_mediaMgr.reset();
    m_managers.m_fileTrans.reset();
    m_managers.ReleaseServiceManagers(m_pJabberClient.get());
    m_pJabberClient.reset();
    m_managers.m_messageMgr.reset();
    m_managers.m_sessionMgr.reset();
    m_managers.m_noticeMgr.reset();
    m_managers.m_contactMgr.reset();
    m_managers.m_assistantMgr.reset();
    {
        CAutoLock lock(m_selfLock);
        // Overwrites the characters before the string gives its memory back.
        std::fill(m_password.begin(), m_password.end(), '\0');
    }
    // Closed after the client has been released, because the client's connection was given this
    // descriptor.
    if (m_wakeFd >= 0)
        close(m_wakeFd);
    CNimbrelPCClient* self = this;
    // The exchange succeeds only if the global pointer is still this object, so a client created
    // in the meantime stays registered.
    g_instance.compare_exchange_strong(self, nullptr);
    ResetUserDataAccount(this);
    if (IConfigMgr* config = ConfigOf(m_deps))
        config->SetOwnAccount(nullptr);
}

CNimbrelPCClient* CNimbrelPCClient::GetInstance() { return g_instance.load(); }

// Dereferences the store without a check, so it may be called only when the dependencies include
// one. Code that can run without a store reads m_deps.store itself.
CDataMgr& CNimbrelPCClient::Store() { return *m_deps.store; }

std::shared_ptr<CNotifyUI> CNimbrelPCClient::Notify() { return m_deps.notify; }

// Builds the connection and the managers once; a second call returns at once. The client must be
// complete and stored in m_pJabberClient before CreateManagers, which reads it from there, and the
// server lookup starts last.
void CNimbrelPCClient::Init() {
    if (m_pJabberClient)
        return;
    // gloox writes to its socket without MSG_NOSIGNAL: a peer's close must not end the process
    std::signal(SIGPIPE, SIG_IGN);
    // The account is not known yet: LoginWithAccount supplies the user name and password through
    // SetCredentials, and ApplyLoginServer the address.
    auto client = std::make_shared<CGxClient>(gloox::JID("z"), std::string(), m_deps.jabberPort);
    // gloox takes ownership of the connection object. The wake descriptor lets another thread
    // interrupt the wait for data.
    client->setConnectionImpl(new CWakeableConnection(client.get(), client->logInstance(), std::string(),
                                                      m_deps.jabberPort, m_wakeFd));
    client->disableRoster();
    client->setResource("pc_win");
    client->logInstance().registerLogHandler(gloox::LogLevelDebug, 0xFFFFFF, this);
    client->disco()->setVersion("Veltis", gloox::GLOOX_VERSION, "Linux");
    client->disco()->setIdentity("client", "Veltis");
    client->SetHost(&m_meetingHost);
    m_pJabberClient = client;
    CreateManagers();
    m_loadServer = std::make_shared<CLoadServer>(this);
    m_loadServer->Start(1);
}

// Creates the managers and registers their handlers with gloox. The order matters for the
// live-class manager, which hooks into the message and group managers if they exist and so comes
// after both.
bool CNimbrelPCClient::CreateManagers() {
    CGxClient* client = m_pJabberClient.get();
    m_managers.m_messageMgr = std::make_shared<CMessageMgr>(client, this);
    // A type mask of 0 stands for every message type in gloox.
    client->registerMessageSessionHandler(m_managers.m_messageMgr.get(), 0);
    // error messages reach no session: gloox hands them to the plain handlers only
    client->registerMessageHandler(m_managers.m_messageMgr.get());
    client->registerIqHandler(m_managers.m_messageMgr.get(), kExtSessionReg);
    RegisterStanzaExtension(*client, new gloox::Carbons());
    m_managers.m_sessionMgr = std::make_shared<CSessionManager>(client, this);
    m_managers.m_noticeMgr = std::make_shared<CReliableNoticeMgr>(client, this);
    m_managers.m_contactMgr = std::make_shared<CContactMgr>(client, this);
    m_managers.m_assistantMgr = std::make_shared<CAssistantMgr>(client, this);
    stFileTransDeps ft;
    ft.client = client;
    ft.store = m_deps.store;
    ft.notify = m_deps.notify;
    // Lets the file transfer run a function on the receive thread: the call is handed to
    // m_receiveCalls and the loop is woken, so that it does not first wait for its receive
    // timeout.
    ft.callOnReceiveThread = [this](const std::function<void()>& fn) {
        return m_receiveCalls.Call(fn, [this] { WakeReceiveLoop(); });
    };
    // Runs the waiting calls on the thread that invokes this, in addition to the receive loop
    // doing so on each turn.
    ft.runReceiveCalls = [this] { m_receiveCalls.RunPending(); };
    // An empty list keeps the default ports of stFileTransDeps.
    if (!m_deps.fileTransPorts.empty())
        ft.serverPorts = m_deps.fileTransPorts;
    m_managers.m_fileTrans = std::make_shared<CFileTrans>(std::move(ft));
    client->registerIqHandler(&CInformManager::GetInstance(), kExtInform);
    RegisterStanzaExtension(*client, new CInformManager::CStanzaInform());
    m_managers.m_mediaMgr = std::make_unique<CMediaMgr>(client, this);
    m_managers.m_commandMgr = std::make_unique<CCommandMgr>(client, this);
    CUpgrade::SetInstance(std::make_shared<CUpgrade>(client, this));
    m_managers.m_groupMgr = std::make_shared<CGroupMgr>(client, this);
    m_managers.m_accountMgr = std::make_shared<CAccountMgr>(m_pJabberClient, this);
    CreateTavloMgr();
    m_managers.CreateServiceManagers(client, this, m_deps.webAuthHosts);
    // an organisation push has the room list asked for again
    m_managers.m_groupMgr->SetRoomListRefresher([this](HWND hwnd) {
        if (auto rooms = m_managers.GetMUCRoomMgr())
            rooms->QueryRooms(hwnd);
    });
    return true;
}

void CNimbrelPCClient::UnregisterHandlers() {
    if (!m_pJabberClient)
        return;
    // gloox's handler maps are read by the receive loop as it hands on what arrives: after a
    // logout they change once that loop has ended, while it runs they change on its thread
    WaitReceiveLoopEndedAfterLogout();
    // When Call returns false the loop has not done the removal, and it is done on the calling
    // thread.
    if (!m_receiveCalls.Call([this] { RemoveAllHandlers(); }, [this] { WakeReceiveLoop(); }))
        RemoveAllHandlers();
}

// Returns at once unless a logout has been asked for. The wait is limited to five seconds, after
// which callers go on regardless. It must not be called on the receive thread, since
// ConnectAndReceive closes m_receiveCalls only after its loop and would be waiting for itself.
void CNimbrelPCClient::WaitReceiveLoopEndedAfterLogout() {
    if (!m_bLogout)
        return;
    WakeReceiveLoop();
    if (!m_receiveCalls.WaitClosed(std::chrono::seconds(5)))
        VT_LOG_WARN("the receive loop did not end");
}

void CNimbrelPCClient::RemoveAllHandlers() {
    CGxClient* client = m_pJabberClient.get();
    CUpgrade::SetInstance(nullptr);
    m_managers.m_commandMgr.reset();
    m_managers.m_mediaMgr.reset();
    // Both ends are included, which makes 28 extension types.
    for (int type = 50; type <= 77; ++type)
        RemoveStanzaExtension(*client, type);
    RemoveStanzaExtension(*client, kExtInform);
    RemoveStanzaExtension(*client, kExtIqErrorCode);
    client->removeConnectionListener(this);
    if (m_managers.m_fileTrans) {
        client->removeIqHandler(m_managers.m_fileTrans.get(), CFileTransStanza::kType);
        // Also drops the replies the file transfer still awaits, which gloox tracks apart from the
        // handlers by extension type.
        client->removeIDHandler(m_managers.m_fileTrans.get());
        RemoveStanzaExtension(*client, CFileTransStanza::kType);
    }
    if (m_managers.m_groupMgr)
        client->removeIqHandler(m_managers.m_groupMgr.get(), kExtGroup);
    if (m_managers.m_messageMgr) {
        client->removeMessageHandler(m_managers.m_messageMgr.get());
        client->removeIqHandler(m_managers.m_messageMgr.get(), kExtSessionReg);
    }
    RemoveSyncHandlers();
    m_managers.UnregisterServiceManagers(client);
}

// Shared by the destructor and RemoveAllHandlers. Managers may be missing, so each is tested; the
// inform manager is a singleton and needs no test. m_pJabberClient must be set.
void CNimbrelPCClient::RemoveSyncHandlers() {
    CGxClient* client = m_pJabberClient.get();
    if (m_managers.m_sessionMgr)
        client->removeIqHandler(m_managers.m_sessionMgr.get(), kExtSession);
    if (m_managers.m_contactMgr)
        client->removeIqHandler(m_managers.m_contactMgr.get(), kExtContact);
    if (m_managers.m_assistantMgr)
        client->removeIqHandler(m_managers.m_assistantMgr.get(), kExtAssistant);
    client->removeIqHandler(&CInformManager::GetInstance(), kExtInform);
    // replies still awaited must not reach managers that go
    for (gloox::IqHandler* handler : std::initializer_list<gloox::IqHandler*>{
             m_managers.m_sessionMgr.get(), m_managers.m_noticeMgr.get(), m_managers.m_contactMgr.get(),
             m_managers.m_assistantMgr.get()})
        if (handler)
            client->removeIDHandler(handler);
}

// Keeps the name and password even when Init has not run yet. The result of Login is not passed
// on, so a caller does not learn here whether the connection task was started.
void CNimbrelPCClient::LoginWithAccount(const std::string& userName, const std::string& password,
                                        int loginKind) {
    {
        CAutoLock lock(m_selfLock);
        m_strCurName = userName;
        // The old password is overwritten before the assignment, which might otherwise release its
        // memory with the text still in it.
        std::fill(m_password.begin(), m_password.end(), '\0');
        m_password = password;
    }
    if (m_pJabberClient)
        m_pJabberClient->SetCredentials(userName, password, loginKind);
    Login();
}

// True means that the connection task was started or queued, not that the user is logged in; the
// outcome arrives through onConnect or onDisconnect.
bool CNimbrelPCClient::Login() {
    if (!m_pJabberClient)
        return false;
    // Logins can repeat on the same client, and registering for each one would add the listener
    // again.
    if (!m_listening) {
        m_pJabberClient->registerConnectionListener(this);
        m_listening = true;
    }
    if (!ApplyLoginServer())
        return false;
    return StartImTask();
}

// Gives the client the address that the lookup found. If there is none yet, it starts a lookup
// with kind 5 and returns false. That login is not resumed here; OnServerLookupDone tells the
// windows when a lookup of this kind is done.
bool CNimbrelPCClient::ApplyLoginServer() {
    std::string host;
    uint16_t port = 0;
    if (m_loadServer && m_loadServer->GetLoginServer(host, port)) {
        m_pJabberClient->SetServerAddress(host, port);
        return true;
    }
    if (m_loadServer)
        m_loadServer->Start(5);
    return false;
}

// The first call creates the "Veltis_IM" thread with the task already in it; later calls queue
// behind what it is doing. A login made while an old receive loop is still ending therefore starts
// after that loop.
bool CNimbrelPCClient::StartImTask() {
    auto task = [this](void*) { ConnectAndReceive(); };
    if (!m_imThread) {
        m_imThread = std::make_shared<CTaskQueueThread>(task, nullptr, false, "Veltis_IM");
        m_imThread->Start();
        return true;
    }
    return m_imThread->AddTask(task, nullptr);
}

// Runs a task on the connection thread, after any receive loop in progress. Returns false once the
// client is being destroyed, and the task is then dropped.
bool CNimbrelPCClient::RunImTask(std::function<void()> task) {
    if (m_stop)
        return false;
    auto run = [task = std::move(task)](void*) { task(); };
    if (!m_imThread) {
        m_imThread = std::make_shared<CTaskQueueThread>(run, nullptr, false, "Veltis_IM");
        m_imThread->Start();
        return true;
    }
    return m_imThread->AddTask(run, nullptr);
}

// Called for each connection, but creates a thread only if there is none. Logout takes the thread
// away, so the next login gets a new one with an empty queue.
void CNimbrelPCClient::EnsureSendThread() {
    CAutoLock lock(m_sendThreadLock);
    if (m_sendThread)
        return;
    m_sendThread = std::make_shared<CTaskQueueThread>("sendThread");
    m_sendThread->Start();
}

void CNimbrelPCClient::WakeReceiveLoop() {
    if (m_wakeFd < 0)
        return;
    // An eventfd takes 8-byte writes and adds them up, so several wake-ups before the next read
    // merge into one. The flag or call that the loop is to notice must be set before this is
    // called.
    uint64_t one = 1;
    [[maybe_unused]] ssize_t w = write(m_wakeFd, &one, sizeof one);
}

// On "Veltis_IM". The loop waits for data or a wake-up; a disconnect asked for by another thread
// is done here, so gloox's unlocked state is only ever touched by this thread.
void CNimbrelPCClient::ConnectAndReceive() {
    // A logout made while no loop was running leaves the request set, and without this reset the
    // next login would disconnect on its first turn. m_stop is left alone, so a destruction under
    // way still ends the task.
    m_disconnectRequested = false;
    if (m_stop)
        return;
    CGxClient* client = m_pJabberClient.get();
    // Opened before connecting and closed on each way out from here, because
    // WaitReceiveLoopEndedAfterLogout depends on the closing.
    m_receiveCalls.Open();
    if (!client->connect(false)) {
        m_receiveCalls.Close();
        return;
    }
    EnsureSendThread();
    gloox::ConnectionError e = gloox::ConnNoError;
    while (e == gloox::ConnNoError) {
        // Waiting calls run before the check for a disconnect, so those queued ahead of a logout
        // are still carried out with the connection up.
        m_receiveCalls.RunPending();
        // The exchange reads and clears the request in one step, so a request made by another
        // thread at that moment is not lost.
        if (m_stop || m_disconnectRequested.exchange(false)) {
            VT_LOG_DEBUG("disconnect");
            client->disconnect();
            break;
        }
        // gloox takes the timeout in microseconds: a setting of 500 milliseconds becomes 500000.
        e = client->recv(m_deps.recvWaitMs * 1000);
    }
    m_receiveCalls.Close();
    m_online = false;
}

// The connection can be lost while the steps are still sending. onDisconnect then only records the
// loss, and it is posted here afterwards, so that the windows do not hear of the loss before they
// hear of the connection.
void CNimbrelPCClient::onConnect() {
    m_inOnConnect = true;
    m_lostInOnConnect = false;
    OnConnectSteps();
    m_inOnConnect = false;
    if (m_lostInOnConnect) {
        m_lostInOnConnect = false;
        PostConnectionLost(m_lostNetwork, m_lostError);
    }
}

// Prepares everything for the connected account in a fixed order: identity, login mark, store,
// flags, file transfer, managers, and only then the message to the windows. It ends early when
// there is no user name or the store cannot be opened.
void CNimbrelPCClient::OnConnectSteps() {
    CGxClient* client = m_pJabberClient.get();
    if (client->username().empty()) {
        VT_LOG_WARN("username().empty()");
        return;
    }
    std::string name;
    {
        // The name is copied so that the login mark below can be created without holding the lock.
        CAutoLock lock(m_selfLock);
        m_selfJid = client->jid();
        name = m_strCurName;
    }
    bool existed = false;
    std::unique_ptr<CLoginMutex> mutex = CLoginMutex::Create(name, &existed);
    {
        CAutoLock lock(m_selfLock);
        VT_LOG_INFO("username = " << client->username() << ", m_hLoginedMutex = " << (m_loginMutex ? 1 : 0)
                                  << ", error = " << (existed ? 183 : 0));
        // If the mark already existed, the new object is dropped at the end of the function and
        // m_loginMutex keeps what it held.
        if (!existed)
            m_loginMutex = std::move(mutex);
    }
    // Without a store nothing further may start. Logout only asks for the disconnect here, which
    // the receive loop carries out on its next turn; m_bLogout stays true because the reset below
    // is not reached.
    if (!Store().Init(client->jid().username().c_str())) {
        Logout();
        return;
    }
    if (m_deps.initDocumentModule) {
        m_deps.initDocumentModule(m_documentHost.get());
        m_documentModuleReady = true;
    }
    ApplyStoredLogLevel(ConfigOf(m_deps), name);
    // Cleared only once the store is open, because the member reader set in the constructor
    // queries the store as soon as this is false.
    m_bLogout = false;
    m_online = true;
    if (m_managers.m_fileTrans)
        m_managers.m_fileTrans->initFT();
    m_sender->FillResendList();
    // sent before the windows hear of the connection, so nothing of it is still being written when
    // they act on it
    m_managers.OnServiceManagersConnected(m_pJabberClient.get());
    if (auto notify = Notify())
        notify->PostToEnabledWnds(MSG_CONNECT_STATE, 0, 0);
    // Created at the first connection that gets this far and kept across reconnects. Its handler
    // runs on the monitor thread and posts 1 or 0, depending on whether the web host answers.
    if (!m_networkMonitor && m_deps.monitorNetwork) {
        m_networkMonitor = std::make_unique<CNetworkMonitor>([this] {
            if (auto notify = Notify())
                notify->PostToEnabledWnds(MSG_NETWORK_CHANGED, NetworkAnswers(m_deps) ? 1 : 0, 0);
        });
        m_networkMonitor->Start();
    }
}

void CNimbrelPCClient::onDisconnect(gloox::ConnectionError e) {
    CGxClient* client = m_pJabberClient.get();
    VT_LOG_WARN("onDisconnect e = " << e << ",username is " << client->jid().username());
    m_online = false;
    if (m_managers.m_fileTrans)
        m_managers.m_fileTrans->uninitFT();
    WPARAM network = 0;
    // Only an I/O error raises the question whether the network itself is down, so the probe is
    // left out for other errors and during destruction. With the host answering, network is 1 and
    // the windows can tell a lost server connection from a lost network.
    if (e == gloox::ConnIoError && !m_stop && NetworkAnswers(m_deps)) {
        VT_LOG_INFO("client.connect(false) return true");
        network = 1;
    }
    const bool logout = m_bLogout.load();
    VT_LOG_INFO(", m_bLogout = " << logout);
    // The login name and mark are given up for these endings. After others, such as a refused
    // connection without a logout, both are kept.
    if (logout || e == gloox::ConnNoError || e == gloox::ConnStreamError || e == gloox::ConnIoError ||
        e == gloox::ConnUserDisconnected) {
        {
            CAutoLock lock(m_selfLock);
            m_strCurName.clear();
        }
        CloseLoginMutex();
    }
    // a login server that refuses (or no longer resolves) is looked up again at the next login
    if ((e == gloox::ConnConnectionRefused || e == gloox::ConnDnsError) && m_loadServer)
        m_loadServer->ForgetLoginServer();
    // A stream closed after a logout is the expected end, so it is reported as a disconnect by the
    // user. This comes after the test above, which looks at the error gloox gave.
    if (e == gloox::ConnStreamClosed && logout)
        e = gloox::ConnUserDisconnected;
    // onConnect is still at work further up the stack and will post the loss when its steps are
    // done.
    if (m_inOnConnect) {
        m_lostInOnConnect = true;
        m_lostNetwork = network;
        m_lostError = e;
        return;
    }
    PostConnectionLost(network, e);
}

// The main window is tried first; the enabled windows are told only if that post fails.
void CNimbrelPCClient::PostConnectionLost(WPARAM network, gloox::ConnectionError e) {
    if (auto notify = Notify())
        if (!notify->PostToMainWnd(MSG_CONNECT_STATE, network, e))
            notify->PostToEnabledWnds(MSG_CONNECT_STATE, network, e);
}

// Asks the connection to end and returns without waiting for it. That is needed because
// OnConnectSteps calls this on the receive thread itself, where waiting for the loop would never
// finish.
void CNimbrelPCClient::Logout() {
    if (m_deps.meeting)
        m_deps.meeting->Logout();
    if (!m_pJabberClient) {
        VT_LOG_WARN("m_pJabberClient = Null");
        return;
    }
    m_pJabberClient->ClearCredentials();
    // gloox's own copy goes on "Veltis_IM" once the receive loop this logout ends has ended
    if (!m_imThread || !RunImTask([this] { m_pJabberClient->ForgetAccount(); }))
        m_pJabberClient->ForgetAccount();
    VT_LOG_INFO("username = " << gloox::JID(GetClientJid()).username());
    // Their tasks may still use the client: the destructor joins them; here they only stop.
    Retire(m_files->TakeAvatarWorker());
    {
        CAutoLock lock(m_sendThreadLock);
        Retire(std::move(m_sendThread));
    }
    if (m_threadPool)
        m_threadPool->StopWorkers();
    // Set before the disconnect is requested, so that onDisconnect already sees a logout and
    // reports it as one. The wake-up comes last, when both flags can be seen.
    m_bLogout = true;
    m_disconnectRequested = true;
    WakeReceiveLoop();
    CloseLoginMutex();
    CAutoLock lock(m_selfLock);
    std::fill(m_password.begin(), m_password.end(), '\0');
    m_password.clear();
}

// Clears what was kept for the account that has logged out. The wait comes first and has an effect
// only after Logout has set m_bLogout.
void CNimbrelPCClient::EndAccount() {
    // a stanza of the account still being handled would fill again what is emptied here
    WaitReceiveLoopEndedAfterLogout();
    {
        CAutoLock lock(m_accountLock);
        // Passes on the old number and then raises it. If the account was 3, the files end account
        // 3 and m_account becomes 4, so RunForAccount(3, ...) now returns false. The lock keeps
        // such a call from running across the change.
        m_files->EndAccount(m_account++);
    }
    m_orgCache.Clear();
    m_accountValues.ClearAccount();
    m_files->ForgetAccount();
    m_sender->ForgetAccount();
    CAutoLock lock(m_iqLock);
    // A reply that still comes in finds no window in TakeIqRequestor.
    m_iqRequestors.clear();
}

// Runs fn only if the given account is still the current one. The lock is held throughout, so
// EndAccount cannot empty anything until fn has returned.
bool CNimbrelPCClient::RunForAccount(uint64_t account, const std::function<void()>& fn) {
    CAutoLock lock(m_accountLock);
    if (account != m_account.load())
        return false;
    fn();
    return true;
}

// Sets a worker aside without waiting for it: its queue is cleared and the object kept until the
// destructor joins it. A null pointer is accepted, as a worker may never have been started.
void CNimbrelPCClient::Retire(std::shared_ptr<CTaskQueueThread> thread) {
    if (!thread)
        return;
    thread->ClearTask(true);
    CAutoLock lock(m_retiredLock);
    m_retired.push_back(std::move(thread));
}

void CNimbrelPCClient::CloseLoginMutex() {
    // Declared before the lock and so destroyed after it: the mark is released once m_selfLock is
    // free again.
    std::unique_ptr<CLoginMutex> held;
    CAutoLock lock(m_selfLock);
    held = std::move(m_loginMutex);
}

namespace {
// Marks replies to PingServer; handleIqID ignores replies with another context.
constexpr int kPingContext = 1;
}

// An XMPP ping of the server. gloox's own xmppPing keeps its handler in a table that the receiving
// thread reads and changes without a lock, so a ping sent from this thread while an answer to an
// earlier one is read corrupted it; the IQ tracking that send() uses is locked.
void CNimbrelPCClient::PingServer() {
    if (!m_pJabberClient)
        return;
    gloox::IQ iq(gloox::IQ::Get, gloox::JID(m_pJabberClient->server()), m_pJabberClient->getID());
    iq.addExtension(new CTagStanza(gloox::ExtPing, std::string(),
                                   new gloox::Tag("ping", "xmlns", gloox::XMLNS_XMPP_PING)));
    // The reply, matched by the id of the request, comes back to handleIqID with this context.
    m_pJabberClient->send(iq, this, kPingContext);
}

void CNimbrelPCClient::handleIqID(const gloox::IQ& iq, int context) {
    if (context != kPingContext)
        return;
    // Wraps the reply in a gloox event: a result becomes PingPong, anything else PingError.
    handleEvent(gloox::Event(
        iq.subtype() == gloox::IQ::Result ? gloox::Event::PingPong : gloox::Event::PingError, iq));
}

// An answered ping is reported to the main window, while a failed one is only logged and does not
// end the connection.
void CNimbrelPCClient::handleEvent(const gloox::Event& event) {
    if (event.eventType() == gloox::Event::PingError) {
        VT_LOG_ERROR("et = " << event.eventType());
        return;
    }
    VT_LOG_DEBUG("et = " << event.eventType());
    if (auto notify = Notify())
        notify->PostToMainWnd(MSG_SERVICE_DATA_SEEN, 0, 0);
}

// Stanza text is written at debug level only, and never with its secrets.
void CNimbrelPCClient::handleLog(gloox::LogLevel, gloox::LogArea area, const std::string& message) {
    // The area decides the level, not the level gloox passes: XML in either direction goes to
    // debug, the rest to info. Both go through RedactLogText.
    if (area == gloox::LogAreaXmlIncoming || area == gloox::LogAreaXmlOutgoing)
        VT_LOG_DEBUG(RedactLogText(message));
    else
        VT_LOG_INFO(RedactLogText(message));
}

// Only kind 5, the value ApplyLoginServer starts a lookup with, is announced; the lookup started
// by Init ends silently.
void CNimbrelPCClient::OnServerLookupDone(bool found, int startKind) {
    if (startKind != 5)
        return;
    if (auto notify = Notify())
        notify->PostToEnabledWnds(MSG_SERVER_LOOKUP_DONE, found ? 1 : 0, 0);
}

void CNimbrelPCClient::StopServerLookup() {
    if (m_loadServer)
        m_loadServer->Stop();
}

// Returns 0 when the task was queued, and -1 when there is no send thread, which is the case
// before the first connection and after a logout. A queued task can still be discarded when Logout
// clears the queue.
int CNimbrelPCClient::PostTask(std::function<void(void*)> func, void* arg) {
    CAutoLock lock(m_sendThreadLock);
    if (!m_sendThread)
        return -1;
    m_sendThread->AddTask(std::move(func), arg);
    return 0;
}

// A job that cannot be queued is deleted on return, since this function owns it.
void CNimbrelPCClient::AddUploadTask(std::unique_ptr<stUploadTask> job) {
    if (job && m_threadPool)
        m_threadPool->AddJob(std::move(job));
}

// Null until Init has run. The client keeps ownership, so the pointer must not be deleted or used
// after the destruction.
CGxClient* CNimbrelPCClient::GetJabberClient() { return m_pJabberClient.get(); }

// --- IClientCore

std::string CNimbrelPCClient::GetClientJid() {
    CAutoLock lock(m_selfLock);
    return m_selfJid.full();
}

void CNimbrelPCClient::SetLoginUserName(const std::string& userName) {
    // moved while the old name is still the login key the settings are kept under
    if (IConfigMgr* config = ConfigOf(m_deps))
        config->MoveAccountSettings(userName);
    CAutoLock lock(m_selfLock);
    m_strCurName = userName;
}

std::string CNimbrelPCClient::GetLoginUserName() {
    CAutoLock lock(m_selfLock);
    return m_strCurName;
}

// Both pointers must be valid. False means that no file server is known yet.
bool CNimbrelPCClient::GetFileServer(std::string* host, uint16_t* port) {
    return m_loadServer && m_loadServer->GetFileServer(*host, *port);
}

std::string CNimbrelPCClient::GetSessionString() {
    return m_pJabberClient ? m_pJabberClient->SessionText() : std::string();
}

std::string CNimbrelPCClient::GetLoginPassword() {
    CAutoLock lock(m_selfLock);
    return m_password;
}

HWND CNimbrelPCClient::UploadProgressWindow() {
    const std::shared_ptr<CNotifyUI> notify = Notify();
    return notify ? notify->GetMainWnd() : nullptr;
}

std::vector<int64_t> CNimbrelPCClient::CollectDeptIds() {
    std::vector<std::pair<std::string, std::string>> orgs;
    m_orgCache.CollectOrgIds(orgs);
    std::vector<int64_t> ids;
    for (const auto& [name, id] : orgs)
        ids.push_back(std::strtoll(id.c_str(), nullptr, 10));
    return ids;
}

// False means that nothing is known about this person, and *available is then left unchanged.
// Callers that only want to know that much may pass null.
bool CNimbrelPCClient::GetPresence(const std::string& profileId, bool* available) {
    std::shared_ptr<CPresenceMgr> presences = m_managers.GetPresenceMgr();
    CPresenceMgr::Presence presence;
    if (!presences || !presences->GetPresence(profileId, presence))
        return false;
    if (available)
        *available = IsAnyResourceAvailable(presence);
    return true;
}

// --- requestors of IQs, the signed-in user's login mark and the stored members.
void CNimbrelPCClient::AddIqRequestor(const std::string& iqId, HWND hwnd) {
    CAutoLock lock(m_iqLock);
    // A second window for the same id replaces the first.
    m_iqRequestors[iqId] = hwnd;
}

// Hands out the window and removes the entry in one locked step, so it is delivered once; an
// unknown id gives null.
HWND CNimbrelPCClient::TakeIqRequestor(const std::string& iqId) {
    CAutoLock lock(m_iqLock);
    auto it = m_iqRequestors.find(iqId);
    if (it == m_iqRequestors.end())
        return nullptr;
    HWND hwnd = it->second;
    m_iqRequestors.erase(it);
    return hwnd;
}

// The name is taken over even if another holder already has the mark; the mark itself is kept only
// when it was newly created here.
void CNimbrelPCClient::SetLoginUser(const std::string& userName) {
    bool existed = false;
    std::unique_ptr<CLoginMutex> mutex = CLoginMutex::Create(userName, &existed);
    CAutoLock lock(m_selfLock);
    m_strCurName = userName;
    if (!existed)
        m_loginMutex = std::move(mutex);
}

void CNimbrelPCClient::LoadUserConfig(const std::string& userName) {
    // config.ini is read at every access (CConfigMgr), so the user's settings need no loading first
    CAutoLock lock(m_selfLock);
    m_strCurName = userName;
}

// The store is read on the send thread, so the caller is not blocked. False means that there is no
// send thread and nothing will be posted.
bool CNimbrelPCClient::LoadMemberProfilesAsync() {
    return PostTask([this](void*) { LoadMemberProfilesTask(); }, nullptr) == 0;
}

int CNimbrelPCClient::LoadMemberProfilesTask() {
    std::unique_ptr<std::vector<std::shared_ptr<stMemberInfo>>> members =
        Store().Members().GetAllMemberProfiles();
    // Ownership of the list passes to the posted message. If the store returns no list or there is
    // no notifier, nothing is posted.
    if (std::shared_ptr<CNotifyUI> notify = members ? Notify() : nullptr)
        notify->PostToMainWnd<MSG_STORED_MEMBERS_LOADED>(std::move(members));
    return 1;
}

// --- the send path and the file work, in their own classes

void CNimbrelPCClient::SendMessage(const std::string& body, const std::string& to, ConversationKind type,
                                   const std::string& id, ContentType contentType, bool hasAt) {
    // m_sender and m_files are created in the constructor and serve this client for its whole
    // life, so the forwarding calls below need no null check.
    m_sender->SendMessage(body, to, type, id, contentType, hasAt);
}

void CNimbrelPCClient::SendChatMessage(stMsgToSend& msg, const std::string& to) {
    m_sender->SendChatMessage(msg, to);
}

void CNimbrelPCClient::SendFileMessage(const std::string& url, const std::string& fileName, int64_t size,
                                       const std::string& to, ConversationKind type) {
    m_sender->SendFileMessage(url, fileName, size, to, type);
}

void CNimbrelPCClient::SendFileMessageOfPath(const std::string& url, const std::string& path,
                                             const std::string& to, ConversationKind type) {
    m_sender->SendFileMessageOfPath(url, path, to, type);
}

void CNimbrelPCClient::SendSmsMessage(const std::string& text, const std::string& to, ConversationKind type) {
    m_sender->SendSmsMessage(text, to, type);
}

void CNimbrelPCClient::SendRichTextMessage(const std::string& body, const std::string& to,
                                           ConversationKind type) {
    m_sender->SendRichTextMessage(body, to, type);
}

int CNimbrelPCClient::ResendMessage(const std::string& id) { return m_sender->ResendMessage(id); }

int CNimbrelPCClient::ResendPendingMessage(const std::string& id) {
    return m_sender->ResendPendingMessage(id);
}

void CNimbrelPCClient::ReSendMsgAsync() { m_sender->ReSendMsgAsync(); }

void CNimbrelPCClient::AddPendingSend(const std::string& id) { m_sender->AddPendingSend(id); }

void CNimbrelPCClient::ForgetPendingSend(const std::string& id) { m_sender->ForgetPendingSend(id); }

std::vector<std::string> CNimbrelPCClient::GetPendingSends() { return m_sender->GetPendingSends(); }

std::vector<std::string> CNimbrelPCClient::GetResendList() { return m_sender->GetResendList(); }

void CNimbrelPCClient::SendOfflineFile(const std::string& path, const std::string& to, ConversationKind type,
                                       const std::string& replaces) {
    m_files->SendOfflineFile(path, to, type, replaces);
}

int CNimbrelPCClient::UploadFile(const std::string& fileServerUrl, const std::string& peerBareJid,
                                 const std::string& path, bool visible, std::string& url, bool needIcon) {
    // Binds the upload to the account that is current at the time of the call.
    return m_files->UploadFile(fileServerUrl, peerBareJid, path, visible, url, needIcon, AccountNumber());
}

int CNimbrelPCClient::UploadFileOfAccount(uint64_t account, const std::string& peerBareJid,
                                          const std::string& path, bool visible, std::string& url,
                                          bool needIcon) {
    // Takes the account number from the caller, so work begun for an earlier account is not
    // counted to the present one. The server address is left empty here.
    return m_files->UploadFile(std::string(), peerBareJid, path, visible, url, needIcon, account);
}

void CNimbrelPCClient::CancelOfflineFile(const std::string& path) { m_files->CancelOfflineFile(path); }

void CNimbrelPCClient::DownloadOfflineFile(const std::string& messageId, const std::string& target) {
    m_files->DownloadOfflineFile(messageId, target);
}

void CNimbrelPCClient::DeclineFileMessage(const std::string& messageId) {
    m_files->DeclineFileMessage(messageId);
}

void CNimbrelPCClient::CancelFileMessage(const std::string& messageId) {
    m_files->CancelFileMessage(messageId);
}

void CNimbrelPCClient::SetAvatarPath(const std::string& url, const std::string& path, bool persist) {
    m_files->SetAvatarPath(url, path, persist);
}

std::string CNimbrelPCClient::GetServiceIconPath(const std::string& url) {
    return m_files->GetServiceIconPath(url);
}

std::string CNimbrelPCClient::GetUserAvatarPath(const std::string& url) {
    return m_files->GetUserAvatarPath(url);
}

void CNimbrelPCClient::DownloadAvatar(const stAvatarRequest& request) { m_files->DownloadAvatar(request); }

// --- live-class client.
void CNimbrelPCClient::CreateTavloMgr() {
    CTavloMgr::stDeps deps;
    deps.serviceAddress = m_deps.tavloService;
    deps.homepage = m_deps.tavloHomepage;
    deps.store = m_deps.store;
    deps.notify = m_deps.notify;
    deps.account = this;
    deps.pictures = this;
    deps.values = &m_accountValues;
    deps.recordLogo = [this](const std::string& url, const std::string& path) {
        // The logo's path is recorded with persist set to true.
        SetAvatarPath(url, path, true);
    };
    auto tavlo = std::make_shared<CTavloMgr>(std::move(deps));
    tavlo->LoadHomepage();
    if (m_managers.m_messageMgr)
        m_managers.m_messageMgr->AddMessageHandler(tavlo.get());
    if (m_managers.m_groupMgr)
        m_managers.m_groupMgr->SetSchoolSync([this] {
            if (auto mgr = m_managers.GetTavloMgr())
                mgr->SyncHasCreatedSchool();
        });
    CAutoLock lock(m_managers.m_tavloLock);
    m_managers.m_tavloMgr = std::move(tavlo);
}
