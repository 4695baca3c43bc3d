/*
 * Asks the upgrade service whether a newer client exists and posts the outcome to the windows. A
 * request enters through CheckUpgrade or a server push, is queued by QueueTask and runs as Query
 * on a worker thread. Mode 0 uses a temporary connection before login, other modes the logged-in
 * client. Replies return through handleIqID to Answered, which posts the result and clears m_busy.
 * That flag, with its start time, keeps a second check from starting while one is still waiting.
 */
#include "Logic/Upgrade.h"

#include <thread>

#include <gloox/client.h>
#include <gloox/connectiontcpclient.h>
#include <gloox/iq.h>
#include <gloox/tag.h>

#include "Common/ClientText.h"
#include "Common/Constants.h"
#include "Common/NotifyUI.h"
#include "Common/TaskQueueThread.h"
#include "LogFile/LogLine.h"
#include "Logic/CoreContext.h"
#include "Logic/xmpp/LoadServer.h"
#include "Logic/xmpp/ExtensionRouter.h"
#include "Logic/xmpp/GxClient.h"
#include "utilix/SysUtil.h"

namespace {

std::mutex g_instanceLock;
std::shared_ptr<CUpgrade> g_instance;

constexpr int kKindQuery = 0;
constexpr int kKindPushReply = 2;
// One receive step is 100 ms, which bounds how late the wait loop notices a stop or the deadline.
constexpr int kRecvStepUs = 100 * 1000;

// Uses the steady clock, so changing the system time neither stretches nor cuts a timeout.
int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string UpgradeService() { return std::string("upgrade.") + SERVICE_DOMAIN; }

// A null info still posts the result message, with both parameters zero, so the windows learn that
// the check has ended.
void PostAnswer(ICoreContext* core, const std::shared_ptr<const stUpgradeInfo>& info) {
    std::shared_ptr<CNotifyUI> notify = NotifyOf(core);
    if (!notify)
        return;
    if (info)
        notify->PostCopiesToEnabledWnds<MSG_UPGRADE_RESULT>(*info);
    else
        notify->PostToEnabledWnds(MSG_UPGRADE_RESULT, 0, 0);
}

void PostNotSent(ICoreContext* core) {
    if (std::shared_ptr<CNotifyUI> notify = NotifyOf(core))
        notify->PostToEnabledWnds(MSG_UPGRADE_NOT_SENT, 0, 0);
}

}  // namespace

CUpgrade::CUpgradeStanza::CUpgradeStanza(int kind, int manual)
    : gloox::StanzaExtension(kExtUpgrade), m_manual(manual), m_kind(kind) {}

// Parses a received stanza. Without an item element m_info stays unset, while m_oper is still
// filled; a missing child of the item gives an empty string.
CUpgrade::CUpgradeStanza::CUpgradeStanza(const gloox::Tag* tag) : gloox::StanzaExtension(kExtUpgrade) {
    if (!tag)
        return;
    m_oper = tag->findAttribute("oper");
    const gloox::Tag* item = tag->findChild("item");
    if (!item)
        return;
    auto info = std::make_shared<stUpgradeInfo>();
    auto text = [item](const char* name) {
        const gloox::Tag* child = item->findChild(name);
        return child ? child->cdata() : std::string();
    };
    info->targetVersion = text("target-version");
    info->url = text("url");
    info->fileName = text("fileName");
    info->upgradeMode = text("upgrade-mode");
    info->desc = text("desc");
    info->needClean = text("needClean") == "1";
    info->verifyCode = text("verify-code");
    m_info = std::move(info);
}

const std::string& CUpgrade::CUpgradeStanza::filterString() const {
    static const std::string filter = std::string("/iq/upgrade[@xmlns='") + XMLNS_UPGRADE + "']";
    return filter;
}

// Builds the outgoing element. A push reply carries only the oper attribute; a query adds platform
// type, file version and channel. The children are attached to t by their constructor, so they are
// freed with it.
gloox::Tag* CUpgrade::CUpgradeStanza::tag() const {
    auto* t = new gloox::Tag("upgrade");
    t->setXmlns(XMLNS_UPGRADE);
    t->addAttribute("oper", m_kind == kKindPushReply ? UPGRADE_PUSH_INFO : UPGRADE_GET_INFO);
    if (m_kind != kKindQuery)
        return t;
    new gloox::Tag(t, "type", "W");
    new gloox::Tag(t, "version", GetCurrentFileVersion());
    new gloox::Tag(t, "channel", GetChannelId());
    // Only mode 2 is marked as manual; the check that follows a push runs as mode 1 and is not.
    if (m_manual == 2)
        new gloox::Tag(t, "manual", "true");
    return t;
}

CUpgrade::CUpgrade(gloox::ClientBase* client, ICoreContext* core) : m_client(client), m_core(core) {
    if (!m_client)
        return;
    m_client->registerIqHandler(this, kExtUpgrade);
    RegisterStanzaExtension(*m_client, new CUpgradeStanza());
}

CUpgrade::~CUpgrade() {
    // Set before waiting for the worker, because the loops in QueryBeforeLogin test it and would
    // otherwise run on to their deadline.
    m_stop = true;
    std::shared_ptr<CTaskQueueThread> thread;
    {
        // The thread is taken out under the lock but waited for outside it, so a QueueTask call
        // needing the lock is not held up by the wait.
        std::lock_guard lock(m_threadLock);
        thread = std::move(m_thread);
    }
    if (thread) {
        thread->ClearTask(true);
        thread->WaitForWorker(INFINITE);
    }
    // Handlers are removed after the worker has ended, since a running SendQuery could register
    // this object again.
    if (m_client) {
        m_client->removeIqHandler(this, kExtUpgrade);
        m_client->removeIDHandler(this);
    }
}

std::shared_ptr<CUpgrade> CUpgrade::GetInstance() {
    std::lock_guard lock(g_instanceLock);
    return g_instance;
}

void CUpgrade::SetInstance(std::shared_ptr<CUpgrade> upgrade) {
    std::shared_ptr<CUpgrade> old;
    {
        std::lock_guard lock(g_instanceLock);
        // The old instance is moved out so that its destructor, which waits for the worker, runs
        // after the lock is released.
        old = std::move(g_instance);
        g_instance = std::move(upgrade);
    }
}

// Creates the instance on first use; without a Jabber client the request ends silently. The local
// shared_ptr keeps the object alive during the call even if another thread replaces the instance.
void CUpgrade::CheckUpgrade(ICoreContext& core, int mode) {
    std::shared_ptr<CUpgrade> upgrade = GetInstance();
    if (!upgrade) {
        if (!core.GetJabberClient())
            return;
        upgrade = std::make_shared<CUpgrade>(core.GetJabberClient(), &core);
        SetInstance(upgrade);
    }
    upgrade->QueueTask(mode);
}

void CUpgrade::QueueTask(int mode) {
    const int64_t now = NowMs();
    if (m_busy.load()) {
        // An unanswered check blocks new ones only for the timeout. With a timeout of 30000 ms, a
        // request after 10 seconds is dropped and one after 30 is sent.
        if (now - m_busySince.load() < m_timeoutMs.load()) {
            VT_LOG_INFO("an upgrade check is running, mode " << mode << " dropped");
            return;
        }
        VT_LOG_WARN("the last upgrade check got no answer, asking again");
    }
    m_busy = true;
    // Start time and mode must be stored before the task is queued: the worker reads both, and
    // computes its deadline from the start time.
    m_busySince = now;
    m_mode = mode;
    std::lock_guard lock(m_threadLock);
    // The first request passes the task to the new thread's constructor; later ones add it to the
    // existing queue.
    if (!m_thread) {
        m_thread =
            std::make_shared<CTaskQueueThread>(&CUpgrade::QueryTask, this, true, "Veltis_upgradethread");
    } else {
        m_thread->AddTask(&CUpgrade::QueryTask, this);
    }
    m_thread->Start();
}

void CUpgrade::QueryTask(void* self) { static_cast<CUpgrade*>(self)->Query(); }

void CUpgrade::Query() {
    if (m_stop)
        return;
    const int mode = m_mode.load();
    if (mode == 0) {
        QueryBeforeLogin();
        return;
    }
    if (m_core)
        m_core->StopServerLookup();
    if (m_client)
        SendQuery(*m_client, mode);
}

// Passing this as the handler makes gloox deliver the reply with the same id to handleIqID. The IQ
// owns the extension added to it.
void CUpgrade::SendQuery(gloox::ClientBase& client, int mode) {
    gloox::IQ iq(gloox::IQ::Get, gloox::JID(UpgradeService()), client.getID());
    iq.addExtension(new CUpgradeStanza(kKindQuery, mode));
    client.send(iq, this, 0);
}

// Before a login the core's connection belongs to the login that follows: the check connects on a
// plain connection of its own to the same login server, so it neither signs in nor reaches the
// core's connection listeners.
void CUpgrade::QueryBeforeLogin() {
    CLoadServer* lookup = m_core ? m_core->GetLoadServer() : nullptr;
    std::string host;
    uint16_t port = 0;
    // One deadline covers both the wait for the server address and the wait for the answer,
    // counted from the moment the check was queued.
    const int64_t deadline = m_busySince.load() + m_timeoutMs.load();
    // the lookup of start-up may still run: its login server is the one to ask
    while (lookup && !lookup->GetLoginServer(host, port) && !m_stop && NowMs() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!lookup || host.empty() || m_stop) {
        VT_LOG_WARN("no login server for the upgrade check");
        m_busy = false;
        PostNotSent(m_core);
        return;
    }
    m_core->StopServerLookup();
    gloox::Client client(SERVICE_DOMAIN);
    client.setTls(gloox::TLSDisabled);
    client.setCompression(false);
    client.setPort(port);
    client.setServer(host);
    if (auto* tcp = dynamic_cast<gloox::ConnectionTCPClient*>(client.connectionImpl()))
        tcp->setServer(host, port);
    RegisterStanzaExtension(client, new CUpgradeStanza());
    // Reset before the query goes out, so an earlier answer cannot end this wait.
    m_preLoginAnswered = false;
    if (!client.connect(false)) {
        VT_LOG_WARN("client.connect(false) failed, upgrade check not sent");
        m_busy = false;
        PostNotSent(m_core);
        return;
    }
    SendQuery(client, 0);
    gloox::ConnectionError e = gloox::ConnNoError;
    // With connect(false) gloox does not run its own receive loop, so it is pumped here.
    // handleIqID is called from inside recv, on this thread, and Answered sets the flag that ends
    // the loop.
    while (e == gloox::ConnNoError && !m_preLoginAnswered && !m_stop && NowMs() < deadline)
        e = client.recv(kRecvStepUs);
    const bool answered = m_preLoginAnswered.load();
    // The local client must drop its reference to this handler before it disconnects and goes out
    // of scope.
    client.removeIDHandler(this);
    client.disconnect();
    // When an answer came, Answered has already posted the result and cleared m_busy, so only the
    // failing case does so here.
    if (!answered) {
        VT_LOG_WARN("no upgrade answer before login, error " << e);
        m_busy = false;
        PostNotSent(m_core);
    }
}

// Handles a push from the service: acknowledges it under the same id, then queues a normal check
// to fetch the details. Other upgrade requests are accepted without any action.
bool CUpgrade::handleIq(const gloox::IQ& iq) {
    const auto* ext = iq.findExtension<CUpgradeStanza>(kExtUpgrade);
    if (ext && ext->oper() == UPGRADE_PUSH_INFO && m_client) {
        gloox::IQ reply(gloox::IQ::Result, gloox::JID(UpgradeService()), iq.id());
        reply.addExtension(new CUpgradeStanza(kKindPushReply));
        m_client->send(reply, this, 0);
        QueueTask(1);
    }
    return true;
}

// An error reply ends the check as well; if it carries no item, the windows get the same zero
// message as for a result without one.
void CUpgrade::handleIqID(const gloox::IQ& iq, int /*context*/) {
    if (iq.subtype() != gloox::IQ::Result && iq.subtype() != gloox::IQ::Error)
        return;
    const auto* ext = iq.findExtension<CUpgradeStanza>(kExtUpgrade);
    // the service's acknowledgement of our reply to a push carries nothing to show
    if (iq.subtype() == gloox::IQ::Result && ext && ext->oper() == UPGRADE_PUSH_INFO)
        return;
    Answered(iq);
}

void CUpgrade::Answered(const gloox::IQ& iq) {
    const auto* ext = iq.findExtension<CUpgradeStanza>(kExtUpgrade);
    std::shared_ptr<const stUpgradeInfo> info = ext ? ext->info() : nullptr;
    if (info)
        VT_LOG_INFO("newer client " << info->targetVersion << ", mode " << info->upgradeMode);
    PostAnswer(m_core, info);
    m_busy = false;
    // Releases the wait in QueryBeforeLogin. The other modes have no loop waiting for this flag.
    if (m_mode.load() == 0)
        m_preLoginAnswered = true;
}
