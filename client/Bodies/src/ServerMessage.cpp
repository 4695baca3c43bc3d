/*
 * Builds a message record from a live gloox stanza or from stored XML text, and derives a session
 * from it. Both ways fill the same fields and share ReadDataForm for date, sequence and unread
 * count. The text constructor runs a parser that calls back into handleTag. ToSession then copies
 * the record and adds the unread count and the mention mark.
 */
#include "Bodies/ServerMessage.h"

#include <cstdlib>

#include <gloox/dataform.h>
#include <gloox/message.h>
#include <gloox/parser.h>
#include <gloox/tag.h>

#include "Bodies/MessageExtensions.h"
#include "Bodies/NormalBody.h"
#include "Bodies/PreparedJid.h"
#include "Bodies/XmlText.h"
#include "Bodies/LocalDate.h"

namespace {

CJid BareOf(const gloox::JID& jid) { return CJid(jid.bare()); }

}  // namespace

CServerMessage::CServerMessage(const gloox::Message& msg, const std::string& ownBareJid)
    : message(std::make_shared<CMessageStruct>()) {
    CMessageStruct& m = *message;
    m.stanzaId = msg.id();
    m.sequence = 0;
    m.state = 0;
    m.msgType = msg.subtype() == gloox::Message::Groupchat ? 4 : 1;
    m.content = msg.body();
    if (const auto* attrs = msg.findExtension<CBodyAttrs>(kExtBodyAttrs)) {
        m.contentType = attrs->contentType;
        m.hasAt = attrs->hasAt;
        notify = attrs->notify;
    } else {
        m.contentType = 0;
    }
    // Must come before the test of status at the end, since the form is what sets it. It also
    // comes after sequence was zeroed, or the value read would be lost.
    ReadDataForm(msg.findExtension<gloox::DataForm>(gloox::ExtDataForm));
    m.recipient = BareOf(msg.to());
    if (m.msgType == 4) {
        // In a room the stanza comes from the room itself, so from is the conversation, and the
        // person is known from the operator element alone. Without one the sender stays empty.
        m.conversation = BareOf(msg.from());
        const auto* op = msg.findExtension<COperator>(kExtOperator);
        m.sender = op ? BareOf(gloox::JID(op->jid)) : CJid();
    } else {
        m.sender = BareOf(msg.from());
        // A message of one's own belongs to the chat with the other side: from me@z to bob@z, seen
        // by me@z, it goes to bob@z; one from bob@z goes to bob@z too.
        m.conversation = m.sender.bare() == ownBareJid ? m.recipient : m.sender;
    }
    // With nothing counted as unread the message starts in state 1; type 3 is left out and stays
    // at 0.
    if (status == 0 && m.contentType != 3)
        m.state = 1;
}

// The own JID is stored before the parser runs, because handleTag is called from within feed and
// has no other way to get it.
CServerMessage::CServerMessage(const std::string& xml, const std::string& ownBareJid)
    : m_ownBareJid(ownBareJid) {
    gloox::Parser parser(this);
    // gloox drops text that is not UTF-8 or holds control characters, and with it the body
    std::string text = CleanXmlText(xml);
    parser.feed(text);
}

CServerMessage::CServerMessage(CMessageStruct* own) : message(own) {}

CServerMessage::CServerMessage(const CServerMessage& other)
    : gloox::TagHandler(other),
      message(other.message ? std::make_shared<CMessageStruct>(*other.message) : nullptr),
      status(other.status),
      notify(other.notify),
      m_ownBareJid(other.m_ownBareJid) {}

void CServerMessage::handleTag(gloox::Tag* tag) {
    if (!tag)
        return;
    // Made when an element arrives, so text that yields none leaves message null, which ToSession
    // answers with null.
    if (!message)
        message = std::make_shared<CMessageStruct>();
    CMessageStruct& m = *message;
    m.recipient = PreparedBareJid(tag->findAttribute("to"));
    m.stanzaId = tag->findAttribute("id");
    const std::string type = tag->findAttribute("type");
    if (type == "groupchat") {
        m.msgType = 4;
        m.conversation = PreparedBareJid(tag->findAttribute("from"));
        if (const gloox::Tag* op = tag->findChild("operator"))
            m.sender = PreparedBareJid(op->cdata());
    } else if (type == "error") {
        // An error gets neither sender nor conversation.
        m.msgType = 2;
    } else {
        m.msgType = 1;
        m.sender = PreparedJid(tag->findAttribute("from"));
        m.conversation = m.sender.bare() == m_ownBareJid ? m.recipient : m.sender;
    }
    for (const gloox::Tag* child : tag->children()) {
        if (child->name() == "body") {
            m.contentType = XmlInt(child->findAttribute("type"));
            m.content = UnwrapCData(child->cdata());
            m.hasAt = child->findAttribute("hasAt") == "true";
            // Other content types keep the default of notify here, whereas the stanza constructor
            // takes it for each type.
            if (m.contentType == 6)
                notify = XmlInt(child->findAttribute("notify"));
        } else if (child->name() == "x") {
            gloox::DataForm form(child);
            ReadDataForm(&form);
        }
    }
}

// Accepts null, as the stanza constructor passes on its lookup result unchecked. A field that is
// absent leaves the present value alone.
void CServerMessage::ReadDataForm(const gloox::DataForm* form) {
    if (!form || !message)
        return;
    CMessageStruct& m = *message;
    if (const gloox::DataFormField* f = form->field("date"))
        m.datetime = static_cast<int32_t>(LocalDateTimeStamp(f->value().c_str()));
    if (const gloox::DataFormField* f = form->field("sequence"))
        m.sequence = std::strtoll(f->value().c_str(), nullptr, 10);  // 64-bit sequences
    if (const gloox::DataFormField* f = form->field("status"))
        status = XmlInt(f->value());
}

std::shared_ptr<CSessionStruct> CServerMessage::ToSession(const std::string& ownBareJid) const {
    if (!message)
        return nullptr;
    auto s = std::make_shared<CSessionStruct>();
    const CMessageStruct& m = *message;
    s->conversation = m.conversation;
    s->lastSequence = m.sequence;
    s->stanzaId = m.stanzaId;
    s->sender = m.sender;
    s->recipient = m.recipient;
    s->time = m.datetime;
    s->state = m.state;
    s->msgType = m.msgType;
    s->contentType = m.contentType;
    s->content = m.content;
    s->notify = notify;
    // The content is parsed again only when the flag is set, because the flag says that somebody
    // was mentioned but not who.
    if (m.hasAt) {
        CNormalBody body;
        body.Parse(m.content);
        for (const auto& section : body.sections) {
            // Marks the session only for a mention of this user or of everybody: for me@z a
            // section with bob@z is passed over. One match is enough, as the values stored don't
            // depend on the section.
            if (section->kind == 2 &&
                (section->text == ownBareJid || section->text == CNormalBody::kMentionAll)) {
                s->atSender = m.sender;
                s->atSequence = m.sequence;
                break;
            }
        }
    }
    s->unreadCount = status;
    return s;
}
