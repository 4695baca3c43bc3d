/*
 * Wraps an IQ's child element as a gloox extension that keeps its own copy of the element, so the
 * copy outlives the tag it was parsed from.
 */
#include "Logic/xmpp/TagStanza.h"

#include <gloox/iq.h>

CTagStanza::CTagStanza(int type, std::string filter, gloox::Tag* element)
    : gloox::StanzaExtension(type), m_filter(std::move(filter)), m_element(element) {}

// For name query and xmlns a, the filter is /iq/query[@xmlns='a'].
CTagStanza* CTagStanza::Prototype(int type, const std::string& name, const std::string& xmlns) {
    return new CTagStanza(type, "/iq/" + name + "[@xmlns='" + xmlns + "']");
}

gloox::StanzaExtension* CTagStanza::newInstance(const gloox::Tag* tag) const {
    return new CTagStanza(extensionType(), m_filter, tag ? tag->clone() : nullptr);
}

gloox::StanzaExtension* CTagStanza::clone() const {
    // Deep-copies the element, so the two extensions never share one.
    return new CTagStanza(extensionType(), m_filter, m_element ? m_element->clone() : nullptr);
}

const gloox::Tag* FindTagStanza(const gloox::IQ& iq, int type) {
    const auto* ext = iq.findExtension<CTagStanza>(type);
    return ext ? ext->element() : nullptr;
}
