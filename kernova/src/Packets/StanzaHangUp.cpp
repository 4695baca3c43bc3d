/*
 * Decodes the pushed element into the meeting id and the telephone number; a missing child leaves
 * its field empty.
 */
#include "Packets/StanzaHangUp.h"

StanzaHangUp::StanzaHangUp(const gloox::Tag* tag) {
    // Set by hand, since the base's default constructor does not read the action attribute.
    m_action = "hangup";
    if (!tag)
        return;
    for (const gloox::Tag* child : tag->children()) {
        if (child->name() == "meet-id")
            m_meetId = child->cdata();
        else if (child->name() == "phone")
            m_phone = child->cdata();
    }
}

StanzaHangUp::~StanzaHangUp() = default;

gloox::StanzaExtension* StanzaHangUp::newInstance(const gloox::Tag* tag) const {
    return new StanzaHangUp(tag);
}

gloox::StanzaExtension* StanzaHangUp::clone() const { return new StanzaHangUp(*this); }
