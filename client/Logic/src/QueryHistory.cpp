#include "Logic/QueryHistory.h"

#include <gloox/jid.h>
#include <gloox/parser.h>
#include <gloox/tag.h>

#include "Common/IClientCore.h"
#include "Data/DataMgr.h"
#include "LogFile/LogLine.h"
#include "Logic/MessageTexts.h"
#include "Logic/NoticeXml.h"
#include "Bodies/ServerMessage.h"

namespace {

const char kXmlnsHistory[] = "history.solvar";

// The first element of an XML text, or null.
class FirstElement : public gloox::TagHandler {
public:
    void handleTag(gloox::Tag* tag) override {
        if (!first && tag)
            first.reset(tag->clone());
    }
    std::unique_ptr<gloox::Tag> first;
};

}  // namespace

CQueryHistory::CQueryHistory(IOwnAccount* account)
    : gloox::StanzaExtension(kExtQueryHistory), m_account(account) {}

CQueryHistory::CQueryHistory(std::vector<std::shared_ptr<CHistoryMessage>> conversations, std::string orgid)
    : gloox::StanzaExtension(kExtQueryHistory),
      m_orgid(std::move(orgid)),
      m_conversations(std::move(conversations)) {}

CQueryHistory::CQueryHistory(const gloox::Tag* tag, IOwnAccount* account)
    : gloox::StanzaExtension(kExtQueryHistory), m_account(account) {
    if (!tag)
        return;
    m_orgid = tag->findAttribute("orgid");
    m_messages = std::make_shared<MessageList>();
    m_notices = std::make_shared<ReliableNoticeList>();
    CDataMgr* store = CDataMgr::GetInstance();
    const std::string ownFull = account ? account->GetClientJid() : std::string();
    const gloox::JID ownJid(ownFull);  // prepared once, not for every message
    const std::string ownBare = ownJid.bare();
    VT_LOG_DEBUG("Begin AddMessage --- " << tag->children().size());
    CDataMgr::CTransaction batch(*store);
    for (const gloox::Tag* child : tag->children()) {
        const std::string jid = child->findAttribute("jid");
        if (jid.find("relnotice.") != std::string::npos) {
            FirstElement notice;
            gloox::Parser parser(&notice);
            std::string text = child->cdata();
            parser.feed(text);
            auto n = std::make_shared<stReliableNotice>();
            ReadReliableNotice(notice.first ? notice.first.get() : child, *n);
            n->orgid = m_orgid;
            if (n->from.empty()) {
                n->from = ownJid.username();
                n->state = stReliableNotice::kSent;
            } else {
                n->state = stReliableNotice::kRead;
            }
            m_notices->push_back(n);
            if (!store->Notices().AddReliableNotice(n.get()))
                VT_LOG_WARN("notice not stored: " << n->id);
            continue;
        }
        CServerMessage parsed(child->cdata(), ownBare);
        if (!parsed.message)
            continue;
        CMessageStruct& m = *parsed.message;
        if (!ownFull.empty() && m.sender.full() == ownFull)
            m.state = 3;
        else if (m.contentType != 3)
            m.state = 1;
        else if (m.state == 0)
            m.state = 13;
        m.searchKey = MessageSearchKey(m.contentType, m.content);
        if (store->Messages().AddMessage(&m) == 0)
            VT_LOG_WARN("message not stored: " << m.stanzaId);
        m_messages->push_back(parsed.message);
    }
    VT_LOG_DEBUG("End AddMessage");
    m_allStored = batch.Commit();
}

const std::string& CQueryHistory::filterString() const {
    static const std::string filter = std::string("/iq/query[@xmlns='") + kXmlnsHistory + "']";
    return filter;
}

gloox::Tag* CQueryHistory::tag() const {
    if (m_conversations.empty())
        return nullptr;
    auto* t = new gloox::Tag("query");
    t->setXmlns(kXmlnsHistory);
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
