// The command service ("command" in "command.solvar" to "command.<domain>"): lists a user's pending
// commands on "query", drops the one an "ack" names, and takes the user's own "add" (a withdrawn
// message). Tests add commands and push the "notify" themselves.
#include <gloox/tag.h>

#include <algorithm>

#include "XmlText.h"
#include "ext/Extensions.h"

namespace vt::svc {
namespace {

std::string Bare(const std::string& jid) { return jid.substr(0, jid.find('/')); }

class CommandHandler : public StanzaHandler {
public:
    bool Handle(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& command) override {
        if (stanza.name() != "iq")
            return false;
        const std::string type = stanza.findAttribute("type");
        const std::string action = command.findAttribute("action");
        if (command.findAttribute("level") != "0")
            ctx.Violation("command without level 0");
        std::vector<std::string>& pending = ctx.Scripted().commands[Bare(ctx.senderJid())];
        std::string inner;
        if (action == "query" && type == "get") {
            for (const std::string& item : pending)
                inner += item;
            inner = Element("command", {{"xmlns", "command.solvar"}, {"action", "query"}}, inner);
        } else if (action == "ack" && type == "set") {
            for (const gloox::Tag* item : command.findChildren("item")) {
                const std::string id = item->findAttribute("id");
                if (id.empty() || item->findAttribute("value").empty())
                    ctx.Violation("command ack without id and value");
                pending.erase(std::remove_if(pending.begin(), pending.end(),
                                             [&](const std::string& xml) {
                                                 return xml.find("id='" + Escape(id) + "'") !=
                                                        std::string::npos;
                                             }),
                              pending.end());
            }
        } else if (action == "add" && type == "set") {
            const gloox::Tag* item = command.findChild("item");
            if (!item || item->findAttribute("value") != "message-recall" ||
                item->findChildren("params").size() != 3)
                ctx.Violation("command add is not one message-recall with three params");
        } else {
            ctx.Violation("unknown command " + action + " of type " + type);
        }
        ctx.Reply(Element("iq",
                          {{"type", "result"},
                           {"id", stanza.findAttribute("id")},
                           {"from", "command." + ctx.domain()},
                           {"to", ctx.senderJid()}},
                          inner));
        return true;
    }
};

}  // namespace

void RegisterCommand(HandlerMap& handlers) {
    handlers[{"command", "command.solvar"}].push_back(std::make_shared<CommandHandler>());
}

}  // namespace vt::svc
