/*
 * Requests a list of moments and reads the reply into a list made up front, which stays empty when
 * the reply has no "moments". The operation is chosen from whose moments are wanted, and the same
 * name in a reply decides how its moments are marked.
 */
#include "Logic/MomentStanza.h"

#include <gloox/tag.h>

#include <algorithm>

#include "Codec/XmlText.h"
#include "Common/Constants.h"
#include "Logic/MomentXml.h"
#include "MomentTags.h"

using namespace moment_tags;

// An empty publisher gives "queryrecmsg", the user's own jid "querymmsg", another jid "queryomsg".
// The empty test comes first, so an empty publisher never matches an empty own jid.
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
    // Moments of a "queryrecmsg" reply get source 0, those of the other operations 1.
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

// Both spellings of the option, with and without the trailing apostrophe, count as a new list.
bool CMomentsQueryMomentsExt::IsNewList() const { return m_replyOpt == "new" || m_replyOpt == "new'"; }
