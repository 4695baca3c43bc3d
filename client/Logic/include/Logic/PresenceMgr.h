// The presences of the other users: every presence the service delivers is kept in memory per
// user and resource and written behind to the local store; probes ask "presence.z" (extension 68,
// "query" in "presence.solvar") for the presences of users the client has none of.
//
// handlePresence and handleIq run on the receive thread "Veltis_IM"; GetPresence and the probe may
// be called from any thread (the map is guarded); the probe's store reads run on "sendThread".
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include <gloox/gloox.h>
#include <gloox/iqhandler.h>
#include <gloox/presencehandler.h>

#include "Common/DBWriteBackCache.h"
#include "Services/PresenceStatus.h"
#include "Records/ContactRecords.h"

namespace gloox {
class ClientBase;
}

constexpr int kExtPresence = gloox::ExtUser + 19;
static_assert(kExtPresence == 68, "the presence query is extension 68");

class ICoreContext;

class CPresenceMgr : public gloox::PresenceHandler, public gloox::IqHandler {
public:
    using Presence = PresenceMap;

    // core: where probes are queued, the store presences are kept in and the notifier (null: a
    // probe runs on the caller's thread, nothing is stored or posted).
    explicit CPresenceMgr(gloox::ClientBase* client, ICoreContext* core = nullptr);
    ~CPresenceMgr() override;
    CPresenceMgr(const CPresenceMgr&) = delete;
    CPresenceMgr& operator=(const CPresenceMgr&) = delete;

    // The presence kept for a user (the user part of its JID); false when none is kept.
    bool GetPresence(const std::string& userKey, Presence& out);
    // Writes the collected presences to the store now (at logout).
    void FlushCache();
    // Queues a probe of the users (profile ids or JIDs) on "sendThread": stored presences first
    // for those without one in memory, then the query to "presence.z". An empty list does nothing.
    void ProbeAsync(const std::vector<std::string>& ids, int flag);

    // gloox, on the receive thread.
    void handlePresence(const gloox::Presence& presence) override;
    bool handleIq(const gloox::IQ& iq) override;
    void handleIqID(const gloox::IQ& iq, int context) override;

private:
    struct Entry {
        int presence = 5;
        int64_t time = 0;
    };
    void Record(const std::string& fullJid, int presence, int64_t time);
    void Probe(const std::vector<std::string>& jids);
    // The users whose presence the items changed.
    std::unordered_set<std::string> ApplyItems(const gloox::Tag* query);

    gloox::ClientBase* m_client;
    ICoreContext* m_core;
    // Goes first in the destructor: its writer thread ends before the maps do.
    std::unique_ptr<CDBWriteBackCache<const stDBPresence>> m_cache;
    std::mutex m_mutex;
    std::map<std::string, std::map<std::string, Entry>> m_presences;  // user part -> resource -> entry
    std::map<std::string, std::vector<std::string>> m_probes;         // probe id -> asked user parts
};
