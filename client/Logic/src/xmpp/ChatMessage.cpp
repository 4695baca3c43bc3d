/*
 * Builds outgoing chat messages on top of gloox's Message. The constructor picks the stanza type,
 * cleans the body and settles the id; tag() adds the content type and mention flag to the body
 * element. ToXml serialises that same tree, with the body in a CDATA section.
 */
#include "Logic/xmpp/StanzaExtensions.h"

#include <cstdint>
#include <memory>
#include <set>

#include <gloox/tag.h>

#include "Codec/XmlText.h"
#include "Logic/xmpp/GxClient.h"

namespace {

gloox::Message::MessageType SentType(ConversationKind type, const gloox::JID& to) {
    // This address takes precedence over the conversation kind, so even a group chat message to it
    // is a headline.
    if (to.bare() == "sec.z")
        return gloox::Message::Headline;
    return type == ConversationKind::GroupChat ? gloox::Message::Groupchat : gloox::Message::Chat;
}

}  // namespace

CChatMessage::CChatMessage(ConversationKind type, const gloox::JID& to, const std::string& id,
                           const std::string& body, ContentType contentType, bool hasAt)
    : gloox::Message(SentType(type, to), to, CleanXmlText(body), std::string(), "gloox" + NewGuidText()),
      m_contentType(contentType),
      m_hasAt(hasAt) {
    // A caller's id is kept, and a new one is made only when it is empty.
    m_id = id.empty() ? NewGuidText() : id;
}

gloox::Tag* CChatMessage::tag() const {
    gloox::Tag* t = gloox::Message::tag();
    if (gloox::Tag* body = t ? t->findChild("body") : nullptr) {
        body->addAttribute("type", std::to_string(static_cast<int32_t>(m_contentType)));
        body->addAttribute("hasAt", m_hasAt ? "true" : "false");
    }
    return t;
}

std::string CChatMessage::ToXml() const {
    // tag() returns a newly allocated tree that belongs to the caller.
    std::unique_ptr<gloox::Tag> t(tag());
    if (!t)
        return std::string();
    // what ClientBase::send(const Message&) adds before it writes a stanza
    if (t->xmlns().empty())
        t->setXmlns(gloox::XMLNS_CLIENT);
    std::set<const gloox::Tag*> cdata;
    if (const gloox::Tag* body = t->findChild("body"))
        cdata.insert(body);
    return TagToXml(t.get(), cdata);
}
