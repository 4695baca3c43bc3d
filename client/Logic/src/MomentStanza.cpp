#include "Logic/MomentStanza.h"

#include <gloox/tag.h>

#include <algorithm>

#include "Codec/XmlText.h"
#include "Common/Constants.h"
#include "Logic/MomentXml.h"

namespace {

gloox::Tag* Item(gloox::Tag* parent, const std::string& opt) {
    auto* item = new gloox::Tag(parent, "item");
    item->addAttribute("opt", opt);
    return item;
}

void Child(gloox::Tag* parent, const std::string& name, const std::string& text) {
    new gloox::Tag(parent, name, CleanXmlText(text));
}

const gloox::Tag* ItemOf(const gloox::Tag* tag) { return tag ? tag->findChild("item") : nullptr; }

std::string OperOf(const gloox::Tag* tag) { return tag ? tag->findAttribute("oper") : std::string(); }

}  // namespace

std::string MomentsListETagKey(const std::string& publisherJid) {
    return publisherJid.empty() ? "moments_query" : "moments_query_" + publisherJid;
}

// --- CMomentStanza

CMomentStanza::CMomentStanza(std::string oper)
    : gloox::StanzaExtension(kExtMoments), m_oper(std::move(oper)) {}

const std::string& CMomentStanza::filterString() const {
    // a function-local static is built once, thread-safely
    static const std::string filter = std::string("/iq/workline[@xmlns='") + XMLNS_WORKLINE + "']";
    return filter;
}

gloox::StanzaExtension* CMomentStanza::newInstance(const gloox::Tag* tag) const {
    const std::string oper = OperOf(tag);
    if (oper == "pubwmsg")
        return new CMomentPublishExt();
    if (oper == "queryrecmsg" || oper == "querymmsg" || oper == "queryomsg")
        return new CMomentsQueryMomentsExt(tag);
    if (oper == "querymsg")
        return new CMomentsQueryMessageExt(tag);
    if (oper == "querymsgunread")
        return new CMomentsQueryUnreadMessageExt(tag);
    if (oper == "qrywmsg")
        return new CMomentsQueryDetailExt(tag);
    if (oper == "qrycomment")
        return new CMomentCommentExt(tag);
    return new CMomentCommon(tag);
}

gloox::Tag* CMomentStanza::tag() const {
    auto* t = new gloox::Tag("workline");
    t->setXmlns(XMLNS_WORKLINE);
    t->addAttribute("oper", m_oper);
    return t;
}

// --- CMomentPublishExt

CMomentPublishExt::CMomentPublishExt(const stMomentPublish* publish)
    : CMomentStanza("pubwmsg"), m_publish(publish ? std::make_shared<stMomentPublish>(*publish) : nullptr) {}

gloox::Tag* CMomentPublishExt::tag() const {
    gloox::Tag* t = CMomentStanza::tag();
    gloox::Tag* item = Item(t, "moment");
    if (!m_publish)
        return t;
    item->addChild(MomentContentTag(*m_publish));
    gloox::Tag* receivers = new gloox::Tag(item, "receivers");
    receivers->addAttribute("opt", "receivers");
    for (const stMomentReceiver& r : m_publish->receivers) {
        auto* receiver = new gloox::Tag(receivers, "receiver", CleanXmlText(r.id));
        receiver->addAttribute("type", CleanXmlText(r.type));
        receiver->addAttribute("orgid", CleanXmlText(r.orgId));
    }
    if (!m_publish->transferId.empty()) {
        auto* transfer = new gloox::Tag(item, "transfer", CleanXmlText(m_publish->transferDetail));
        transfer->addAttribute("transferId", CleanXmlText(m_publish->transferId));
        transfer->addAttribute("transferJid", CleanXmlText(m_publish->transferJid));
    }
    return t;
}

// --- CMomentCommon

CMomentCommon::CMomentCommon(std::string oper, std::string itemOpt)
    : CMomentStanza(std::move(oper)), m_itemOpt(std::move(itemOpt)) {}

CMomentCommon::CMomentCommon(const gloox::Tag* tag) : CMomentStanza(OperOf(tag)) {
    const gloox::Tag* item = ItemOf(tag);
    if (!item)
        return;
    // the service puts the item's opt on the envelope
    m_itemOpt = tag->findAttribute("opt");
    for (const gloox::Tag* child : item->children())
        m_items[child->name()] = child->cdata();
}

gloox::Tag* CMomentCommon::tag() const {
    gloox::Tag* t = CMomentStanza::tag();
    gloox::Tag* item = Item(t, m_itemOpt);
    for (const auto& [name, value] : m_items)
        Child(item, name, value);
    return t;
}

std::string CMomentCommon::GetItem(const std::string& name) const {
    auto it = m_items.find(name);
    return it == m_items.end() ? std::string() : it->second;
}

// --- CMomentCommentExt

CMomentCommentExt::CMomentCommentExt() : CMomentStanza("publishcomment") {}

CMomentCommentExt::CMomentCommentExt(const gloox::Tag* tag) {
    const gloox::Tag* item = ItemOf(tag);
    if (!item)
        return;
    std::string momentId;
    for (const gloox::Tag* child : item->children()) {
        if (child->name() == "momentid") {
            momentId = child->cdata();
        } else if (child->name() == "comments") {
            for (const gloox::Tag* c : child->children())
                if (c->name() == "comment")
                    m_comments.push_back(ReadMomentComment(momentId, c));
            std::stable_sort(m_comments.begin(), m_comments.end(),
                             [](const auto& a, const auto& b) { return a.createTime < b.createTime; });
        }
    }
}

gloox::Tag* CMomentCommentExt::tag() const {
    gloox::Tag* t = CMomentStanza::tag();
    auto* comment = new gloox::Tag(Item(t, "comment"), "comment");
    if (m_comments.empty())
        return t;
    const stMomentComment& first = m_comments.front();
    Child(comment, "momentid", first.momentId);
    Child(comment, "tojid", first.toJid);
    Child(comment, "pcommentid", first.parentCommentId);
    Child(comment, "content", first.content);
    return t;
}

// --- CMomentsQueryMomentsExt

CMomentsQueryMomentsExt::CMomentsQueryMomentsExt(const std::string& publisherJid, const std::string& momentId,
                                                 bool refresh, const std::string& ownJid,
                                                 const std::string& etag)
    : CMomentsQueryExt(publisherJid.empty()     ? "queryrecmsg"
                       : publisherJid == ownJid ? "querymmsg"
                                                : "queryomsg"),
      m_publisherJid(publisherJid),
      m_momentId(momentId) {
    m_requestOpt = refresh ? "refresh" : "load";
    m_etag = etag;
}

CMomentsQueryMomentsExt::CMomentsQueryMomentsExt(const gloox::Tag* tag)
    : CMomentsQueryExt(OperOf(tag)), m_result(std::make_shared<MomentList>()) {
    const gloox::Tag* item = ItemOf(tag);
    const gloox::Tag* moments = item ? item->findChild("moments") : nullptr;
    if (!moments)
        return;
    m_replyOpt = item->findAttribute("opt");
    m_etag = moments->findAttribute("etag");
    const int32_t source = m_oper == "queryrecmsg" ? 0 : 1;
    for (const gloox::Tag* child : moments->children())
        m_result->push_back(ReadMoment(child, source));
}

gloox::Tag* CMomentsQueryMomentsExt::tag() const {
    gloox::Tag* t = CMomentStanza::tag();
    if (m_oper == "queryomsg" && !m_publisherJid.empty())
        t->addAttribute("publicjid", CleanXmlText(m_publisherJid));
    gloox::Tag* item = Item(t, m_requestOpt);
    if (m_requestOpt == "load")
        Child(item, "momentid", m_momentId);
    else
        Child(item, "etag", m_etag);
    return t;
}

bool CMomentsQueryMomentsExt::IsNewList() const { return m_replyOpt == "new" || m_replyOpt == "new'"; }

// --- CMomentsQueryMessageExt

CMomentsQueryMessageExt::CMomentsQueryMessageExt(const std::string& msgId, bool refresh,
                                                 const std::string& etag)
    : CMomentsQueryExt("querymsg"), m_isLoad(!refresh), m_msgId(msgId) {
    m_requestOpt = refresh ? "refresh" : "load";
    m_etag = etag;
}

CMomentsQueryMessageExt::CMomentsQueryMessageExt(const gloox::Tag* tag)
    : CMomentsQueryExt(OperOf(tag)), m_messages(std::make_shared<MomentsMessageList>()) {
    const gloox::Tag* item = ItemOf(tag);
    if (!item)
        return;
    m_replyOpt = item->findAttribute("opt");
    m_isLoad = m_replyOpt == "load";
    const gloox::Tag* msgs = item->findChild("msgs");
    if (!msgs)
        return;
    m_etag = msgs->findAttribute("etag");
    for (const gloox::Tag* child : msgs->children())
        m_messages->push_back(std::make_shared<CMomentsMessage>(ReadMomentsMessage(child)));
}

gloox::Tag* CMomentsQueryMessageExt::tag() const {
    gloox::Tag* t = CMomentStanza::tag();
    gloox::Tag* item = Item(t, m_requestOpt);
    if (m_isLoad)
        Child(item, "msgid", m_msgId);
    else
        Child(item, "etag", m_etag);
    return t;
}

// --- CMomentsQueryDetailExt

CMomentsQueryDetailExt::CMomentsQueryDetailExt(const std::string& momentId, const std::string& etag)
    : CMomentsQueryExt("qrywmsg"), m_momentId(momentId) {
    m_requestOpt = "moment";
    m_etag = etag;
}

CMomentsQueryDetailExt::CMomentsQueryDetailExt(const gloox::Tag* tag) {
    const gloox::Tag* item = ItemOf(tag);
    const gloox::Tag* moment = item ? item->findChild("moment") : nullptr;
    if (!moment)
        return;
    m_moment = std::make_shared<stMoment>(ReadMoment(moment, 0));
    m_momentId = m_moment->momentId;
    m_etag = m_moment->etag;
}

gloox::Tag* CMomentsQueryDetailExt::tag() const {
    gloox::Tag* t = CMomentStanza::tag();
    gloox::Tag* item = Item(t, m_requestOpt);
    Child(item, "momentid", m_momentId);
    Child(item, "etag", m_etag);
    return t;
}

// --- read marks and unread counts

CMomentsSetMessageReadExt::CMomentsSetMessageReadExt() : CMomentStanza("readmsg") {}

gloox::Tag* CMomentsSetMessageReadExt::tag() const {
    gloox::Tag* t = CMomentStanza::tag();
    new gloox::Tag(t, "item");
    return t;
}

CMomentsQueryUnreadMessageExt::CMomentsQueryUnreadMessageExt() : CMomentStanza("querymsgunread") {}

CMomentsQueryUnreadMessageExt::CMomentsQueryUnreadMessageExt(const gloox::Tag* tag)
    : CMomentStanza(OperOf(tag)) {
    const gloox::Tag* item = ItemOf(tag);
    if (!item)
        return;
    m_recNewMsg = XmlInt(item->findAttribute("recnewmsg"));
    if (const gloox::Tag* unsend = item->findChild("unsend"))
        m_unsend = XmlInt(unsend->cdata());
}

gloox::Tag* CMomentsQueryUnreadMessageExt::tag() const {
    gloox::Tag* t = CMomentStanza::tag();
    new gloox::Tag(t, "item");
    return t;
}
