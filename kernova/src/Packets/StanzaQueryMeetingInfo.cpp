/*
 * Asks for meetings by id and turns the reply into MeetingInfo records. The request has one "item"
 * per id, and the reply's items are decoded one by one into m_infos in the order they arrive.
 */
#include "Packets/StanzaQueryMeetingInfo.h"

#include "kernova_data/MapXmlParser.h"
#include "Packets/PacketText.h"

StanzaQueryMeetingInfo::StanzaQueryMeetingInfo(const std::vector<std::string>& meetIds)
    : m_meetIds(meetIds) {}

StanzaQueryMeetingInfo::StanzaQueryMeetingInfo(const gloox::Tag* tag) {
    m_action = "query-meeting-info";
    // A null element leaves the list empty, the same as a reply without items.
    if (!tag)
        return;
    for (const gloox::Tag* item : tag->children()) {
        if (item->name() != "item")
            continue;
        // Fresh for each item, so a field missing from one meeting cannot keep the value of the
        // one before.
        CVT::MeetingInfo info;
        for (const gloox::Tag* child : item->children()) {
            const std::string& name = child->name();
            // Children may come in any order, and unknown names are ignored. The "jid" child is
            // stored as the meeting's creator.
            if (name == "meet-id")
                info.idMeeting = child->cdata();
            else if (name == "meet-subject")
                info.subject = child->cdata();
            else if (name == "jid")
                info.creator = child->cdata();
            else if (name == "start-time")
                info.startTime = packet::timeOf(child->cdata());
            else if (name == "m-status")
                info.status = packet::toInt(child->cdata());
            else if (name == "member-count")
                info.memberCount = packet::toInt(child->cdata());
            else if (name == "public-url")
                info.meetingURL = child->cdata();
            else if (name == "meet-pswd")
                info.password = child->cdata();
            else if (name == "host-pswd")
                info.hostPassword = child->cdata();
            else if (name == "addtion-info")
                MapXmlParser().toMap(child->cdata(), info.additionInfo);
        }
        // Added even when the item had no known child, so a record's idMeeting can be empty.
        m_infos.push_back(info);
    }
}

StanzaQueryMeetingInfo::~StanzaQueryMeetingInfo() = default;

gloox::Tag* StanzaQueryMeetingInfo::tag() const {
    gloox::Tag* t = meetingTag("query-meeting-info");
    // Each id gets an item of its own, owned by t. Two ids give two items; an empty list gives a
    // "meeting" element without children.
    for (const std::string& id : m_meetIds)
        packet::addChild(new gloox::Tag(t, "item"), "meet-id", id);
    return t;
}

gloox::StanzaExtension* StanzaQueryMeetingInfo::clone() const { return new StanzaQueryMeetingInfo(*this); }
