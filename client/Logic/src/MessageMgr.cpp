#include "Logic/MessageMgr.h"

#include <algorithm>
#include <numeric>

#include <gloox/carbons.h>
#include <gloox/clientbase.h>
#include <gloox/dataform.h>
#include <gloox/forward.h>
#include <gloox/iq.h>
#include <gloox/message.h>
#include <gloox/messageeventfilter.h>
#include <gloox/messagesession.h>
#include <gloox/chatstatefilter.h>
#include <gloox/tag.h>

#include "Common/NotifyUI.h"
#include "Data/DataMgr.h"
#include "LogFile/LogLine.h"
#include "Logic/MessageTexts.h"
#include "Logic/CoreContext.h"
#include "Logic/CoreManagers.h"
#include "Logic/StoredMessages.h"
#include "Codec/BodyXml.h"
#include "Codec/MessageReading.h"
#include "Bodies/NormalBody.h"
#include "Logic/OrgCache.h"
#include "Logic/QueryHistory.h"
#include "Logic/ReliableNoticeMgr.h"
#include "Logic/SaveMessage.h"
#include "Logic/ServiceActivity.h"
#include "Logic/xmpp/ExtensionRouter.h"
#include "Logic/xmpp/StanzaExtensions.h"

namespace {

const char kXmlnsPublish[] = "publish.solvar";
const char kRelnotice[] = "relnotice.";
const char kRelnoticeJid[] = "relnotice.z";
const char kDomain[] = "z";
enum { kPublishContext = 2 };

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

std::string OwnBareJid(IOwnAccount* account) {
    return account ? gloox::JID(account->GetClientJid()).bare() : std::string();
}

// Fills the session row from a history message; false when nothing changed. own: the account's
// bare JID, whose mentions mark the row.
bool UpdateSessionFrom(CSessionStruct& row, const CMessageStruct& m, const std::string& own) {
    bool changed = false;
    if (m.sequence > row.lastSequence) {
        row.lastSequence = m.sequence;
        row.stanzaId = m.stanzaId;
        row.contentType = m.contentType;
        row.state = m.state;
        row.msgType = m.msgType;
        row.sender = m.sender;
        row.recipient = m.recipient;
        row.content = m.content;
        row.time = m.datetime;
        changed = true;
    }
    if (m.hasAt && row.atSender.empty()) {
        CNormalBody body;
        ReadBody(body, m.content);
        for (const auto& s : body.sections) {
            if (s->kind == SectionKind::Mention && (s->text == own || s->text == CNormalBody::kMentionAll)) {
                row.atSender = m.sender;
                row.atSequence = m.sequence;
                changed = true;
                break;
            }
        }
    }
    return changed;
}

void TakeCachedUnread(CSessionStruct& row, const stSessionCacheInfo* info, int64_t sequence) {
    if (info && info->maxsequence.load() == sequence && info->status.load() > 0)
        row.unreadCount = info->status.load();
}

}  // namespace

// --- publish element

CMessageMgr::CSessionReg::CSessionReg(std::map<std::string, int32_t> items)
    : gloox::StanzaExtension(kExtSessionReg), m_items(std::move(items)) {}

CMessageMgr::CSessionReg::CSessionReg(const gloox::Tag* tag) : gloox::StanzaExtension(kExtSessionReg) {
    if (!tag)
        return;
    for (const gloox::Tag* item : tag->findChildren("item")) {
        std::string jid = item->findAttribute("jid");
        if (jid.empty())
            if (const gloox::Tag* j = item->findChild("jid"))
                jid = j->cdata();
        if (StartsWith(jid, kRelnotice))
            jid = kRelnotice;
        std::string value = item->findAttribute("type");
        if (value.empty())
            if (const gloox::Tag* a = item->findChild("action"))
                value = a->cdata();
        m_items[jid] = value == "1" ? 1 : 0;
    }
}

const std::string& CMessageMgr::CSessionReg::filterString() const {
    static const std::string filter = std::string("/iq/publish[@xmlns='") + kXmlnsPublish + "']";
    return filter;
}

gloox::Tag* CMessageMgr::CSessionReg::tag() const {
    auto* t = new gloox::Tag("publish");
    t->setXmlns(kXmlnsPublish);
    for (const auto& [jid, flag] : m_items) {
        gloox::Tag* item = new gloox::Tag(t, "item");
        new gloox::Tag(item, "jid", jid);
        new gloox::Tag(item, "action", std::to_string(flag));
    }
    return t;
}

// --- manager

int CMessageMgr::ContextOfKind(int kind) {
    switch (kind) {
    case kFirstPageGap: return 3;
    case kWindowGap: return 4;
    case kReplace: return 5;
    case kSessionSync: return 6;
    case kRecall: return 7;
    default: return 1;
    }
}

CMessageMgr::CMessageMgr(gloox::ClientBase* client, ICoreContext* core) : m_client(client), m_core(core) {
    if (!m_client)
        return;
    RegisterStanzaExtension(*m_client, new gloox::DataForm(static_cast<const gloox::Tag*>(nullptr)));
    RegisterStanzaExtension(*m_client, new CSessionReg());
    RegisterStanzaExtension(*m_client, new CQueryHistory(core, &core->Store()));
    RegisterStanzaExtension(*m_client, new CErrorStanza());
}

CMessageMgr::~CMessageMgr() = default;

void CMessageMgr::AddMessageHandler(MessageHandler* handler) {
    if (handler && std::find(m_listeners.begin(), m_listeners.end(), handler) == m_listeners.end())
        m_listeners.push_back(handler);
}

void CMessageMgr::RemoveMessageHandler(MessageHandler* handler) {
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), handler), m_listeners.end());
}

void CMessageMgr::handleMessageSession(gloox::MessageSession* session) {
    if (m_session && m_client)
        m_client->disposeMessageSession(m_session);
    m_session = session;
    session->registerMessageHandler(this);
    // the filters belong to the session
    (new gloox::MessageEventFilter(session))->registerMessageEventHandler(this);
    (new gloox::ChatStateFilter(session))->registerChatStateHandler(this);
}

void CMessageMgr::handleMessage(const gloox::Message& msg, gloox::MessageSession* session) {
    PostServiceActivity(m_core);
    for (MessageHandler* l : m_listeners)
        if (l->OnMessage(msg, session))
            return;
    if (StartsWith(msg.from().bare(), kRelnotice)) {
        if (auto notices = m_core ? m_core->Managers().GetReliableNoticeMgr() : nullptr)
            notices->HandleIncomingNotice(msg);
        return;
    }

    const std::string own = OwnBareJid(m_core);
    std::unique_ptr<CServerMessage> parsed;
    if (msg.from().bare() == msg.to().bare()) {
        // a copy of what the account sent or received elsewhere counts only from the account itself
        if (own.empty() || msg.from().bare() != own)
            return;
        const auto* carbon = msg.findExtension<gloox::Carbons>(gloox::ExtCarbons);
        const auto* forwarded =
            carbon ? dynamic_cast<const gloox::Message*>(carbon->embeddedStanza()) : nullptr;
        if (!forwarded)
            return;
        parsed = std::make_unique<CServerMessage>(ReadServerMessage(*forwarded, own));
    } else {
        parsed = std::make_unique<CServerMessage>(ReadServerMessage(msg, own));
    }
    CMessageStruct& m = *parsed->message;
    const bool isError = msg.subtype() == gloox::Message::Error;
    if (m.sequence == 0 && !isError)
        return;
    if (!isError && !own.empty() && m.sender.bare() == own)
        m.state = MessageState::Sent;

    CDataMgr* store = &m_core->Store();
    if (isError) {
        // never stored: an error stanza names no conversation of its own
        const auto* error = msg.findExtension<CErrorStanza>(kExtErrorStanza);
        if (error)
            m.state = error->code() == "0001002" ? MessageState::SmsQuotaUsedUp : MessageState::Sending;
        m.msgType = ConversationKind::Error;
        WorkOutSession(*parsed, own);
    } else if (m.state == MessageState::Sent) {
        m.searchKey = MessageSearchKey(m.contentType, m.content);
        std::unique_ptr<CMessageStruct> stored(
            store->Messages().GetMessageByStanzaId(m.stanzaId, m.conversation.bare(), m.sender.bare()));
        if (!stored) {
            store->Messages().AddMessage(&m);
        } else {
            stored->state = MessageState::Sent;
            stored->sequence = m.sequence;
            stored->datetime = m.datetime;
            stored->content = m.content;
            stored->searchKey = m.searchKey;
            store->Messages().UpdateMessage(stored.get());
        }
        std::shared_ptr<CSessionStruct> session = SessionOfMessage(*parsed, own);
        parsed->session = std::make_shared<const CSessionStruct>(*session);
        std::unique_ptr<CSessionStruct> row(store->Sessions().GetSessionByStanzaId(m.stanzaId));
        if (!row) {
            store->Sessions().AddOrUpdateSession(session.get());
        } else {
            row->state = MessageState::Sent;
            row->lastSequence = session->lastSequence;
            row->time = session->time;
            row->content = session->content;
            row->unreadCount = session->unreadCount;
            store->Sessions().UpdateSession(row.get());
        }
    } else {
        SaveMessageAndSession(*store, parsed.get(), own);
    }
    if (auto n = m_core->Notify())
        n->PostToMainWnd<MSG_SHOW_MESSAGE>(std::move(parsed));
}

bool CMessageMgr::handleIq(const gloox::IQ& iq) {
    PostServiceActivity(m_core);
    const auto* reg = iq.findExtension<CSessionReg>(kExtSessionReg);
    if (!reg)
        return true;
    for (const auto& [jid, flag] : reg->items()) {
        if (flag != 1)
            continue;
        gloox::JID j(jid);
        std::string text;
        if (StartsWith(jid, kRelnotice)) {
            text = kRelnoticeJid;
            if (m_core)
                ::MarkConversationRead(m_core->Store(), kRelnoticeJid);
        } else if (!j.username().empty()) {
            text = j.bare();
            if (m_core)
                ::MarkConversationRead(m_core->Store(), text);
        } else {
            text = jid;
        }
        if (auto n = m_core->Notify())
            n->PostToMainWnd<MSG_SERVER_PUSH>(std::make_unique<std::string>(text));
    }
    return true;
}

void CMessageMgr::handleIqID(const gloox::IQ& iq, int context) {
    PostServiceActivity(m_core);
    const auto* history = iq.findExtension<CQueryHistory>(kExtQueryHistory);
    switch (context) {
    case 6: {
        const auto etag = TakePendingEtag(iq.id());
        if (history && iq.subtype() == gloox::IQ::Result)
            HandleSessionSync(history, etag);
        break;
    }
    case 1:
    case 3:
    case 4:
    case 5:
        if (history)
            HandleHistoryReply(history, context);
        break;
    case 7:
        if (history)
            HandleRecallReply(history);
        break;
    default: break;
    }
    std::function<void()> answered;
    {
        std::lock_guard lock(m_etagMutex);
        if (auto it = m_pendingAnswered.find(iq.id()); it != m_pendingAnswered.end()) {
            answered = std::move(it->second);
            m_pendingAnswered.erase(it);
        }
    }
    if (answered && iq.subtype() == gloox::IQ::Result)
        answered();
}

void CMessageMgr::HandleHistoryReply(const CQueryHistory* history, int context) {
    auto list =
        std::make_unique<MessageList>(history->GetMessages() ? *history->GetMessages() : MessageList());
    if (context == 3 && !list->empty() && m_core) {
        const std::string jid = list->front()->conversation.bare();
        VT_LOG_INFO("reload message jidConversation = " << jid);
        *list = ::LoadMessagePage(m_core->Store(), this, jid, 0, 15, nullptr, false);
    }
    const LPARAM kind = context == 1 ? 0 : context == 3 ? 1 : context == 4 ? 2 : 3;
    if (auto n = m_core->Notify())
        n->PostCopiesToEnabledWnds<MSG_HISTORY_SYNCED>(*list, kind);
}

void CMessageMgr::HandleRecallReply(const CQueryHistory* history) {
    const auto& list = history->GetMessages();
    if (!list || list->empty())
        return;
    CMessageStruct m = *list->front();
    CDataMgr* store = &m_core->Store();
    // the stored row too, so that the conversation shows the notice when it is loaded again
    m.state = MessageState::Recalled;
    store->Messages().UpdateMessage(&m);
    if (auto n = m_core->Notify())
        n->PostCopiesToEnabledWnds<MSG_RECALL_RESULT>(m);
    const std::string conversation = m.conversation.bare();
    if (store->Messages().GetMaxSequence(conversation) != m.sequence)
        return;
    if (std::shared_ptr<CSessionStruct> row = store->GetSession(conversation)) {
        row->contentType = m.contentType;
        row->content = m.content;
        store->Sessions().AddOrUpdateSession(row.get());
    }
}

std::pair<std::string, std::string> CMessageMgr::TakePendingEtag(const std::string& iqId) {
    std::lock_guard lock(m_etagMutex);
    auto it = m_pendingEtags.find(iqId);
    if (it == m_pendingEtags.end())
        return {};
    auto etag = std::move(it->second);
    m_pendingEtags.erase(it);
    return etag;
}

void CMessageMgr::HandleSessionSync(const CQueryHistory* history,
                                    const std::pair<std::string, std::string>& etag) {
    CDataMgr* store = &m_core->Store();
    auto notify = m_core->Notify();
    if (const auto& notices = history->GetNotices()) {
        std::shared_ptr<CSessionStruct> row = store->GetSession(kRelnoticeJid);
        for (const auto& notice : *notices) {
            if (row && row->lastSequence > notice->sequence)
                continue;
            if (!row) {
                row = std::make_shared<CSessionStruct>();
                row->conversation = CJid(kRelnoticeJid);
            }
            row->lastSequence = notice->sequence;
            row->msgType = ConversationKind::Chat;
            row->sender = CJid(notice->from + "@" + kDomain);
            row->content = notice->subject;
            row->time = notice->datetime;
            TakeCachedUnread(*row, m_core->OrgCache().GetSessionCacheInfo(kRelnoticeJid).get(),
                             notice->sequence);
            store->Sessions().AddOrUpdateSession(row.get());
        }
        if (notify)
            notify->PostToMainWnd<MSG_RELNOTICE_HISTORY>(std::make_unique<ReliableNoticeList>(*notices));
    }
    size_t sessions = 0;
    const auto& messages = history->GetMessages();
    if (messages) {
        const std::string own = OwnBareJid(m_core);
        CDataMgr::CTransaction batch(*store);
        std::vector<std::pair<std::string, CJid>> peers;
        std::vector<const std::string*> bares;
        peers.reserve(messages->size());
        bares.reserve(messages->size());
        for (const auto& m : *messages) {
            bares.push_back(&m->conversation.bare());
            peers.emplace_back(m->conversation.bare(), m->conversation);
        }
        const auto cached = m_core->OrgCache().SessionCacheInfos(bares, false);  // not under the store's lock
        store->Sessions().ChangeSessions(peers, [&](size_t i, CSessionStruct& row) {
            const CMessageStruct& m = *(*messages)[i];
            if (!UpdateSessionFrom(row, m, own))
                return false;
            TakeCachedUnread(row, cached[i].get(), m.sequence);
            ++sessions;
            return true;
        });
        if (!etag.first.empty()) {
            if (history->AllStored() && batch.AllWritten())
                store->KeyValues().SetETag(etag.first, etag.second);
            else
                VT_LOG_WARN("messages not all written: " << etag.first << " is kept");
        }
        batch.Commit();
        VT_LOG_DEBUG("messages " << messages->size() << ", sessions " << sessions);
    }
    if (!notify)
        return;
    std::unique_ptr<SessionList> list(store->Sessions().GetSessions(0, 100));
    notify->PostToMainWnd<MSG_SESSION_SYNCED>(list ? std::move(list) : std::make_unique<SessionList>());
    if (!messages)
        return;
    // each conversation's messages, in the order of their conversations' JIDs (the records are
    // shared, as a history reply's)
    std::vector<size_t> order(messages->size());
    std::iota(order.begin(), order.end(), size_t{0});
    auto bareOf = [&](size_t i) -> const std::string& { return (*messages)[i]->conversation.bare(); };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return bareOf(a) < bareOf(b); });
    for (size_t from = 0, to = 0; from < order.size(); from = to) {
        const std::string& jid = bareOf(order[from]);
        auto one = std::make_unique<MessageList>();
        for (; to < order.size() && bareOf(order[to]) == jid; ++to)
            one->push_back((*messages)[order[to]]);
        VT_LOG_DEBUG(jid << " " << one->size());
        notify->PostToMainWnd<MSG_HISTORY_SYNCED>(std::move(one), 4);
    }
}

void CMessageMgr::QueryHistoryMessage(const std::string& jid, int64_t maxSequence, int32_t count, int kind,
                                      std::function<void()> answered) {
    if (jid.empty())
        return;
    VT_LOG_DEBUG("jid = " << jid << ", maxSequence = " << maxSequence << ", count = " << count);
    auto h = std::make_shared<CHistoryMessage>(jid);
    h->AddSection(maxSequence, count);
    SendHistoryQuery({h}, kind, {}, std::move(answered));
}

void CMessageMgr::SendHistoryQuery(const std::vector<std::shared_ptr<CHistoryMessage>>& list, int kind,
                                   std::pair<std::string, std::string> etag, std::function<void()> answered) {
    if (list.empty() || !m_client)
        return;
    const std::string id = m_client->getID();
    if (!etag.first.empty() || answered) {
        std::lock_guard lock(m_etagMutex);
        if (!etag.first.empty())
            m_pendingEtags[id] = std::move(etag);
        if (answered)
            m_pendingAnswered[id] = std::move(answered);
    }
    gloox::IQ iq(gloox::IQ::Get, gloox::JID(std::string("history.") + kDomain), id);
    iq.addExtension(new CQueryHistory(list, "-1"));
    m_client->send(iq, this, ContextOfKind(kind));
}

void CMessageMgr::PublishActiveConversation(const std::map<std::string, int32_t>& items) {
    if (!m_client)
        return;
    gloox::IQ iq(gloox::IQ::Set, gloox::JID(std::string("publish.") + kDomain), m_client->getID());
    iq.addExtension(new CSessionReg(items));
    m_client->send(iq, this, kPublishContext);
}
