/*
 * Reads a server message, given as gloox's Message or as XML text, into a CServerMessage, and
 * derives a session entry from one. The text route walks the plain form in one pass and falls back
 * to gloox's parser for what that refuses. Both of its readers end in ReadHead, ReadMessageBody
 * and ReadFormFields, so a rule changed there holds for both. The Message route fills most fields
 * itself, from the extensions found on the message, and shares the form reading.
 */
#include "Codec/MessageReading.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include <gloox/dataform.h>
#include <gloox/message.h>
#include <gloox/parser.h>
#include <gloox/tag.h>
#include <gloox/taghandler.h>

#include "Codec/MessageExtensions.h"
#include "Codec/BodyXml.h"
#include "Bodies/NormalBody.h"
#include "Codec/PreparedJid.h"
#include "Codec/XmlText.h"
#include "Codec/LocalDate.h"
#include "Codec/PlainXml.h"

namespace {

CJid BareOf(const gloox::JID& jid) { return CJid(jid.bare()); }

// Whether a name or value read is `word`: each is too short for a call to compare it.
bool Is(std::string_view read, std::string_view word) {
    if (read.size() != word.size())
        return false;
    for (size_t i = 0; i < read.size(); ++i)
        if (read[i] != word[i])
            return false;
    return true;
}

// What a message element's own attributes say, and its first "operator" child (a room member).
void ReadHead(CMessageStruct& m, std::string_view to, std::string_view id, std::string_view type,
              std::string_view from, const std::string* operatorText, const std::string& ownBareJid) {
    m.recipient = PreparedBareJid(to);
    m.stanzaId = id;
    // In a group chat "from" is the room, so the sender can come just from the operator element;
    // without one it stays unset.
    if (Is(type, "groupchat")) {
        m.msgType = ConversationKind::GroupChat;
        m.conversation = PreparedBareJid(from);
        if (operatorText)
            m.sender = PreparedBareJid(*operatorText);
    } else if (Is(type, "error")) {
        // An error message gets its kind, recipient and id here; sender and conversation stay
        // unset.
        m.msgType = ConversationKind::Error;
    } else {
        m.msgType = ConversationKind::Chat;
        m.sender = PreparedJid(from);
        // A message the user sent from another device carries the user's own JID as sender, so the
        // conversation is the recipient: own to bob belongs to bob, and bob to own belongs to bob
        // as well.
        m.conversation = m.sender.bare() == ownBareJid ? m.recipient : m.sender;
    }
}

// The notify value is touched for announcements alone; for other types the caller's value stays.
// CDATA markers that arrive as part of the text are taken off the content.
void ReadMessageBody(CMessageStruct& m, int32_t& notify, std::string_view type, std::string text,
                     std::string_view hasAt, std::string_view notifyText) {
    m.contentType = static_cast<ContentType>(XmlInt(std::string(type)));
    m.content = UnwrapCData(std::move(text));
    m.hasAt = Is(hasAt, "true");
    if (m.contentType == ContentType::Announcement)
        notify = XmlInt(std::string(notifyText));
}

// The values of the data form's fields "date", "sequence" and "status", those it has.
void ReadFormFields(CMessageStruct& m, int32_t& status, const std::string* date, const std::string* sequence,
                    const std::string* statusText) {
    // A null pointer means the form has no such field and leaves the old value. A field that is
    // there but unreadable still counts: an empty date sets the time to 0.
    if (date)
        m.datetime = static_cast<int32_t>(LocalDateTimeStamp(date->c_str()));
    if (sequence)
        m.sequence = std::strtoll(sequence->c_str(), nullptr, 10);  // 64-bit sequences
    if (statusText)
        status = XmlInt(*statusText);
}

void ReadDataForm(CServerMessage& out, const gloox::DataForm* form) {
    if (!form || !out.message)
        return;
    // Gives a pointer into the form, so that a missing field can be told from an empty one; it is
    // valid as long as the form is.
    auto value = [&](const char* name) {
        const gloox::DataFormField* f = form->field(name);
        return f ? &f->value() : nullptr;
    };
    ReadFormFields(*out.message, out.status, value("date"), value("sequence"), value("status"));
}

// Reads a message element that gloox's parser hands on.
class CMessageTagReader : public gloox::TagHandler {
public:
    // Both arguments are kept by reference and have to outlive the parsing.
    CMessageTagReader(CServerMessage& out, const std::string& ownBareJid)
        : m_out(out), m_ownBareJid(ownBareJid) {}

    void handleTag(gloox::Tag* tag) override;

private:
    CServerMessage& m_out;
    const std::string& m_ownBareJid;
};

void CMessageTagReader::handleTag(gloox::Tag* tag) {
    if (!tag)
        return;
    // Created when a tag arrives, so a text without a complete element adds no message.
    if (!m_out.message)
        m_out.message = std::make_shared<CMessageStruct>();
    CMessageStruct& m = *m_out.message;
    const gloox::Tag* op = tag->findChild("operator");
    // Copied into a local so that a pointer can be passed: null says there is no operator, which
    // differs from one with empty text.
    const std::string operatorText = op ? op->cdata() : std::string();
    ReadHead(m, tag->findAttribute("to"), tag->findAttribute("id"), tag->findAttribute("type"),
             tag->findAttribute("from"), op ? &operatorText : nullptr, m_ownBareJid);
    // With several body elements the last one wins, and a later form overwrites the fields it has
    // in common with an earlier one. ReadPlainText keeps to the same order.
    for (const gloox::Tag* child : tag->children()) {
        if (child->name() == "body") {
            ReadMessageBody(m, m_out.notify, child->findAttribute("type"), child->cdata(),
                            child->findAttribute("hasAt"), child->findAttribute("notify"));
        } else if (child->name() == "x") {
            gloox::DataForm form(child);
            ReadDataForm(m_out, &form);
        }
    }
}

// An attribute's value as the reader took it: as written when it holds no entity, else decoded
// into `decoded`; "" when there is none.
std::string_view ValueOf(const std::string_view* raw, std::string& decoded) {
    // The view returned points into the text or into decoded, so both have to stay alive and
    // unchanged while it is used. "true" comes back as it stands, while "a&amp;b" is decoded to
    // "a&b".
    if (!raw)
        return {};
    if (std::find(raw->begin(), raw->end(), '&') == raw->end())  // short: no call to memchr
        return *raw;
    decoded.clear();
    CPlainXml::AppendDecoded(*raw, decoded);
    return decoded;
}

// The reading of CMessageTagReader and ReadDataForm over the plain form, in one pass over the text.
// The values read stand where the text holds them; only those with entities are decoded.
bool ReadPlainText(CServerMessage& out, const std::string& text, const std::string& ownBareJid) {
    // An element's role depends on its parent's role as well as its name, so a body nested inside
    // some other element is kOther and ignored.
    enum Role : unsigned char { kRoot, kBody, kOperator, kForm, kField, kValue, kOther };
    struct Open {
        Role role;
        std::string_view ns;  // the nearest namespace declared, as written
    };
    // Sized on the understanding that the reader holds at most kMaxDepth elements open at once.
    Open stack[CPlainXml::kMaxDepth];
    size_t depth = 0;
    // Results are gathered in locals and handed to out at the end, so a refusal halfway leaves out
    // untouched for gloox's parser to fill.
    auto message = std::make_shared<CMessageStruct>();
    CMessageStruct& m = *message;
    int32_t readStatus = out.status, readNotify = out.notify;
    // each value with the text it is decoded into when it holds an entity
    struct Value {
        std::string_view view;
        std::string decoded;
    };
    Value to, id, type, from, bodyType, hasAt, bodyNotify, var;
    std::string operatorText, body, value;
    bool hasOperator = false, formValid = false, hasVar = false;
    int values = 0;
    // the form's first field of each name answers for it
    struct Field {
        std::string_view name;
        bool found = false;
        std::string value;
    } fields[] = {{"date", false, {}}, {"sequence", false, {}}, {"status", false, {}}};
    auto attribute = [](const CPlainXml& x, std::string_view name, Value& into) {
        into.view = ValueOf(x.Find(name), into.decoded);
    };
    CPlainXml x(text);
    for (;;) {
        // The innermost open element decides where the next text goes. Text of an element inside
        // the body is therefore left out, and the body's own text goes on being collected after
        // that element closes.
        switch (depth ? stack[depth - 1].role : kOther) {
        case kBody: x.decodeInto = &body; break;
        case kOperator: x.decodeInto = &operatorText; break;
        case kValue: x.decodeInto = &value; break;
        default: x.decodeInto = nullptr; break;
        }
        switch (x.Next()) {
        case CPlainXml::kRefused: return false;
        case CPlainXml::kDone: {
            // The head waits for the end because the operator may follow the body. The views still
            // hold, as the text has not changed.
            ReadHead(m, to.view, id.view, type.view, from.view, hasOperator ? &operatorText : nullptr,
                     ownBareJid);
            out.message = std::move(message);
            out.status = readStatus;
            out.notify = readNotify;
            return true;
        }
        case CPlainXml::kText: break;  // decoded where it goes
        case CPlainXml::kOpen: {
            const std::string_view* ownNs = x.Find("xmlns");
            if (ownNs && ownNs->empty())
                return false;  // an undeclared namespace: left to gloox
            const Role parent = depth ? stack[depth - 1].role : kOther;
            Open open{kOther, ownNs ? *ownNs : depth ? stack[depth - 1].ns : std::string_view()};
            if (depth == 0) {
                open.role = kRoot;
                attribute(x, "to", to);
                attribute(x, "id", id);
                attribute(x, "type", type);
                attribute(x, "from", from);
            } else if (parent == kRoot && Is(x.name, "body")) {
                open.role = kBody;
                // An earlier body's close moved from this string, and a moved-from string has no
                // promised content, so it is emptied before the next one.
                body.clear();
                attribute(x, "type", bodyType);
                attribute(x, "hasAt", hasAt);
                attribute(x, "notify", bodyNotify);
            } else if (parent == kRoot && Is(x.name, "operator") && !hasOperator) {
                open.role = kOperator;
                hasOperator = true;
            } else if (parent == kRoot && Is(x.name, "x")) {
                open.role = kForm;
                if (!ownNs && !open.ns.empty())
                    return false;  // a namespace only from above: left to gloox
                Value ns, formType;
                attribute(x, "type", formType);
                const std::string_view t = formType.view;
                // A form that fails this test is still walked, but its values are not used when it
                // closes. A missing type is accepted.
                formValid =
                    ownNs && ValueOf(ownNs, ns.decoded) == gloox::XMLNS_X_DATA &&
                    (t.empty() || Is(t, "form") || Is(t, "submit") || Is(t, "cancel") || Is(t, "result"));
                // Without this reset a second form could not replace the first one's values, and
                // values it lacks would be applied again.
                for (Field& f : fields)
                    f.found = false;
            } else if (parent == kForm && Is(x.name, "field")) {
                open.role = kField;
                hasVar = x.Find("var") != nullptr;
                attribute(x, "var", var);
                value.clear();
                values = 0;
            } else if (parent == kField && Is(x.name, "value")) {
                if (++values > 1)
                    return false;  // gloox keeps the first or the last by the field's type
                open.role = kValue;
            }
            stack[depth++] = open;
            break;
        }
        case CPlainXml::kClose:
            // Pops first, so the role looked at is that of the element being closed.
            switch (stack[--depth].role) {
            case kBody:
                ReadMessageBody(m, readNotify, bodyType.view, std::move(body), hasAt.view, bodyNotify.view);
                break;
            case kForm:
                // Applied at the close, when all fields are known, so their order in the form does
                // not matter.
                if (formValid) {
                    auto found = [&](const Field& f) { return f.found ? &f.value : nullptr; };
                    ReadFormFields(m, readStatus, found(fields[0]), found(fields[1]), found(fields[2]));
                }
                break;
            case kField:
                // The names differ, so the value is moved into one entry at most, and found keeps
                // a later field of the same name from replacing it. A field without a value still
                // counts, with an empty one.
                for (Field& f : fields)
                    if (hasVar && !f.found && Is(var.view, f.name)) {
                        f.found = true;
                        f.value = std::move(value);  // cleared at the next field
                    }
                break;
            default: break;
            }
            break;
        }
    }
}

}  // namespace

// For messages delivered by gloox. The extensions have to be registered with the client, or
// findExtension gives null and the content type ends as Unknown. Here notify is taken for any
// content type, not for announcements alone.
CServerMessage ReadServerMessage(const gloox::Message& msg, const std::string& ownBareJid) {
    CServerMessage out(new CMessageStruct());
    CMessageStruct& m = *out.message;
    m.stanzaId = msg.id();
    // Set before the form is read, which may then replace it.
    m.sequence = 0;
    m.state = MessageState::Unhandled;
    m.msgType =
        msg.subtype() == gloox::Message::Groupchat ? ConversationKind::GroupChat : ConversationKind::Chat;
    m.content = msg.body();
    if (const auto* attrs = msg.findExtension<CBodyAttrs>(kExtBodyAttrs)) {
        m.contentType = attrs->contentType;
        m.hasAt = attrs->hasAt;
        out.notify = attrs->notify;
    } else {
        m.contentType = ContentType::Unknown;
    }
    ReadDataForm(out, msg.findExtension<gloox::DataForm>(gloox::ExtDataForm));
    m.recipient = BareOf(msg.to());
    if (m.msgType == ConversationKind::GroupChat) {
        m.conversation = BareOf(msg.from());
        const auto* op = msg.findExtension<COperator>(kExtOperator);
        m.sender = op ? BareOf(gloox::JID(op->jid)) : CJid();
    } else {
        m.sender = BareOf(msg.from());
        m.conversation = m.sender.bare() == ownBareJid ? m.recipient : m.sender;
    }
    // Needs the status from the form, so it comes after ReadDataForm. A status of 0 marks the
    // message read, except for a file, which stays Unhandled.
    if (out.status == 0 && m.contentType != ContentType::File)
        m.state = MessageState::Read;
    return out;
}

// For messages kept as XML text. The state is not set here and keeps its default. kGloox skips the
// plain reader and kPlain rules out the parser, so a text refused under kPlain gives a result with
// nothing read into it.
CServerMessage ReadServerMessage(const std::string& xml, const std::string& ownBareJid,
                                 MessageTextReader reader) {
    CServerMessage out;
    // gloox drops text that is not UTF-8 or holds control characters, and with it the body
    std::string cleaned;
    // Tested first so that the usual text, which needs no cleaning, is not copied.
    const bool clean = CleanXmlTextKeeps(xml);
    if (!clean)
        cleaned = CleanXmlText(xml);
    const std::string& text = clean ? xml : cleaned;
    if (reader != MessageTextReader::kGloox && ReadPlainText(out, text, ownBareJid))
        return out;
    if (reader == MessageTextReader::kPlain)
        return out;
    CMessageTagReader tags(out, ownBareJid);
    gloox::Parser parser(&tags);
    std::string fed = text;  // the parser may change what it is fed
    parser.feed(fed);
    return out;
}

// Gives null when there is no message, which callers have to expect after a text that could not be
// read.
std::shared_ptr<CSessionStruct> SessionOfMessage(const CServerMessage& msg, const std::string& ownBareJid) {
    if (!msg.message)
        return nullptr;
    auto s = std::make_shared<CSessionStruct>();
    const CMessageStruct& m = *msg.message;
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
    s->notify = msg.notify;
    // hasAt just says that somebody is mentioned, so the body is read again to see who. The first
    // mention of the user or of everybody sets atSender and atSequence; a message that mentions
    // bob alone leaves both unset.
    if (m.hasAt) {
        CNormalBody body;
        ReadBody(body, m.content);
        for (const auto& section : body.sections) {
            if (section->kind == SectionKind::Mention &&
                (section->text == ownBareJid || section->text == CNormalBody::kMentionAll)) {
                s->atSender = m.sender;
                s->atSequence = m.sequence;
                break;
            }
        }
    }
    // The form's status serves as the unread count, so a status of 1 adds one unread message and 0
    // none.
    s->unreadCount = msg.status;
    return s;
}
