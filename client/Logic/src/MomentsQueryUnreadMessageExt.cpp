/*
 * Asks for the unread counts and reads two numbers from the reply, one an attribute of the item
 * and one the text of its "unsend" child.
 */
#include "Logic/MomentStanza.h"

#include <gloox/tag.h>

#include <algorithm>

#include "Codec/XmlText.h"
#include "Common/Constants.h"
#include "Logic/MomentXml.h"
#include "MomentTags.h"

using namespace moment_tags;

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
    // The tag attaches itself to its parent, which owns and deletes it.
    new gloox::Tag(t, "item");
    return t;
}
