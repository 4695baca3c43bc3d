#include "Bodies/Bodies.h"

#include <gloox/tag.h>

#include <cstdlib>

#include "Common/ClientText.h"
#include "Bodies/XmlText.h"

namespace {

void ReadChild(const gloox::Tag* tag, const char* name, std::string& field) {
    if (const gloox::Tag* child = tag->findChild(name))
        field = child->cdata();
}

void AddChild(gloox::Tag* parent, const char* name, const std::string& text) {
    if (!text.empty())
        new gloox::Tag(parent, name, CleanXmlText(text));
}

}  // namespace

void CVoiceBody::handleTag(gloox::Tag* tag) {
    if (!tag)
        return;
    duration = std::atoi(tag->findAttribute("duration").c_str());
    if (const gloox::Tag* url = tag->findChild("voiceFileUrl"))
        voiceFileUrl = UnwrapCData(url->cdata());
}

void CFileBody::handleTag(gloox::Tag* tag) {
    if (!tag)
        return;
    fileName = tag->findAttribute("fileName");
    fileSize = std::atoll(tag->findAttribute("fileSize").c_str());
    ReadChild(tag, "fileUrl", fileUrl);
}

std::string CFileBody::ToXml() const {
    gloox::Tag root("file");
    root.addAttribute("fileName", CleanXmlText(fileName));  // an empty value is left out
    root.addAttribute("fileSize", std::to_string(fileSize));
    AddChild(&root, "fileUrl", fileUrl);
    return TagToXml(&root);
}

void CSmsBody::handleTag(gloox::Tag* tag) {
    if (tag)
        ReadChild(tag, "content", content);
}

std::string CSmsBody::GetPreviewText() const { return "<c #50d2b4>[短信]</c>" + EscapeMarkup(content); }

std::string CSmsBody::ToXml() const {
    gloox::Tag root("sms");
    new gloox::Tag(&root, "content", CleanXmlText(content));
    return TagToXml(&root);
}

void CRichTextBody::handleTag(gloox::Tag* tag) {
    if (!tag)
        return;
    ReadChild(tag, "title", title);
    ReadChild(tag, "abstract", abstract);
    ReadChild(tag, "iconUrl", iconUrl);
    ReadChild(tag, "url", url);
    ReadChild(tag, "fromUrl", fromUrl);
    ReadChild(tag, "from", from);
    ReadChild(tag, "roomJid", roomJid);
    ReadChild(tag, "head", head);
    ReadChild(tag, "paragraph", paragraph);
    ReadChild(tag, "foot", foot);
    if (const gloox::Tag* service = tag->findChild("service"))
        if (const gloox::Tag* name = service->findChild("name"))
            serviceName = UnwrapCData(name->cdata());
}

std::string CRichTextBody::GetPreviewText() const {
    if (!roomJid.empty())
        return "推荐了“" + title + "”群";
    return head.empty() ? title : head;
}

std::string CRichTextBody::ToXml() const {
    gloox::Tag root("richText");
    AddChild(&root, "title", title);
    AddChild(&root, "abstract", abstract);
    AddChild(&root, "iconUrl", iconUrl);
    AddChild(&root, "url", url);
    AddChild(&root, "fromUrl", fromUrl);
    AddChild(&root, "from", from);
    AddChild(&root, "roomJid", roomJid);
    return TagToXml(&root);
}

void CAnnouncementBody::handleTag(gloox::Tag* tag) {
    if (tag)
        ReadChild(tag, "content", content);
}

void CFeedbackBody::handleTag(gloox::Tag* tag) {
    if (tag)
        ReadChild(tag, "content", content);
}

void CFeedbackReplyBody::handleTag(gloox::Tag* tag) {
    if (!tag)
        return;
    ReadChild(tag, "feedBack", feedback);
    ReadChild(tag, "response", response);
}
