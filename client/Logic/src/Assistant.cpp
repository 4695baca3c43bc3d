#include "Logic/Assistant.h"

#include <cstdlib>

#include <gloox/tag.h>

#include "Logic/HeaderRows.h"

namespace {

const char kXmlns[] = "sec.solvar";

}  // namespace

CAssistant::CAssistant(std::string action)
    : gloox::StanzaExtension(kExtAssistant), m_action(std::move(action)) {}

CAssistant::CAssistant(const gloox::Tag* tag) : gloox::StanzaExtension(kExtAssistant) {
    if (!tag)
        return;
    m_action = tag->findAttribute("action");
    const gloox::Tag* item = tag->findChild("item");
    if (m_action != "getconfig" || !item || !item->findChild("h") || !item->findChild("r"))
        return;
    const std::vector<std::string> keys = CHeaderRows::Split(item->findChild("h")->cdata());
    const std::vector<std::string> values = CHeaderRows::Split(item->findChild("r")->cdata());
    m_profile.jid = kJid;
    m_profile.address.clear();
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i) {
        const std::string& key = keys[i];
        const std::string& value = values[i];
        if (key == "avator")
            m_profile.avatar = value;
        else if (key == "name")
            m_profile.name = value;
        else if (key == "sex")
            m_profile.gender = std::atoi(value.c_str());
        else if (key == "birthday")
            m_profile.birthday = value;
        else if (key == "hometown")
            m_profile.hometown = value;
        else if (key == "address")
            m_profile.address = value + kAddressSeparator + m_profile.address;
        else if (key == "area")
            m_profile.address += value;
        else if (key == "school")
            m_profile.school = value;
    }
}

const std::string& CAssistant::filterString() const {
    static const std::string filter = std::string("/iq/sec[@xmlns='") + kXmlns + "']";
    return filter;
}

gloox::Tag* CAssistant::tag() const {
    auto* sec = new gloox::Tag("sec");
    sec->setXmlns(kXmlns);
    sec->addAttribute("action", m_action);
    gloox::Tag* item = new gloox::Tag(sec, "item");
    item->addAttribute("type", "1");
    return sec;
}
