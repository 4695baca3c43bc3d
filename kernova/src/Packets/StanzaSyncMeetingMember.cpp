/*
 * Synchronises the member list of one meeting. The request carries the meeting id and the anchor
 * stored for it; the reply is decoded into m_members without touching the database. apply() then
 * writes the members and the new anchor inside a transaction, and the next request starts from
 * that anchor.
 */
#include "Packets/StanzaSyncMeetingMember.h"

#include "kernova_data/DataManager.h"
#include "kernova_data/TableMeetingMember.h"
#include "kernova_data/TableTag.h"
#include "kernova_data/KernovaLog.h"
#include "Packets/PacketText.h"

StanzaSyncMeetingMember::StanzaSyncMeetingMember(const std::string& meetId) : m_meetId(meetId) {}

// The base constructor has already taken the action, the full-scale flag and the anchor from the
// same element.
StanzaSyncMeetingMember::StanzaSyncMeetingMember(const gloox::Tag* tag) : StanzaSyncData(tag) {
    if (!tag)
        return;
    for (const gloox::Tag* child : tag->children()) {
        if (child->name() == "meet-id") {
            // May come before or after the member list, because the entries do not store it;
            // apply() uses it once all is read.
            m_meetId = child->cdata();
            continue;
        }
        if (child->name() != "member-list")
            continue;
        for (const gloox::Tag* entry : child->children()) {
            if (entry->name() != "member-info")
                continue;
            CVT::MeetingMember member;
            // Tells apply() whether to remove or store this member.
            member.flag = entry->findAttribute("flag");
            for (const gloox::Tag* field : entry->children()) {
                const std::string& name = field->name();
                if (name == "jid") {
                    member.jid = field->cdata();
                } else if (name == "resource") {
                    member.resource = field->cdata();
                } else if (name == "start-time") {
                    member.enter_time = packet::timeOf(field->cdata());
                } else if (name == "end-time") {
                    member.exit_time = packet::timeOf(field->cdata());
                } else if (name == "p-m-status") {
                    member.relevance = packet::toInt(field->cdata());
                } else if (name == "role") {
                    // The wire value is reversed: 0 becomes role 1, and any other number becomes
                    // role 0. StanzaSetRole does the opposite when it writes.
                    member.role = packet::toInt(field->cdata()) == 0 ? 1 : 0;
                } else if (name == "phonecall") {
                    member.phone = field->cdata();
                    // The number is the element's text, while the state is its attribute; a
                    // missing attribute counts as not entered.
                    member.is_phone_entered = field->findAttribute("enable") == "1" ? 1 : 0;
                }
            }
            m_members.push_back(member);
        }
    }
}

StanzaSyncMeetingMember::~StanzaSyncMeetingMember() = default;

gloox::StanzaExtension* StanzaSyncMeetingMember::clone() const { return new StanzaSyncMeetingMember(*this); }

std::string StanzaSyncMeetingMember::lastAnchor() const {
    // The key depends on the meeting, so each meeting keeps its own position. apply() must save
    // under the same key.
    return DataManager::instance().makeTableTag()->getValue(anchorKey(m_meetId));
}

void StanzaSyncMeetingMember::writeExtra(gloox::Tag* meeting) const {
    packet::addChild(meeting, "meet-id", m_meetId);
}

bool StanzaSyncMeetingMember::apply() const {
    DataManager& data = DataManager::instance();
    return data.inTransaction([&] {
        auto table = data.makeTableMeetingMember();
        bool ok = true;
        // A full reply replaces the stored list, so old rows go first; otherwise members missing
        // from the reply would remain. With A, B and C stored, a full reply of A and D leaves A
        // and D.
        if (m_fullScale)
            ok = table->deleteMeetingMember(m_meetId);
        for (const CVT::MeetingMember& member : m_members) {
            // Flag "2" removes the member; any other value, an empty one included, stores it. With
            // A and B stored, a partial reply of B flagged "2" and D unflagged leaves A and D.
            if (member.flag == "2") {
                KLOG(0, "delete member " << m_meetId << "," << member.jid);
                // The table call stands before ok so that it still runs after an earlier failure;
                // the other way round, the first failure would skip the remaining members.
                ok = table->deleteMeetingMember(m_meetId, member.jid) && ok;
            } else {
                ok = table->addMeetingMember(m_meetId, member) && ok;
            }
        }
        // After a failed row the anchor is not written, so the next request still starts from the
        // old one and asks for these changes again.
        return ok && data.makeTableTag()->setValue(anchorKey(m_meetId), m_lastAnchor);
    });
}
