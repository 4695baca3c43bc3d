// The message extensions of the service: attributes of "body" (content type, mention flag, notify
// flag), the "operator" of room messages, and the service's error element in "error.solvar".
#pragma once

#include <string>

#include <gloox/gloox.h>
#include <gloox/message.h>
#include <gloox/stanzaextension.h>

namespace gloox {
class ClientBase;
}

// The system's own extension types are ExtUser + 1 .. + 28; the readers of the body attributes and
// the operator sit well above them.
constexpr int kExtErrorStanza = gloox::ExtUser + 9;
constexpr int kExtBodyAttrs = gloox::ExtUser + 100;
constexpr int kExtOperator = gloox::ExtUser + 101;
static_assert(kExtErrorStanza == 58, "error stanza is extension 58");

// Reads the attributes "type", "hasAt" and "notify" of a message's "body".
class CBodyAttrs : public gloox::StanzaExtension {
public:
    explicit CBodyAttrs(const gloox::Tag* tag = nullptr);
    const std::string& filterString() const override;
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override { return new CBodyAttrs(tag); }
    gloox::Tag* tag() const override { return nullptr; }
    gloox::StanzaExtension* clone() const override { return new CBodyAttrs(*this); }

    int contentType = 0;
    bool hasAt = false;
    int notify = 0;
};

// Reads the character data of a room message's "operator" (the member who wrote it).
class COperator : public gloox::StanzaExtension {
public:
    explicit COperator(const gloox::Tag* tag = nullptr);
    const std::string& filterString() const override;
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override { return new COperator(tag); }
    gloox::Tag* tag() const override { return nullptr; }
    gloox::StanzaExtension* clone() const override { return new COperator(*this); }

    std::string jid;
};

// The service's error element of an undeliverable or refused message. Read only.
class CErrorStanza : public gloox::StanzaExtension {
public:
    explicit CErrorStanza(const gloox::Tag* tag = nullptr);
    const std::string& filterString() const override;
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override { return new CErrorStanza(tag); }
    gloox::Tag* tag() const override { return nullptr; }
    gloox::StanzaExtension* clone() const override { return new CErrorStanza(*this); }

    const std::string& code() const { return m_code; }
    const std::string& desp() const { return m_desp; }

private:
    std::string m_code;
    std::string m_desp;
};

// A chat message as sent: the body carries the content type and the mention flag.
class CChatMessage : public gloox::Message {
public:
    // type 1 chat or 4 group chat (headline for the assistant "sec.z"); an empty id gets a new
    // GUID. The body is cleaned for XML first.
    CChatMessage(int type, const gloox::JID& to, const std::string& id, const std::string& body, int contentType,
                 bool hasAt);
    gloox::Tag* tag() const override;

    int contentType() const { return m_contentType; }
    bool hasAt() const { return m_hasAt; }

private:
    int m_contentType;
    bool m_hasAt;
};

// Registers the body-attribute, operator and data-form readers with a client.
void RegisterMessageExtensions(gloox::ClientBase& client);
