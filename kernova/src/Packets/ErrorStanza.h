// The meeting services' error report inside an error reply: a seven-digit code and its description.
#pragma once

#include <string>

#include <gloox/stanzaextension.h>
#include <gloox/tag.h>

class ErrorStanza : public gloox::StanzaExtension {
public:
    ErrorStanza();
    explicit ErrorStanza(const gloox::Tag* tag);
    ~ErrorStanza() override;

    const std::string& filterString() const override;
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override;
    gloox::Tag* tag() const override;  // never sent: null
    gloox::StanzaExtension* clone() const override;

    const std::string& code() const { return m_code; }
    const std::string& desp() const { return m_desp; }

private:
    std::string m_code;
    std::string m_desp;
};
