/*
 * Decodes the push into a meeting id, which stays empty when the element has no "meet-id" child.
 */
#include "Packets/StanzaMeetListUpdate.h"

StanzaMeetListUpdate::StanzaMeetListUpdate(const gloox::Tag* tag) {
    m_action = "meetlistupdate";
    if (!tag)
        return;
    for (const gloox::Tag* child : tag->children()) {
        if (child->name() == "meet-id")
            m_meetId = child->cdata();
    }
}

StanzaMeetListUpdate::~StanzaMeetListUpdate() = default;

gloox::StanzaExtension* StanzaMeetListUpdate::newInstance(const gloox::Tag* tag) const {
    return new StanzaMeetListUpdate(tag);
}

// Writes the action word alone; the meeting id that was read is not written back.
gloox::Tag* StanzaMeetListUpdate::tag() const { return meetingTag("meetlistupdate"); }

gloox::StanzaExtension* StanzaMeetListUpdate::clone() const { return new StanzaMeetListUpdate(*this); }
