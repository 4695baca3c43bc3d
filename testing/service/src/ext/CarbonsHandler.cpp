// Message carbons (XEP-0280): "enable" and "disable" in "urn:xmpp:carbons:2". A connection with
// carbons gets a copy of every chat message its user sends from another connection.
#include <gloox/tag.h>

#include "XmlText.h"
#include "ext/Extensions.h"

namespace vt::svc {
namespace {

class CarbonsHandler : public StanzaHandler {
public:
    explicit CarbonsHandler(bool enable) : enable_(enable) {}
    bool Handle(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag&) override {
        if (stanza.name() != "iq" || stanza.findAttribute("type") != "set")
            return false;
        ctx.SetCarbons(enable_);
        ctx.Reply(Element(
            "iq", {{"type", "result"}, {"id", stanza.findAttribute("id")}, {"to", ctx.senderJid()}}, ""));
        return true;
    }

private:
    bool enable_;
};

}  // namespace

void RegisterCarbons(HandlerMap& handlers) {
    handlers[{"enable", "urn:xmpp:carbons:2"}].push_back(std::make_shared<CarbonsHandler>(true));
    handlers[{"disable", "urn:xmpp:carbons:2"}].push_back(std::make_shared<CarbonsHandler>(false));
}

}  // namespace vt::svc
