#include "Logic/MomentStanza.h"

#include <gloox/tag.h>

#include <algorithm>

#include "Codec/XmlText.h"
#include "Common/Constants.h"
#include "Logic/MomentXml.h"
#include "MomentTags.h"

using namespace moment_tags;

CMomentCommentExt::CMomentCommentExt() : CMomentStanza("publishcomment") {}

CMomentCommentExt::CMomentCommentExt(const gloox::Tag* tag) {
    const gloox::Tag* item = ItemOf(tag);
    if (!item)
        return;
    std::string momentId;
    for (const gloox::Tag* child : item->children()) {
        if (child->name() == "momentid") {
            momentId = child->cdata();
        } else if (child->name() == "comments") {
            for (const gloox::Tag* c : child->children())
                if (c->name() == "comment")
                    m_comments.push_back(ReadMomentComment(momentId, c));
            std::stable_sort(m_comments.begin(), m_comments.end(),
                             [](const auto& a, const auto& b) { return a.createTime < b.createTime; });
        }
    }
}

gloox::Tag* CMomentCommentExt::tag() const {
    gloox::Tag* t = CMomentStanza::tag();
    auto* comment = new gloox::Tag(Item(t, "comment"), "comment");
    if (m_comments.empty())
        return t;
    const stMomentComment& first = m_comments.front();
    Child(comment, "momentid", first.momentId);
    Child(comment, "tojid", first.toJid);
    Child(comment, "pcommentid", first.parentCommentId);
    Child(comment, "content", first.content);
    return t;
}
