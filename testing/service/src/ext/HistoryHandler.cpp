// The history service ("query" in "history.solvar" to "history.<domain>"): answers each requested
// conversation's sequence sections and single sequences with the stored messages as the asking
// user got them, each item's text one message stanza. Reliable notices ("relnotice.<domain>" with
// role "sender" or "receiver") come from the user's own or received list, each item's text one
// "notice" element; a request without sequences gets the newest 20.
#include <gloox/tag.h>

#include <cstdlib>

#include "XmlText.h"
#include "service/SyncData.h"
#include "ext/Extensions.h"

namespace vt::svc {
namespace {

// "[a,b],[c,d],n,m" into (first, last) ranges.
std::vector<std::pair<int64_t, int64_t>> ParseSequences(const std::string& text) {
    std::vector<std::pair<int64_t, int64_t>> ranges;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ',' || text[i] == ' ') {
            ++i;
        } else if (text[i] == '[') {
            size_t close = text.find(']', i);
            if (close == std::string::npos)
                break;
            const std::string inner = text.substr(i + 1, close - i - 1);
            size_t comma = inner.find(',');
            if (comma != std::string::npos)
                ranges.push_back({std::strtoll(inner.c_str(), nullptr, 10),
                                  std::strtoll(inner.c_str() + comma + 1, nullptr, 10)});
            i = close + 1;
        } else {
            char* end = nullptr;
            int64_t n = std::strtoll(text.c_str() + i, &end, 10);
            if (end == text.c_str() + i)
                break;
            ranges.push_back({n, n});
            i = static_cast<size_t>(end - text.c_str());
        }
    }
    return ranges;
}

class HistoryHandler : public StanzaHandler {
public:
    bool Handle(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& query) override {
        if (stanza.name() != "iq" || stanza.findAttribute("type") != "get")
            return false;
        if (stanza.findAttribute("to") != "history." + ctx.domain())
            ctx.Violation("history query not sent to history." + ctx.domain());
        const std::string user = BareJid(ctx.senderJid());
        std::string items;
        for (const gloox::Tag* item : query.findChildren("item")) {
            const gloox::Tag* jid = item->findChild("jid");
            const gloox::Tag* sequences = item->findChild("sequences");
            if (!jid || !sequences || !item->findChild("role")) {
                ctx.Violation("history item without jid, sequences and role");
                continue;
            }
            const std::string conversation = BareJid(jid->cdata());
            const std::string role = item->findChild("role")->cdata();
            if (conversation.rfind("relnotice.", 0) == 0 && (role == "sender" || role == "receiver")) {
                for (const std::string& notice :
                     ctx.Sync().NoticeHistory(user, role == "sender", ParseSequences(sequences->cdata())))
                    items += Element("item", {{"jid", conversation}}, Escape(notice));
                continue;
            }
            const auto& stored = ctx.StoredMessages(user, conversation);
            for (auto [first, last] : ParseSequences(sequences->cdata()))
                for (auto it = stored.lower_bound(first); it != stored.end() && it->first <= last; ++it)
                    items += Element("item", {{"jid", conversation}}, Escape(it->second));
        }
        ctx.Reply(Element(
            "iq",
            {{"type", "result"},
             {"id", stanza.findAttribute("id")},
             {"from", "history." + ctx.domain()},
             {"to", ctx.senderJid()}},
            Element("query", {{"xmlns", "history.solvar"}, {"orgid", query.findAttribute("orgid")}}, items)));
        return true;
    }
};

}  // namespace

void RegisterHistory(HandlerMap& handlers) {
    handlers[{"query", "history.solvar"}].push_back(std::make_shared<HistoryHandler>());
}

}  // namespace vt::svc
