// The call-back service ("media" in "media.solvar" to "media.<domain>"): accepts a "clickToCall"
// with a new call id (or refuses it with the scripted code) and cancels a call it issued.
#include <gloox/tag.h>

#include <set>

#include "XmlText.h"
#include "ext/Extensions.h"

namespace vt::svc {
namespace {

std::string ErrorIq(ServiceContext& ctx, const gloox::Tag& stanza, const std::string& code,
                    const std::string& text) {
    return Element("iq",
                   {{"type", "error"},
                    {"id", stanza.findAttribute("id")},
                    {"from", "media." + ctx.domain()},
                    {"to", ctx.senderJid()}},
                   Element("error", {{"code", code}, {"type", "cancel"}}, TextElement("text", text)));
}

class MediaHandler : public StanzaHandler {
public:
    bool Handle(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& media) override {
        if (stanza.name() != "iq" || stanza.findAttribute("type") != "set")
            return false;
        const std::string oper = media.findAttribute("oper");
        if (media.findAttribute("type") != "voice")
            ctx.Violation("media request without type voice");
        std::vector<std::string> names;
        for (const gloox::Tag* child : media.children())
            names.push_back(child->name());
        if (oper == "clickToCall") {
            if (names != std::vector<std::string>{"called-number", "calling-number", "needRecord"})
                ctx.Violation("clickToCall children are not called-number, calling-number, needRecord");
            std::string& error = ctx.Scripted().callError;
            if (!error.empty()) {
                ctx.Reply(ErrorIq(ctx, stanza, error, "refused"));
                error.clear();
                return true;
            }
            const std::string callId = ctx.NewId();
            m_calls.insert(callId);
            ctx.Reply(
                Element("iq",
                        {{"type", "result"},
                         {"id", stanza.findAttribute("id")},
                         {"from", "media." + ctx.domain()},
                         {"to", ctx.senderJid()}},
                        Element("media", {{"xmlns", "media.solvar"}, {"oper", oper}},
                                TextElement("veltis-tel", "4000000000") + TextElement("callid", callId))));
            return true;
        }
        if (oper == "cancelcall") {
            const gloox::Tag* id = media.findChild("callid");
            if (!id || !m_calls.erase(id->cdata())) {
                ctx.Reply(ErrorIq(ctx, stanza, "0000001", "no such call"));
                return true;
            }
            ctx.Reply(Element("iq",
                              {{"type", "result"},
                               {"id", stanza.findAttribute("id")},
                               {"from", "media." + ctx.domain()},
                               {"to", ctx.senderJid()}},
                              ""));
            return true;
        }
        ctx.Violation("unknown media oper: " + oper);
        return true;
    }

private:
    std::set<std::string> m_calls;
};

}  // namespace

void RegisterMedia(HandlerMap& handlers) {
    handlers[{"media", "media.solvar"}].push_back(std::make_shared<MediaHandler>());
}

}  // namespace vt::svc
