/*
 * Takes the code and desp attributes of a received error element into strings. gloox picks
 * elements by filterString() and has newInstance() build the reader.
 */
#include "Packets/ErrorStanza.h"

#include "Packets/Namespaces.h"

ErrorStanza::ErrorStanza() : gloox::StanzaExtension(kExtError) {}

// A null tag leaves both strings empty, and so does a missing attribute, because findAttribute
// then returns an empty string.
ErrorStanza::ErrorStanza(const gloox::Tag* tag) : gloox::StanzaExtension(kExtError) {
    if (!tag)
        return;
    m_code = tag->findAttribute("code");
    m_desp = tag->findAttribute("desp");
}

ErrorStanza::~ErrorStanza() = default;

const std::string& ErrorStanza::filterString() const {
    static const std::string filter = filterPath("error", kNsError);
    return filter;
}

gloox::StanzaExtension* ErrorStanza::newInstance(const gloox::Tag* tag) const { return new ErrorStanza(tag); }

gloox::Tag* ErrorStanza::tag() const { return nullptr; }

gloox::StanzaExtension* ErrorStanza::clone() const { return new ErrorStanza(*this); }
