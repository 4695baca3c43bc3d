/*
 * Builds previews; SMS content is escaped because it follows real colour markup in the same
 * string.
 */
#include "Bodies/Bodies.h"

#include "Common/ClientText.h"

std::string CSmsBody::GetPreviewText() const { return "<c #50d2b4>[短信]</c>" + EscapeMarkup(content); }

std::string CRichTextBody::GetPreviewText() const {
    if (!roomJid.empty())
        return "推荐了“" + title + "”群";
    return head.empty() ? title : head;
}
