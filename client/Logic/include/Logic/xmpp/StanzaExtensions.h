// The message extensions of the service: the readers of Codec/MessageExtensions.h, the service's
// error element in "error.solvar", and the chat message as sent.
#pragma once

#include <string>

#include <gloox/error.h>
#include <gloox/gloox.h>
#include <gloox/message.h>
#include <gloox/stanzaextension.h>

#include "Codec/MessageExtensions.h"

namespace gloox {
class ClientBase;
}

constexpr int kExtErrorStanza = gloox::ExtUser + 9;
static_assert(kExtErrorStanza == 58, "error stanza is extension 58");

// The service's error element of an undeliverable or refused message. Read only.
class CErrorStanza : public gloox::StanzaExtension {
public:
    explicit CErrorStanza(const gloox::Tag* tag = nullptr);
    const std::string& filterString() const override;
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override {
        return new CErrorStanza(tag);
    }
    gloox::Tag* tag() const override { return nullptr; }
    gloox::StanzaExtension* clone() const override { return new CErrorStanza(*this); }

    const std::string& code() const { return m_code; }
    const std::string& desp() const { return m_desp; }

private:
    std::string m_code;
    std::string m_desp;
};

// gloox's reader of a stanza's error element, registered in its place: gloox keeps the last
// application-specific child of an error element and never frees the ones before it, so it is
// given a copy that holds only that last one. The condition, type, texts and the kept child are
// those gloox reads from the whole element.
class CStanzaErrorReader : public gloox::Error {
public:
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override;
};

// A chat message as sent: the body carries the content type and the mention flag.
class CChatMessage : public gloox::Message {
public:
    // type 1 chat or 4 group chat (headline for the assistant "sec.z"); an empty id gets a new
    // GUID. The body is cleaned for XML first.
    CChatMessage(ConversationKind type, const gloox::JID& to, const std::string& id, const std::string& body,
                 ContentType contentType, bool hasAt);
    gloox::Tag* tag() const override;
    // The stanza as it goes on the wire: the body's XML text in a CDATA section. gloox's own
    // writer (ClientBase::send(const Message&)) would escape it instead.
    std::string ToXml() const;

    ContentType contentType() const { return m_contentType; }
    bool hasAt() const { return m_hasAt; }

private:
    ContentType m_contentType;
    bool m_hasAt;
};

// Registers the body-attribute, operator, data-form and stanza-error readers with a client.
void RegisterMessageExtensions(gloox::ClientBase& client);
