// The moments service ("workline" in "workline.solvar" to "workline.<domain>"): publishing and
// deleting moments, the feed and the moments of one publisher page by page with an etag per list,
// one moment with its comments and likes, comments, likes, the moment messages with their nextId
// chain, their unread counts and read marks. Served from DirectoryData::moments; forms in the
// README ("Moments").
#include <gloox/tag.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <map>
#include <set>

#include "XmlText.h"
#include "ext/Extensions.h"
#include "service/Directory.h"

namespace vt::svc {
namespace {

using Moments = DirectoryData::Moments;
using Moment = DirectoryData::Moment;

// Largest number of moments in one reply of the "new" and "load" lists; the deletions sent with
// "refresh" are not limited by it.
constexpr int kPage = 10;
constexpr int kMessagePage = 20;
// Sent when the moment or comment a request names is not there, or the moment has been deleted.
constexpr char kGone[] = "0000409";

// Reads a child's text and accepts a null item, so callers can pass the result of findChild
// directly. A missing child and an empty one both give an empty string.
std::string Text(const gloox::Tag* item, const std::string& name) {
    const gloox::Tag* child = item ? item->findChild(name) : nullptr;
    return child ? child->cdata() : std::string();
}

// One form for a comment wherever it is sent, inside a full moment or in the list of qrycomment.
std::string CommentXml(const DirectoryData::MomentComment& c) {
    return Element("comment", {},
                   TextElement("commentid", c.id) + TextElement("commentjid", c.jid) +
                       TextElement("commenttojid", c.toJid) + TextElement("pcommentid", c.parentId) +
                       TextElement("createtime", c.time) + TextElement("content", c.content));
}

// Writes a moment as the viewer sees it. Without detail the comments and likes are left out, but
// their "size" still gives the full counts, so a list entry can show the numbers. The viewer
// matters only for "mylike".
std::string MomentXml(const Moment& m, const std::string& viewer, bool withDetail) {
    // A deleted moment is cut down to its id and etag, enough for the client to remove it; its
    // content is not sent again.
    if (m.deleted)
        return Element("moment", {{"opt", "delete"}},
                       TextElement("momentid", m.id) + TextElement("etag", m.etag));
    std::string inner = TextElement("momentid", m.id) + TextElement("publicjid", m.publisher) +
                        TextElement("createtime", m.time) + TextElement("content", m.sections) +
                        TextElement("etag", m.etag);
    // Element takes its body as finished XML, as the nested elements show, so plain text has to be
    // escaped here. TextElement is used for the simple fields.
    if (!m.transferId.empty())
        inner += Element("transfer", {{"transferId", m.transferId}, {"transferJid", m.transferJid}},
                         Escape(m.transferDetail));
    std::string comments, likes;
    if (withDetail)
        for (const auto& c : m.comments)
            comments += CommentXml(c);
    bool mine = false;
    // Runs without detail as well, because "mylike" is needed in the lists too; only the "like"
    // elements depend on withDetail.
    for (const auto& [jid, etag] : m.likes) {
        mine = mine || jid == viewer;
        if (withDetail)
            likes += Element("like", {{"etag", std::to_string(etag)}}, Escape(jid));
    }
    inner += Element("comments", {{"size", std::to_string(m.comments.size())}}, comments);
    inner +=
        Element("likes", {{"size", std::to_string(m.likes.size())}, {"mylike", mine ? "1" : "0"}}, likes);
    return Element("moment", {}, inner);
}

// Gives the message's owner as "tojid", the same field by which Messages selects a user's own
// messages. The nextId is passed on as stored, not worked out from the messages on the page.
std::string MessageXml(const DirectoryData::MomentMessage& m) {
    return Element(
        "msg", {},
        TextElement("msgId", std::to_string(m.msgId)) + TextElement("nextId", std::to_string(m.nextId)) +
            TextElement("type", std::to_string(m.type)) + TextElement("publicjid", m.publisher) +
            TextElement("fromjid", m.from) + TextElement("tojid", m.owner) +
            TextElement("flag", std::to_string(m.flag)) + TextElement("detail", m.detail) +
            TextElement("id", m.id) + TextElement("pid", m.pid) + TextElement("momentId", m.momentId) +
            TextElement("content", m.content) + TextElement("time", m.time));
}

// A list that was never changed counts as "1" without an entry being made, so reading does not
// alter the data. The first Touch therefore gives "2".
std::string EtagOf(Moments& data, const std::string& list) {
    auto it = data.etags.find(list);
    return it == data.etags.end() ? "1" : it->second;
}

// Handle checks a request and picks one method by "oper"; the methods work on
// DirectoryData::moments and answer through Result, Echo or Error. One object serves all requests,
// so m_sender holds the current sender only and is set again before each dispatch.
class WorklineHandler : public StanzaHandler {
public:
    bool Handle(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& workline) override {
        if (stanza.name() != "iq")
            return false;
        const std::string type = stanza.findAttribute("type");
        if (type != "get" && type != "set")
            return false;
        ExpectAddress(ctx, stanza, "workline." + ctx.domain(), "moments request");
        const std::string oper = workline.findAttribute("oper");
        // Lists every oper with the iq type it must have. The chain of tests further down relies
        // on it: its last branch takes whatever is left, which is querymsg. A new oper must be
        // added in both places, or it would be answered as a message list.
        static const std::map<std::string, std::string> kTypes = {
            {"pubwmsg", "set"},    {"delwmsg", "set"},   {"qrywmsg", "get"},        {"queryrecmsg", "get"},
            {"querymmsg", "get"},  {"queryomsg", "get"}, {"publishcomment", "set"}, {"delcomment", "set"},
            {"qrycomment", "get"}, {"publike", "set"},   {"dellike", "set"},        {"querymsgunread", "set"},
            {"readmsg", "set"},    {"querymsg", "get"}};
        auto known = kTypes.find(oper);
        if (known == kTypes.end()) {
            ctx.Violation("unknown moments oper: " + oper);
            Error(ctx, stanza, workline, "0000001");
            return true;
        }
        if (known->second != type)
            ctx.Violation("moments " + oper + " sent as " + type);
        Moments& data = ctx.directory().moments;
        const gloox::Tag* item = workline.findChild("item");
        // Returning here means the methods called below get a valid item.
        if (!item) {
            ctx.Violation("moments " + oper + " without item");
            Error(ctx, stanza, workline, "0000001");
            return true;
        }
        // A scripted error for one request: it is cleared before the reply, so the next request is
        // served normally. Because it comes before the dispatch, the refused request changes no
        // data, and a request already rejected above does not use it up.
        if (!data.nextError.empty()) {
            const std::string code = data.nextError;
            data.nextError.clear();
            Error(ctx, stanza, workline, code);
            return true;
        }
        // Must stand before the dispatch: the methods use it as publisher, viewer and owner.
        m_sender = BareJid(ctx.senderJid());
        if (oper == "pubwmsg")
            Publish(ctx, stanza, item);
        else if (oper == "delwmsg")
            DeleteMoment(ctx, stanza, workline, item);
        else if (oper == "qrywmsg")
            Detail(ctx, stanza, workline, item);
        else if (oper == "queryrecmsg" || oper == "querymmsg" || oper == "queryomsg")
            MomentsList(ctx, stanza, workline, item, oper);
        else if (oper == "publishcomment")
            Comment(ctx, stanza, workline, item);
        else if (oper == "delcomment")
            DeleteComment(ctx, stanza, workline, item);
        else if (oper == "qrycomment")
            Comments(ctx, stanza, workline, item);
        else if (oper == "publike" || oper == "dellike")
            Like(ctx, stanza, workline, item, oper == "publike");
        else if (oper == "querymsgunread")
            Unread(ctx, stanza);
        else if (oper == "readmsg")
            Read(ctx, stanza);
        else
            Messages(ctx, stanza, item);
        return true;
    }

private:
    // Puts the namespace and oper ahead of the caller's attributes, so every successful answer
    // starts the same way.
    static std::string Envelope(const std::string& oper, const std::string& inner,
                                std::vector<std::pair<std::string, std::string>> attrs = {}) {
        attrs.insert(attrs.begin(), {{"xmlns", "workline.solvar"}, {"oper", oper}});
        return Element("workline", attrs, inner);
    }
    // An error reply: the request's payload echoed, then the error with the service's code.
    static void Error(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& workline,
                      const std::string& code) {
        ctx.Reply(Element("iq",
                          {{"type", "error"},
                           {"id", stanza.findAttribute("id")},
                           {"from", "workline." + ctx.domain()},
                           {"to", ctx.senderJid()}},
                          workline.xml() + Element("error", {{"code", code}, {"type", "cancel"}},
                                                   TextElement("text", "refused"))));
    }
    // Sends a success from the service's address; what goes in is normally an Envelope.
    static void Result(ServiceContext& ctx, const gloox::Tag& stanza, const std::string& inner) {
        ReplyResult(ctx, stanza, "workline." + ctx.domain(), inner);
    }
    // The item's children echoed on the envelope with the item's opt.
    static void Echo(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& workline,
                     const gloox::Tag* item) {
        std::string children;
        for (const gloox::Tag* child : item->children())
            children += child->xml();
        Result(ctx, stanza,
               Envelope(workline.findAttribute("oper"), Element("item", {}, children),
                        {{"opt", item->findAttribute("opt")}}));
    }

    // Builds the moment completely, stores it, raises the tags of its lists and only then answers
    // with the new id. The publisher is the sender of the stanza; nothing in the item can set
    // another one.
    void Publish(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag* item) {
        Moments& data = ctx.directory().moments;
        Moment m;
        // The id is the running number as text, so with nextId at 12 this moment is "12" and the
        // next "13".
        m.id = std::to_string(data.nextId++);
        m.publisher = m_sender;
        m.time = StampText(std::time(nullptr));  // stamped when it arrives
        m.sections = Text(item, "content");
        if (const gloox::Tag* transfer = item->findChild("transfer")) {
            m.transferId = transfer->findAttribute("transferId");
            m.transferJid = transfer->findAttribute("transferJid");
            m.transferDetail = transfer->cdata();
            if (m.transferId.empty())
                ctx.Violation("transfer without transferId");
            // a forward quotes the moment it forwards: its content (sent without sections) is the
            // original's, its own words the transfer's text
            const bool noSections =
                m.sections.find("<s ") == std::string::npos && m.sections.find("<s>") == std::string::npos;
            // A forward that brings its own sections keeps them; the original's are copied only
            // when it has none and the original is known. The pointer is used before the push_back
            // below, which may move the stored moments and leave it dangling. The original's
            // sections are copied, so a later change to it does not reach the forward.
            if (const Moment* original = data.Find(m.transferId); original && noSections)
                m.sections = original->sections;
        }
        if (!item->findChild("receivers"))
            ctx.Violation("pubwmsg without receivers");
        // Appended at the end, which the lists depend on: they walk backwards to give the newest
        // first.
        data.moments.push_back(m);
        // Without this a client with the old etag would be told "refresh" and would not receive
        // the new moment.
        Touch(data, m.publisher);
        Result(ctx, stanza, Envelope("pubwmsg", Element("item", {}, TextElement("momentid", m.id))));
    }

    // Marks the moment and leaves it in place, so "refresh" can still report the deletion. A
    // second delete of the same moment is answered with kGone.
    void DeleteMoment(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& workline,
                      const gloox::Tag* item) {
        Moments& data = ctx.directory().moments;
        Moment* m = data.Find(Text(item, "momentid"));
        if (!m || m->deleted) {
            Error(ctx, stanza, workline, kGone);
            return;
        }
        m->deleted = true;
        // The pointer is still valid here, since marking removes nothing from the list.
        Touch(data, m->publisher);
        Echo(ctx, stanza, workline, item);
    }

    // The one place where a moment is sent with its comments and likes; the lists give only their
    // sizes.
    void Detail(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& workline,
                const gloox::Tag* item) {
        Moment* m = ctx.directory().moments.Find(Text(item, "momentid"));
        if (!m || m->deleted) {
            Error(ctx, stanza, workline, kGone);
            return;
        }
        Result(ctx, stanza,
               Envelope("qrywmsg", Element("item", {{"opt", "moment"}}, MomentXml(*m, m_sender, true))));
    }

    // One body for three lists: the feed, the sender's own moments and those of a named publisher.
    // The request's opt and etag choose between an older page, a report of deletions and a fresh
    // first page.
    void MomentsList(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& workline,
                     const gloox::Tag* item, const std::string& oper) {
        Moments& data = ctx.directory().moments;
        std::string publisher;
        if (oper == "querymmsg")
            publisher = m_sender;
        else if (oper == "queryomsg")
            publisher = workline.findAttribute("publicjid");
        if (oper == "queryomsg" && publisher.empty())
            ctx.Violation("queryomsg without publicjid");
        if (oper != "queryomsg" && workline.hasAttribute("publicjid"))
            ctx.Violation(oper + " with publicjid");
        // An empty publisher stands for the feed, both here and in the filter below. The name is
        // also the key under which Touch keeps the etag, so the two must use the same names.
        const std::string list = publisher.empty() ? "feed" : publisher;
        const std::string etag = EtagOf(data, list);
        const std::string opt = item ? item->findAttribute("opt") : std::string();
        std::string replyOpt, moments;
        int n = 0;
        auto listed = [&](const Moment& m) { return publisher.empty() || m.publisher == publisher; };
        // "load" asks for the page older than the moment named. The comparison is strict, so that
        // moment is not sent twice; an empty anchor gives an empty page, since no text sorts
        // before the empty one.
        if (opt == "load") {
            replyOpt = "load";
            const std::string anchor = Text(item, "momentid");
            for (auto it = data.moments.rbegin(); it != data.moments.rend() && n < kPage; ++it)
                if (listed(*it) && !it->deleted && it->id < anchor) {
                    moments += MomentXml(*it, m_sender, false);
                    ++n;
                }
        } else if (Text(item, "etag") == etag) {
            // The client's etag is current, so there is nothing new to send. All deleted moments
            // of the list are reported, in the order they were published and without a page limit.
            replyOpt = "refresh";
            for (const Moment& m : data.moments)
                if (listed(m) && m.deleted)
                    moments += MomentXml(m, m_sender, false);
        } else {
            // Sent when the etag differs, which includes a first request without one, as an
            // untouched list already has the tag "1". The client gets the newest ten at most;
            // older ones follow through "load".
            replyOpt = "new";
            for (auto it = data.moments.rbegin(); it != data.moments.rend() && n < kPage; ++it)
                if (listed(*it) && !it->deleted) {
                    moments += MomentXml(*it, m_sender, false);
                    ++n;
                }
        }
        // The etag goes out in all three cases, and the client sends it back to learn whether the
        // list has changed.
        Result(ctx, stanza,
               Envelope(oper,
                        Element("item", {{"opt", replyOpt}}, Element("moments", {{"etag", etag}}, moments))));
    }

    // Adds a comment to a moment that still exists. The ids of the person and comment being
    // answered are stored as sent, without looking them up.
    void Comment(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& workline,
                 const gloox::Tag* item) {
        const gloox::Tag* comment = item ? item->findChild("comment") : nullptr;
        Moment* m = ctx.directory().moments.Find(Text(comment, "momentid"));
        if (!m || m->deleted) {
            Error(ctx, stanza, workline, kGone);
            return;
        }
        DirectoryData::MomentComment c;
        // Raised before use, so the first id is "c1". The count runs across all moments and does
        // not go down when a comment is deleted, so an id is not given out twice by this handler.
        c.id = "c" + std::to_string(++m_comments);
        c.jid = m_sender;
        c.toJid = Text(comment, "tojid");
        c.parentId = Text(comment, "pcommentid");
        c.content = Text(comment, "content");
        c.time = StampText(std::time(nullptr));
        m->comments.push_back(c);
        // Marks the moment itself as changed: "4" becomes "5". Text that is not a number counts as
        // 0 and becomes "1". The etags of the lists are left as they are.
        m->etag = std::to_string(std::atoll(m->etag.c_str()) + 1);
        Result(
            ctx, stanza,
            Envelope("publishcomment",
                     Element("item", {}, TextElement("momentid", m->id) + TextElement("commentid", c.id))));
    }

    void DeleteComment(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& workline,
                       const gloox::Tag* item) {
        Moment* m = ctx.directory().moments.Find(Text(item, "momentid"));
        const std::string id = Text(item, "commentid");
        // Without a moment there is nothing to search, so a default iterator stands in. It must
        // not be compared with a real one, which is why the test below asks for !m first.
        auto it = m ? std::find_if(m->comments.begin(), m->comments.end(),
                                   [&](const auto& c) { return c.id == id; })
                    : std::vector<DirectoryData::MomentComment>::iterator();
        if (!m || it == m->comments.end()) {
            Error(ctx, stanza, workline, kGone);
            return;
        }
        // Invalidates the iterator, so nothing may use it after this; the reply is built from the
        // request alone.
        m->comments.erase(it);
        Echo(ctx, stanza, workline, item);
    }

    // Sends the comments after a given one, in stored order; without a commentid all are sent.
    void Comments(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& workline,
                  const gloox::Tag* item) {
        Moment* m = ctx.directory().moments.Find(Text(item, "momentid"));
        if (!m || m->deleted) {
            Error(ctx, stanza, workline, kGone);
            return;
        }
        const std::string after = Text(item, "commentid");
        std::string comments;
        bool past = after.empty();
        for (const auto& c : m->comments) {
            if (past)
                comments += CommentXml(c);
            // Updated after the output, so the named comment is left out: with c1, c2, c3 and
            // commentid c1 the reply holds c2 and c3. An id that is not found gives no comments.
            past = past || c.id == after;
        }
        // "size" is the total for the moment, not the number sent here.
        Result(ctx, stanza,
               Envelope("qrycomment",
                        Element("item", {},
                                TextElement("momentid", m->id) +
                                    Element("comments", {{"size", std::to_string(m->comments.size())}},
                                            comments))));
    }

    // Serves both directions. Liking twice or removing a like that is not there changes nothing
    // and is still answered as a success, so a repeated request does no harm.
    void Like(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& workline,
              const gloox::Tag* item, bool like) {
        Moment* m = ctx.directory().moments.Find(Text(item, "momentid"));
        if (!m || m->deleted) {
            Error(ctx, stanza, workline, kGone);
            return;
        }
        const std::string jid = Text(item, "likejid");
        if (jid != m_sender)
            ctx.Violation("likejid is not the sender");
        auto it =
            std::find_if(m->likes.begin(), m->likes.end(), [&](const auto& l) { return l.first == jid; });
        // The like's etag follows from the count before it is added: with two likes present the
        // third gets (2 + 1) * 10 = 30.
        if (like && it == m->likes.end())
            m->likes.emplace_back(jid, static_cast<int64_t>(m->likes.size() + 1) * 10);
        else if (!like && it != m->likes.end())
            m->likes.erase(it);
        Echo(ctx, stanza, workline, item);
    }

    void Unread(ServiceContext& ctx, const gloox::Tag& stanza) {
        // operator[] makes an entry of zeros for a user without one, so the reply always has both
        // numbers. They go out in reverse: the pair's second is "recnewmsg", its first "unsend".
        const auto counts = ctx.directory().moments.unread[m_sender];
        Result(ctx, stanza,
               Envelope("querymsgunread", Element("item", {{"recnewmsg", std::to_string(counts.second)}},
                                                  TextElement("unsend", std::to_string(counts.first)))));
    }

    // Clears both of the sender's counts at once; the messages stay as they are and can still be
    // queried.
    void Read(ServiceContext& ctx, const gloox::Tag& stanza) {
        ctx.directory().moments.unread[m_sender] = {0, 0};
        Result(ctx, stanza, Envelope("readmsg", ""));
    }

    // Sends the sender's own messages, newest first, at most kMessagePage of them. "load" gives
    // those before a known message; any other opt is treated as "refresh", which depends on the
    // etag.
    void Messages(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag* item) {
        Moments& data = ctx.directory().moments;
        // The prefix keeps this tag apart from the list of the user's moments, which is stored
        // under the bare JID. Touch does not raise it, so code that adds messages must set a new
        // one itself, or a client with the current tag gets nothing.
        const std::string list = "messages:" + m_sender;
        const std::string etag = EtagOf(data, list);
        const std::string opt = item ? item->findAttribute("opt") : std::string();
        const bool load = opt == "load";
        // With msgid "40" the page starts at the newest message below 40. A missing or non-numeric
        // msgid becomes 0, below which no positive id lies.
        const int64_t below = load ? std::atoll(Text(item, "msgid").c_str()) : 0;
        std::string msgs;
        // An older page is wanted whatever the etag is; a refresh with the current etag is
        // answered with an empty "msgs".
        if (load || Text(item, "etag") != etag) {
            int n = 0;
            for (auto it = data.messages.rbegin(); it != data.messages.rend() && n < kMessagePage; ++it)
                if (it->owner == m_sender && (!load || it->msgId < below)) {
                    msgs += MessageXml(*it);
                    ++n;
                }
        }
        Result(ctx, stanza,
               Envelope("querymsg", Element("item", {{"opt", load ? "load" : "refresh"}},
                                            Element("msgs", {{"etag", etag}}, msgs))));
    }

    // A moment of the publisher was added or changed: the lists it is on get a new etag.
    static void Touch(Moments& data, const std::string& publisher) {
        // The feed holds everyone's moments, so it changes together with the publisher's own list.
        // An untouched list goes from the default "1" to "2"; other publishers' lists keep their
        // tags.
        for (const std::string& list : {std::string("feed"), publisher})
            data.etags[list] = std::to_string(std::atoll(EtagOf(data, list).c_str()) + 1);
    }

    // Bare JID of the request being handled, valid from the dispatch in Handle until its method
    // returns.
    std::string m_sender;
    // Number of comments made through this object, used for their ids; unlike the moment ids it is
    // kept here and not in DirectoryData.
    int m_comments = 0;
};

}  // namespace

// One shared object is registered, so its comment count carries on from request to request.
void RegisterMoments(HandlerMap& handlers) {
    handlers[{"workline", "workline.solvar"}].push_back(std::make_shared<WorklineHandler>());
}

}  // namespace vt::svc
