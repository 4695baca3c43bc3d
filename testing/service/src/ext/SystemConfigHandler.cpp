// The system configuration ("systemConfig" in "systemConfig.solvar" to "system.<domain>"): answers
// each key of "p" that DirectoryData's config holds as a child with "name" and "value".
#include <gloox/tag.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "XmlText.h"
#include "ext/Extensions.h"
#include "service/Directory.h"

namespace vt::svc {
namespace {

// Gives the local time as 17 digits: 14 from year to second, then the milliseconds padded to
// three, so 7 ms ends in "007". The fixed width keeps the fields at fixed positions.
std::string ServiceClockText() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Taken from the same "now" as the seconds, so both parts describe one instant; the remainder
    // drops the whole seconds.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    // Writes into the local struct, unlike localtime, whose shared buffer another thread could
    // overwrite.
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
    char withMillis[40];
    std::snprintf(withMillis, sizeof withMillis, "%s%03d", text, static_cast<int>(millis));
    return withMillis;
}

// Answers from DirectoryData's config, read afresh for each request, so a changed value shows in
// the next reply.
class SystemConfigHandler : public StanzaHandler {
public:
    bool Handle(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& query) override {
        if (stanza.name() != "iq" || stanza.findAttribute("type") != "get")
            return false;
        const std::string service = "system." + ctx.domain();
        ExpectAddress(ctx, stanza, service, "system configuration query");
        const std::string keys = query.findAttribute("p");
        if (keys.empty() || keys.find(' ') != std::string::npos)
            ctx.Violation("system configuration query without its comma-separated keys");
        std::string values;
        size_t start = 0;
        while (start <= keys.size()) {
            // At the last key find gives npos, which min turns into the length. For "a,b" the
            // rounds are comma 1 with key "a", then comma 3 with key "b"; start becomes 4, above
            // the length 3, and the loop ends.
            const size_t comma = std::min(keys.find(',', start), keys.size());
            const std::string key = keys.substr(start, comma - start);
            auto it = ctx.directory().config.find(key);
            // The configured value comes first, so a "$time" set in config replaces the running
            // clock. A key that is neither configured nor the live clock is left out of the reply
            // without an error.
            if (it != ctx.directory().config.end())
                values += Element("item", {{"name", key}, {"value", it->second}}, "");
            else if (key == "$time" && ctx.directory().liveTime)
                values += Element("item", {{"name", key}, {"value", ServiceClockText()}}, "");
            start = comma + 1;
        }
        ReplyResult(ctx, stanza, service,
                    Element("systemConfig", {{"xmlns", "systemConfig.solvar"}}, values));
        return true;
    }
};

}  // namespace

// Registered under its own element name and namespace; the address is checked in Handle, not here.
void RegisterSystemConfig(HandlerMap& handlers) {
    handlers[{"systemConfig", "systemConfig.solvar"}].push_back(std::make_shared<SystemConfigHandler>());
}

}  // namespace vt::svc
