// The terminal report ("report" in "collection.solvar" to "collection.<domain>"): kept in
// DirectoryData's reports and answered with an empty result.
#include <gloox/tag.h>

#include "XmlText.h"
#include "ext/Extensions.h"
#include "service/Directory.h"

namespace vt::svc {
namespace {

class CollectionHandler : public StanzaHandler {
public:
    bool Handle(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& report) override {
        if (stanza.name() != "iq" || stanza.findAttribute("type") != "set")
            return false;
        const std::string service = "collection." + ctx.domain();
        ExpectAddress(ctx, stanza, service, "terminal report");
        if (!report.findChild("terminal") || !report.findChild("os") || !report.findChild("version"))
            ctx.Violation("terminal report without terminal, os and version");
        ctx.directory().reports.push_back(report.xml());
        ReplyResult(ctx, stanza, service, "");
        return true;
    }
};

}  // namespace

void RegisterCollection(HandlerMap& handlers) {
    handlers[{"report", "collection.solvar"}].push_back(std::make_shared<CollectionHandler>());
}

}  // namespace vt::svc
