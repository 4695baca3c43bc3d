/*
 * Formats, copies, searches and splits text in caller-supplied buffers. The narrow and wide
 * overloads of copying and extraction share templates, so both character types follow the same
 * rules. Buffer sizes count characters including the terminator, while returned lengths leave it
 * out.
 */
#include "qtutil/CStrings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace QTUTIL_HIDDEN qtutil {

int formatToBufferV(char* buf, int size, const char* fmt, va_list args) {
    if (!buf || size <= 0)
        return 0;
    int n = std::vsnprintf(buf, size_t(size), fmt, args);
    if (n < 0) {
        buf[0] = '\0';
        return 0;
    }
    // vsnprintf() reports the length the full text would have had. With size 8 and a 12-character
    // result, 7 characters are stored and 7 is returned.
    return n >= size ? size - 1 : n;
}

int formatToBufferV(wchar_t* buf, int size, const wchar_t* fmt, va_list args) {
    if (!buf || size <= 0)
        return 0;
    // Unlike vsnprintf(), vswprintf() returns a negative value when the text does not fit, so the
    // kept length has to be counted.
    int n = std::vswprintf(buf, size_t(size), fmt, args);
    if (n < 0) {
        // Cut (or a conversion error): keep what fits, terminated.
        buf[size - 1] = L'\0';
        return int(std::wcslen(buf));
    }
    return n;
}

int formatToBuffer(char* buf, int size, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int n = formatToBufferV(buf, size, fmt, args);
    va_end(args);
    return n;
}

int formatToBuffer(wchar_t* buf, int size, const wchar_t* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int n = formatToBufferV(buf, size, fmt, args);
    va_end(args);
    return n;
}

namespace {

template <class C>
size_t length(const C* s) {
    size_t n = 0;
    while (s[n])
        ++n;
    return n;
}

template <class C>
const C* find(const C* hay, size_t hayLen, const C* needle) {
    size_t n = length(needle);
    if (n > hayLen)
        return nullptr;
    for (size_t i = 0; i + n <= hayLen; ++i) {
        if (std::equal(needle, needle + n, hay + i))
            return hay + i;
    }
    return nullptr;
}

template <class C>
int copyBoundedT(C* dst, const C* src, int count) {
    if (!dst || count < 1)
        return 0;
    int n = 0;
    if (src) {
        while (n < count - 1 && src[n]) {
            dst[n] = src[n];
            ++n;
        }
    }
    dst[n] = C(0);
    return n;
}

template <class C>
int textBetweenT(const C* src, const C* first, const C* last, C* out, int& size) {
    if (!src || !first || !last)
        return 0;
    const C* a = find(src, length(src), first);
    if (!a)
        return 0;
    a += length(first);
    // Searched from behind the first delimiter, so identical delimiters work, as in "'x'".
    const C* b = find(a, length(a), last);
    if (!b)
        return 0;
    const int given = size;
    const int between = int(b - a);
    size = between + 1;
    if (!out)
        return 1;
    if (given < between + 1)
        return 0;
    std::copy(a, b, out);
    out[between] = C(0);
    return 1;
}

}  // namespace

int copyBounded(char* dst, const char* src, int count) { return copyBoundedT(dst, src, count); }
int copyBounded(wchar_t* dst, const wchar_t* src, int count) { return copyBoundedT(dst, src, count); }

int textBetween(const char* src, const char* first, const char* last, char* out, int& size) {
    return textBetweenT(src, first, last, out, size);
}
int textBetween(const wchar_t* src, const wchar_t* first, const wchar_t* last, wchar_t* out, int& size) {
    return textBetweenT(src, first, last, out, size);
}

const char* findInPrefix(const char* str, const char* pattern, int n) {
    if (!str || !pattern)
        return nullptr;
    // A negative n means the whole string. Otherwise the match must lie entirely in the first n
    // characters: "de" in "abcdef" is not found with n 4 but is with n 5.
    size_t len = n < 0 ? std::strlen(str) : strnlen(str, size_t(n));
    return find(str, len, pattern);
}

char* findInPrefix(char* str, const char* pattern, int n) {
    return const_cast<char*>(findInPrefix(static_cast<const char*>(str), pattern, n));
}

// With keepEmpty "a,,b" gives three pieces, without it two. Empty text gives one empty piece or
// none, by the same rule.
int splitText(std::list<std::string>& out, const std::string& text, char sep, bool keepEmpty) {
    out.clear();
    size_t start = 0;
    for (;;) {
        size_t pos = text.find(sep, start);
        std::string piece = text.substr(start, pos == std::string::npos ? std::string::npos : pos - start);
        if (keepEmpty || !piece.empty())
            out.push_back(piece);
        if (pos == std::string::npos)
            break;
        start = pos + 1;
    }
    return int(out.size());
}

}  // namespace qtutil
