/*
 * Asks for a single moment by its id and etag, and reads the moment out of the reply.
 */
#include "Logic/MomentStanza.h"

#include <gloox/tag.h>

#include <algorithm>

#include "Codec/XmlText.h"
#include "Common/Constants.h"
#include "Logic/MomentXml.h"
#include "MomentTags.h"

using namespace moment_tags;

CMomentsQueryDetailExt::CMomentsQueryDetailExt(const std::string& momentId, const std::string& etag)
    : CMomentsQueryExt("qrywmsg"), m_momentId(momentId) {
    m_requestOpt = "moment";
    m_etag = etag;
}

// Without an item or a moment in the reply m_moment stays null, which callers must check.
// Otherwise the id and etag are copied from the moment that was read.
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
