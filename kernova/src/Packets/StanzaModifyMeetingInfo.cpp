/*
 * Writes the change request and reads its reply, both built around an "item" child. The request
 * puts id, modify type, subject and extra fields inside the item; from the reply come the item's
 * code attribute and the meeting id.
 */
#include "Packets/StanzaModifyMeetingInfo.h"

#include "kernova_data/MapXmlParser.h"
#include "Packets/PacketText.h"

StanzaModifyMeetingInfo::StanzaModifyMeetingInfo(const std::string& meetId, const std::string& subject,
                                                 const std::map<std::string, std::string>& additionInfo,
                                                 const std::string& modifyType)
    : m_meetId(meetId), m_subject(subject), m_additionInfo(additionInfo), m_modifyType(modifyType) {}

StanzaModifyMeetingInfo::StanzaModifyMeetingInfo(const gloox::Tag* tag) {
    m_action = "modify-meeting-info";
    if (!tag)
        return;
    // With several items the values of a later one replace those of an earlier one.
    for (const gloox::Tag* item : tag->children()) {
        if (item->name() != "item")
            continue;
        m_code = item->findAttribute("code");
        for (const gloox::Tag* child : item->children())
            if (child->name() == "meet-id")
                m_meetId = child->cdata();
    }
}

StanzaModifyMeetingInfo::~StanzaModifyMeetingInfo() = default;

gloox::Tag* StanzaModifyMeetingInfo::tag() const {
    gloox::Tag* t = meetingTag("modify-meeting-info");
    // Constructed with its parent, the item belongs to t and is freed with it.
    auto* item = new gloox::Tag(t, "item");
    packet::addChild(item, "meet-id", m_meetId);
    packet::addChild(item, "modify-type", m_modifyType);
    packet::addChild(item, "meet-subject", m_subject);
    // The map travels as XML text inside one element. StanzaQueryMeetingInfo reads the same
    // element name, so the spelling has to stay as it is.
    packet::addChild(item, "addtion-info", MapXmlParser().toXml(m_additionInfo));
    return t;
}

gloox::StanzaExtension* StanzaModifyMeetingInfo::clone() const { return new StanzaModifyMeetingInfo(*this); }
