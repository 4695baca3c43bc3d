/*
 * Decodes the push into the id of the meeting concerned; the members themselves are not part of
 * what is read.
 */
#include "Packets/StanzaMemberUpdate.h"

StanzaMemberUpdate::StanzaMemberUpdate(const gloox::Tag* tag) {
    // Needed because the base's default constructor leaves the action empty.
    m_action = "memupdate";
    if (!tag)
        return;
    for (const gloox::Tag* child : tag->children()) {
        if (child->name() == "meet-id")
            m_meetId = child->cdata();
    }
}

StanzaMemberUpdate::~StanzaMemberUpdate() = default;

gloox::StanzaExtension* StanzaMemberUpdate::newInstance(const gloox::Tag* tag) const {
    return new StanzaMemberUpdate(tag);
}

gloox::StanzaExtension* StanzaMemberUpdate::clone() const { return new StanzaMemberUpdate(*this); }
