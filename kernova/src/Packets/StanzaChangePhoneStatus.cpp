/*
 * Writes a change-phone-status request: the four values given at construction become child
 * elements in tag(). Nothing is parsed in the other direction.
 */
#include "Packets/StanzaChangePhoneStatus.h"

#include "Packets/PacketText.h"

StanzaChangePhoneStatus::StanzaChangePhoneStatus(const std::string& meetId, const std::string& jid,
                                                 const std::string& phone, bool statusFlag)
    : m_meetId(meetId), m_jid(jid), m_phone(phone), m_statusFlag(statusFlag) {}

StanzaChangePhoneStatus::~StanzaChangePhoneStatus() = default;

// The incoming tag is ignored: the new object carries just the action name, with empty strings and
// a false flag, so its getters tell nothing about the received element.
gloox::StanzaExtension* StanzaChangePhoneStatus::newInstance(const gloox::Tag* /*tag*/) const {
    auto* empty = new StanzaChangePhoneStatus(std::string(), std::string(), std::string(), false);
    empty->m_action = "change-phone-status";
    return empty;
}

gloox::Tag* StanzaChangePhoneStatus::tag() const {
    gloox::Tag* t = meetingTag("change-phone-status");
    packet::addChild(t, "phone", m_phone);
    packet::addChild(t, "jid", m_jid);
    packet::addChild(t, "meet-id", m_meetId);
    // The flag is inverted in the element: true is written as "0", false as "1".
    packet::addChild(t, "p-m-status", m_statusFlag ? "0" : "1");
    return t;
}

gloox::StanzaExtension* StanzaChangePhoneStatus::clone() const { return new StanzaChangePhoneStatus(*this); }
