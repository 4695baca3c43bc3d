#include "base/Texts.h"

#include <cstdio>
#include <ctime>

#include "win/Guid.h"
#include "win/Time.h"

namespace launchet {

size_t Utf8CutLength(const char* s, size_t n) {
    size_t k = 0;  // continuation bytes at the end
    while (k < n && k < 4 && (static_cast<unsigned char>(s[n - 1 - k]) & 0xC0) == 0x80)
        ++k;
    if (k == n)
        return n;
    auto lead = static_cast<unsigned char>(s[n - 1 - k]);
    size_t need = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
    return need > k + 1 ? n - 1 - k : n;
}

std::string Utf8Truncate(std::string_view s, size_t maxChars) {
    size_t chars = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (chars == maxChars)
                return std::string(s.substr(0, i));
            ++chars;
        }
    }
    return std::string(s);
}

std::string FormatLocalTimeNow() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    char buf[64];
    snprintf(buf, sizeof buf, "%.4d-%.2d-%.2d %.2d:%.2d:%.2d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
             t.wSecond);
    return buf;
}

std::string FormatUnixTime(int64_t seconds) {
    time_t when = static_cast<time_t>(seconds);
    struct tm tm {};
    if (!localtime_r(&when, &tm))
        return std::string();
    char buf[64];
    snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
             tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

std::string CreateGuidString() {
    GUID g = NewGuid();
    char buf[40];
    snprintf(buf, sizeof buf, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", g.Data1, g.Data2, g.Data3,
             g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return buf;
}

std::string HexEncodeBytes(const void* bytes, size_t count) {
    static const char digits[] = "0123456789ABCDEF";
    const auto* p = static_cast<const unsigned char*>(bytes);
    std::string out;
    out.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        out += digits[p[i] >> 4];
        out += digits[p[i] & 15];
    }
    return out;
}

size_t BoundedCopy(char* target, std::string_view source, size_t capacity) {
    if (capacity == 0)
        return 0;
    size_t n = source.size();
    if (n > capacity - 1)
        n = Utf8CutLength(source.data(), capacity - 1);
    source.copy(target, n);
    target[n] = '\0';
    return n;
}

size_t SplitToList(std::string_view text, char separator, bool keepEmpty, std::vector<std::string>& list) {
    list.clear();
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        std::string_view part =
            end == std::string_view::npos ? text.substr(start) : text.substr(start, end - start);
        if (!part.empty() || keepEmpty)
            list.emplace_back(part);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return list.size();
}

size_t IndexOfString(std::string_view text, const std::vector<std::string>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == text)
            return i;
    }
    return list.size();
}

std::string VersionFromSpec(std::string_view spec) {
    std::string_view item = spec.substr(0, spec.find(';'));
    size_t dash = item.find('-');
    if (dash == std::string_view::npos)
        return std::string(item);
    std::string_view rest = item.substr(dash + 1);
    return std::string(rest.substr(0, rest.find('-')));
}

namespace {

// Leading blanks, an optional sign and decimal digits, like atoi; 0 when there are none.
long ParseLeadingInt(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    long value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        if (value < 100000000)
            value = value * 10 + (s[i] - '0');
    }
    return negative ? -value : value;
}

}  // namespace

uint32_t ParseRgb(std::string_view text) {
    uint32_t parts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        size_t comma = text.find(',');
        parts[i] = static_cast<uint8_t>(ParseLeadingInt(text.substr(0, comma)));
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return parts[0] + parts[1] * 256 + parts[2] * 65536;
}

std::string AsciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string_view TrimBlanks(std::string_view s) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    size_t last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

}  // namespace launchet
