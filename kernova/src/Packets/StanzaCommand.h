// The command service's element: received commands as items (attributes and parameters), and the
// acknowledgement the client sends back.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <gloox/stanzaextension.h>
#include <gloox/tag.h>

class StanzaCommand : public gloox::StanzaExtension {
public:
    using TextMap = std::map<std::string, std::string>;
    struct Item {
        TextMap attributes{{"name", "command-name"}};
        TextMap params;
    };

    StanzaCommand();
    // An acknowledgement of value; params (may be null) belongs to the caller and is read when the
    // stanza is written.
    StanzaCommand(const std::string& value, const TextMap* params);
    explicit StanzaCommand(const gloox::Tag* tag);
    ~StanzaCommand() override;

    const std::string& filterString() const override;
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override;
    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override;

    const std::string& action() const { return m_action; }
    const std::vector<Item>& items() const { return m_items; }

private:
    std::string m_action;
    std::vector<Item> m_items;
    std::string m_value;
    const TextMap* m_sendParams = nullptr;
};
