// A live-broadcast notice of the system service: element "system" in the live namespace.
#pragma once

#include <string>

#include <gloox/stanzaextension.h>
#include <gloox/tag.h>

// Is both the prototype that matches live notices and the decoded notice itself; the getters
// expose what the element constructor found.
class StanzaLive : public gloox::StanzaExtension {
public:
    StanzaLive();
    explicit StanzaLive(const gloox::Tag* tag);
    ~StanzaLive() override;

    const std::string& filterString() const override;
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override;
    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override;

    const std::string& code() const { return m_code; }
    const std::string& liveId() const { return m_liveId; }
    int liveType() const { return m_liveType; }

protected:
    // Shared with derived classes, which add their own attributes to the returned element.
    static gloox::Tag* systemTag();

    std::string m_code;
    std::string m_liveId;
    // Remains 1 when the notice has no liveType item.
    int m_liveType = 1;
};
