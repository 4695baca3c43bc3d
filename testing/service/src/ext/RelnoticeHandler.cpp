// The reliable-notice service ("relnotice" in "relnotice.solvar" to "relnotice.<domain>"): a sent
// notice (a headline message of type "notice") is numbered in the sender's and each user
// receiver's list, confirmed to the sender (type "result", unless withheld) and delivered to the receivers
// online (type "notice" with a data form of date, sequence and status). A state query (IQ get of type
// "query") answers who has read ("rnum") and who has not ("urnum") with an etag; a query with the
// current etag gets no lists.
#include <gloox/tag.h>

#include <ctime>

#include "XmlText.h"
#include "ext/Extensions.h"
#include "service/SyncData.h"

namespace vt::svc {
namespace {

const char kXmlns[] = "relnotice.solvar";

std::string Field(const std::string& var, const std::string& value) {
    return Element("field", {{"var", var}}, TextElement("value", value));
}

std::string EtagOf(const Notice& n) {
    int read = 0;
    for (const auto& [jid, r] : n.receivers)
        read += r;
    return "E" + std::to_string(read) + "-" + std::to_string(n.receivers.size());
}

class RelnoticeHandler : public StanzaHandler {
public:
    bool Handle(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& rel) override {
        const std::string service = "relnotice." + ctx.domain();
        if (stanza.findAttribute("to") != service)
            ctx.Violation("reliable notice not sent to " + service);
        if (stanza.name() == "message")
            return Send(ctx, stanza, rel, service);
        if (stanza.name() == "iq" && stanza.findAttribute("type") == "get")
            return Query(ctx, stanza, rel, service);
        return false;
    }

private:
    bool Send(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& rel,
              const std::string& service) {
        const gloox::Tag* notice = rel.findChild("notice");
        const gloox::Tag* users = notice ? notice->findChild("users") : nullptr;
        if (stanza.findAttribute("type") != "headline" || stanza.findAttribute("id").empty() ||
            rel.findAttribute("type") != "notice" || !users || !notice->findChild("subject") ||
            !notice->findChild("details")) {
            ctx.Violation("reliable notice not a headline with id, type notice, users, subject and details");
            return true;
        }
        std::vector<std::pair<std::string, std::string>> receivers;
        for (const gloox::Tag* u : users->children()) {
            std::string key = u->cdata();
            if (u->name() == "user" && key.find('@') == std::string::npos)
                key += "@" + ctx.domain();
            receivers.emplace_back(u->name(), key);
        }
        const std::string sender = BareJid(ctx.senderJid());
        const std::string orgid = rel.findAttribute("orgid");
        const std::string subject = notice->findChild("subject")->cdata();
        const std::string details = notice->findChild("details")->cdata();
        const Notice n =
            ctx.Sync().AddNotice(sender, orgid, receivers, subject, details, DateText(std::time(nullptr)));
        const std::string from = sender.substr(0, sender.find('@'));
        auto element = [&](int64_t sequence, const std::string& extra) {
            return Element(
                "notice",
                {{"id", n.id}, {"sequence", std::to_string(sequence)}, {"from", from}, {"date", n.date}},
                TextElement("subject", subject) + TextElement("details", details) + extra);
        };
        if (!ctx.Sync().NoticeConfirmationsWithheld())
            ctx.Reply(Element("message", {{"type", "headline"}, {"from", service}, {"to", ctx.senderJid()}},
                              Element("relnotice", {{"xmlns", kXmlns}, {"type", "result"}, {"orgid", orgid}},
                                      element(n.senderSequence, ""))));
        for (const auto& [jid, sequence] : n.receiverSequence) {
            const std::string status = std::to_string(ctx.Sync().UnreadNotices(jid));
            const std::string form =
                Element("x", {{"xmlns", "jabber:x:data"}, {"type", "result"}},
                        Field("date", n.date) + Field("sequence", std::to_string(sequence)) +
                            Field("status", status));
            ctx.SendTo(
                jid,
                Element("message", {{"type", "headline"}, {"from", service}, {"to", jid}},
                        Element("relnotice", {{"xmlns", kXmlns}, {"type", "notice"}, {"orgid", orgid}},
                                Element("notice",
                                        {{"id", n.id},
                                         {"sequence", std::to_string(sequence)},
                                         {"from", from},
                                         {"date", n.date},
                                         {"status", status}},
                                        TextElement("subject", subject) + TextElement("details", details))) +
                            form));
        }
        return true;
    }

    bool Query(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& rel,
               const std::string& service) {
        const gloox::Tag* q = rel.findChild("notice");
        if (rel.findAttribute("type") != "query" || !q || !q->hasAttribute("etag"))
            ctx.Violation("notice state query without type query and a notice with id and etag");
        Notice n;
        std::string lists;
        std::string etag;
        if (q && ctx.Sync().FindNotice(q->findAttribute("id"), &n)) {
            etag = EtagOf(n);
            if (etag != q->findAttribute("etag")) {
                std::string read, unread;
                for (const auto& [jid, r] : n.receivers)
                    (r ? read : unread) += TextElement("user", jid);
                lists = Element("rnum", {}, read) + Element("urnum", {}, unread);
            }
        }
        ctx.Reply(Element(
            "iq",
            {{"type", "result"},
             {"id", stanza.findAttribute("id")},
             {"from", service},
             {"to", ctx.senderJid()}},
            Element("relnotice", {{"xmlns", kXmlns}, {"type", "query"}, {"orgid", n.orgid}},
                    Element("notice", {{"id", q ? q->findAttribute("id") : ""}, {"etag", etag}}, lists))));
        return true;
    }
};

}  // namespace

void RegisterRelnotice(HandlerMap& handlers) {
    handlers[{"relnotice", kXmlns}].push_back(std::make_shared<RelnoticeHandler>());
}

}  // namespace vt::svc
