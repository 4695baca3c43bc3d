// Money of the account windows in whole cents: the service's amounts are read once into cents, and
// every total shown or sent is written from cents, so what is sent equals what is shown.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Tallyra {

// A decimal amount ("12.5", " 300.00", "241.95") in cents; a third decimal rounds half up. Empty for
// text that is no plain decimal number, or one beyond ten thousand billion.
std::optional<int64_t> ParseCents(const std::string& text);
std::optional<int64_t> ParseCents(const std::u16string& text);

// "37.50", "-0.05".
std::string CentsText(int64_t cents);
// "￥37.50".
std::u16string ShownMoney(int64_t cents);

}  // namespace Tallyra
