/*
 * Decodes the push into the meeting id and the resource, matching children by name; a missing one
 * leaves its field empty.
 */
#include "Packets/StanzaReplaceEnd.h"

StanzaReplaceEnd::StanzaReplaceEnd(const gloox::Tag* tag) {
    // Set here because the default base constructor used by this class does not look at the
    // element.
    m_action = "replace";
    if (!tag)
        return;
    for (const gloox::Tag* child : tag->children()) {
        if (child->name() == "meet-id")
            m_meetId = child->cdata();
        else if (child->name() == "resource")
            m_resource = child->cdata();
    }
}

StanzaReplaceEnd::~StanzaReplaceEnd() = default;

gloox::StanzaExtension* StanzaReplaceEnd::newInstance(const gloox::Tag* tag) const {
    return new StanzaReplaceEnd(tag);
}

gloox::StanzaExtension* StanzaReplaceEnd::clone() const { return new StanzaReplaceEnd(*this); }
