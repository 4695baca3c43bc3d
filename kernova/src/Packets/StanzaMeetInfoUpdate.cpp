/*
 * Decodes the push into the id of the changed meeting; the new information itself is not read
 * here.
 */
#include "Packets/StanzaMeetInfoUpdate.h"

StanzaMeetInfoUpdate::StanzaMeetInfoUpdate(const gloox::Tag* tag) {
    // Set before the null check, so even an empty object reports its action.
    m_action = "meetinfoupdate";
    if (!tag)
        return;
    for (const gloox::Tag* child : tag->children()) {
        if (child->name() == "meet-id")
            m_meetId = child->cdata();
    }
}

StanzaMeetInfoUpdate::~StanzaMeetInfoUpdate() = default;

gloox::StanzaExtension* StanzaMeetInfoUpdate::newInstance(const gloox::Tag* tag) const {
    return new StanzaMeetInfoUpdate(tag);
}

gloox::StanzaExtension* StanzaMeetInfoUpdate::clone() const { return new StanzaMeetInfoUpdate(*this); }
