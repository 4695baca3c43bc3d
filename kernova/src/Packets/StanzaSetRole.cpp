/*
 * Writes the role change for one member; an object made from a reply keeps its fields at their
 * defaults.
 */
#include "Packets/StanzaSetRole.h"

#include "Packets/PacketText.h"

StanzaSetRole::StanzaSetRole(const std::string& meetId, const std::string& jid, int role)
    : m_meetId(meetId), m_jid(jid), m_role(role) {}

StanzaSetRole::StanzaSetRole(const gloox::Tag* /*tag*/) {}

StanzaSetRole::~StanzaSetRole() = default;

gloox::Tag* StanzaSetRole::tag() const {
    gloox::Tag* t = meetingTag("set-role");
    packet::addChild(t, "meet-id", m_meetId);
    packet::addChild(t, "jid", m_jid);
    // The wire value is the reverse of ours: role 1 is sent as "0" and role 0 as "1".
    packet::addChild(t, "role", (m_role & 1) ? "0" : "1");
    return t;
}

gloox::StanzaExtension* StanzaSetRole::clone() const { return new StanzaSetRole(*this); }
