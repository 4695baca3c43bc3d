#include "Logic/PresenceMgr.h"

#include <cstdlib>
#include <ctime>
#include <set>
#include <unordered_set>

#include <gloox/clientbase.h>
#include <gloox/iq.h>
#include <gloox/presence.h>
#include <gloox/tag.h>

#include "Common/Constants.h"
#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "Data/DataMgr.h"
#include "LogFile/LogLine.h"
#include "Logic/CoreContext.h"
#include "Logic/xmpp/ExtensionRouter.h"
#include "Logic/xmpp/TagStanza.h"

namespace {

constexpr unsigned kWriteBackThreshold = 30;

int64_t Now() { return static_cast<int64_t>(std::time(nullptr)); }

// The main window's lists show the user's new presence.
void Announce(const std::shared_ptr<CNotifyUI>& notify, const std::string& user) {
    if (user.empty())
        return;
    if (notify)
        notify->PostToMainWnd<MSG_PRESENCE_CHANGED>(std::make_unique<std::string>(user));
}

std::string JidOf(const std::string& id) {
    return id.find('@') == std::string::npos ? id + "@" + SERVICE_DOMAIN : id;
}

}  // namespace

CPresenceMgr::CPresenceMgr(gloox::ClientBase* client, ICoreContext* core)
    : m_client(client),
      m_core(core),
      m_cache(std::make_unique<CDBWriteBackCache<const stDBPresence>>(
          kWriteBackThreshold, core ? &core->Store() : nullptr,
          [](CDataMgr& store, const stDBPresence* row) { store.Contacts().WritePresenceRow(row); })) {
    RegisterStanzaExtension(*m_client, CTagStanza::Prototype(kExtPresence, "query", XMLNS_PRESENCE));
    m_client->registerPresenceHandler(this);
    m_client->registerIqHandler(this, kExtPresence);
}

CPresenceMgr::~CPresenceMgr() {
    m_cache.reset();
    std::lock_guard lock(m_mutex);
    m_presences.clear();
}

void CPresenceMgr::Record(const std::string& fullJid, int presence, int64_t time) {
    gloox::JID jid(fullJid);
    if (jid.username().empty())
        return;
    std::lock_guard lock(m_mutex);
    m_presences[jid.username()][jid.resource()] = Entry{presence, time};
}

bool CPresenceMgr::GetPresence(const std::string& userKey, Presence& out) {
    std::lock_guard lock(m_mutex);
    auto it = m_presences.find(userKey);
    if (it == m_presences.end())
        return false;
    out.clear();
    for (const auto& [resource, entry] : it->second)
        out[resource] = entry.presence;
    return true;
}

void CPresenceMgr::FlushCache() { m_cache->DBWriteBackInstantly(); }

void CPresenceMgr::handlePresence(const gloox::Presence& presence) {
    const std::shared_ptr<CNotifyUI> notify = NotifyOf(m_core);
    if (notify)
        notify->PostToMainWnd(MSG_SERVICE_DATA_SEEN, 0, 0);
    const int type = static_cast<int>(presence.presence());
    const int64_t now = Now();
    if (presence.from().bare() == m_client->jid().bare()) {
        Record(presence.from().full(), type, now);
        // the account's phone signed in or out: the main window tells the user
        const std::string resource = presence.from().resource();
        if ((resource == "android" || resource == "iOS") && notify)
            notify->PostToMainWnd<MSG_OTHER_DEVICE_PRESENCE>(
                std::make_unique<stOwnDevicePresence>(stOwnDevicePresence{resource, type}));
        return;
    }
    auto row = std::make_shared<stDBPresence>();
    row->jid = presence.from().full();
    row->presence = type;
    row->time = static_cast<int32_t>(now);
    // queued for the store before it shows: a flush by whoever saw the new presence writes it
    m_cache->Add(std::move(row));
    Record(presence.from().full(), type, now);
    Announce(notify, presence.from().username());
}

void CPresenceMgr::ProbeAsync(const std::vector<std::string>& ids, int) {
    if (ids.empty())
        return;
    std::vector<std::string> jids;
    for (const std::string& id : ids)
        jids.push_back(JidOf(id));
    // the list travels in the task: a task the core drops unrun (it stops) frees it
    auto list = std::make_shared<const std::vector<std::string>>(std::move(jids));
    auto task = [this, list](void*) { Probe(*list); };
    if (!m_core || m_core->PostTask(task, nullptr) != 0)
        task(nullptr);
}

void CPresenceMgr::Probe(const std::vector<std::string>& jids) {
    std::vector<std::string> unknown;
    {
        std::lock_guard lock(m_mutex);
        for (const std::string& jid : jids)
            if (!m_presences.count(gloox::JID(jid).username()))
                unknown.push_back(jid);
    }
    if (!unknown.empty() && m_core) {
        std::vector<stStoredPresence> stored;
        m_core->Store().Contacts().GetPresenceOfJids(unknown, stored);
        for (const stStoredPresence& p : stored)
            if (p.presence >= 0 && p.presence <= kPresenceUnavailable)
                Record(p.jid, p.presence, p.time);
    }
    auto* query = new gloox::Tag("query");
    query->setXmlns(XMLNS_PRESENCE);
    for (const std::string& jid : jids)
        new gloox::Tag(query, "item", "jid", jid);
    const std::string id = m_client->getID();
    {
        std::lock_guard lock(m_mutex);
        std::vector<std::string>& users = m_probes[id];
        for (const std::string& jid : jids)
            users.push_back(gloox::JID(jid).username());
    }
    gloox::IQ iq(gloox::IQ::Get, gloox::JID(std::string("presence.") + SERVICE_DOMAIN), id);
    iq.addExtension(new CTagStanza(kExtPresence, std::string(), query));
    m_client->send(iq, this, 1);
}

std::unordered_set<std::string> CPresenceMgr::ApplyItems(const gloox::Tag* query) {
    const int64_t now = Now();
    std::set<std::string> changed;
    for (const gloox::Tag* item : query->findChildren("item")) {
        const std::string jid = item->findAttribute("jid");
        const std::string status = item->findAttribute("status");
        if (jid.empty() || status.empty())
            continue;
        const int value = std::atoi(status.c_str());
        if (value >= 0 && value <= kPresenceUnavailable) {
            Record(jid, value, now);
            changed.insert(gloox::JID(jid).username());
        }
    }
    for (const std::string& user : changed)
        Announce(NotifyOf(m_core), user);
    return std::unordered_set<std::string>(changed.begin(), changed.end());
}

bool CPresenceMgr::handleIq(const gloox::IQ& iq) {
    const gloox::Tag* query = FindTagStanza(iq, kExtPresence);
    if (!query || iq.subtype() != gloox::IQ::Set)
        return false;
    ApplyItems(query);
    m_client->send(gloox::IQ(gloox::IQ::Result, iq.from(), iq.id()));
    return true;
}

void CPresenceMgr::handleIqID(const gloox::IQ& iq, int) {
    const gloox::Tag* query = FindTagStanza(iq, kExtPresence);
    std::vector<std::string> asked;
    {
        std::lock_guard lock(m_mutex);
        if (auto it = m_probes.find(iq.id()); it != m_probes.end()) {
            asked = std::move(it->second);
            m_probes.erase(it);
        }
    }
    std::unordered_set<std::string> answered;
    if (iq.subtype() != gloox::IQ::Result || !query)
        VT_LOG_WARN("presence probe refused");
    else
        answered = ApplyItems(query);
    // the asked users the answer left out are told too: whatever waited for their presence goes on
    for (const std::string& user : asked)
        if (answered.insert(user).second)
            Announce(NotifyOf(m_core), user);
}
