#include "Packets/StanzaSystemConfig.h"

#include "Packets/Namespaces.h"

const char StanzaSystemConfig::kTimeKey[] = "$time";

StanzaSystemConfig::StanzaSystemConfig() : gloox::StanzaExtension(kExtSystemConfig) {}

StanzaSystemConfig::StanzaSystemConfig(const gloox::Tag* tag) : gloox::StanzaExtension(kExtSystemConfig) {
    if (!tag)
        return;
    for (const gloox::Tag* child : tag->children()) {
        std::string value = child->findAttribute("value");
        if (value.empty())
            value = child->cdata();
        m_values[child->findAttribute("name")] = value;
    }
}

StanzaSystemConfig::~StanzaSystemConfig() = default;

const std::string& StanzaSystemConfig::filterString() const {
    static const std::string filter = filterPath("systemConfig", kNsSystemConfig);
    return filter;
}

gloox::StanzaExtension* StanzaSystemConfig::newInstance(const gloox::Tag* tag) const {
    return new StanzaSystemConfig(tag);
}

gloox::Tag* StanzaSystemConfig::tag() const {
    auto* t = new gloox::Tag("systemConfig");
    t->setXmlns(kNsSystemConfig);
    std::string keys;
    if (m_values.empty()) {
        keys = "conferenceMaxMember,$time,atmax-count,webauthhosts,maxmeetingmember";
    } else {
        for (const auto& entry : m_values)
            keys += (keys.empty() ? "" : ",") + entry.first;
    }
    t->addAttribute("p", keys);
    return t;
}

gloox::StanzaExtension* StanzaSystemConfig::clone() const { return nullptr; }

std::string StanzaSystemConfig::getValue(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? std::string() : it->second;
}
