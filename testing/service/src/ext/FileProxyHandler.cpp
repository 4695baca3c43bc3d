// The file proxies' list ("query" in "proxy.file.solvar" to "proxy.<domain>"): answers an empty
// get query with the stream hosts the test set, as the query's children.
#include <gloox/tag.h>

#include "XmlText.h"
#include "ext/Extensions.h"

namespace vt::svc {
namespace {

class FileProxyHandler : public StanzaHandler {
public:
    bool Handle(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& query) override {
        if (stanza.name() != "iq" || stanza.findAttribute("to") != "proxy." + ctx.domain())
            return false;
        if (stanza.findAttribute("type") != "get")
            ctx.Violation("proxy query is not a get");
        if (!query.children().empty() || query.attributes().size() != 1)
            ctx.Violation("proxy query is not empty");
        ctx.Reply(Element("iq",
                          {{"type", "result"},
                           {"id", stanza.findAttribute("id")},
                           {"from", "proxy." + ctx.domain()},
                           {"to", ctx.senderJid()}},
                          Element("query", {{"xmlns", "proxy.file.solvar"}}, ctx.Scripted().fileProxyHosts)));
        return true;
    }
};

}  // namespace

void RegisterFileProxy(HandlerMap& handlers) {
    handlers[{"query", "proxy.file.solvar"}].push_back(std::make_shared<FileProxyHandler>());
}

}  // namespace vt::svc
