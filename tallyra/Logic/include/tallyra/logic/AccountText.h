// Reading the numbers and texts of the service's answers. Never throws.
#pragma once

#include <cstdint>
#include <string>

#include "tallyra/services/AccountFormat.h"

namespace gloox {
class Tag;
}

namespace Tallyra {

// Adds the attribute, also with an empty value (which Tag::addAttribute(name, value) drops).
void AddAttr(gloox::Tag* tag, const std::string& name, const std::string& value);

// The text of the tag's first child of that name; empty when the tag or the child is missing.
std::string ChildText(const gloox::Tag* tag, const std::string& name);

// A money amount as the order lists show it: the longest numeric prefix in whole cents, with two
// decimals ("12.5" -> "12.50"); "0.00" for text that is no finite number or one of 10^13 or more.
std::string FormatFee(const std::string& text);

std::string Int64ToText(int64_t value);

// The start of the invoicing year for the service's time (digits YYYYMMDDhhmmss first): 15 days
// back, that year followed by "0101000000000". A time that cannot be read gives year 0.
std::string InvoicingYearStart(int64_t serverTime);

}  // namespace Tallyra
