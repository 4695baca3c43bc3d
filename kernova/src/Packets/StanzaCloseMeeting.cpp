/*
 * Builds the close request and reads the close notice. Both constructors set the action, but the
 * directions carry different fields: the reason is written and not read, the operator read and not
 * written.
 */
#include "Packets/StanzaCloseMeeting.h"

#include "Packets/PacketText.h"

StanzaCloseMeeting::StanzaCloseMeeting(const std::string& meetId, int reason)
    : m_meetId(meetId), m_reason(reason) {
    m_action = "close";
}

StanzaCloseMeeting::StanzaCloseMeeting(const gloox::Tag* tag) {
    m_action = "close";
    if (!tag)
        return;
    // No reason child is looked for, so reason() stays 0 on a received stanza; a missing meet-id
    // or operator leaves its string empty.
    for (const gloox::Tag* child : tag->children()) {
        if (child->name() == "meet-id")
            m_meetId = child->cdata();
        else if (child->name() == "operator")
            m_operatorJid = child->cdata();
    }
}

StanzaCloseMeeting::~StanzaCloseMeeting() = default;

gloox::StanzaExtension* StanzaCloseMeeting::newInstance(const gloox::Tag* tag) const {
    return new StanzaCloseMeeting(tag);
}

gloox::Tag* StanzaCloseMeeting::tag() const {
    gloox::Tag* t = meetingTag("close");
    packet::addChild(t, "meet-id", m_meetId);
    packet::addChild(t, "reason", std::to_string(m_reason));
    return t;
}

gloox::StanzaExtension* StanzaCloseMeeting::clone() const { return new StanzaCloseMeeting(*this); }
