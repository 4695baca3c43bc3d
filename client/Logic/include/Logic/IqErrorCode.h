// The "code" attribute of an IQ's "error" element and the text of its "text" child, which stock
// gloox does not keep: the service's error number and description of a failed request. Register once with the
// client; read from an error reply.
#pragma once

#include <string>

#include <gloox/gloox.h>
#include <gloox/stanzaextension.h>

constexpr int kExtIqErrorCode = gloox::ExtUser + 29;
static_assert(kExtIqErrorCode == 78, "the IQ error code is extension 78");

class CIqErrorCode : public gloox::StanzaExtension {
public:
    explicit CIqErrorCode(const gloox::Tag* tag = nullptr);
    const std::string& filterString() const override;
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override {
        return new CIqErrorCode(tag);
    }
    gloox::Tag* tag() const override { return nullptr; }
    gloox::StanzaExtension* clone() const override { return new CIqErrorCode(*this); }

    const std::string& code() const { return m_code; }
    const std::string& description() const { return m_description; }

private:
    std::string m_code;
    std::string m_description;
};
