#include "tallyra/windowlogic/Money.h"

#include <cstdlib>

#include "tallyra/services/AccountFormat.h"
#include "win/Text.h"

namespace Tallyra {

namespace {
constexpr int64_t kMaxUnits = 10'000'000'000'000;  // keeps units * 100 + rounding far from overflow
}

std::optional<int64_t> ParseCents(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t units = 0;
    bool digits = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        digits = true;
        units = units * 10 + (text[i] - '0');
        if (units > kMaxUnits)
            return std::nullopt;
    }
    int64_t fraction = 0;  // thousandths
    if (i < text.size() && text[i] == '.') {
        ++i;
        int scale = 100;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            digits = true;
            fraction += (text[i] - '0') * scale;
            scale /= 10;
        }
    }
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (!digits || i != text.size())
        return std::nullopt;
    const int64_t cents = units * 100 + (fraction + 5) / 10;
    return negative ? -cents : cents;
}

std::optional<int64_t> ParseCents(const std::u16string& text) { return ParseCents(Utf16ToUtf8(text)); }

std::string CentsText(int64_t cents) {
    const uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    std::string fraction = std::to_string(magnitude % 100);
    if (fraction.size() < 2)
        fraction.insert(0, "0");
    return (cents < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." + fraction;
}

std::u16string ShownMoney(int64_t cents) {
    std::u16string text = Utf8ToUtf16(CentsText(cents));
    PrependMoneySign(text);
    return text;
}

}  // namespace Tallyra
