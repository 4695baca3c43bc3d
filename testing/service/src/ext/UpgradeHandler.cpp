// The upgrade service ("upgrade" in "upgrade.solvar" to "upgrade.<domain>"): answers a query with
// the scripted offer (an "item") or without one, also on a connection that has not logged in, and
// takes the client's reply to a pushed notice. Tests push the notice themselves.
#include <gloox/tag.h>

#include <regex>

#include "XmlText.h"
#include "ext/Extensions.h"

namespace vt::svc {
namespace {

// Holds no state: the offer, and whether to answer at all, come from the scripted values at each
// query. The same element serves two exchanges, told apart by "oper".
class UpgradeHandler : public StanzaHandler {
public:
    bool Handle(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& upgrade) override {
        if (stanza.name() != "iq")
            return false;
        const std::string type = stanza.findAttribute("type");
        const std::string oper = upgrade.findAttribute("oper");
        // This is the client's answer to a notice pushed to it. It must be tested before the get
        // check below, which would report it, and it gets no reply because an iq result is not
        // answered.
        if (oper == "pushUpgradeInfo") {
            if (type != "result" || !upgrade.children().empty())
                ctx.Violation("reply to an upgrade notice is not an empty result");
            return true;
        }
        if (type != "get" || oper != "getUpgradeInfo") {
            // The stanza counts as handled but the client receives no answer.
            ctx.Violation("upgrade query is not a get of getUpgradeInfo");
            return true;
        }
        // Checked before the silent case, so a query is examined even when it will not be
        // answered.
        CheckQuery(ctx, upgrade);
        const ScriptValues& s = ctx.Scripted();
        if (s.upgradeSilent)
            return true;
        std::vector<std::pair<std::string, std::string>> attrs{
            {"type", "result"}, {"id", stanza.findAttribute("id")}, {"from", "upgrade." + ctx.domain()}};
        // Before login there is no JID to address, so the attribute is left out.
        if (!ctx.senderJid().empty())
            attrs.emplace_back("to", ctx.senderJid());
        // With no offer the "upgrade" element is sent empty; an "item" would mean there is one.
        const std::string item = s.upgradeItem.empty() ? std::string() : Element("item", {}, s.upgradeItem);
        ctx.Reply(
            Element("iq", attrs,
                    Element("upgrade", {{"xmlns", "upgrade.solvar"}, {"oper", "getUpgradeInfo"}}, item)));
        return true;
    }

private:
    // Checks the children's names and order first and their values second. It only reports: Handle
    // goes on to answer either way.
    static void CheckQuery(ServiceContext& ctx, const gloox::Tag& upgrade) {
        // Static, so the expression is compiled once and not for every query.
        static const std::regex version("[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+");
        std::vector<std::string> names;
        for (const gloox::Tag* child : upgrade.children())
            names.push_back(child->name());
        const bool manual = names.size() == 4;
        // The size tests come first in the condition, so names[0] to names[2] exist when they are
        // read; names[3] is read only when there are exactly four.
        if (names.size() < 3 || names.size() > 4 || names[0] != "type" || names[1] != "version" ||
            names[2] != "channel" || (manual && names[3] != "manual")) {
            ctx.Violation("upgrade query children are not type, version, channel[, manual]");
            // Returning here is what allows the findChild results below to be used without null
            // tests.
            return;
        }
        if (upgrade.findChild("type")->cdata() != "W" ||
            !std::regex_match(upgrade.findChild("version")->cdata(), version) ||
            upgrade.findChild("channel")->cdata() != "guanwang" ||
            (manual && upgrade.findChild("manual")->cdata() != "true"))
            ctx.Violation("upgrade query is not type W, version d.d.d.d, channel guanwang, manual true");
    }
};

}  // namespace

// Registered by element name and namespace like the other services, although this one also serves
// connections without a JID.
void RegisterUpgrade(HandlerMap& handlers) {
    handlers[{"upgrade", "upgrade.solvar"}].push_back(std::make_shared<UpgradeHandler>());
}

}  // namespace vt::svc
