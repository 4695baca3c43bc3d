// The system service's configuration values: the request names keys in "p", the reply carries one
// child per value.
#pragma once

#include <map>
#include <string>

#include <gloox/stanzaextension.h>
#include <gloox/tag.h>

class StanzaSystemConfig : public gloox::StanzaExtension {
public:
    StanzaSystemConfig();
    explicit StanzaSystemConfig(const gloox::Tag* tag);
    ~StanzaSystemConfig() override;

    const std::string& filterString() const override;
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override;
    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override;  // never copied: null

    void addKey(const std::string& key) { m_values[key]; }
    std::string getValue(const std::string& key) const;

    static const char kTimeKey[];  // "$time"

private:
    std::map<std::string, std::string> m_values;
};
