#include "Bodies/NormalBody.h"

#include <gloox/tag.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "Common/PictureUrl.h"
#include "Bodies/XmlText.h"

bool CNormalBody::HasImage() const {
    for (const auto& s : sections)
        if (s->kind == 1)
            return true;
    return false;
}

bool CNormalBody::HasMention() const {
    for (const auto& s : sections)
        if (s->kind == 2)
            return true;
    return false;
}

void CNormalBody::handleTag(gloox::Tag* tag) {
    if (!tag)
        return;
    for (const gloox::Tag* child : tag->children()) {
        if (child->name() == "service") {
            if (const gloox::Tag* name = child->findChild("name"))
                serviceName = UnwrapCData(name->cdata());
            continue;
        }
        auto s = std::make_shared<stSection>();
        s->kind = std::atoi(child->findAttribute("type").c_str());
        s->text = child->cdata();
        if (s->kind == 1) {
            s->text = GetOriginalPictureUrl(s->text);
            s->fileName = child->findAttribute("fileName");
            hasPicture = true;
        } else if (s->kind == 2) {
            hasMention = true;
        }
        sections.push_back(s);
    }
}

std::string CNormalBody::GetPlainText() const {
    std::string text;
    for (const auto& s : sections)
        if (s->kind == 0)
            text += s->text;
    return text;
}

namespace {

CNormalBody::MentionNameLookup& NameLookup() {
    static CNormalBody::MentionNameLookup lookup;
    return lookup;
}

}  // namespace

void CNormalBody::SetMentionNameLookup(MentionNameLookup lookup) { NameLookup() = std::move(lookup); }

std::string CNormalBody::GetPreviewText() const {
    std::string text;
    for (const auto& s : sections) {
        if (s->kind == 0) {
            text += s->text;
        } else if (s->kind == 1) {
            text += "[图片]";
        } else if (s->kind == 2) {
            text += "@";
            if (s->text == kMentionAll)
                text += "全体成员";
            else if (const MentionNameLookup& lookup = NameLookup())
                text += lookup(s->text.substr(0, s->text.find('@')));
        }
    }
    return text;
}

std::string CNormalBody::ToXml() const {
    gloox::Tag root("sections");
    std::set<const gloox::Tag*> cdata;
    for (const auto& s : sections) {
        auto* child = new gloox::Tag(&root, "s", CleanXmlText(s->text));
        std::error_code ec;
        bool localFile = s->kind == 1 && !s->text.empty() && std::filesystem::is_regular_file(s->text, ec);
        // Mentions and local pictures stay plain: the send path reads them back before the upload.
        if (s->kind != 2 && !localFile)
            cdata.insert(child);
        child->addAttribute("type", std::to_string(s->kind));
        if (s->kind == 1 && !s->fileName.empty())
            child->addAttribute("fileName", CleanXmlText(s->fileName));
    }
    return TagToXml(&root, cdata);
}
