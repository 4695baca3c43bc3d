// The presence service ("query" in "presence.solvar" to "presence.<domain>"): answers a probe with
// the presences DirectoryData keeps for the asked users' resources.
#include <gloox/tag.h>

#include "XmlText.h"
#include "ext/Extensions.h"
#include "service/Directory.h"

namespace vt::svc {
namespace {

class PresenceHandler : public StanzaHandler {
public:
    bool Handle(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& query) override {
        if (stanza.name() != "iq" || stanza.findAttribute("type") != "get")
            return false;
        const std::string service = "presence." + ctx.domain();
        ExpectAddress(ctx, stanza, service, "presence probe");
        std::string items;
        for (const gloox::Tag* item : query.findChildren("item")) {
            const std::string bare = item->findAttribute("jid");
            if (bare.empty() || bare.find('@') == std::string::npos)
                ctx.Violation("presence probe item without a user JID");
            for (const auto& [jid, presence] : ctx.directory().presences)
                if (jid.substr(0, jid.find('/')) == bare)
                    items += Element("item", {{"jid", jid}, {"status", std::to_string(presence)}}, "");
        }
        ReplyResult(ctx, stanza, service, Element("query", {{"xmlns", "presence.solvar"}}, items));
        return true;
    }
};

}  // namespace

void RegisterPresence(HandlerMap& handlers) {
    handlers[{"query", "presence.solvar"}].push_back(std::make_shared<PresenceHandler>());
}

}  // namespace vt::svc
