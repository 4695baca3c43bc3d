// The publish service ("publish" in "publish.solvar" to "publish.<domain>"): takes the conversations
// a connection shows or no longer shows (action 1 / 0; shown ones count read; the notice centre
// shown reads its notices and tells their senders) and answers with an empty result. Tests push
// the service's own publish IQs.
#include <gloox/tag.h>

#include "XmlText.h"
#include "ext/Extensions.h"
#include "service/Pushes.h"
#include "service/SyncData.h"

namespace vt::svc {
namespace {

class PublishHandler : public StanzaHandler {
public:
    bool Handle(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& publish) override {
        if (stanza.name() != "iq" || stanza.findAttribute("type") != "set")
            return false;
        for (const gloox::Tag* item : publish.findChildren("item")) {
            const gloox::Tag* jid = item->findChild("jid");
            const gloox::Tag* action = item->findChild("action");
            if (!jid || !action || (action->cdata() != "0" && action->cdata() != "1"))
                ctx.Violation("publish item without jid and action 0 or 1");
            else
                ctx.ShowConversation(jid->cdata(), action->cdata() == "1");
            // the notice centre shown: its notices are read, and their senders hear of it
            if (jid && action && action->cdata() == "1" && jid->cdata() == "relnotice." + ctx.domain()) {
                const std::string reader = BareJid(ctx.senderJid());
                for (const auto& [id, sender] : ctx.Sync().MarkNoticesRead(reader))
                    ctx.SendTo(sender, NoticeAckPush(sender, id, reader, ctx.domain()));
            }
        }
        ctx.Reply(Element("iq",
                          {{"type", "result"},
                           {"id", stanza.findAttribute("id")},
                           {"from", "publish." + ctx.domain()},
                           {"to", ctx.senderJid()}},
                          ""));
        return true;
    }
};

}  // namespace

void RegisterPublish(HandlerMap& handlers) {
    handlers[{"publish", "publish.solvar"}].push_back(std::make_shared<PublishHandler>());
}

}  // namespace vt::svc
