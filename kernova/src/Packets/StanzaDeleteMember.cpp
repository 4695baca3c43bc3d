/*
 * Writes the request that takes members out of a meeting, sorting the addresses into "jid" and
 * "phone" children by their kind.
 */
#include "Packets/StanzaDeleteMember.h"

#include "Packets/PacketText.h"

StanzaDeleteMember::StanzaDeleteMember(const std::string& meetId, const std::map<std::string, int>& members)
    : m_meetId(meetId), m_members(members) {}

StanzaDeleteMember::~StanzaDeleteMember() = default;

gloox::StanzaExtension* StanzaDeleteMember::newInstance(const gloox::Tag* /*tag*/) const {
    // The received element is not read: the result has an empty id, no members and just the action
    // word.
    auto* empty = new StanzaDeleteMember(std::string(), {});
    empty->m_action = "delete-member";
    return empty;
}

gloox::Tag* StanzaDeleteMember::tag() const {
    gloox::Tag* t = meetingTag("delete-member");
    packet::addChild(t, "meet-id", m_meetId);
    if (!m_members.empty()) {
        auto* jids = new gloox::Tag(t, "jids");
        for (const auto& [address, kind] : m_members) {
            // Kinds other than 3 and 0 are skipped without notice. With {"100": 3, "a": 0, "b": 1}
            // the element gets a phone child for 100 and a jid child for a, and nothing for b.
            if (kind == 3)
                packet::addChild(jids, "phone", address);
            else if (kind == 0)
                packet::addChild(jids, "jid", address);
        }
    }
    return t;
}

gloox::StanzaExtension* StanzaDeleteMember::clone() const { return new StanzaDeleteMember(*this); }
