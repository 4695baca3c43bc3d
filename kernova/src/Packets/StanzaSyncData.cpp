/*
 * Handles what the sync stanzas share: the reply's flags and new anchor, and the frame of the
 * request, which derived classes complete through dataId, lastAnchor and writeExtra.
 */
#include "Packets/StanzaSyncData.h"

#include "Packets/PacketText.h"

StanzaSyncData::StanzaSyncData() = default;

StanzaSyncData::StanzaSyncData(const gloox::Tag* tag) : StanzaMeeting(tag) {
    if (!tag)
        return;
    // Relies on the base constructor having read the action.
    m_hasMore = m_action == "synAlert";
    m_fullScale = tag->findAttribute("syn-type") == "fullScale";
    for (const gloox::Tag* child : tag->children())
        if (child->name() == "lastAnchor")
            m_lastAnchor = child->cdata();
}

StanzaSyncData::~StanzaSyncData() = default;

gloox::Tag* StanzaSyncData::tag() const {
    gloox::Tag* t = meetingTag("syn");
    t->addAttribute("data-id", dataId());
    // The virtual call supplies the stored anchor; m_lastAnchor is the one a reply brought.
    packet::addChild(t, "lastAnchor", lastAnchor());
    writeExtra(t);
    return t;
}
