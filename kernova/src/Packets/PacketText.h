// Small helpers of the stanza readers and writers.
#pragma once

#include <cstdint>
#include <string>

#include <gloox/tag.h>

namespace packet {

// Leading decimal digits with an optional sign (C atoi rules); 0 when there are none.
int toInt(const std::string& text);
// Adds a child element with that text (written empty when the text is empty).
gloox::Tag* addChild(gloox::Tag* parent, const std::string& name, const std::string& text);
// The seconds since 1970 of a local "%04d-%02d-%02d %02d:%02d:%02d.%3d" text; 0 when empty.
int64_t timeOf(const std::string& text);

}  // namespace packet
