// The upgrade check: asks the upgrade service ("upgrade." + domain) whether a newer client exists
// and hands its answer to the open windows as 0x9015 (a heap stUpgradeInfo, or 0 for none).
//
// Modes: 0 the login window before a login (a connection of the check's own to the login server,
// closed after the answer; 0x9025 when it cannot be made or no answer comes in time), 1 after the
// login and on the service's push, 2 the user asked (adds "manual"). One check at a time: a check
// asked for while one runs is dropped, unless the running one has waited longer than the time-out.
//
// Threads: CheckUpgrade and QueueTask on the UI thread or the receive thread (a push); the query on
// "Veltis_upgradethread"; answers on the thread that receives on the connection.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include <gloox/gloox.h>
#include <gloox/iqhandler.h>
#include <gloox/stanzaextension.h>

#include "Records/UpgradeInfo.h"

namespace gloox {
class ClientBase;
}
class CTaskQueueThread;
class ICoreContext;

constexpr int kExtUpgrade = gloox::ExtUser + 10;
static_assert(kExtUpgrade == 59, "upgrade is extension 59");

class CUpgrade : public gloox::IqHandler {
public:
    // "upgrade" in "upgrade.solvar": a query (kind 0), the reply to a push (kind 2), or an answer.
    class CUpgradeStanza : public gloox::StanzaExtension {
    public:
        explicit CUpgradeStanza(int kind = 0, int manual = 1);
        explicit CUpgradeStanza(const gloox::Tag* tag);
        const std::string& filterString() const override;
        gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override {
            return new CUpgradeStanza(tag);
        }
        gloox::Tag* tag() const override;
        gloox::StanzaExtension* clone() const override { return new CUpgradeStanza(*this); }

        const std::string& oper() const { return m_oper; }
        // The offered client of an answer with an item; shared with clones.
        const std::shared_ptr<const stUpgradeInfo>& info() const { return m_info; }

    private:
        std::shared_ptr<const stUpgradeInfo> m_info;
        std::string m_oper;
        int m_manual = 1;
        int m_kind = 0;
    };

    // core: its load-server lookup (stopped before a query) and connection (null: none).
    CUpgrade(gloox::ClientBase* client, ICoreContext* core);
    ~CUpgrade() override;
    CUpgrade(const CUpgrade&) = delete;
    CUpgrade& operator=(const CUpgrade&) = delete;

    // The process's check: made by the client core with its managers, dropped with them.
    static std::shared_ptr<CUpgrade> GetInstance();
    static void SetInstance(std::shared_ptr<CUpgrade> upgrade);
    // Queues a check on the process's check (made on the core's connection when missing).
    static void CheckUpgrade(ICoreContext& core, int mode);

    void QueueTask(int mode);
    bool IsBusy() const { return m_busy.load(); }
    // How long a check may wait for its answer before the next one is let through.
    void SetTimeout(std::chrono::milliseconds timeout) { m_timeoutMs = timeout.count(); }

    bool handleIq(const gloox::IQ& iq) override;
    void handleIqID(const gloox::IQ& iq, int context) override;

private:
    static void QueryTask(void* self);
    void Query();
    void QueryBeforeLogin();
    void SendQuery(gloox::ClientBase& client, int mode);
    void Answered(const gloox::IQ& iq);

    gloox::ClientBase* m_client;  // not owned
    ICoreContext* m_core;
    std::shared_ptr<CTaskQueueThread> m_thread;
    std::mutex m_threadLock;
    std::atomic<int> m_mode{1};
    std::atomic<bool> m_busy{false};
    std::atomic<int64_t> m_busySince{0};  // steady-clock milliseconds
    std::atomic<bool> m_preLoginAnswered{false};
    std::atomic<bool> m_stop{false};
    std::atomic<int64_t> m_timeoutMs{20000};
};
