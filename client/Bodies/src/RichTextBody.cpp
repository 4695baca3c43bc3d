/*
 * Previews a room recommendation first, then head, then title.
 */
#include "Bodies/Bodies.h"

std::string CRichTextBody::GetPreviewText() const {
    if (!roomJid.empty())
        return "推荐了“" + title + "”群";
    return head.empty() ? title : head;
}
