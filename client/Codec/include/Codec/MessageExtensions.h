// Readers of the service's additions to a delivered chat message: the attributes of "body"
// (content type, mention flag, notify flag) and the "operator" of room messages.
#pragma once

#include <string>

#include <gloox/gloox.h>
#include <gloox/stanzaextension.h>

#include "Records/MessageKinds.h"

// The system's own extension types are ExtUser + 1 .. + 28; the readers of the body attributes and
// the operator sit well above them.
constexpr int kExtBodyAttrs = gloox::ExtUser + 100;
constexpr int kExtOperator = gloox::ExtUser + 101;

// Reads the attributes "type", "hasAt" and "notify" of a message's "body".
class CBodyAttrs : public gloox::StanzaExtension {
public:
    explicit CBodyAttrs(const gloox::Tag* tag = nullptr);
    const std::string& filterString() const override;
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override { return new CBodyAttrs(tag); }
    gloox::Tag* tag() const override { return nullptr; }
    gloox::StanzaExtension* clone() const override { return new CBodyAttrs(*this); }

    ContentType contentType = ContentType::Unknown;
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
