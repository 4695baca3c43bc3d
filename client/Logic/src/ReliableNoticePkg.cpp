/*
 * Translates reliable notices between XML and a gloox stanza extension. The two value constructors
 * build outgoing packages, a notice to send or a state query, which tag() writes out. The tag
 * constructor parses incoming ones and sets m_type, which decides the fields that are filled and
 * the handler CReliableNoticeMgr picks.
 */
#include "Logic/ReliableNoticePkg.h"

#include <gloox/tag.h>

#include "Logic/NoticeXml.h"

namespace {

const char kXmlns[] = "relnotice.solvar";

}  // namespace

// Names the element for one receiver of an outgoing notice; any kind other than 1, 2 or 3 becomes
// "user".
const char* CReliableNoticePkg::ReceiverElement(int kind) {
    switch (kind) {
    case 1: return "exuser";
    case 2: return "mid";
    case 3: return "did";
    default: return "user";
    }
}

CReliableNoticePkg::CReliableNoticePkg(std::map<std::string, int> receivers, std::string subject,
                                       std::string details)
    : gloox::StanzaExtension(kExtReliableNotice),
      m_type(kOutgoing),
      m_receivers(std::move(receivers)),
      m_subject(std::move(subject)),
      m_details(std::move(details)) {}

CReliableNoticePkg::CReliableNoticePkg(std::string noticeId, std::string etag)
    : gloox::StanzaExtension(kExtReliableNotice),
      m_type(kQuery),
      m_noticeId(std::move(noticeId)),
      m_etag(std::move(etag)) {}

CReliableNoticePkg::CReliableNoticePkg(const gloox::Tag* tag) : gloox::StanzaExtension(kExtReliableNotice) {
    if (!tag || !tag->findChild("notice"))
        return;  // an empty package
    m_orgid = tag->findAttribute("orgid");
    const std::string type = tag->findAttribute("type");
    const gloox::Tag* notice = tag->findChild("notice");
    if (type == "result" || type == "notice") {
        m_type = type == "result" ? kResult : kPush;
        m_notices = std::make_shared<ReliableNoticeList>();
        for (const gloox::Tag* child : tag->children()) {
            auto n = std::make_shared<stReliableNotice>();
            ReadReliableNotice(child, *n);
            // Results concern notices sent from here, so they are marked as sent and take the
            // orgid of the outer tag. Pushed notices keep what ReadReliableNotice gave them.
            if (m_type == kResult) {
                n->state = stReliableNotice::kSent;
                n->orgid = m_orgid;
            }
            m_notices->push_back(n);
        }
    } else if (type == "ack") {
        m_type = kAck;
        m_noticeId = notice->findAttribute("id");
        m_from = notice->findAttribute("from");
    } else if (type == "query") {
        m_type = kQuery;
        m_noticeId = notice->findAttribute("id");
        m_etag = notice->findAttribute("etag");
        // the lists stand in the notice or beside it
        for (const gloox::Tag* parent : {notice, tag}) {
            for (const auto& [list, state] : {std::pair{"rnum", 4}, std::pair{"urnum", 3}})
                if (const gloox::Tag* l = parent->findChild(list))
                    for (const gloox::Tag* user : l->findChildren("user"))
                        m_receivers[user->cdata()] = state;
        }
    } else {
        m_type = -1;  // of no effect
    }
}

const std::string& CReliableNoticePkg::filterString() const {
    // Two alternatives, so that the extension is found in messages (result, notice, ack) as well
    // as in IQ replies (query).
    static const std::string filter =
        std::string("/message/relnotice[@xmlns='") + kXmlns + "']|/iq/relnotice[@xmlns='" + kXmlns + "']";
    return filter;
}

// The caller owns the returned tag; children built with a parent belong to that parent. Any type
// but kQuery is written as a notice.
gloox::Tag* CReliableNoticePkg::tag() const {
    auto* rel = new gloox::Tag("relnotice");
    rel->setXmlns(kXmlns);
    if (m_type == kQuery) {
        rel->addAttribute("type", "query");
        gloox::Tag* notice = new gloox::Tag(rel, "notice");
        notice->addAttribute("id", m_noticeId);
        // present even when empty, which Tag::addAttribute(name, value) would drop
        notice->addAttribute(new gloox::Tag::Attribute("etag", m_etag));
        return rel;
    }
    rel->addAttribute("type", "notice");
    gloox::Tag* notice = new gloox::Tag(rel, "notice");
    gloox::Tag* users = new gloox::Tag(notice, "users");
    // Here the map value is the receiver kind, whereas in a parsed query it is the read state.
    for (const auto& [key, kind] : m_receivers)
        new gloox::Tag(users, ReceiverElement(kind), key);
    new gloox::Tag(notice, "subject", m_subject);
    new gloox::Tag(notice, "details", m_details);
    return rel;
}
