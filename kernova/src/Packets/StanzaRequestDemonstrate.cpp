/*
 * Decodes a request for the presenter right into the asking member's jid and the meeting id, and
 * can write an element of the same action.
 */
#include "Packets/StanzaRequestDemonstrate.h"

#include "kernova_data/KernovaLog.h"
#include "Packets/PacketText.h"

StanzaRequestDemonstrate::StanzaRequestDemonstrate(const gloox::Tag* tag) {
    if (!tag) {
        // Leaves both ids empty. StanzaMeeting::dispatch does not get here with null, as it needs
        // the action word first.
        KLOG(3, "invalid tag");
        return;
    }
    for (const gloox::Tag* child : tag->children()) {
        if (child->name() == "jid")
            m_jid = child->cdata();
        else if (child->name() == "meet-id")
            m_meetId = child->cdata();
    }
}

StanzaRequestDemonstrate::~StanzaRequestDemonstrate() = default;

gloox::Tag* StanzaRequestDemonstrate::tag() const {
    gloox::Tag* t = meetingTag("request-demonstrate");
    // The jid is not written, just the meeting.
    packet::addChild(t, "meet-id", m_meetId);
    return t;
}

gloox::StanzaExtension* StanzaRequestDemonstrate::clone() const {
    return new StanzaRequestDemonstrate(*this);
}
