/*
 * Builds the request for moment messages and parses its reply into a shared list; a refresh is
 * keyed by the etag, a load by a message id.
 */
#include "Logic/MomentStanza.h"

#include <gloox/tag.h>

#include <algorithm>

#include "Codec/XmlText.h"
#include "Common/Constants.h"
#include "Logic/MomentXml.h"
#include "MomentTags.h"

using namespace moment_tags;

CMomentsQueryMessageExt::CMomentsQueryMessageExt(const std::string& msgId, bool refresh,
                                                 const std::string& etag)
    : CMomentsQueryExt("querymsg"), m_isLoad(!refresh), m_msgId(msgId) {
    m_requestOpt = refresh ? "refresh" : "load";
    m_etag = etag;
}

// The list is created before any check, so it is empty rather than null when the reply has no item
// or no "msgs".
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
    // One key is sent, never both: a load names the message it goes by, a refresh the etag of the
    // list.
    if (m_isLoad)
        Child(item, "msgid", m_msgId);
    else
        Child(item, "etag", m_etag);
    return t;
}
