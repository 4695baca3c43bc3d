/*
 * Converts stanza text to values and appends text children for the packet classes.
 */
#include "Packets/PacketText.h"

#include <climits>
#include <cstdlib>

#include "Web/WebHelpers.h"

namespace packet {

int toInt(const std::string& text) {
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    // strtoll clamps oversized text to the long long limits, which this test also catches:
    // "3000000000" gives 0, while "-12x" gives -12.
    if (value > INT_MAX || value < INT_MIN)
        return 0;
    return static_cast<int>(value);
}

gloox::Tag* addChild(gloox::Tag* parent, const std::string& name, const std::string& text) {
    // The constructor attaches the new tag to parent, which then owns it; callers must not delete
    // the returned pointer.
    return new gloox::Tag(parent, name, text);
}

int64_t timeOf(const std::string& text) { return parseTimeText(text.c_str()); }

}  // namespace packet
