#include "Logic/MomentXml.h"

#include <gloox/jid.h>
#include <gloox/parser.h>
#include <gloox/tag.h>

#include <algorithm>
#include <cstdlib>

#include "Codec/XmlText.h"
#include "utilix/StringUtil.h"
#include "utilix/TimeUtil.h"

namespace {

// Reads the sections of a content text into a record.
struct ContentReader : gloox::TagHandler {
    explicit ContentReader(stMomentContent& c) : content(c) {}
    void handleTag(gloox::Tag* tag) override;
    stMomentContent& content;
};

void ContentReader::handleTag(gloox::Tag* tag) {
    if (!tag)
        return;
    for (const gloox::Tag* s : tag->children()) {
        int type = std::atoi(s->findAttribute("type").c_str());
        if (type < MomentSection::Text || type > MomentSection::RichText)
            continue;
        if (type == MomentSection::Text) {
            content.text = s->cdata();
        } else if (type == MomentSection::RichText) {
            auto link = std::make_shared<stMomentRichText>();
            struct {
                const char* name;
                std::string* field;
            } const fields[] = {{"title", &link->title},     {"abstract", &link->abstract},
                                {"iconUrl", &link->iconUrl}, {"url", &link->url},
                                {"fromUrl", &link->fromUrl}, {"from", &link->from},
                                {"roomJid", &link->roomJid}};
            for (const auto& f : fields)
                if (const gloox::Tag* c = s->findChild(f.name))
                    *f.field = c->cdata();
            content.richText = link;
        } else {
            stMomentFile f;
            f.fileName = s->findAttribute("fileName");
            f.fileSize = std::strtoll(s->findAttribute("fileSize").c_str(), nullptr, 10);
            f.url = s->cdata();
            content.files[type].push_back(f);
        }
    }
}

CJid JidOf(const std::string& text) { return CJid(gloox::JID(text).full()); }

}  // namespace

int64_t MomentTimeFromText(const std::string& text) {
    return StringToTimeStamp("%4d%2d%2d%2d%2d%2d", text.c_str());
}

stMomentContent ReadMomentContent(const std::string& input) {
    stMomentContent content;
    ContentReader reader(content);
    gloox::Parser parser(&reader, true);
    std::string data = CleanXmlText(input);
    if (parser.feed(data) >= 0)
        content.text = input;
    return content;
}

gloox::Tag* MomentContentTag(const stMomentContent& content) {
    gloox::Tag sections("sections");
    if (!content.text.empty())
        (new gloox::Tag(&sections, "s", CleanXmlText(content.text)))
            ->addAttribute("type", std::to_string(MomentSection::Text));
    for (const auto& [type, list] : content.files) {
        for (const stMomentFile& f : list) {
            auto* s = new gloox::Tag(&sections, "s", CleanXmlText(f.url));
            s->addAttribute("type", std::to_string(type));
            s->addAttribute("fileName", CleanXmlText(f.fileName));
            s->addAttribute("fileSize", std::to_string(f.fileSize));
        }
    }
    if (content.richText) {
        auto* s = new gloox::Tag(&sections, "s");
        s->addAttribute("type", std::to_string(MomentSection::RichText));
        const stMomentRichText& r = *content.richText;
        for (auto [name, value] : {std::pair{"title", &r.title},
                                   {"abstract", &r.abstract},
                                   {"iconUrl", &r.iconUrl},
                                   {"url", &r.url},
                                   {"fromUrl", &r.fromUrl},
                                   {"from", &r.from}})
            new gloox::Tag(s, name, CleanXmlText(*value));
        if (!r.roomJid.empty())
            new gloox::Tag(s, "roomJid", CleanXmlText(r.roomJid));
    }
    return new gloox::Tag("content", TagToXml(&sections));
}

stMomentComment ReadMomentComment(const std::string& momentId, const gloox::Tag* tag) {
    stMomentComment comment;
    comment.momentId = momentId;
    if (!tag || tag->name() != "comment")
        return comment;
    comment.op = tag->findAttribute("opt") == "delete" ? -1 : 1;
    for (const gloox::Tag* c : tag->children()) {
        const std::string& n = c->name();
        if (n == "commentid")
            comment.commentId = c->cdata();
        else if (n == "commentjid")
            comment.commentJid = c->cdata();
        else if (n == "commenttojid")
            comment.toJid = c->cdata();
        else if (n == "pcommentid")
            comment.parentCommentId = c->cdata();
        else if (n == "createtime")
            comment.createTime = MomentTimeFromText(c->cdata());
        else if (n == "content")
            comment.content = UnwrapCData(c->cdata());
    }
    return comment;
}

stMomentLike ReadMomentLikes(const std::string& momentId, const gloox::Tag* tag) {
    stMomentLike likes;
    likes.momentId = momentId;
    if (!tag || tag->name() != "likes")
        return likes;
    for (const gloox::Tag* c : tag->children()) {
        if (c->name() != "like")
            continue;
        stMomentLikeEntry e;
        e.etag = std::strtoll(c->findAttribute("etag").c_str(), nullptr, 10);
        e.op = c->findAttribute("opt") == "delete" ? -1 : 1;
        e.jid = c->cdata();
        likes.likes.push_back(e);
    }
    std::stable_sort(likes.likes.begin(), likes.likes.end(),
                     [](const auto& a, const auto& b) { return a.etag < b.etag; });
    return likes;
}

stMoment ReadMoment(const gloox::Tag* tag, int32_t source) {
    stMoment m;
    m.source = source;
    if (!tag || tag->name() != "moment")
        return m;
    const std::string& o = tag->findAttribute("opt");
    m.opt = o == "modify" ? 1 : o == "delete" ? 2 : 0;
    for (const gloox::Tag* c : tag->children()) {
        const std::string& n = c->name();
        if (n == "momentid")
            m.momentId = c->cdata();
        else if (n == "etag")
            m.etag = c->cdata();
        else if (n == "content")
            m.content = c->cdata();
        else if (n == "publicjid")
            m.publisherJid = c->cdata();
        else if (n == "createtime")
            m.createTime = MomentTimeFromText(c->cdata());
        else if (n == "transfer") {
            m.transferId = c->findAttribute("transferId");
            m.transferJid = c->findAttribute("transferJid");
            m.transferDetail = UnwrapCData(c->cdata());
        } else if (n == "comments") {
            m.commentCount = std::atoi(c->findAttribute("size").c_str());
            m.comments = std::make_shared<MomentCommentList>();
            for (const gloox::Tag* cc : c->children())
                if (cc->name() == "comment")
                    m.comments->push_back(ReadMomentComment(m.momentId, cc));
            std::stable_sort(m.comments->begin(), m.comments->end(),
                             [](const auto& a, const auto& b) { return a.createTime < b.createTime; });
        } else if (n == "likes") {
            m.likeCount = std::atoi(c->findAttribute("size").c_str());
            m.myLike = std::atoi(c->findAttribute("mylike").c_str());
            m.likes = std::make_shared<stMomentLike>(ReadMomentLikes(m.momentId, c));
        }
    }
    return m;
}

CMomentsMessage ReadMomentsMessage(const gloox::Tag* tag) {
    CMomentsMessage msg;
    if (!tag || tag->name() != "msg")
        return msg;
    for (const gloox::Tag* child : tag->children()) {
        const std::string& n = child->name();
        const std::string text = child->cdata();
        if (n == "momentId")
            msg.momentId = text;
        else if (n == "msgId")
            msg.messageId = std::strtoll(text.c_str(), nullptr, 10);
        else if (n == "nextId")
            msg.nextId = std::strtoll(text.c_str(), nullptr, 10);
        else if (n == "fromjid")
            msg.from = JidOf(text);
        else if (n == "tojid")
            msg.to = JidOf(text);
        else if (n == "type")
            msg.type = std::atoi(text.c_str());
        else if (n == "pid")
            msg.pid = text;
        else if (n == "id")
            msg.id = text;
        else if (n == "detail")
            msg.detail = HandleCDATAString(text);
        else if (n == "time")
            msg.time = StringToTimeStamp("%4d%2d%2d%2d%2d%2d", text.c_str());
        else if (n == "publicjid")
            msg.publicJid = JidOf(text);
        else if (n == "content")
            msg.content = text;
        else if (n == "etag")
            msg.etag = text;
        else if (n == "flag")
            msg.flag = std::atoi(text.c_str());
    }
    return msg;
}
