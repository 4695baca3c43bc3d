/*
 * Reads the code and desp attributes from an error element inside a message; filterString tells
 * gloox which elements to hand over.
 */
#include "Logic/xmpp/StanzaExtensions.h"

#include <gloox/tag.h>

CErrorStanza::CErrorStanza(const gloox::Tag* tag) : gloox::StanzaExtension(kExtErrorStanza) {
    if (!tag)
        return;
    m_code = tag->findAttribute("code");
    m_desp = tag->findAttribute("desp");
}

const std::string& CErrorStanza::filterString() const {
    static const std::string filter = std::string("/message/error[@xmlns='") + "error.solvar" + "']";
    return filter;
}
