/*
 * Turns the XML text of message bodies into body objects and back. CreateBody picks the class by
 * content type and has ReadBody fill it. ReadBody tries a quick reader first and gives what that
 * refuses to gloox's parser, whose tags reach the body's own reader through CBodyReader. BodyXml
 * writes the four types it knows, and BodyPlainText gives the plain text, for text bodies without
 * building a body where it can. Texts are cleaned before parsing and before writing.
 */
#include "Codec/BodyXml.h"

#include <gloox/parser.h>
#include <gloox/tag.h>
#include <gloox/taghandler.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string_view>

#include "Bodies/ApplyBody.h"
#include "Bodies/Bodies.h"
#include "Bodies/NormalBody.h"
#include "Codec/PlainXml.h"
#include "Codec/TextTree.h"
#include "Codec/XmlText.h"
#include "Common/PictureUrl.h"
#include "Records/MessageKinds.h"

namespace {

// Leaves the field as it was when the child is missing, so a default survives; a child that is
// there but empty overwrites it with an empty string.
void ReadChild(const gloox::Tag* tag, const char* name, std::string& field) {
    if (const gloox::Tag* child = tag->findChild(name))
        field = child->cdata();
}

// An empty text adds no element, so reading it back leaves the field alone. The new tag belongs to
// its parent, which deletes it.
void AddChild(gloox::Tag* parent, const char* name, const std::string& text) {
    if (!text.empty())
        new gloox::Tag(parent, name, CleanXmlText(text));
}

// Over gloox's tags and the light tree of the plain form alike.
template <class Node>
void ReadNormal(CNormalBody& body, const Node* tag) {
    for (const Node* child : tag->children()) {
        // A child named "service" gives a name and adds no section; any other child becomes one,
        // whatever its element name, in document order.
        if (child->name() == "service") {
            if (const Node* name = child->findChild("name"))
                body.serviceName = UnwrapCData(name->cdata());
            continue;
        }
        auto s = std::make_shared<stSection>();
        // A missing or non-numeric type reads as 0, the kind of plain text.
        s->kind = std::atoi(child->findAttribute("type").c_str());
        s->text = child->cdata();
        if (s->kind == SectionKind::Picture) {
            s->text = GetOriginalPictureUrl(s->text);
            s->fileName = child->findAttribute("fileName");
            body.hasPicture = true;
        } else if (s->kind == SectionKind::Mention) {
            body.hasMention = true;
        }
        body.sections.push_back(s);
    }
}

// What ReadNormal and CNormalBody::GetPlainText take of a text the light tree reads: the own text of
// each child of the root of kind 0; false for a text the light tree does not read.
bool AppendNormalPlainText(std::string_view text, std::string& out) {
    // Depth 1 is the root and depth 2 its children. Text nested deeper is skipped, but text after
    // a nested element still counts: a child holding "a", an element with "x" and then "c" adds
    // "ac".
    CPlainXml x(text);
    size_t depth = 0;
    bool taken = false;  // the open child's text is taken
    std::string run;
    for (;;) {
        // The target is chosen again before each Next, because the last event may have changed the
        // depth or whether the child counts. The run is emptied so that a piece already added, or
        // a type decoded into it, is not added as text.
        if (depth == 2 && taken) {
            run.clear();
            x.decodeInto = &run;
        } else {
            x.decodeInto = nullptr;
        }
        switch (x.Next()) {
        case CPlainXml::kOpen:
            if (++depth == 2) {
                taken = false;
                if (x.name != "service") {
                    // Without a type, or with one dropped for a forbidden character, the kind
                    // stays text, as ReadNormal gets from atoi on an empty attribute.
                    int kind = SectionKind::Text;
                    if (const std::string_view* type = x.Find("type")) {
                        run.clear();
                        CPlainXml::AppendDecoded(*type, run);
                        if (XmlCharsKept(run))
                            kind = std::atoi(run.c_str());
                    }
                    taken = kind == SectionKind::Text;
                }
            }
            break;
        case CPlainXml::kText:
            if (depth == 2 && taken && XmlCharsKept(run))
                out += run;
            break;
        case CPlainXml::kClose:
            if (--depth == 0)  // one element and nothing after it
                return x.Next() == CPlainXml::kDone;
            break;
        // Some text may already be in out by now, so the caller has to discard it on false.
        case CPlainXml::kDone:
        case CPlainXml::kRefused: return false;
        }
    }
}

std::string WriteNormal(const CNormalBody& body) {
    // The children belong to root, and the set holds bare pointers to them, so TagToXml has to run
    // while root is alive.
    gloox::Tag root("sections");
    std::set<const gloox::Tag*> cdata;
    for (const auto& s : body.sections) {
        auto* child = new gloox::Tag(&root, "s", CleanXmlText(s->text));
        // With an error code the check answers false for a path it cannot examine, such as a web
        // address, instead of throwing.
        std::error_code ec;
        bool localFile = s->kind == SectionKind::Picture && !s->text.empty() &&
                         std::filesystem::is_regular_file(s->text, ec);
        // Mentions and local pictures stay plain: the send path reads them back before the upload.
        if (s->kind != SectionKind::Mention && !localFile)
            cdata.insert(child);
        child->addAttribute("type", std::to_string(s->kind));
        if (s->kind == SectionKind::Picture && !s->fileName.empty())
            child->addAttribute("fileName", CleanXmlText(s->fileName));
    }
    return TagToXml(&root, cdata);
}

// A missing or non-numeric duration becomes 0. CDATA markers that stand in the address as ordinary
// text are taken off.
void ReadVoice(CVoiceBody& body, const gloox::Tag* tag) {
    body.duration = std::atoi(tag->findAttribute("duration").c_str());
    if (const gloox::Tag* url = tag->findChild("voiceFileUrl"))
        body.voiceFileUrl = UnwrapCData(url->cdata());
}

void ReadFile(CFileBody& body, const gloox::Tag* tag) {
    body.fileName = tag->findAttribute("fileName");
    // Converted in 64 bits, so a size such as 3000000000 does not overflow here; a missing one
    // becomes 0.
    body.fileSize = std::atoll(tag->findAttribute("fileSize").c_str());
    ReadChild(tag, "fileUrl", body.fileUrl);
}

std::string WriteFile(const CFileBody& body) {
    gloox::Tag root("file");
    root.addAttribute("fileName", CleanXmlText(body.fileName));  // an empty value is left out
    root.addAttribute("fileSize", std::to_string(body.fileSize));
    AddChild(&root, "fileUrl", body.fileUrl);
    return TagToXml(&root);
}

std::string WriteSms(const CSmsBody& body) {
    gloox::Tag root("sms");
    // Written even when the content is empty, unlike the optional elements that go through
    // AddChild.
    new gloox::Tag(&root, "content", CleanXmlText(body.content));
    return TagToXml(&root);
}

void ReadRichText(CRichTextBody& body, const gloox::Tag* tag) {
    ReadChild(tag, "title", body.title);
    ReadChild(tag, "abstract", body.abstract);
    ReadChild(tag, "iconUrl", body.iconUrl);
    ReadChild(tag, "url", body.url);
    ReadChild(tag, "fromUrl", body.fromUrl);
    ReadChild(tag, "from", body.from);
    ReadChild(tag, "roomJid", body.roomJid);
    ReadChild(tag, "head", body.head);
    ReadChild(tag, "paragraph", body.paragraph);
    ReadChild(tag, "foot", body.foot);
    if (const gloox::Tag* service = tag->findChild("service"))
        if (const gloox::Tag* name = service->findChild("name"))
            body.serviceName = UnwrapCData(name->cdata());
}

// The head, paragraph, foot and service that ReadRichText takes are not written, so a body read
// and written again comes out without them.
std::string WriteRichText(const CRichTextBody& body) {
    gloox::Tag root("richText");
    AddChild(&root, "title", body.title);
    AddChild(&root, "abstract", body.abstract);
    AddChild(&root, "iconUrl", body.iconUrl);
    AddChild(&root, "url", body.url);
    AddChild(&root, "fromUrl", body.fromUrl);
    AddChild(&root, "from", body.from);
    AddChild(&root, "roomJid", body.roomJid);
    return TagToXml(&root);
}

void ReadFeedbackReply(CFeedbackReplyBody& body, const gloox::Tag* tag) {
    ReadChild(tag, "feedBack", body.feedback);
    ReadChild(tag, "response", body.response);
}

// Turns "&#44" into a comma, so "a&#44b" becomes "a,b". The search starts over after each
// replacement and still ends, since every one removes an ampersand and adds none.
std::string NameText(std::string name) {
    for (size_t at; (at = name.find("&#44")) != std::string::npos;)
        name.replace(at, 4, ",");
    return name;
}

// The applicant's profile with the item's text and thread, which every form's item carries.
void ReadApplicant(const gloox::Tag* item, CApplyBody& body) {
    // Missing attributes come back as empty strings and overwrite the fields; a missing sex
    // becomes 0.
    body.profileId = item->findAttribute("profile-id");
    body.name = NameText(item->findAttribute("profile-name"));
    body.mobile = item->findAttribute("profile-mobile");
    body.sex = std::atoi(item->findAttribute("profile-sex").c_str());
    body.info = item->findAttribute("info");
    body.thread = item->findAttribute("thread");
}

void ReadSchoolNotice(CApplyBody& body, const gloox::Tag* form) {
    body.schoolId = form->findAttribute("schoolId");
    const gloox::Tag* item = form->findChild("item");
    // Without an item just schoolId is set, and kind and state keep what the body had before.
    if (!item)
        return;
    ReadApplicant(item, body);
    body.questionText = item->findAttribute("question-text");
    body.answerText = item->findAttribute("answer-text");
    const std::string& code = item->findAttribute("action-code");
    // Codes are compared whole, so 5000003 and 5000003001 need a row each. For example, 5000008001
    // gives Accepted with kSchoolNotice2.
    struct Row {
        const char* code;
        ApplyState state;
        int kind;
    } static const table[] = {
        {"5000002", ApplyState::Pending, CApplyBody::kSchoolNotice},
        {"5000007", ApplyState::Pending, CApplyBody::kSchoolNotice2},
        {"5000003", ApplyState::Accepted, CApplyBody::kSchoolNotice},
        {"5000003001", ApplyState::Accepted, CApplyBody::kSchoolNotice},
        {"5000008", ApplyState::Accepted, CApplyBody::kSchoolNotice2},
        {"5000008001", ApplyState::Accepted, CApplyBody::kSchoolNotice2},
        {"5000004", ApplyState::Rejected, CApplyBody::kSchoolNotice},
        {"5000004001", ApplyState::Rejected, CApplyBody::kSchoolNotice},
        {"5000009001", ApplyState::Rejected, CApplyBody::kSchoolNotice2},
    };
    // Set before the search, so a code without a row, an empty one included, ends as Handled and
    // kOther.
    body.state = ApplyState::Handled;
    body.kind = CApplyBody::kOther;
    for (const Row& r : table) {
        if (code == r.code) {
            body.state = r.state;
            body.kind = r.kind;
            break;
        }
    }
}

// The element's first child is the form, and its name decides the kind. The kind decides where the
// state comes from: the item's action-code for notify, the form's action for contact, the form's
// status for conference. A value not listed leaves the state as it was.
void ReadApplyForm(CApplyBody& body, const gloox::Tag* tag) {
    if (tag->children().empty())
        return;
    const gloox::Tag* form = tag->children().front();
    const std::string& formName = form->name();
    if (formName == "contact")
        body.kind = CApplyBody::kContact;
    else if (formName == "notify")
        body.kind = CApplyBody::kNotify;
    else if (formName == "conference")
        body.kind = CApplyBody::kConference;
    else if (formName == "schnotice") {
        ReadSchoolNotice(body, form);
        return;
    } else
        body.kind = CApplyBody::kOther;

    // Read before the item is looked for, so a form without an item still gives its room.
    if (const gloox::Tag* room = form->findChild("roomjid"))
        body.roomJid = room->cdata();
    const gloox::Tag* item = form->findChild("item");
    if (!item)
        return;
    ReadApplicant(item, body);

    if (body.kind == CApplyBody::kNotify) {
        const std::string& code = item->findAttribute("action-code");
        if (code == "1000021")
            body.state = ApplyState::Pending;
        else if (code == "1000005" || code == "1001005")
            body.state = ApplyState::Accepted;
        else if (code == "1000006" || code == "1001006")
            body.state = ApplyState::Rejected;
        else if (code == "1002005") {
            body.state = ApplyState::Handled;
            body.failInfo = item->findAttribute("fail-info");
        }
    } else if (body.kind == CApplyBody::kContact) {
        const std::string& action = form->findAttribute("action");
        if (action == "add")
            body.state = ApplyState::Pending;
        else if (action == "accept")
            body.state = ApplyState::Accepted;
        else if (action == "reject")
            body.state = ApplyState::Rejected;
    } else if (body.kind == CApplyBody::kConference) {
        // A conference item uses other attribute names, so these replace the name and mobile that
        // ReadApplicant took from the profile attributes, even with an empty string.
        body.mobile = item->findAttribute("mobile");
        body.name = item->findAttribute("name");
        body.jid = item->findAttribute("jid");
        body.manager = item->findAttribute("manager");
        body.inviteJid = item->findAttribute("invitejid");
        const std::string& status = form->findAttribute("status");
        if (status == "invite")
            body.state = ApplyState::Pending;
        else if (status == "accept")
            body.state = ApplyState::Accepted;
        else if (status == "reject")
            body.state = ApplyState::Rejected;
        else if (status == "error")
            body.state = ApplyState::Handled;
    }
}

// Hands each top-level element of a text to the reader of the body's type.
class CBodyReader : public gloox::TagHandler {
public:
    // Keeps a reference, so the body has to outlive the reader and the parser that feeds it.
    explicit CBodyReader(CBody& body) : m_body(body) {}

    void handleTag(gloox::Tag* tag) override {
        if (!tag)
            return;
        // The casts are unchecked: GetType has to return the number of the class the object really
        // is. A type without a case ignores the tag.
        switch (m_body.GetType()) {
        case 1: ReadNormal(static_cast<CNormalBody&>(m_body), tag); break;
        case 2: ReadVoice(static_cast<CVoiceBody&>(m_body), tag); break;
        case 3: ReadFile(static_cast<CFileBody&>(m_body), tag); break;
        case 4: ReadChild(tag, "content", static_cast<CSmsBody&>(m_body).content); break;
        case 5: ReadRichText(static_cast<CRichTextBody&>(m_body), tag); break;
        case 6: ReadChild(tag, "content", static_cast<CAnnouncementBody&>(m_body).content); break;
        case 15: ReadApply(tag); break;
        case 16: ReadChild(tag, "content", static_cast<CFeedbackBody&>(m_body).content); break;
        case 17: ReadFeedbackReply(static_cast<CFeedbackReplyBody&>(m_body), tag); break;
        default: break;
        }
    }

private:
    // Runs once for each top-level element and fills the same body from all of them: service gives
    // a name, package is opened, and anything else is taken as the element around a form.
    void ReadApply(const gloox::Tag* tag) {
        auto& body = static_cast<CApplyBody&>(m_body);
        if (tag->name() == "service") {
            if (const gloox::Tag* n = tag->findChild("name"))
                body.serviceName = UnwrapCData(n->cdata());
            return;
        }
        if (tag->name() == "package") {
            // The package's text is XML itself. It is parsed with this same handler, so its
            // elements come back through handleTag into the same body.
            gloox::Parser parser(this, true);
            std::string inner = CleanXmlText(tag->cdata());
            parser.feed(inner);
            return;
        }
        ReadApplyForm(body, tag);
    }

    CBody& m_body;
};

}  // namespace

// Returns -1 when the text was read through, otherwise the position where gloox's parser stopped.
// Tags are read as they arrive, so a failure can leave the body partly filled.
int ReadBody(CBody& body, const std::string& text) {
    CBodyReader reader(body);
    std::string data = CleanXmlText(text);
    if (body.GetType() == 1) {
        // the commonest body, read without building gloox's tags
        if (const std::unique_ptr<CTextNode> tree = CTextNode::Read(data)) {
            ReadNormal(static_cast<CNormalBody&>(body), tree.get());
            return -1;
        }
    } else if (const std::unique_ptr<gloox::Tag> tree = CPlainXml::Tree(data)) {
        reader.handleTag(tree.get());
        return -1;  // the parser's result for a whole element
    }
    // Reached when the quick reader gave null; nothing has been put into the body yet, so the
    // parser can start from the beginning of the same cleaned text.
    gloox::Parser parser(&reader, true);
    return parser.feed(data);
}

// Null means a content type without a body class. A text that fails to parse still gives a body,
// holding whatever was read before the error, because ReadBody's result is not looked at.
std::unique_ptr<CBody> CreateBody(ContentType contentType, const std::string& text) {
    std::unique_ptr<CBody> body;
    switch (contentType) {
    case ContentType::Text: body = std::make_unique<CNormalBody>(); break;
    case ContentType::Voice: body = std::make_unique<CVoiceBody>(); break;
    case ContentType::File:
    case ContentType::PeerFile: body = std::make_unique<CFileBody>(); break;
    case ContentType::Sms: body = std::make_unique<CSmsBody>(); break;
    case ContentType::RichText: body = std::make_unique<CRichTextBody>(); break;
    case ContentType::Announcement: body = std::make_unique<CAnnouncementBody>(); break;
    case ContentType::Application: body = std::make_unique<CApplyBody>(); break;
    case ContentType::Feedback: body = std::make_unique<CFeedbackBody>(); break;
    case ContentType::FeedbackReply: body = std::make_unique<CFeedbackReplyBody>(); break;
    default: return nullptr;
    }
    static const std::string kPackage = "<package><![CDATA[";
    // The wrapping is cut off by length, 18 characters in front and three behind, so a text of 25
    // leaves 4. Below 21 the unsigned subtraction would wrap around, hence the empty string.
    if (contentType == ContentType::Application && text.compare(0, kPackage.size(), kPackage) == 0) {
        std::string inner = text.size() >= kPackage.size() + 3
                                ? text.substr(kPackage.size(), text.size() - kPackage.size() - 3)
                                : std::string();
        ReadBody(*body, inner);
    } else {
        ReadBody(*body, text);
    }
    return body;
}

std::string BodyPlainText(ContentType contentType, const std::string& text) {
    if (contentType == ContentType::Text) {
        // Local to this branch, so what a refused text left in it is gone before the full reading
        // below starts. The input is copied just when it needs cleaning.
        std::string out;
        if (CleanXmlTextKeeps(text) ? AppendNormalPlainText(text, out)
                                    : AppendNormalPlainText(CleanXmlText(text), out))
            return out;
    }
    std::unique_ptr<CBody> body = CreateBody(contentType, text);
    return body ? body->GetPlainText() : std::string();
}

// The numbers are those CBodyReader switches on, and again pick an unchecked cast. Types that can
// be read but have no case here, such as 2 for voice, give an empty string.
std::string BodyXml(const CBody& body) {
    switch (body.GetType()) {
    case 1: return WriteNormal(static_cast<const CNormalBody&>(body));
    case 3: return WriteFile(static_cast<const CFileBody&>(body));
    case 4: return WriteSms(static_cast<const CSmsBody&>(body));
    case 5: return WriteRichText(static_cast<const CRichTextBody&>(body));
    default: return std::string();
    }
}
