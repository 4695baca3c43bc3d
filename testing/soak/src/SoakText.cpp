/*
 * Sizes and texts are drawn from the caller's generator with plain modulo, not library
 * distributions, so one seed gives the same load as long as the number and order of draws stay
 * unchanged.
 */
#include "SoakText.h"

#include <array>

#include "win/Text.h"

namespace soak {

std::string ToHex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // Unsigned, since a negative char from a UTF-8 byte would index before the digit table.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string FromHex(const std::string& hex) {
    std::string out;
    out.reserve(hex.size() / 2);
    // High digit first: "4a" gives 4 << 4 | 10 = 0x4a; an odd last digit is dropped.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(HexDigitValue(hex[i]) << 4 | HexDigitValue(hex[i + 1]));
    return out;
}

std::string MakeText(std::mt19937_64& rng, size_t bytes) {
    // markup and the end of a CDATA section among the letters: the body must carry them as text
    static const std::array<const char*, 6> marks = {"<", "&", "]]>", "'", "\"", ">"};
    std::string out;
    // Characters are appended whole, so the last one may overshoot by up to 3 bytes, as an emoji
    // at bytes = 1.
    while (out.size() < bytes) {
        const auto kind = rng() % 10;
        if (kind < 4)
            out += static_cast<char>('a' + rng() % 26);
        else if (kind < 5)
            out += ' ';
        else if (kind < 8)
            AppendUtf8(out, 0x4E00 + static_cast<uint32_t>(rng() % 0x5000));  // CJK
        else if (kind < 9)
            AppendUtf8(out, 0x1F600 + static_cast<uint32_t>(rng() % 0x50));  // emoji
        else
            out += marks[rng() % marks.size()];
        if (out.size() > bytes && out.size() > 4)
            break;
    }
    // Only a request for 0 bytes gets here empty.
    return out.empty() ? std::string("x") : out;
}

size_t PickSize(std::mt19937_64& rng) {
    const auto kind = rng() % 100;
    // 70% get 1 to 200 bytes, the next 25% 200 to 3999, the last 5% 4000 to 19999.
    if (kind < 70)
        return 1 + rng() % 200;
    if (kind < 95)
        return 200 + rng() % 3800;
    return 4000 + rng() % 16000;
}

}  // namespace soak
