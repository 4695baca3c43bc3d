// The service-account directory ("query" in "service.solvar" to "service.<domain>"): the service
// list ("getServiceList") and the pictures of an advertisement space ("getAdSpaceDetail"), each
// with its change tag and "synType" "fullScale" when DirectoryData says so.
#include <gloox/tag.h>

#include "XmlText.h"
#include "ext/Extensions.h"
#include "service/Directory.h"

namespace vt::svc {
namespace {

// Only reads the scripted directory data and holds no state. Both queries share one reply: the
// branches fill the attributes and items, and the common end wraps them in "query".
class ServiceDirectoryHandler : public StanzaHandler {
public:
    bool Handle(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& query) override {
        if (stanza.name() != "iq" || stanza.findAttribute("type") != "get")
            return false;
        const std::string service = "service." + ctx.domain();
        ExpectAddress(ctx, stanza, service, "service query");
        DirectoryData& d = ctx.directory();
        const std::string kind = query.findAttribute("type");
        // The kind asked for is echoed as "type", which is how the reply says which of the two
        // lists it carries.
        std::vector<std::pair<std::string, std::string>> attrs{{"xmlns", "service.solvar"}, {"type", kind}};
        std::string inner;
        if (kind == "getServiceList") {
            if (d.servicesFullScale)
                attrs.emplace_back("synType", "fullScale");
            // The request's own tag is not looked at: the full list goes out each time, with its
            // tag beside it. "oper" is passed on per item, so the data decides what the client
            // does with an entry.
            attrs.emplace_back("etag", d.servicesEtag);
            for (const auto& s : d.services)
                inner += Element("item",
                                 {{"oper", s.oper},
                                  {"jid", s.jid},
                                  {"name", s.name},
                                  {"url", s.url},
                                  {"icon", s.icon},
                                  {"sort", std::to_string(s.sort)},
                                  {"remark", s.remark}},
                                 "");
        } else if (kind == "getAdSpaceDetail") {
            const std::string location = query.findAttribute("location");
            attrs.emplace_back("location", location);
            if (d.adsFullScale)
                attrs.emplace_back("synType", "fullScale");
            // operator[] adds an entry for a location not seen before, so an unknown one is
            // answered with interval 0 and no pictures, not with an error.
            attrs.emplace_back("interval", std::to_string(d.adIntervals[location]));
            // Made from the location alone: "top" always gives "a-top", whatever pictures are held
            // for it.
            attrs.emplace_back("etag", "a-" + location);
            for (const auto& p : d.adPictures[location])
                inner += Element("item",
                                 {{"oper", p.oper},
                                  {"id", p.id},
                                  {"adurl", p.adurl},
                                  {"url", p.url},
                                  {"sort", std::to_string(p.sort)}},
                                 "");
        } else {
            ctx.Violation("unknown service query " + kind);
        }
        ReplyResult(ctx, stanza, service, Element("query", attrs, inner));
        return true;
    }
};

}  // namespace

// Keyed by namespace as well as name, since "query" is also the element of other services such as
// the rooms.
void RegisterServiceDirectory(HandlerMap& handlers) {
    handlers[{"query", "service.solvar"}].push_back(std::make_shared<ServiceDirectoryHandler>());
}

}  // namespace vt::svc
