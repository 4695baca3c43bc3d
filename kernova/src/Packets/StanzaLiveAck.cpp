/*
 * Builds the acknowledgement by adding action, status and id attributes to the element that
 * StanzaLive::systemTag creates.
 */
#include "Packets/StanzaLiveAck.h"

StanzaLiveAck::StanzaLiveAck(int status, const std::string& id) : m_status(status), m_id(id) {}

StanzaLiveAck::~StanzaLiveAck() = default;

gloox::Tag* StanzaLiveAck::tag() const {
    gloox::Tag* t = systemTag();
    t->addAttribute("action", "ack");
    t->addAttribute("status", std::to_string(m_status));
    t->addAttribute("id", m_id);
    return t;
}
