// The stream proxy's bytestreams ("query" in "http://jabber.org/protocol/bytestreams" to
// "proxy.<domain>"): a get names its stream host; a set activates the sender's stream to the
// target it names, once both ends reached the proxy.
#include <gloox/tag.h>

#include "XmlText.h"
#include "ext/Extensions.h"
#include "service/StreamProxy.h"

namespace vt::svc {
namespace {

// Used in the reply and as the registration key, so the two cannot drift apart.
const char kBytestreams[] = "http://jabber.org/protocol/bytestreams";

// Holds no streams itself: the proxy object set in the scripted values owns them, and this class
// translates between its state and the stanzas.
class StreamProxyHandler : public StanzaHandler {
public:
    bool Handle(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& query) override {
        const std::string proxy = "proxy." + ctx.domain();
        StreamProxy* streams = ctx.Scripted().streamProxy;
        // Without a scripted proxy the stanza is declined, as is a bytestreams request meant for
        // another address, for instance one between two clients.
        if (stanza.name() != "iq" || stanza.findAttribute("to") != proxy || !streams)
            return false;
        const std::string type = stanza.findAttribute("type");
        if (type == "get") {
            // The host is the loopback address, so both ends must run on the proxy's machine. The
            // port is read per request, since the proxy object knows it.
            ReplyResult(ctx, stanza, proxy,
                        Element("query", {{"xmlns", kBytestreams}},
                                Element("streamhost",
                                        {{"jid", proxy},
                                         {"host", "127.0.0.1"},
                                         {"port", std::to_string(streams->port())}},
                                        "")));
            return true;
        }
        const gloox::Tag* activate = query.findChild("activate");
        // Order matters: Activate is reached only for a set that has an "activate" child, so the
        // cdata call has a valid tag and a get cannot start a stream.
        if (type == "set" && activate &&
            streams->Activate(query.findAttribute("sid"), ctx.senderJid(), activate->cdata())) {
            ReplyResult(ctx, stanza, proxy, "");
            return true;
        }
        // Reached when activation fails, and also for a set without "activate" and for other iq
        // types; all get the same item-not-found.
        ctx.Reply(Element(
            "iq",
            {{"type", "error"}, {"id", stanza.findAttribute("id")}, {"from", proxy}, {"to", ctx.senderJid()}},
            Element("error", {{"type", "cancel"}},
                    Element("item-not-found", {{"xmlns", "urn:ietf:params:xml:ns:xmpp-stanzas"}}, ""))));
        return true;
    }
};

}  // namespace

// The handler is registered whether or not a proxy is scripted; that is decided anew for each
// stanza.
void RegisterStreamProxy(HandlerMap& handlers) {
    handlers[{"query", kBytestreams}].push_back(std::make_shared<StreamProxyHandler>());
}

}  // namespace vt::svc
