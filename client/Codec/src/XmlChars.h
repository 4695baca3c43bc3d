// The reading of UTF-8 and of the characters XML 1.0 allows, shared by the text cleaners.
#pragma once

#include <cstddef>
#include <string>

namespace xmlchars {

inline bool XmlAllows(char32_t c) {
    if (c == 0x9 || c == 0xA || c == 0xD)
        return true;
    if (c < 0x20)
        return false;
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    return c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

enum class Utf8 { Valid, Invalid, Cut };

// The character at p[0]; Cut when the text ends inside a sequence that is valid so far.
inline Utf8 DecodeUtf8(const unsigned char* p, size_t n, char32_t& c, size_t& len) {
    const unsigned char b = p[0];
    if (b < 0x80) {
        c = b;
        len = 1;
        return Utf8::Valid;
    }
    if (b >= 0xC2 && b <= 0xDF) {
        c = b & 0x1F;
        len = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        c = b & 0x0F;
        len = 3;
    } else if (b >= 0xF0 && b <= 0xF4) {
        c = b & 0x07;
        len = 4;
    } else {
        return Utf8::Invalid;
    }
    for (size_t k = 1; k < len; ++k) {
        if (k >= n)
            return Utf8::Cut;
        if ((p[k] & 0xC0) != 0x80)
            return Utf8::Invalid;
        c = (c << 6) | (p[k] & 0x3F);
    }
    // Overlong forms and surrogates are not UTF-8.
    if ((len == 3 && c < 0x800) || (len == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
        (c >= 0xD800 && c <= 0xDFFF))
        return Utf8::Invalid;
    return Utf8::Valid;
}

inline const std::string kReplacement = "\xef\xbf\xbd";

}  // namespace xmlchars
