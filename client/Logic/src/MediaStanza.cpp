/*
 * Converts between call requests and the media element. An outgoing stanza starts from an
 * operation name and gathers parameters; an incoming one is read from a tag. Only the operation
 * and the parameters are written back by tag().
 */
#include "Logic/MediaStanza.h"

#include <gloox/tag.h>

#include "Common/Constants.h"

CMediaStanza::CMediaStanza(std::string oper) : gloox::StanzaExtension(kExtMedia), m_oper(std::move(oper)) {}

CMediaStanza::CMediaStanza(const gloox::Tag* tag) : gloox::StanzaExtension(kExtMedia) {
    // A null tag leaves the fields empty.
    if (!tag)
        return;
    m_oper = tag->findAttribute("oper");
    if (const gloox::Tag* tel = tag->findChild("veltis-tel"))
        m_veltisTel = tel->cdata();
    if (const gloox::Tag* id = tag->findChild("callid"))
        m_callId = id->cdata();
}

const std::string& CMediaStanza::filterString() const {
    static const std::string filter = std::string("/iq/media[@xmlns='") + XMLNS_MEDIA + "']";
    return filter;
}

gloox::Tag* CMediaStanza::tag() const {
    auto* t = new gloox::Tag("media");
    t->setXmlns(XMLNS_MEDIA);
    t->addAttribute("oper", m_oper);
    t->addAttribute("type", "voice");
    // Each parameter becomes a child element with its value as text, owned by t.
    for (const auto& [name, value] : m_params)
        new gloox::Tag(t, name, value);
    return t;
}
