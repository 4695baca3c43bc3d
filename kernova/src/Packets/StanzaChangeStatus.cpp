/*
 * Writes and reads the change-status element. The value constructor prepares the fields for tag(),
 * while the tag constructor fills them from a received element's children; resource and phonecall
 * are read but not written.
 */
#include "Packets/StanzaChangeStatus.h"

#include <cstdio>

#include "Packets/PacketText.h"

StanzaChangeStatus::StanzaChangeStatus(const std::string& meetId, int pmStatus, bool roleFlag)
    : m_meetId(meetId), m_pmStatus(pmStatus), m_roleFlag(roleFlag) {}

StanzaChangeStatus::StanzaChangeStatus(const gloox::Tag* tag) {
    m_action = "change-status";
    if (!tag)
        return;
    // Children may come in any order: unknown names are skipped, a repeated one overwrites the
    // earlier value, and a missing one leaves its default. Role "0" becomes true, matching tag();
    // text without leading digits also counts as 0 in toInt and so gives true.
    for (const gloox::Tag* child : tag->children()) {
        const std::string& name = child->name();
        if (name == "meet-id")
            m_meetId = child->cdata();
        else if (name == "p-m-status")
            m_pmStatus = packet::toInt(child->cdata());
        else if (name == "role")
            m_roleFlag = packet::toInt(child->cdata()) == 0;
        else if (name == "resource")
            m_resource = child->cdata();
        else if (name == "phonecall")
            m_phoneEnabled = child->findAttribute("enable") == "1";
    }
}

StanzaChangeStatus::~StanzaChangeStatus() = default;

gloox::Tag* StanzaChangeStatus::tag() const {
    gloox::Tag* t = meetingTag("change-status");
    packet::addChild(t, "meet-id", m_meetId);
    char status[32];
    std::snprintf(status, sizeof status, "%lld", static_cast<long long>(m_pmStatus));
    packet::addChild(t, "p-m-status", status);
    // Status 1 clears the participation, so no role goes with it; status 0 with a true flag adds
    // role "0".
    if (m_pmStatus != 1)
        packet::addChild(t, "role", m_roleFlag ? "0" : "1");
    return t;
}

gloox::StanzaExtension* StanzaChangeStatus::clone() const { return new StanzaChangeStatus(*this); }
