/*
 * Writes the request that creates a meeting and reads the service's answer. The value constructor
 * stores what tag() sends, and the tag constructor collects the meeting's id, URL, passwords and
 * telephone flag. Just the mode and subject pass in both directions.
 */
#include "Packets/StanzaCreateMeeting.h"

#include "kernova_data/MapXmlParser.h"
#include "Packets/PacketText.h"
#include "UniversalPlatform.h"

StanzaCreateMeeting::StanzaCreateMeeting(const std::string& subject, int meetMode, bool isRegular,
                                         const std::map<std::string, std::string>& additionInfo,
                                         const std::string& serverAddition)
    : m_meetMode(meetMode),
      m_isRegular(isRegular),
      m_subject(subject),
      m_additionInfo(additionInfo),
      m_serverAddition(serverAddition) {}

// A null tag leaves the members at their defaults, so newInstance() may be given one.
StanzaCreateMeeting::StanzaCreateMeeting(const gloox::Tag* tag) {
    if (!tag)
        return;
    // Children are matched by name, so their order is free; unknown ones are skipped and a
    // repeated one overwrites. A mode without leading digits becomes 0 through toInt. The
    // telephone flag sits in an attribute rather than in text: enable="1" gives true, any other
    // value false.
    for (const gloox::Tag* child : tag->children()) {
        const std::string& name = child->name();
        if (name == "meet-mode")
            m_meetMode = packet::toInt(child->cdata());
        else if (name == "meet-subject")
            m_subject = child->cdata();
        else if (name == "meet-id")
            m_meetId = child->cdata();
        else if (name == "public-url")
            m_publicUrl = child->cdata();
        else if (name == "host-pswd")
            m_hostPswd = child->cdata();
        else if (name == "meet-pswd")
            m_meetPswd = child->cdata();
        else if (name == "resource")
            m_resource = child->cdata();
        else if (name == "phonecall")
            m_phoneEnabled = child->findAttribute("enable") == "1";
    }
}

StanzaCreateMeeting::~StanzaCreateMeeting() = default;

gloox::StanzaExtension* StanzaCreateMeeting::newInstance(const gloox::Tag* tag) const {
    return new StanzaCreateMeeting(tag);
}

gloox::Tag* StanzaCreateMeeting::tag() const {
    gloox::Tag* t = meetingTag("create");
    packet::addChild(t, "appid", UniversalPlatform::instance().setting().userDataDir);
    packet::addChild(t, "meet-mode", std::to_string(m_meetMode));
    packet::addChild(t, "is-regular", m_isRegular ? "1" : "0");
    packet::addChild(t, "meet-subject", m_subject);
    // Without this test addChild would write an empty element; an empty server addition is left
    // out altogether.
    if (!m_serverAddition.empty())
        packet::addChild(t, "server-addtion", m_serverAddition);
    // The map is packed into one XML string that becomes the child's text, not nested elements;
    // the child is written even when the map is empty.
    packet::addChild(t, "addtion-info", MapXmlParser().toXml(m_additionInfo));
    return t;
}

gloox::StanzaExtension* StanzaCreateMeeting::clone() const { return new StanzaCreateMeeting(*this); }
