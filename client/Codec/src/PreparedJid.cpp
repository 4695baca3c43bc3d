#include "Codec/PreparedJid.h"

#include <array>

#include <gloox/jid.h>

namespace {

// gloox refuses a part longer than this
constexpr size_t kMaxPart = 1023;

// What each byte is to the preparation: one it leaves as it is in a node, a domain, a resource.
enum : unsigned char { kNode = 1, kDomain = 2, kResource = 4 };
constexpr auto kAsIs = [] {
    std::array<unsigned char, 256> kinds{};
    for (int c = 0; c < 256; ++c) {
        const bool lowerOrDigit = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        kinds[c] = (lowerOrDigit || c == '.' || c == '-' || c == '_' ? kNode : 0) |
                   (lowerOrDigit || c == '.' || c == '-' ? kDomain : 0) |
                   (c > ' ' && c < 0x7F ? kResource : 0);
    }
    return kinds;
}();

bool PartAsIs(std::string_view raw, size_t from, size_t to, unsigned char kind) {
    if (from >= to || to - from > kMaxPart)
        return false;
    for (size_t i = from; i < to; ++i)
        if (!(kAsIs[static_cast<unsigned char>(raw[i])] & kind))
            return false;
    return true;
}

// Whether preparing raw changes nothing, and where its resource starts (split as gloox splits).
bool PreparedAsIs(std::string_view raw, size_t& slash) {
    const size_t at = raw.find('@');
    slash = raw.find('/', at == std::string_view::npos ? 0 : at);
    const size_t domainEnd = slash == std::string_view::npos ? raw.size() : slash;
    if (at != std::string_view::npos && !PartAsIs(raw, 0, at, kNode))
        return false;
    if (!PartAsIs(raw, at == std::string_view::npos ? 0 : at + 1, domainEnd, kDomain))
        return false;
    return slash == std::string_view::npos || PartAsIs(raw, slash + 1, raw.size(), kResource);
}

}  // namespace

CJid PreparedJid(std::string_view raw) {
    size_t slash = 0;
    return CJid(PreparedAsIs(raw, slash) ? std::string(raw) : gloox::JID(std::string(raw)).full());
}

CJid PreparedBareJid(std::string_view raw) {
    size_t slash = 0;
    return CJid(PreparedAsIs(raw, slash) ? std::string(raw.substr(0, slash))
                                         : gloox::JID(std::string(raw)).bare());
}
