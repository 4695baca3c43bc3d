// The assistant service ("sec" in "sec.solvar" to "sec.<domain>"): "getconfig" is answered with
// the assistant's profile as one "item" of a header "h" and a row "r".
#include <gloox/tag.h>

#include "XmlText.h"
#include "ext/Extensions.h"
#include "service/SyncData.h"

namespace vt::svc {
namespace {

class SecHandler : public StanzaHandler {
public:
    bool Handle(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& sec) override {
        if (stanza.name() != "iq" || stanza.findAttribute("type") != "get")
            return false;
        const gloox::Tag* item = sec.findChild("item");
        if (stanza.findAttribute("to") != "sec." + ctx.domain() ||
            sec.findAttribute("action") != "getconfig" || !item || item->findAttribute("type") != "1")
            ctx.Violation("assistant request not getconfig with item type 1 to sec." + ctx.domain());
        const auto [h, r] = ctx.Sync().AssistantConfig();
        ctx.Reply(Element("iq",
                          {{"type", "result"},
                           {"id", stanza.findAttribute("id")},
                           {"from", "sec." + ctx.domain()},
                           {"to", ctx.senderJid()}},
                          Element("sec", {{"xmlns", "sec.solvar"}, {"action", "getconfig"}},
                                  Element("item", {}, TextElement("h", h) + TextElement("r", r)))));
        return true;
    }
};

}  // namespace

void RegisterSec(HandlerMap& handlers) {
    handlers[{"sec", "sec.solvar"}].push_back(std::make_shared<SecHandler>());
}

}  // namespace vt::svc
