// Answers pings sent to the service itself.
#include <gloox/tag.h>

#include "XmlText.h"
#include "ext/Extensions.h"

namespace vt::svc {
namespace {

class PingHandler : public StanzaHandler {
public:
    bool Handle(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag&) override {
        const std::string to = stanza.findAttribute("to");
        if (stanza.name() != "iq" || stanza.findAttribute("type") != "get" ||
            (!to.empty() && to != ctx.domain()))
            return false;
        ctx.Reply(Element("iq",
                          {{"type", "result"},
                           {"id", stanza.findAttribute("id")},
                           {"from", ctx.domain()},
                           {"to", ctx.senderJid()}},
                          ""));
        return true;
    }
};

}  // namespace

void RegisterPing(HandlerMap& handlers) {
    handlers[{"ping", "urn:xmpp:ping"}].push_back(std::make_shared<PingHandler>());
}

}  // namespace vt::svc
