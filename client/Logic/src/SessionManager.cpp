#include "Logic/SessionManager.h"

#include <cstdlib>

#include <unordered_map>

#include <gloox/clientbase.h>
#include <gloox/iq.h>
#include <gloox/tag.h>

#include "Codec/TextTree.h"
#include "Common/NotifyUI.h"
#include "Data/DataMgr.h"
#include "LogFile/LogLine.h"
#include "Logic/ServiceActivity.h"
#include "Logic/HeaderRows.h"
#include "Logic/HistoryMessage.h"
#include "Logic/MessageMgr.h"
#include "Logic/CoreContext.h"
#include "Logic/CoreManagers.h"
#include "Logic/OrgCache.h"
#include "Logic/xmpp/ExtensionRouter.h"

namespace {

const char kXmlnsEvent[] = "event.solvar";
const char kService[] = "session.z";

const std::string& FilterOf(const char* xmlns) {
    static const std::string session = std::string("/iq/x[@xmlns='") + kXmlnsSessionService + "']";
    static const std::string event = std::string("/iq/x[@xmlns='") + kXmlnsEvent + "']";
    return xmlns == kXmlnsSessionService ? session : event;
}

}  // namespace

// --- rows

const std::string* CSessionManager::CSessionData::Field(std::string_view column) const {
    for (size_t k = m_fields.size(); k-- > 0;)
        if ((*m_header)[k] == column)
            return &m_fields[k];
    return nullptr;
}

std::string CSessionManager::CSessionData::Text(std::string_view column) const {
    const std::string* field = Field(column);
    return field ? *field : std::string();
}

int64_t CSessionManager::CSessionData::Number(std::string_view column) const {
    const std::string* field = Field(column);
    return field ? CHeaderRows::Number(*field) : 0;
}

// --- elements

const std::string& CSessionManager::CStanzaBase::filterString() const {
    return FilterOf(kXmlnsSessionService);
}

gloox::StanzaExtension* CSessionManager::CStanzaBase::newInstance(const gloox::Tag* tag) const {
    if (!tag)
        return nullptr;
    if (tag->xmlns() == kXmlnsSessionService)
        return new CSessionStanza(tag);
    if (tag->xmlns() == kXmlnsEvent)
        return new CEventStanza();
    return nullptr;
}

gloox::Tag* CSessionManager::CStanzaBase::tag() const { return new gloox::Tag("x"); }

// The anchor is only kept here: the handler stores it after the rows are applied.
CSessionManager::CSessionStanza::CSessionStanza(const gloox::Tag* tag) {
    ReadTagOrText(tag, [this](const auto* node) { Read(node); });
}

template <class Node>
void CSessionManager::CSessionStanza::Read(const Node* tag) {
    m_action = tag->findAttribute("action");
    for (const Node* child : tag->children()) {
        if (child->name() == "lastAnchor") {
            m_hasAnchor = true;
            m_anchor = child->cdata();
        } else if (child->name() == "item") {
            CHeaderRows item;
            item.Read(child);
            // a row read after a shorter header is named by its first names
            const auto header = std::make_shared<const std::vector<std::string>>(std::move(item.header));
            for (size_t i = 0; i < item.rows.size(); ++i) {
                if (item.rows[i].size() == item.headerSizes[i])
                    m_rows.push_back(std::make_shared<CSessionData>(header, std::move(item.rows[i])));
            }
        }
    }
}

gloox::Tag* CSessionManager::CSessionStanza::tag() const {
    if (m_kind != kRequest)
        return nullptr;
    auto* x = new gloox::Tag("x");
    x->setXmlns(kXmlnsSessionService);
    x->addAttribute("action", "negotiate");
    x->addAttribute("dataid", "0004");
    new gloox::Tag(x, "lastAnchor", m_anchor);
    return x;
}

const std::string& CSessionManager::CEventStanza::filterString() const { return FilterOf(kXmlnsEvent); }

gloox::Tag* CSessionManager::CEventStanza::tag() const {
    auto* x = new gloox::Tag("x");
    x->setXmlns(kXmlnsEvent);
    x->addAttribute("code", m_code);
    x->addAttribute("param", m_param);
    return x;
}

// --- manager

CSessionManager::CSessionManager(gloox::ClientBase* client, ICoreContext* core)
    : m_client(client), m_core(core) {
    if (!m_client)
        return;
    RegisterStanzaExtension(*m_client, new CStanzaBase());
    m_client->registerIqHandler(this, kExtSession);
}

bool CSessionManager::QuerySessions() {
    if (!m_client)
        return false;
    gloox::IQ iq(gloox::IQ::Get, gloox::JID(kService), m_client->getID());
    iq.addExtension(new CSessionStanza(m_core->Store().KeyValues().GetETag(kAnchorKey)));
    m_client->send(iq, this, kNegotiate);
    return true;
}

bool CSessionManager::SendSessionEvent(const std::string& bareJid, int64_t sequence, HWND hwnd) {
    if (!m_client)
        return false;
    const std::string id = m_client->getID();
    gloox::IQ iq(gloox::IQ::Set, gloox::JID(kService), id);
    iq.addExtension(new CEventStanza("001", bareJid + "," + std::to_string(sequence)));
    if (hwnd && IsWindow(hwnd) && m_core)
        m_core->AddIqRequestor(id, hwnd);
    m_client->send(iq, this, kEvent);
    return true;
}

bool CSessionManager::handleIq(const gloox::IQ& iq) {
    PostServiceActivity(m_core);
    return handleGetSessionsIq(iq);
}

void CSessionManager::handleIqID(const gloox::IQ& iq, int context) {
    PostServiceActivity(m_core);
    if (context == kNegotiate) {
        handleGetSessionsIq(iq);
    } else if (context == kEvent && m_core) {
        // the window that asked hears whether the service took the event
        HWND hwnd = m_core->TakeIqRequestor(iq.id());
        if (hwnd && IsWindow(hwnd))
            PostMessage(hwnd, MSG_SESSION_RESULT, iq.subtype() == gloox::IQ::Result ? 1 : 0, 0);
    }
}

bool CSessionManager::handleGetSessionsIq(const gloox::IQ& iq) {
    const auto* stanza = iq.findExtension<CSessionStanza>(kExtSession);
    if (!stanza) {
        VT_LOG_ERROR("find extension error");
        return false;
    }
    CDataMgr* store = &m_core->Store();
    std::vector<std::shared_ptr<CHistoryMessage>> list;
    std::vector<std::pair<int64_t, int32_t>> said;  // each of list's newest sequence and status
    bool anchorStored = !stanza->hasAnchor();
    {
        CDataMgr::CTransaction batch(*store);
        // the newest stored message of each conversation to compare, looked up together (this loop
        // writes no message)
        std::vector<std::string> compared;
        for (const auto& row : stanza->rows())
            if (row->Number("flag") != 2 && row->Number("maxsequence") > 0)
                compared.push_back(row->Text("jid"));
        std::unordered_map<std::string, int64_t> newest;  // each of them, unless a look-up failed
        newest.reserve(compared.size());
        store->Messages().GetMaxSequences(compared, newest);
        for (const auto& row : stanza->rows()) {
            const std::string jid = row->Text("jid");
            if (row->Number("flag") == 2) {
                store->Sessions().DeleteSession(jid);
                continue;
            }
            const int64_t maxsequence = row->Number("maxsequence");
            // a session row left behind its stored messages (a sync cut short after they were
            // stored) is brought forward by fetching the newest message again
            std::shared_ptr<CSessionStruct> session;
            if (maxsequence <= 0)
                continue;  // nothing on the server to fetch
            const auto found = newest.find(jid);
            const int64_t stored =
                found != newest.end() ? found->second : store->Messages().GetMaxSequence(jid);
            if (maxsequence <= stored &&
                (!(session = store->GetSession(jid)) || session->lastSequence >= maxsequence))
                continue;
            said.emplace_back(maxsequence, static_cast<int32_t>(row->Number("status")));
            auto h = std::make_shared<CHistoryMessage>(jid);
            h->AddSection(maxsequence, 1);
            list.push_back(h);
        }
        // what the service said of the fetched conversations, for their session rows
        std::vector<const std::string*> fetched;
        fetched.reserve(list.size());
        for (const auto& h : list)
            fetched.push_back(&h->jid);
        const auto infos = m_core->OrgCache().SessionCacheInfos(fetched, true);
        for (size_t i = 0; i < list.size(); ++i) {
            infos[i]->maxsequence = said[i].first;
            infos[i]->status = said[i].second;
        }
        // with messages to fetch, the anchor waits for the batch that stores them
        if (!anchorStored && list.empty() && batch.AllWritten()) {
            store->KeyValues().SetETag(kAnchorKey, stanza->anchor());
            anchorStored = true;
        }
        if (!batch.Commit())
            anchorStored = false;
    }
    VT_LOG_DEBUG("rows " << stanza->rows().size() << ", history " << list.size());
    if (!list.empty() && m_core) {
        if (auto messages = m_core->Managers().GetMessageMgr()) {
            std::pair<std::string, std::string> etag;
            if (stanza->hasAnchor())
                etag = {kAnchorKey, stanza->anchor()};
            messages->SendHistoryQuery(list, CMessageMgr::kSessionSync, etag);
        }
    } else if (!anchorStored) {
        VT_LOG_WARN("rows not all written: the anchor is kept");
    }
    if (stanza->action() == "synAlert")
        QuerySessions();
    return true;
}
