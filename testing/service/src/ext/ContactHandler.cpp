// The contact service ("x" and "contact" in "contact.solvar" to "contact.<domain>"): "negotiate"
// of data set "0002" (phone contacts, one "item" per contact) or "0003" (friends, one "item" of "h"
// and "r") answers the rows changed after "lastAnchor", or all with synType "fullScale" when there
// is no anchor or an unknown one. Contact operations are kept; "add" and "delete" change the
// friends. Error answers are scripted with QueueAnswer.
#include <gloox/tag.h>

#include <algorithm>

#include "XmlText.h"
#include "ext/Extensions.h"
#include "service/SyncData.h"

namespace vt::svc {
namespace {

// A column the row lacks reads as an empty string. The lookup goes through find because operator[]
// cannot be used on a const map.
std::string Col(const Columns& c, const std::string& name) {
    auto it = c.find(name);
    return it == c.end() ? std::string() : it->second;
}

// The comma goes before each field but the first, so an empty field keeps its place: "a", "" and
// "c" give "a,,c".
std::string Join(const std::vector<std::string>& fields) {
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i)
        out += (i ? "," : "") + fields[i];
    return out;
}

std::string PhoneItems(const SyncAnswer& answer) {
    std::string items;
    for (const Columns& c : answer.rows) {
        std::string fields;
        // Tests that the column is there, not that it has text: an empty name still gives its "f",
        // and a row without the column gives none.
        if (c.count("name"))
            fields = Element(
                "f", {{"name", "name"}, {"py-name", Col(c, "py-name")}, {"pyjc-name", Col(c, "pyjc-name")}},
                Escape(Col(c, "name")));
        const std::string mobiles = Col(c, "mobiles");
        // Splits at the commas: in "138,139" start goes 0, 4, 8, and 8 is past the size of 7. An
        // empty text needs its own test, since start 0 would pass the size test and give an empty
        // mobile.
        for (size_t start = 0; !mobiles.empty() && start <= mobiles.size();) {
            // Clamping npos to the size matters for the step below: npos + 1 would wrap to 0 and
            // the loop would begin again.
            const size_t comma = std::min(mobiles.find(',', start), mobiles.size());
            fields += Element("f", {{"name", "mobile"}}, Escape(mobiles.substr(start, comma - start)));
            start = comma + 1;
        }
        items += Element("item", {{"luid", Col(c, "luid")}, {"flag", Col(c, "flag")}}, fields);
    }
    return items;
}

// The header sets the order of the cells in each row, so "h" and "r" line up; a column missing
// from a row becomes an empty cell. With no rows the item still carries "h".
std::string FriendItem(const SyncAnswer& answer, const std::vector<std::string>& header) {
    std::string rows;
    for (const Columns& c : answer.rows) {
        std::vector<std::string> fields;
        for (const std::string& h : header)
            fields.push_back(Col(c, h));
        rows += TextElement("r", Join(fields));
    }
    return Element("item", {}, TextElement("h", Join(header)) + rows);
}

// Checks a request and answers it in any case: a violation is noted, but the answer still follows,
// so the client under test can go on.
class NegotiateHandler : public StanzaHandler {
public:
    bool Handle(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& x) override {
        if (stanza.name() != "iq" || stanza.findAttribute("type") != "get")
            return false;
        const std::string dataset = x.findAttribute("dataid");
        const gloox::Tag* last = x.findChild("lastAnchor");
        if (stanza.findAttribute("to") != "contact." + ctx.domain() ||
            x.findAttribute("action") != "negotiate")
            ctx.Violation("contact negotiate not sent to contact." + ctx.domain());
        if (dataset != "0002" && dataset != "0003")
            ctx.Violation("contact negotiate of an unknown data set: " + dataset);
        // Compares two truths, so both mistakes are caught: "0002" without version "2.0", and
        // another data set with it.
        if ((dataset == "0002") != (x.findAttribute("version") == "2.0"))
            ctx.Violation("contact negotiate: version 2.0 belongs to 0002 only");
        // Leaving the anchor out is allowed, sending it empty is not, though both reach Contacts
        // as "".
        if (last && last->cdata().empty())
            ctx.Violation("contact negotiate with an empty lastAnchor");
        const SyncAnswer answer =
            ctx.Sync().Contacts(BareJid(ctx.senderJid()), dataset, last ? last->cdata() : "");
        std::vector<std::pair<std::string, std::string>> attrs{
            {"xmlns", "contact.solvar"}, {"action", "negotiate"}, {"dataid", dataset}};
        if (answer.full)
            attrs.push_back({"synType", "fullScale"});
        // An unknown data set, already noted above, is answered in the friends' form.
        const std::string rows =
            dataset == "0002" ? PhoneItems(answer) : FriendItem(answer, ctx.Sync().FriendHeader());
        ctx.Reply(Element("iq",
                          {{"type", "result"},
                           {"id", stanza.findAttribute("id")},
                           {"from", "contact." + ctx.domain()},
                           {"to", ctx.senderJid()}},
                          Element("x", attrs, TextElement("lastAnchor", answer.anchor) + rows)));
        return true;
    }
};

// Without an "item" the fields thread, mobile and jid of the operation stay empty, which the
// checks rely on.
class OperationHandler : public StanzaHandler {
public:
    bool Handle(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& contact) override {
        if (stanza.name() != "iq" || stanza.findAttribute("type") != "set")
            return false;
        ContactOp op;
        op.user = BareJid(ctx.senderJid());
        op.action = contact.findAttribute("action");
        const gloox::Tag* item = contact.findChild("item");
        if (item) {
            op.thread = item->findAttribute("thread");
            op.mobile = item->findAttribute("mobile");
            op.jid = item->findAttribute("jid");
        }
        const bool known = op.action == "invite" || op.action == "add" || op.action == "delete" ||
                           op.action == "accept" || op.action == "reject";
        if (!known || !item || op.thread.empty())
            ctx.Violation("contact operation without a known action and an item with thread");
        // An invite must name a mobile and no other action may: "add" with a mobile gives false !=
        // true, a violation. "add" and "delete" also need a jid with "@"; "accept" and "reject"
        // are not asked for one.
        if ((op.action == "invite") != !op.mobile.empty() ||
            ((op.action == "add" || op.action == "delete") && op.jid.find('@') == std::string::npos))
            ctx.Violation("contact operation " + op.action + " with the wrong target");
        // Kept even after a violation, and before the answer goes out, so whoever sees the answer
        // finds the operation stored.
        ctx.Sync().AddContactOp(op);
        ctx.Reply(Element("iq",
                          {{"type", "result"},
                           {"id", stanza.findAttribute("id")},
                           {"from", "contact." + ctx.domain()},
                           {"to", ctx.senderJid()}},
                          ""));
        return true;
    }
};

}  // namespace

void RegisterContact(HandlerMap& handlers) {
    handlers[{"x", "contact.solvar"}].push_back(std::make_shared<NegotiateHandler>());
    handlers[{"contact", "contact.solvar"}].push_back(std::make_shared<OperationHandler>());
}

}  // namespace vt::svc
