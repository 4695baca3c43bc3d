/*
 * Asks for the status of a list of accounts and decodes the reply into one MemberStatus per
 * account. The reply is nested: an "item" holds the account, its status and a "records" child,
 * whose "confs-record" children become MeetingRecord entries. The finished status is filed in
 * m_statuses under its jid.
 */
#include "Packets/StanzaQueryStatus.h"

#include "Packets/PacketText.h"

StanzaQueryStatus::StanzaQueryStatus(const std::vector<std::string>& jids) : m_jids(jids) {}

StanzaQueryStatus::StanzaQueryStatus(const gloox::Tag* tag) {
    if (!tag)
        return;
    for (const gloox::Tag* item : tag->children()) {
        if (item->name() != "item")
            continue;
        // Starts with status 0 and no records, which is what an account keeps when the item leaves
        // those children out.
        MemberStatus status;
        for (const gloox::Tag* child : item->children()) {
            if (child->name() == "jid") {
                status.jid = child->cdata();
            } else if (child->name() == "p-status") {
                status.pStatus = packet::toInt(child->cdata());
            } else if (child->name() == "records") {
                for (const gloox::Tag* entry : child->children()) {
                    // Other children of "records" are passed over, so they add no blank record.
                    if (entry->name() != "confs-record")
                        continue;
                    // One record per meeting; an account in two meetings ends up with two entries
                    // in the order received.
                    CVT::MeetingRecord record;
                    for (const gloox::Tag* field : entry->children()) {
                        const std::string& name = field->name();
                        // Fields are matched by name, so their order in the entry does not matter.
                        if (name == "meet-id")
                            record.idMeeting = field->cdata();
                        else if (name == "meet-subject")
                            record.subject = field->cdata();
                        else if (name == "start-time")
                            record.startTime = packet::timeOf(field->cdata());
                        else if (name == "p-m-status")
                            record.relevance = packet::toInt(field->cdata());
                        else if (name == "resource")
                            record.resource = field->cdata();
                        else if (name == "role")
                            record.role = packet::toInt(field->cdata()) == 0 ? 1 : 0;
                    }
                    status.records.push_back(record);
                }
            }
        }
        // Done after the children are read, because the key is not known before. emplace does not
        // overwrite: if two items name the same jid, the first with status 1 and the second with
        // 0, the stored status remains 1.
        m_statuses.emplace(status.jid, status);
    }
}

StanzaQueryStatus::~StanzaQueryStatus() = default;

gloox::Tag* StanzaQueryStatus::tag() const {
    gloox::Tag* t = meetingTag("query-status");
    // Created even for an empty list, so the request then carries an empty "jids" element.
    auto* jids = new gloox::Tag(t, "jids");
    for (const std::string& jid : m_jids)
        packet::addChild(jids, "jid", jid);
    return t;
}

gloox::StanzaExtension* StanzaQueryStatus::clone() const { return new StanzaQueryStatus(*this); }
