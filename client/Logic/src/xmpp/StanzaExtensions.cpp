#include "Logic/xmpp/StanzaExtensions.h"

#include <cstdlib>

#include <gloox/clientbase.h>
#include <gloox/dataform.h>
#include <gloox/tag.h>

#include "Logic/XmlText.h"
#include "Logic/xmpp/GxClient.h"

namespace {

int ToInt(const std::string& text) {
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

}  // namespace

CBodyAttrs::CBodyAttrs(const gloox::Tag* tag) : gloox::StanzaExtension(kExtBodyAttrs) {
    if (!tag)
        return;
    contentType = ToInt(tag->findAttribute("type"));
    hasAt = tag->findAttribute("hasAt") == "true";
    notify = ToInt(tag->findAttribute("notify"));
}

const std::string& CBodyAttrs::filterString() const {
    static const std::string filter = "/message/body";
    return filter;
}

COperator::COperator(const gloox::Tag* tag) : gloox::StanzaExtension(kExtOperator) {
    if (tag)
        jid = tag->cdata();
}

const std::string& COperator::filterString() const {
    static const std::string filter = "/message/operator";
    return filter;
}

CErrorStanza::CErrorStanza(const gloox::Tag* tag) : gloox::StanzaExtension(kExtErrorStanza) {
    if (!tag)
        return;
    m_code = tag->findAttribute("code");
    m_desp = tag->findAttribute("desp");
}

const std::string& CErrorStanza::filterString() const {
    static const std::string filter = std::string("/message/error[@xmlns='") + "error.solvar" + "']";
    return filter;
}

namespace {

gloox::Message::MessageType SentType(int type, const gloox::JID& to) {
    if (to.bare() == "sec.z")
        return gloox::Message::Headline;
    return type == 4 ? gloox::Message::Groupchat : gloox::Message::Chat;
}

}  // namespace

CChatMessage::CChatMessage(int type, const gloox::JID& to, const std::string& id, const std::string& body,
                           int contentType, bool hasAt)
    : gloox::Message(SentType(type, to), to, CleanXmlText(body), std::string(), "gloox" + NewGuidText()),
      m_contentType(contentType),
      m_hasAt(hasAt) {
    m_id = id.empty() ? NewGuidText() : id;
}

gloox::Tag* CChatMessage::tag() const {
    gloox::Tag* t = gloox::Message::tag();
    if (gloox::Tag* body = t ? t->findChild("body") : nullptr) {
        body->addAttribute("type", std::to_string(m_contentType));
        body->addAttribute("hasAt", m_hasAt ? "true" : "false");
    }
    return t;
}

void RegisterMessageExtensions(gloox::ClientBase& client) {
    client.registerStanzaExtension(new CBodyAttrs());
    client.registerStanzaExtension(new COperator());
    client.registerStanzaExtension(new gloox::DataForm(static_cast<const gloox::Tag*>(nullptr)));
}
