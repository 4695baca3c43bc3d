/*
 * Adds to gloox's messages what chat stanzas carry here, and reads the error elements that come
 * back. On the way out, the CChatMessage constructor fixes stanza type, id and thread, tag()
 * extends gloox's tag with two body attributes, and ToXml() serializes that same tag. On the way
 * in, prototypes handed over by RegisterMessageExtensions are matched by their filter and build
 * the extension for a received tag, so a client needs them before such stanzas arrive.
 */
#include "Logic/xmpp/StanzaExtensions.h"

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include <gloox/clientbase.h>
#include <gloox/dataform.h>
#include <gloox/tag.h>

#include "Codec/XmlText.h"
#include "Logic/xmpp/ExtensionRouter.h"
#include "Logic/xmpp/GxClient.h"
#include "Records/MessageKinds.h"

// A null tag makes the bare prototype that gets registered; both fields then keep their defaults.
CErrorStanza::CErrorStanza(const gloox::Tag* tag) : gloox::StanzaExtension(kExtErrorStanza) {
    if (!tag)
        return;
    // gloox answers an absent attribute with an empty string, so a missing code or desp reads as
    // empty and not as a failure.
    m_code = tag->findAttribute("code");
    m_desp = tag->findAttribute("desp");
}

const std::string& CErrorStanza::filterString() const {
    static const std::string filter = std::string("/message/error[@xmlns='") + "error.solvar" + "']";
    return filter;
}

namespace {

// The address wins over the conversation kind: a GroupChat message to sec.z still goes out as
// Headline. The bare JID is compared, so a resource in the address makes no difference.
gloox::Message::MessageType SentType(ConversationKind type, const gloox::JID& to) {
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
    // Set after the base is built because gloox's Message constructor takes no id. A caller's id
    // is kept as given, which lets the caller match the stanza later; an empty one is replaced by
    // a fresh GUID.
    m_id = id.empty() ? NewGuidText() : id;
}

// The caller owns the returned tag and must delete it, as with gloox's own tag().
gloox::Tag* CChatMessage::tag() const {
    gloox::Tag* t = gloox::Message::tag();
    // Both a null tag and a tag without a body pass through unchanged.
    if (gloox::Tag* body = t ? t->findChild("body") : nullptr) {
        body->addAttribute("type", std::to_string(static_cast<int32_t>(m_contentType)));
        body->addAttribute("hasAt", m_hasAt ? "true" : "false");
    }
    return t;
}

std::string CChatMessage::ToXml() const {
    std::unique_ptr<gloox::Tag> t(tag());
    if (!t)
        return std::string();
    // what ClientBase::send(const Message&) adds before it writes a stanza
    if (t->xmlns().empty())
        t->setXmlns(gloox::XMLNS_CLIENT);
    // The set identifies the body element by its address, so it is meaningful only while t is
    // alive.
    std::set<const gloox::Tag*> cdata;
    if (const gloox::Tag* body = t->findChild("body"))
        cdata.insert(body);
    return TagToXml(t.get(), cdata);
}

namespace {

// Whether gloox's Error takes a child of this name for an application-specific one: it asks gloox
// itself, so the names of the conditions stay gloox's.
bool IsAppErrorChild(const gloox::Tag& child) {
    if (child.name() == "text")
        return false;
    // The probe is an error element with the child's name as its one child. A name gloox knows as
    // a condition, such as item-not-found, leaves appError() null; an unknown name becomes the
    // application error.
    gloox::Tag probe("error");
    // The parent passed to the constructor takes ownership, so the child is freed along with
    // probe.
    new gloox::Tag(&probe, child.name());
    const gloox::Error read(&probe);
    return read.appError() != nullptr;
}

}  // namespace

// An Error holds one application element, so when several arrive just the last is passed on. With
// children a, b and text, where a and b are application-specific, the copy holds b and text.
gloox::StanzaExtension* CStanzaErrorReader::newInstance(const gloox::Tag* tag) const {
    if (!tag)
        return new gloox::Error(tag);
    std::vector<const gloox::Tag*> appErrors;
    for (const gloox::Tag* child : tag->children())
        if (IsAppErrorChild(*child))
            appErrors.push_back(child);
    if (appErrors.size() < 2)
        return new gloox::Error(tag);
    // The reduction is done on a local copy because the received tag belongs to its stanza and
    // must stay as it came.
    gloox::Tag copy(tag->name());
    for (const gloox::Tag::Attribute* attribute : tag->attributes())
        copy.addAttribute(attribute->name(), attribute->value());
    for (const gloox::Tag* child : tag->children())
        if (child == appErrors.back() ||
            std::find(appErrors.begin(), appErrors.end(), child) == appErrors.end())
            copy.addChildCopy(child);
    return new gloox::Error(&copy);
}

void RegisterMessageExtensions(gloox::ClientBase& client) {
    RegisterStanzaExtension(client, new CStanzaErrorReader());
    RegisterStanzaExtension(client, new CBodyAttrs());
    RegisterStanzaExtension(client, new COperator());
    // The cast selects the constructor that takes a tag, as a plain nullptr does not name a type;
    // the null tag makes an empty form to serve as prototype.
    RegisterStanzaExtension(client, new gloox::DataForm(static_cast<const gloox::Tag*>(nullptr)));
}
