// The command service ("command" in "command.solvar" to "command.<domain>"): lists a user's pending
// commands on "query", drops the one an "ack" names, and relays the user's own "add" (a withdrawn
// message) to every member of its conversation. Tests may add commands and push the "notify" too.
#include <gloox/tag.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "XmlText.h"
#include "ext/Extensions.h"

namespace vt::svc {
namespace {

std::string Bare(const std::string& jid) { return jid.substr(0, jid.find('/')); }

constexpr char kRecalledByMe[] = "你撤回了一条消息";
constexpr char kRecalledByOther[] = "对方撤回了一条消息";

// The stanza with its body replaced by a text body of one section.
std::string WithRecallText(const std::string& xml, const std::string& text) {
    const size_t open = xml.find("<body");
    const size_t close = xml.find("</body>", open);
    if (open == std::string::npos || close == std::string::npos)
        return xml;
    const std::string sections = "<sections><s type='0'>" + Escape(text) + "</s></sections>";
    return xml.substr(0, open) + Element("body", {{"type", "1"}}, Escape(sections)) +
           xml.substr(close + std::strlen("</body>"));
}

// True when the kept stanza is the message id sent by sender (a bare JID): its own "id" attribute
// (not one of its children's), and its "from" or, in a room, its operator.
bool IsMessageOf(const std::string& xml, const std::string& id, const std::string& sender) {
    const std::string head = xml.substr(0, xml.find('>'));
    if (head.find(" id='" + Escape(id) + "'") == std::string::npos)
        return false;
    const std::string from = " from='" + Escape(sender);
    const size_t at = head.find(from);
    const bool fromSender =
        at != std::string::npos && (head[at + from.size()] == '\'' || head[at + from.size()] == '/');
    return fromSender || xml.find("<operator>" + Escape(sender) + "</operator>") != std::string::npos;
}

class CommandHandler : public StanzaHandler {
public:
    // A user withdraws a message of their own: every member's kept copy becomes the recall text,
    // and each gets a "message-recall" command naming its sequence, with a notify to fetch it.
    // A recall of somebody else's message, or of one the service does not keep, changes nothing.
    static void Recall(ServiceContext& ctx, const gloox::Tag& item) {
        std::map<std::string, std::string> values;
        for (const gloox::Tag* p : item.findChildren("params"))
            values[p->findAttribute("name")] = p->cdata();
        const std::string sender = Bare(ctx.senderJid());
        const std::string to = Bare(values["to-jid"]);
        if (Bare(values["from-jid"]) != sender || values["id"].empty() || to.empty())
            return;
        // (member, the conversation as the member keeps it)
        std::vector<std::pair<std::string, std::string>> members;
        const std::vector<std::string> roomMembers = ctx.RoomMembers(to);
        if (roomMembers.empty()) {
            members = {{sender, to}, {to, sender}};
        } else {
            if (std::find(roomMembers.begin(), roomMembers.end(), sender) == roomMembers.end())
                return;
            for (const std::string& m : roomMembers)
                members.push_back({m, to});
        }
        int64_t sequence = 0;
        for (const auto& [seq, xml] : ctx.StoredMessages(sender, to))
            if (IsMessageOf(xml, values["id"], sender))
                sequence = seq;
        if (sequence == 0)
            return;
        // the recall text and the commands that tell of it are kept together
        ctx.WriteBatch(true);
        std::vector<std::string> told;
        for (const auto& [member, conversation] : members) {
            const auto& stored = ctx.StoredMessages(member, conversation);
            auto it = stored.find(sequence);
            if (it == stored.end())
                continue;
            ctx.ReplaceStoredMessage(
                member, conversation, sequence,
                WithRecallText(it->second, member == sender ? kRecalledByMe : kRecalledByOther));
            // the other members of a room are told the room, as its messages come from it: the client
            // fetches the message again from the conversation "from-jid" names when it is not its own
            const std::string from = !roomMembers.empty() && member != sender ? to : values["from-jid"];
            const std::string params =
                Element("params", {{"name", "from-jid"}, {"ptype", "pub"}}, Escape(from)) +
                Element("params", {{"name", "sequence"}, {"ptype", "pub"}}, std::to_string(sequence)) +
                Element("params", {{"name", "to-jid"}, {"ptype", "pub"}}, Escape(values["to-jid"]));
            ctx.Scripted().commands[member].push_back(
                Element("item", {{"id", ctx.NewId()}, {"name", "command-name"}, {"value", "message-recall"}},
                        params));
            ctx.CommandsChanged(member);
            told.push_back(member);
        }
        ctx.WriteBatch(false);
        for (const std::string& member : told)
            ctx.SendTo(member, CommandNotice(ctx.domain(), ctx.NewId()));
    }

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
            const size_t before = pending.size();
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
            if (pending.size() != before) {
                ctx.WriteBatch(true);
                ctx.CommandsChanged(Bare(ctx.senderJid()));
                ctx.WriteBatch(false);
            }
        } else if (action == "add" && type == "set") {
            const gloox::Tag* item = command.findChild("item");
            if (!item || item->findAttribute("value") != "message-recall" ||
                item->findChildren("params").size() != 3)
                ctx.Violation("command add is not one message-recall with three params");
            else
                Recall(ctx, *item);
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

std::string CommandNotice(const std::string& domain, const std::string& id) {
    return Element("iq", {{"type", "set"}, {"id", id}, {"from", "command." + domain}},
                   Element("command", {{"xmlns", "command.solvar"}, {"action", "notify"}}, ""));
}

void RegisterCommand(HandlerMap& handlers) {
    handlers[{"command", "command.solvar"}].push_back(std::make_shared<CommandHandler>());
}

}  // namespace vt::svc
