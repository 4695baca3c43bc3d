#include "Logic/QueryHistory.h"

#include <optional>

#include <gloox/jid.h>
#include <gloox/parser.h>
#include <gloox/tag.h>

#include "Common/IClientCore.h"
#include "Data/DataMgr.h"
#include "LogFile/LogLine.h"
#include "Logic/MessageTexts.h"
#include "Logic/NoticeXml.h"
#include "Codec/PlainXml.h"
#include "Codec/MessageReading.h"
#include "Codec/StanzaSplitter.h"
#include "Codec/XmlText.h"

namespace {

// The first element of an XML text, or null.
class FirstElement : public gloox::TagHandler {
public:
    void handleTag(gloox::Tag* tag) override {
        if (!first && tag)
            first.reset(tag->clone());
    }
    std::unique_ptr<gloox::Tag> first;
};

// Each child element of an answer's text as the tag loop sees it: its "jid" attribute, its own text
// (what gloox's tag keeps of it: each run between tags that holds only characters XML allows), and
// its whole text. The stream reader checked the text's form before it kept it.
template <class Each>
void ForEachItem(std::string_view answer, Each&& each) {
    CPlainXml x(answer);
    size_t depth = 0, start = 0;
    std::string jid, text;
    for (;;) {
        const size_t before = x.Position(), decodedBefore = text.size();
        x.decodeInto = depth == 2 ? &text : nullptr;
        switch (x.Next()) {
        case CPlainXml::kOpen:
            if (++depth == 2) {
                start = before;
                jid.clear();
                text.clear();
                if (const std::string_view* value = x.Find("jid")) {
                    jid = CPlainXml::Decoded(*value);
                    if (!XmlCharsKept(jid))
                        jid.clear();
                }
            }
            break;
        case CPlainXml::kText:
            if (depth == 2 && !XmlCharsKept(std::string_view(text).substr(decodedBefore)))
                text.resize(decodedBefore);
            break;
        case CPlainXml::kClose:
            if (depth-- == 2)
                each(jid, text, answer.substr(start, x.Position() - start));
            break;
        default: return;
        }
    }
}

// A room names its member without a resource, so the account's own room messages are not told by
// the full JID: one the store holds as the user's own, being sent or sent (its echo lost with a
// connection, or a range asked again), is numbered by the answer and stays sent, never received.
bool IsOwnStoredRow(CDataMgr& store, const CMessageStruct& m, const std::string& ownBare) {
    if (ownBare.empty() || m.sender.bare() != ownBare)
        return false;
    const std::unique_ptr<CMessageStruct> stored =
        store.Messages().GetMessageByStanzaId(m.stanzaId, m.conversation.bare());
    return stored && stored->sender.bare() == ownBare &&
           (stored->state == MessageState::Sending || stored->state == MessageState::Sent);
}

}  // namespace

CQueryHistory::CQueryHistory(IOwnAccount* account, CDataMgr* store)
    : gloox::StanzaExtension(kExtQueryHistory), m_account(account), m_store(store) {}

CQueryHistory::CQueryHistory(std::vector<std::shared_ptr<CHistoryMessage>> conversations, std::string orgid)
    : gloox::StanzaExtension(kExtQueryHistory),
      m_orgid(std::move(orgid)),
      m_conversations(std::move(conversations)) {}

CQueryHistory::CQueryHistory(const gloox::Tag* tag, IOwnAccount* account, CDataMgr* store)
    : gloox::StanzaExtension(kExtQueryHistory), m_account(account), m_store(store) {
    if (!tag)
        return;
    m_orgid = tag->findAttribute("orgid");
    m_messages = std::make_shared<MessageList>();
    m_notices = std::make_shared<ReliableNoticeList>();
    const std::string ownFull = account ? account->GetClientJid() : std::string();
    const gloox::JID ownJid(ownFull);  // prepared once, not for every message
    const std::string ownBare = ownJid.bare();
    std::optional<CDataMgr::CTransaction> batch;
    if (store)
        batch.emplace(*store);
    // one item: its jid, its own text, and its tag when a reader needs it
    auto readItem = [&](const std::string& jid, const std::string& text, auto&& itemTag) {
        if (jid.find("relnotice.") != std::string::npos) {
            FirstElement notice;
            gloox::Parser parser(&notice);
            std::string copy = text;
            parser.feed(copy);
            const std::unique_ptr<gloox::Tag> own = notice.first ? nullptr : itemTag();
            auto n = std::make_shared<stReliableNotice>();
            ReadReliableNotice(notice.first ? notice.first.get() : own.get(), *n);
            n->orgid = m_orgid;
            if (n->from.empty()) {
                n->from = ownJid.username();
                n->state = stReliableNotice::kSent;
            } else {
                n->state = stReliableNotice::kRead;
            }
            m_notices->push_back(n);
            if (store && !store->Notices().AddReliableNotice(n.get()))
                VT_LOG_WARN("notice not stored: " << n->id);
            return;
        }
        CServerMessage parsed = ReadServerMessage(text, ownBare);
        if (parsed.message) {
            // while its body is at hand
            parsed.message->searchKey =
                MessageSearchKey(parsed.message->contentType, parsed.message->content);
            m_messages->push_back(std::move(parsed.message));
        }
    };
    if (const std::string_view* raw = CStanzaSplitter::RawElementText(tag)) {
        VT_LOG_DEBUG("Begin AddMessage --- " << raw->size() << " bytes");
        ForEachItem(*raw, [&](const std::string& jid, const std::string& text, std::string_view element) {
            readItem(jid, text, [&] { return CPlainXml::Tree(element); });
        });
    } else {
        VT_LOG_DEBUG("Begin AddMessage --- " << tag->children().size());
        for (const gloox::Tag* child : tag->children())
            readItem(child->findAttribute("jid"), child->cdata(),
                     [&] { return std::unique_ptr<gloox::Tag>(child->clone()); });
    }
    // stored once all are read, what the store knows of their conversations looked up together
    if (store) {
        std::vector<std::string> conversations;
        conversations.reserve(m_messages->size());
        for (const auto& m : *m_messages)
            conversations.push_back(m->conversation.bare());
        store->Messages().KnowConversations(conversations);
    }
    for (const auto& message : *m_messages) {
        CMessageStruct& m = *message;
        if (!ownFull.empty() && m.sender.full() == ownFull)
            m.state = MessageState::Sent;
        else if (store && IsOwnStoredRow(*store, m, ownBare))
            m.state = MessageState::Sent;  // a file of ours too: it was sent, there is nothing to fetch
        else if (m.contentType != ContentType::File)
            m.state = MessageState::Read;
        else if (m.state == MessageState::Unhandled)
            m.state = MessageState::NotDownloaded;
        if (store && store->Messages().AddMessage(&m) == 0)
            VT_LOG_WARN("message not stored: " << m.stanzaId);
    }
    VT_LOG_DEBUG("End AddMessage");
    m_allStored = batch && batch->Commit();
}

const std::string& CQueryHistory::filterString() const {
    static const std::string filter = std::string("/iq/query[@xmlns='") + kXmlnsQueryHistory + "']";
    return filter;
}

gloox::Tag* CQueryHistory::tag() const {
    if (m_conversations.empty())
        return nullptr;
    auto* t = new gloox::Tag("query");
    t->setXmlns(kXmlnsQueryHistory);
    if (!m_orgid.empty())
        t->addAttribute("orgid", m_orgid);
    for (const auto& c : m_conversations) {
        gloox::Tag* item = new gloox::Tag(t, "item");
        new gloox::Tag(item, "jid", c->jid);
        new gloox::Tag(item, "sequences", c->GetSequencesText());
        new gloox::Tag(item, "role", c->GetRole());
    }
    return t;
}
