// "media" in "media.solvar" (extension 71): a call-back request or its cancellation to "media.z",
// and the service's answer with the call's id.
#pragma once

#include <map>
#include <string>

#include <gloox/gloox.h>
#include <gloox/stanzaextension.h>

constexpr int kExtMedia = gloox::ExtUser + 22;
static_assert(kExtMedia == 71, "media is extension 71");

class CMediaStanza : public gloox::StanzaExtension {
public:
    explicit CMediaStanza(std::string oper = std::string());
    explicit CMediaStanza(const gloox::Tag* tag);
    const std::string& filterString() const override;
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override {
        return new CMediaStanza(tag);
    }
    // "media" with "oper" and type "voice", one child per parameter in key order.
    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override { return new CMediaStanza(*this); }

    void SetParam(const std::string& name, const std::string& value) { m_params[name] = value; }
    const std::string& GetOper() const { return m_oper; }
    const std::string& GetCallId() const { return m_callId; }
    const std::string& GetVeltisTel() const { return m_veltisTel; }

private:
    std::string m_oper;
    std::map<std::string, std::string> m_params;
    std::string m_veltisTel;
    std::string m_callId;
};
