// The session service ("x" in "session.solvar" to "session.<domain>"): answers "negotiate" with the
// user's session rows changed after its "lastAnchor" (all of them for an empty or unknown one), in
// items of header "h" and rows "r", and a new anchor. The session event ("x" in "event.solvar",
// code "001") is kept for the tests and answered with an empty result.
#include <gloox/tag.h>

#include "XmlText.h"
#include "ext/Extensions.h"
#include "service/SyncData.h"

namespace vt::svc {
namespace {

// Header text sent with each item. It names the columns by position, so its order must stay the
// same as the order in which Handle joins the values of a row.
const char kColumns[] = "jid,flag,maxsequence,status";

// Common result envelope of both handlers below: it takes the id from the request and always
// answers from the session address, for the event as well, because events are sent to that address
// too.
std::string Result(ServiceContext& ctx, const gloox::Tag& stanza, const std::string& inner) {
    return Element("iq",
                   {{"type", "result"},
                    {"id", stanza.findAttribute("id")},
                    {"from", "session." + ctx.domain()},
                    {"to", ctx.senderJid()}},
                   inner);
}

// Turns the answer of SyncData into XML. Which rows count as changed, and what the new anchor is,
// is decided by Sessions; this class checks the request, splits the rows into items and formats
// them.
class SessionHandler : public StanzaHandler {
public:
    bool Handle(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& x) override {
        if (stanza.name() != "iq" || stanza.findAttribute("type") != "get")
            return false;
        if (stanza.findAttribute("to") != "session." + ctx.domain())
            ctx.Violation("session negotiate not sent to session." + ctx.domain());
        const gloox::Tag* last = x.findChild("lastAnchor");
        if (x.findAttribute("action") != "negotiate" || x.findAttribute("dataid") != "0004" || !last)
            ctx.Violation("session negotiate without action, dataid 0004 and lastAnchor");
        // The test on last is still needed after the check above, which reports a missing anchor
        // but does not return. An absent anchor is then passed on as an empty one, which asks for
        // all rows.
        const SyncAnswer answer = ctx.Sync().Sessions(BareJid(ctx.senderJid()), last ? last->cdata() : "");
        // Must be above zero, because it is the step of the loop below.
        const size_t perItem = ctx.Sync().SessionRowsPerItem();
        std::string items;
        // With 5 rows and 2 per item this gives items of 2, 2 and 1 rows. With no rows there is no
        // item at all and the reply holds only the anchor.
        for (size_t i = 0; i < answer.rows.size(); i += perItem) {
            std::string rows;
            for (size_t j = i; j < answer.rows.size() && j < i + perItem; ++j) {
                const Columns& c = answer.rows[j];
                // A column the row lacks becomes an empty field, so the later values keep their
                // position: without "flag" a row reads "jid,,5,0".
                auto col = [&](const char* name) {
                    auto it = c.find(name);
                    return it == c.end() ? std::string() : it->second;
                };
                rows += TextElement(
                    "r", col("jid") + "," + col("flag") + "," + col("maxsequence") + "," + col("status"));
            }
            // The header is repeated in each item, so every item can be read by itself.
            items += Element("item", {}, TextElement("h", kColumns) + rows);
        }
        ctx.Reply(
            Result(ctx, stanza,
                   Element("x", {{"xmlns", "session.solvar"}, {"action", "negotiate"}, {"dataid", "0004"}},
                           TextElement("lastAnchor", answer.anchor) + items)));
        return true;
    }
};

// Stores the event under the sender's bare JID, so events from all of a user's resources come
// together, and then confirms it.
class EventHandler : public StanzaHandler {
public:
    bool Handle(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& x) override {
        if (stanza.name() != "iq" || stanza.findAttribute("type") != "set")
            return false;
        const std::string param = x.findAttribute("param");
        // The comma is the only thing checked in "param"; its two parts are stored unsplit, as
        // they were sent.
        if (stanza.findAttribute("to") != "session." + ctx.domain() || x.findAttribute("code") != "001" ||
            param.find(',') == std::string::npos)
            ctx.Violation("session event not code 001 with param jid,sequence to session." + ctx.domain());
        ctx.Sync().AddSessionEvent(BareJid(ctx.senderJid()), param);
        ctx.Reply(Result(ctx, stanza, Element("x", {{"xmlns", "event.solvar"}, {"code", "001"}}, "")));
        return true;
    }
};

}  // namespace

// Both handlers take an "x" element, so the namespace is what tells a negotiate from an event.
void RegisterSession(HandlerMap& handlers) {
    handlers[{"x", "session.solvar"}].push_back(std::make_shared<SessionHandler>());
    handlers[{"x", "event.solvar"}].push_back(std::make_shared<EventHandler>());
}

}  // namespace vt::svc
