#include "Codec/PreparedJid.h"

#include <gloox/jid.h>

namespace {

// gloox refuses a part longer than this
constexpr size_t kMaxPart = 1023;

bool NodeAsIs(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
}
bool DomainAsIs(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-'; }
bool ResourceAsIs(char c) { return c > ' ' && c < 0x7F; }

bool PartAsIs(const std::string& raw, size_t from, size_t to, bool (*asIs)(char)) {
    if (from >= to || to - from > kMaxPart)
        return false;
    for (size_t i = from; i < to; ++i)
        if (!asIs(raw[i]))
            return false;
    return true;
}

// Whether preparing raw changes nothing, and where its resource starts (split as gloox splits).
bool PreparedAsIs(const std::string& raw, size_t& slash) {
    const size_t at = raw.find('@');
    slash = raw.find('/', at == std::string::npos ? 0 : at);
    const size_t domainEnd = slash == std::string::npos ? raw.size() : slash;
    if (at != std::string::npos && !PartAsIs(raw, 0, at, NodeAsIs))
        return false;
    if (!PartAsIs(raw, at == std::string::npos ? 0 : at + 1, domainEnd, DomainAsIs))
        return false;
    return slash == std::string::npos || PartAsIs(raw, slash + 1, raw.size(), ResourceAsIs);
}

}  // namespace

CJid PreparedJid(const std::string& raw) {
    size_t slash = 0;
    return CJid(PreparedAsIs(raw, slash) ? raw : gloox::JID(raw).full());
}

CJid PreparedBareJid(const std::string& raw) {
    size_t slash = 0;
    return CJid(PreparedAsIs(raw, slash) ? raw.substr(0, slash) : gloox::JID(raw).bare());
}
