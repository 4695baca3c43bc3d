#include "Logic/MomentRecords.h"

#include <gloox/parser.h>
#include <gloox/tag.h>

#include <algorithm>
#include <cstdlib>

#include "Logic/XmlText.h"
#include "utilix/TimeUtil.h"

int64_t MomentTimeFromText(const std::string& text)
{
    return StringToTimeStamp("%4d%2d%2d%2d%2d%2d", text.c_str());
}

stMomentContent::stMomentContent(const std::string& input)
{
    gloox::Parser parser(this, true);
    std::string data = CleanXmlText(input);
    if (parser.feed(data) >= 0)
        text = input;
}

void stMomentContent::handleTag(gloox::Tag* tag)
{
    if (!tag)
        return;
    for (const gloox::Tag* s : tag->children()) {
        int type = std::atoi(s->findAttribute("type").c_str());
        if (type < 0 || type > 3)
            continue;
        if (type == 0) {
            text = s->cdata();
        } else if (type == 3) {
            auto link = std::make_shared<stMomentRichText>();
            struct {
                const char* name;
                std::string* field;
            } const fields[] = {{"title", &link->title}, {"abstract", &link->abstract}, {"iconUrl", &link->iconUrl},
                                {"url", &link->url},     {"fromUrl", &link->fromUrl},   {"from", &link->from},
                                {"roomJid", &link->roomJid}};
            for (const auto& f : fields)
                if (const gloox::Tag* c = s->findChild(f.name))
                    *f.field = c->cdata();
            richText = link;
        } else {
            stMomentFile f;
            f.fileName = s->findAttribute("fileName");
            f.fileSize = std::strtoll(s->findAttribute("fileSize").c_str(), nullptr, 10);
            f.url = s->cdata();
            files[type].push_back(f);
        }
    }
}

gloox::Tag* stMomentContent::ToTag() const
{
    gloox::Tag sections("sections");
    if (!text.empty())
        (new gloox::Tag(&sections, "s", CleanXmlText(text)))->addAttribute("type", "0");
    for (const auto& [type, list] : files) {
        for (const stMomentFile& f : list) {
            auto* s = new gloox::Tag(&sections, "s", CleanXmlText(f.url));
            s->addAttribute("type", std::to_string(type));
            s->addAttribute("fileName", CleanXmlText(f.fileName));
            s->addAttribute("fileSize", std::to_string(f.fileSize));
        }
    }
    if (richText) {
        auto* s = new gloox::Tag(&sections, "s");
        s->addAttribute("type", "3");
        const stMomentRichText& r = *richText;
        for (auto [name, value] : {std::pair{"title", &r.title}, {"abstract", &r.abstract}, {"iconUrl", &r.iconUrl},
                                   {"url", &r.url}, {"fromUrl", &r.fromUrl}, {"from", &r.from}})
            new gloox::Tag(s, name, CleanXmlText(*value));
        if (!r.roomJid.empty())
            new gloox::Tag(s, "roomJid", CleanXmlText(r.roomJid));
    }
    return new gloox::Tag("content", TagToXml(&sections));
}

stMomentComment::stMomentComment(const std::string& id, const gloox::Tag* tag) : momentId(id)
{
    if (!tag || tag->name() != "comment")
        return;
    op = tag->findAttribute("opt") == "delete" ? -1 : 1;
    for (const gloox::Tag* c : tag->children()) {
        const std::string& n = c->name();
        if (n == "commentid")
            commentId = c->cdata();
        else if (n == "commentjid")
            commentJid = c->cdata();
        else if (n == "commenttojid")
            toJid = c->cdata();
        else if (n == "pcommentid")
            parentCommentId = c->cdata();
        else if (n == "createtime")
            createTime = MomentTimeFromText(c->cdata());
        else if (n == "content")
            content = UnwrapCData(c->cdata());
    }
}

stMomentLike::stMomentLike(const std::string& id, const gloox::Tag* tag) : momentId(id)
{
    if (!tag || tag->name() != "likes")
        return;
    for (const gloox::Tag* c : tag->children()) {
        if (c->name() != "like")
            continue;
        stMomentLikeEntry e;
        e.etag = std::strtoll(c->findAttribute("etag").c_str(), nullptr, 10);
        e.op = c->findAttribute("opt") == "delete" ? -1 : 1;
        e.jid = c->cdata();
        likes.push_back(e);
    }
    std::stable_sort(likes.begin(), likes.end(), [](const auto& a, const auto& b) { return a.etag < b.etag; });
}

stMoment::stMoment(const gloox::Tag* tag, int32_t src) : source(src)
{
    if (!tag || tag->name() != "moment")
        return;
    const std::string& o = tag->findAttribute("opt");
    opt = o == "modify" ? 1 : o == "delete" ? 2 : 0;
    for (const gloox::Tag* c : tag->children()) {
        const std::string& n = c->name();
        if (n == "momentid")
            momentId = c->cdata();
        else if (n == "etag")
            etag = c->cdata();
        else if (n == "content")
            content = c->cdata();
        else if (n == "publicjid")
            publisherJid = c->cdata();
        else if (n == "createtime")
            createTime = MomentTimeFromText(c->cdata());
        else if (n == "transfer") {
            transferId = c->findAttribute("transferId");
            transferJid = c->findAttribute("transferJid");
            transferDetail = UnwrapCData(c->cdata());
        } else if (n == "comments") {
            commentCount = std::atoi(c->findAttribute("size").c_str());
            comments = std::make_shared<MomentCommentList>();
            for (const gloox::Tag* cc : c->children())
                if (cc->name() == "comment")
                    comments->emplace_back(momentId, cc);
            std::stable_sort(comments->begin(), comments->end(),
                             [](const auto& a, const auto& b) { return a.createTime < b.createTime; });
        } else if (n == "likes") {
            likeCount = std::atoi(c->findAttribute("size").c_str());
            myLike = std::atoi(c->findAttribute("mylike").c_str());
            likes = std::make_shared<stMomentLike>(momentId, c);
        }
    }
}
