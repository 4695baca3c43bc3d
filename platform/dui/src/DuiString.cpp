/*
 * ASCII-only case handling, int-based substring and search calls, and printf-style formatting for
 * a string class built on std::string. Positions and lengths count bytes. Out-of-range arguments
 * are clamped or answered with an empty string or -1.
 */
#include "dui/DuiString.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace DuiLib {

namespace {
// Bytes outside A-Z pass through unchanged, so multibyte UTF-8 sequences are not damaged by case
// folding.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
}  // namespace

bool EqualsNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

int CDuiString::CompareNoCase(const std::string& other) const {
    size_t n = std::min(size(), other.size());
    for (size_t i = 0; i < n; ++i) {
        // The unsigned cast makes bytes from 0x80 up sort after ASCII; as signed char they could
        // compare as negative and sort first.
        unsigned char a = static_cast<unsigned char>(Lower((*this)[i]));
        unsigned char b = static_cast<unsigned char>(Lower(other[i]));
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (size() == other.size())
        return 0;
    return size() < other.size() ? -1 : 1;
}

CDuiString CDuiString::Left(int n) const {
    if (n <= 0)
        return {};
    return CDuiString(substr(0, static_cast<size_t>(n)));
}

CDuiString CDuiString::Mid(int pos, int n) const {
    if (pos < 0)
        pos = 0;
    // substr throws when the start lies past the end, so such a start returns early. A negative n
    // means the rest: Mid(2, -1) on "abcdef" gives "cdef".
    if (static_cast<size_t>(pos) >= size())
        return {};
    return CDuiString(substr(static_cast<size_t>(pos), n < 0 ? npos : static_cast<size_t>(n)));
}

CDuiString CDuiString::Right(int n) const {
    if (n <= 0)
        return {};
    // Without this check size() - n would wrap around for a large n.
    if (static_cast<size_t>(n) >= size())
        return *this;
    return CDuiString(substr(size() - static_cast<size_t>(n)));
}

int CDuiString::Find(const std::string& what, int pos) const {
    // A pos equal to size() is allowed, so an empty search string is found there.
    if (pos < 0 || static_cast<size_t>(pos) > size())
        return -1;
    size_t at = find(what, static_cast<size_t>(pos));
    return at == npos ? -1 : static_cast<int>(at);
}

int CDuiString::Find(char ch, int pos) const { return Find(std::string(1, ch), pos); }

int CDuiString::Replace(const std::string& from, const std::string& to) {
    if (from.empty())
        return 0;
    int count = 0;
    size_t at = 0;
    while ((at = find(from, at)) != npos) {
        replace(at, from.size(), to);
        // Skipping the inserted text keeps it from being searched again; replacing "a" with "aa"
        // would otherwise never end.
        at += to.size();
        ++count;
    }
    return count;
}

CDuiString& CDuiString::MakeUpper() {
    for (auto& c : *this)
        c = Upper(c);
    return *this;
}

CDuiString& CDuiString::MakeLower() {
    for (auto& c : *this)
        c = Lower(c);
    return *this;
}

int CDuiString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring pass uses up its argument list, so it gets a copy and args stays fresh for the
    // second pass.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0) {
        va_end(args);
        clear();
        return 0;
    }
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    va_end(args);
    // The result is built in buf first, so an argument may point into this string's own text. For
    // "%d" with 1234, n is 4, buf holds 5 bytes and 4 are assigned.
    assign(buf.data(), static_cast<size_t>(n));
    return n;
}

}  // namespace DuiLib
