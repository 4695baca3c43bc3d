/*
 * Makes the body object for a content type and fills it from XML text. CreateBody picks the class,
 * then Parse cleans the text and hands its root element to that class's handleTag. The caller owns
 * the body it gets, and null means an unknown type.
 */
#include "Bodies/Body.h"

#include <gloox/parser.h>
#include <gloox/tag.h>

#include <memory>

#include "Bodies/ApplyBody.h"
#include "Bodies/Bodies.h"
#include "Bodies/NormalBody.h"
#include "Bodies/PlainXml.h"
#include "Bodies/XmlText.h"

int CBody::Parse(const std::string& text) {
    std::string data = CleanXmlText(text);
    if (const std::unique_ptr<gloox::Tag> tree = CPlainXml::Tree(data)) {
        handleTag(tree.get());
        return -1;  // the parser's result for a whole element
    }
    // Taken when no tree could be built; the parser then calls handleTag itself, with this object
    // as handler.
    gloox::Parser parser(this, true);
    return parser.feed(data);
}

CBody* CBody::CreateBody(int contentType, const std::string& text) {
    CBody* body = nullptr;
    switch (contentType) {
    case 1: body = new CNormalBody; break;
    case 2: body = new CVoiceBody; break;
    case 3:
    case 64: body = new CFileBody; break;
    case 4: body = new CSmsBody; break;
    case 5: body = new CRichTextBody; break;
    case 6: body = new CAnnouncementBody; break;
    case 15: body = new CApplyBody; break;
    case 16: body = new CFeedbackBody; break;
    case 17: body = new CFeedbackReplyBody; break;
    default: return nullptr;
    }
    static const std::string kPackage = "<package><![CDATA[";
    if (contentType == 15 && text.compare(0, kPackage.size(), kPackage) == 0) {
        std::string inner = text.size() >= kPackage.size() + 3
                                ? text.substr(kPackage.size(), text.size() - kPackage.size() - 3)
                                : std::string();
        body->Parse(inner);
    } else {
        body->Parse(text);
    }
    // The result of Parse isn't looked at, so malformed text still gives a body, with whatever
    // fields were left at their defaults.
    return body;
}
