#include "UIUtil.h"

#include <algorithm>
#include <cstdlib>

namespace DuiLib::detail {

bool IntersectRect(RECT& out, const RECT& a, const RECT& b) {
    out.left = std::max(a.left, b.left);
    out.top = std::max(a.top, b.top);
    out.right = std::min(a.right, b.right);
    out.bottom = std::min(a.bottom, b.bottom);
    if (out.right <= out.left || out.bottom <= out.top) {
        out = RECT{};
        return false;
    }
    return true;
}

DWORD ParseColor(const std::string& value) {
    std::string v = value;
    v.erase(std::remove_if(v.begin(), v.end(), [](char c) { return c == ' ' || c == '\t'; }), v.end());
    if (v.empty())
        return 0;
    if (v[0] == '#') {
        std::string hex = v.substr(1);
        DWORD c = static_cast<DWORD>(std::strtoul(hex.c_str(), nullptr, 16));
        if (hex.size() <= 6)
            c |= 0xFF000000u;
        return c;
    }
    if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X'))
        return static_cast<DWORD>(std::strtoul(v.c_str() + 2, nullptr, 16));
    return static_cast<DWORD>(std::strtoul(v.c_str(), nullptr, 10));
}

namespace {
std::vector<long> Numbers(const std::string& value) {
    std::vector<long> out;
    const char* p = value.c_str();
    while (*p) {
        char* end = nullptr;
        long n = std::strtol(p, &end, 10);
        if (end == p) {
            ++p;
            continue;
        }
        out.push_back(n);
        p = end;
    }
    return out;
}
}  // namespace

RECT ParseRect(const std::string& value) {
    auto n = Numbers(value);
    n.resize(4, 0);
    return RECT{LONG(n[0]), LONG(n[1]), LONG(n[2]), LONG(n[3])};
}

SIZE ParseSize(const std::string& value) {
    auto n = Numbers(value);
    n.resize(2, 0);
    return SIZE{LONG(n[0]), LONG(n[1])};
}

bool ParseBool(const std::string& value) {
    return value == "true" || value == "TRUE" || value == "True" || value == "1";
}

int ParseInt(const std::string& value, int fallback) {
    const char* p = value.c_str();
    char* end = nullptr;
    long n = std::strtol(p, &end, 10);
    return end == p ? fallback : int(n);
}

QColor PenColor(DWORD c) {
    int a = int(c >> 24);
    return QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF), a == 0 ? 255 : a);
}

QColor FillColor(DWORD c) {
    return QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF), int(c >> 24));
}

std::vector<std::pair<std::string, std::string>> SplitAttributeList(const std::string& list) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t i = 0, n = list.size();
    auto unescape = [](std::string v) {
        for (auto [from, to] : {std::pair<const char*, const char*>{"&quot;", "\""},
                                {"&apos;", "'"},
                                {"&lt;", "<"},
                                {"&gt;", ">"},
                                {"&amp;", "&"}}) {
            size_t at = 0;
            while ((at = v.find(from, at)) != std::string::npos) {
                v.replace(at, std::char_traits<char>::length(from), to);
                at += std::char_traits<char>::length(to);
            }
        }
        return v;
    };
    while (i < n) {
        while (i < n && (list[i] == ' ' || list[i] == '\t' || list[i] == '\r' || list[i] == '\n'))
            ++i;
        size_t nameStart = i;
        while (i < n && list[i] != '=' && list[i] != ' ')
            ++i;
        std::string name = list.substr(nameStart, i - nameStart);
        while (i < n && list[i] == ' ')
            ++i;
        if (i >= n || list[i] != '=')
            break;
        ++i;
        while (i < n && list[i] == ' ')
            ++i;
        if (i >= n || (list[i] != '"' && list[i] != '\''))
            break;
        char quote = list[i++];
        size_t valueStart = i;
        while (i < n && list[i] != quote)
            ++i;
        std::string value = list.substr(valueStart, i - valueStart);
        if (i < n)
            ++i;
        if (!name.empty())
            out.emplace_back(name, unescape(value));
    }
    return out;
}

std::string NormalizePath(const std::string& path) {
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    return p;
}

}  // namespace DuiLib::detail
