/*
 * Fills the map of stanza handlers by letting each extension add its own under element name and
 * namespace, and gives the handlers a common IQ result and address check. The map keeps a list for
 * each key, so handlers that share a key stand in the order of the calls here.
 */
#include "ext/Extensions.h"

#include <gloox/tag.h>

#include "XmlText.h"

namespace vt::svc {

void RegisterExtensions(HandlerMap& handlers) {
    RegisterPing(handlers);
    RegisterHistory(handlers);
    RegisterPublish(handlers);
    RegisterCarbons(handlers);
    RegisterSession(handlers);
    RegisterContact(handlers);
    RegisterRelnotice(handlers);
    RegisterSec(handlers);
    RegisterEcommerce(handlers);
    RegisterUpgrade(handlers);
    RegisterMedia(handlers);
    RegisterCommand(handlers);
    RegisterFileProxy(handlers);
    RegisterStreamProxy(handlers);
    RegisterRooms(handlers);
    RegisterServiceDirectory(handlers);
    RegisterPresence(handlers);
    RegisterSystemConfig(handlers);
    RegisterCollection(handlers);
    RegisterMoments(handlers);
}

void ReplyResult(ServiceContext& ctx, const gloox::Tag& stanza, const std::string& service,
                 const std::string& inner) {
    ctx.Reply(Element(
        "iq",
        {{"type", "result"}, {"id", stanza.findAttribute("id")}, {"from", service}, {"to", ctx.senderJid()}},
        inner));
}

// Only notes the violation: the caller goes on and still has to answer.
void ExpectAddress(ServiceContext& ctx, const gloox::Tag& stanza, const std::string& service,
                   const std::string& what) {
    if (stanza.findAttribute("to") != service)
        ctx.Violation(what + " not sent to " + service);
}

}  // namespace vt::svc
