// Message bodies and the other texts a peer or the service writes that the client reads as XML:
// every body kind read, shown and written again (what it writes reads back to the same writing),
// the moment records and messages, the moments service's payloads (read, then written), and the
// phone contact card; the plain text read in one pass is the body's; where the plain reader builds an
// element of a text, it is the one gloox's parser makes. Reading turns the address of a
// reduced picture into that of the full-size one ("a_s.png" to "a.png") every time, so a body with
// a picture address that reading still shortens is written back shorter and left out of that check.
#include <fuzzer/FuzzedDataProvider.h>
#include <gloox/parser.h>
#include <gloox/tag.h>

#include <functional>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "Codec/BodyXml.h"
#include "Bodies/Body.h"
#include "Bodies/NormalBody.h"
#include "Codec/PlainXml.h"
#include "ChatUILogic/ChatItemRules.h"
#include "Common/PictureUrl.h"
#include "Logic/MomentStanza.h"
#include "Logic/MomentXml.h"
#include "Logic/PhoneContactParser.h"

namespace {

// Every element of an XML text, root first, each with its descendants.
struct Elements : gloox::TagHandler {
    void handleTag(gloox::Tag* tag) override { roots.emplace_back(tag->clone()); }
    std::vector<std::unique_ptr<gloox::Tag>> roots;
};

bool ReadingShortensAPicture(const CBody& body) {
    const auto* normal = dynamic_cast<const CNormalBody*>(&body);
    if (!normal)
        return false;
    for (const auto& s : normal->sections)
        if (s->kind == 1 && GetOriginalPictureUrl(s->text) != s->text)
            return true;
    return false;
}

// All a reader sees of two elements is the same.
bool SameElement(const gloox::Tag* a, const gloox::Tag* b) {
    if (a->prefix() != b->prefix() || a->name() != b->name() || a->xmlns() != b->xmlns() ||
        a->cdata() != b->cdata() || a->attributes().size() != b->attributes().size() ||
        a->children().size() != b->children().size())
        return false;
    for (auto x = a->attributes().begin(), y = b->attributes().begin(); x != a->attributes().end(); ++x, ++y)
        if ((*x)->name() != (*y)->name() || (*x)->value() != (*y)->value() ||
            (*x)->prefix() != (*y)->prefix() || (*x)->xmlns() != (*y)->xmlns())
            return false;
    for (auto x = a->children().begin(), y = b->children().begin(); x != a->children().end(); ++x, ++y)
        if (!SameElement(*x, *y))
            return false;
    return true;
}

void Walk(const gloox::Tag* tag, const std::function<void(const gloox::Tag*)>& visit) {
    visit(tag);
    for (const gloox::Tag* child : tag->children())
        Walk(child, visit);
}

// The plain reader's events of a text with each text decoded while it is read (decodeInto), or after.
std::string PlainEvents(const std::string& text, bool whileRead) {
    CPlainXml x(text);
    std::string events, decoded;
    if (whileRead)
        x.decodeInto = &decoded;
    for (CPlainXml::Event e; (e = x.Next()) != CPlainXml::kDone && e != CPlainXml::kRefused;) {
        events += std::to_string(e);
        if (e == CPlainXml::kText)
            events += "[" + (whileRead ? decoded : CPlainXml::Decoded(x.text)) + "]";
        decoded.clear();
    }
    return events + (x.Next() == CPlainXml::kDone ? "done" : "refused");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int kKinds[] = {1, 2, 3, 4, 5, 6, 15, 16, 17, 64};
    FuzzedDataProvider in(data, size);
    const auto kind = static_cast<ContentType>(in.PickValueInArray(kKinds));
    const std::string text = in.ConsumeRemainingBytesAsString();

    std::unique_ptr<CBody> body = CreateBody(kind, text);
    fuzz::Check(body != nullptr, "a body kind makes no body");
    fuzz::Check(BodyPlainText(kind, text) == body->GetPlainText(),
                "the plain text read in one pass is not that of the body");
    body->GetPreviewText();
    const std::string written = BodyXml(*body);
    std::unique_ptr<CBody> again = CreateBody(kind, written);
    fuzz::Check(BodyXml(*again) == written || ReadingShortensAPicture(*body),
                "a written body reads back to another writing");
    if (const auto* normal = dynamic_cast<const CNormalBody*>(body.get()))
        for (const auto& s : normal->sections)
            if (s->kind == 1)
                fuzz::CheckPlainFileName(
                    PictureFileName(s->fileName, s->text),
                    "a received picture is stored under a name that is not a plain file name");

    std::unique_ptr<gloox::Tag> contentTag(MomentContentTag(ReadMomentContent(text)));
    CPhoneContactParser card(text);

    Elements elements;
    gloox::Parser parser(&elements);
    std::string copy = text;
    parser.feed(copy);
    if (const std::unique_ptr<gloox::Tag> plain = CPlainXml::Tree(text))
        fuzz::Check(elements.roots.size() == 1 && SameElement(plain.get(), elements.roots[0].get()) &&
                        plain->xml() == elements.roots[0]->xml(),
                    "the plain reader built another element than gloox's parser");
    fuzz::Check(PlainEvents(text, true) == PlainEvents(text, false),
                "a text decoded while the plain reader reads it differs from the text decoded after");
    for (const auto& root : elements.roots) {
        Walk(root.get(), [](const gloox::Tag* tag) {
            if (tag->name() == "moment")
                ReadMoment(tag, 1);
            else if (tag->name() == "comment")
                ReadMomentComment("m", tag);
            else if (tag->name() == "likes")
                ReadMomentLikes("m", tag);
            else if (tag->name() == "workline") {
                std::unique_ptr<gloox::StanzaExtension> payload(CMomentStanza().newInstance(tag));
                std::unique_ptr<gloox::Tag> written(payload->tag());
            }
        });
        ReadMomentsMessage(root.get());
    }
    return 0;
}
