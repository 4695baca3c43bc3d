#include "utilix/StringUtil.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <iconv.h>

#include "win/Text.h"

namespace {

int SplitBytes(const std::string& text, std::vector<std::string>& out, const std::string& sepA,
               const std::string& sepB, bool keepEmptyTail) {
    size_t start = 0;
    for (;;) {
        size_t a = sepA.empty() ? std::string::npos : text.find(sepA, start);
        size_t b = sepB.empty() ? std::string::npos : text.find(sepB, start);
        size_t pos = std::min(a, b);
        if (pos == std::string::npos)
            break;
        out.push_back(text.substr(start, pos - start));
        start = pos + (pos == a ? sepA.size() : sepB.size());
    }
    if (keepEmptyTail || start < text.size())
        out.push_back(text.substr(start));
    return static_cast<int>(out.size());
}

std::string Utf8Of(char32_t c) { return WideToUtf8(std::wstring(1, static_cast<wchar_t>(c))); }

bool IsUtf8CodePage(UINT cp) { return cp == CP_ACP || cp == CP_UTF8; }

std::string IconvName(UINT cp) {
    switch (cp) {
    case 936: return "GBK";
    case 54936: return "GB18030";
    case 950: return "BIG5";
    case 1200: return "UTF-16LE";
    case 20127: return "ASCII";
    case 28591: return "ISO-8859-1";
    default: return "CP" + std::to_string(cp);
    }
}

// Converts through iconv; false on an unknown code page or a byte sequence it cannot convert.
bool Iconv(const std::string& in, UINT from, UINT to, std::string* out) {
    std::string toName = IsUtf8CodePage(to) ? "UTF-8" : IconvName(to);
    std::string fromName = IsUtf8CodePage(from) ? "UTF-8" : IconvName(from);
    iconv_t cd = iconv_open(toName.c_str(), fromName.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    std::string result;
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buffer[4096];
    bool ok = true;
    while (srcLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        result.append(buffer, sizeof buffer - dstLeft);
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            ok = false;
            break;
        }
    }
    if (ok) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        iconv(cd, nullptr, nullptr, &dst, &dstLeft);  // closing shift sequence, if any
        result.append(buffer, sizeof buffer - dstLeft);
    }
    iconv_close(cd);
    if (ok)
        out->swap(result);
    return ok;
}

}  // namespace

int SplitStrA(const char* text, std::vector<std::string>& out, char separator) {
    if (!text)
        return 0;
    try {
        return SplitBytes(text, out, std::string(1, separator), std::string(), true);
    } catch (...) {
        return static_cast<int>(out.size());
    }
}

int SplitStrA(std::string text, std::vector<std::string>& out, char separator) {
    try {
        return SplitBytes(text, out, std::string(1, separator), std::string(), true);
    } catch (...) {
        return static_cast<int>(out.size());
    }
}

int SplitStrW(const char* text, std::vector<std::string>& out, char32_t separator) {
    if (!text)
        return 0;
    try {
        return SplitBytes(text, out, Utf8Of(separator), std::string(), false);
    } catch (...) {
        return static_cast<int>(out.size());
    }
}

int SplitStrWEx(const char* text, std::vector<std::string>& out, char32_t first, char32_t second) {
    if (!text)
        return 0;
    try {
        return SplitBytes(text, out, Utf8Of(first), Utf8Of(second), false);
    } catch (...) {
        return static_cast<int>(out.size());
    }
}

void ReplaceSubStr(std::string& text, const std::string& what, const std::string& with) {
    try {
        const std::string pattern(what.c_str());
        if (pattern.empty())
            return;
        if (with.find(pattern) != std::string::npos) {
            // Searching from the start again would never end.
            StringReplace(text, pattern, with);
            return;
        }
        // Anything left of pos - len + 1 held no match before and is unchanged, so searching
        // from there finds what a search from the very start would.
        // A shorter replacement ends by itself. One of the pattern's length only reorders the text
        // ("ba" -> "ab" sorts it, in at most n*n/4 rounds). A longer one that keeps making matches
        // with its neighbours would grow the text without end ("ab" -> "bba" doubles it), so it stops
        // after as many rounds as a rule that makes no new match can need.
        const size_t rounds = text.size() + 1;
        size_t budget = with.size() < pattern.size()    ? SIZE_MAX
                        : with.size() == pattern.size() ? rounds * rounds
                                                        : rounds;
        size_t pos = text.find(pattern);
        while (pos != std::string::npos && budget-- > 0) {
            text.replace(pos, pattern.size(), with);
            size_t back = pattern.size() - 1;
            pos = text.find(pattern, pos > back ? pos - back : 0);
        }
    } catch (...) {
    }
}

void StringReplace(std::string& text, std::string what, std::string with) {
    try {
        if (what.empty())
            return;  // an empty text would match forever
        size_t pos = text.find(what);
        while (pos != std::string::npos) {
            text.replace(pos, what.size(), with);
            pos = text.find(what, pos + with.size());
        }
    } catch (...) {
    }
}

std::string HandleCDATAString(const std::string& text) {
    static const std::string kOpen = "<![CDATA[";
    static const std::string kClose = "]]>";
    try {
        std::string out;
        size_t pos = 0;
        for (;;) {
            size_t open = text.find(kOpen, pos);
            if (open == std::string::npos)
                break;
            size_t close = text.find(kClose, open + kOpen.size());
            if (close == std::string::npos)
                break;
            out.append(text, pos, open - pos);
            out.append(text, open + kOpen.size(), close - open - kOpen.size());
            pos = close + kClose.size();
        }
        out.append(text, pos, std::string::npos);
        return out;
    } catch (...) {
        return std::string();
    }
}

std::string UrlEncode(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    try {
        std::string out;
        out.reserve(text.size() * 3);
        for (char ch : text) {
            unsigned char c = static_cast<unsigned char>(ch);
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                c == '_' || c == '.' || c == '~') {
                out += static_cast<char>(c);
            } else if (c == ' ') {
                out += '+';
            } else {
                out += '%';
                out += kHex[c >> 4];
                out += kHex[c & 15];
            }
        }
        return out;
    } catch (...) {
        return std::string();
    }
}

std::string UrlDecode(const std::string& text) {
    try {
        std::string out;
        out.reserve(text.size());
        for (size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            if (c == '+') {
                out += ' ';
            } else if (c == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 &&
                       HexDigitValue(text[i + 2]) >= 0) {
                out += static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
                i += 2;
            } else {
                out += c;
            }
        }
        return out;
    } catch (...) {
        return std::string();
    }
}

bool IsLikeURL(const std::string& text) {
    auto startsWith = [&](const char* prefix) {
        size_t n = strlen(prefix);
        return text.size() >= n && strncasecmp(text.c_str(), prefix, n) == 0;
    };
    return startsWith("http:") || startsWith("https:");
}

std::string FilterStrSpecialSymbol(std::string text) {
    try {
        std::string out;
        out.reserve(text.size());
        for (char c : text)
            if (c != ' ' && c != '%' && c != '&' && c != '\'')
                out += c;
        return out;
    } catch (...) {
        return std::string();
    }
}

int Convert(const char* text, std::string& out, UINT sourceCodePage, UINT targetCodePage) {
    if (!text)
        return 0;
    try {
        std::string in(text);
        std::string result;
        if (IsUtf8CodePage(sourceCodePage) && IsUtf8CodePage(targetCodePage)) {
            // Round trip through UTF-16 as the original did: invalid bytes become U+FFFD.
            result = Utf16ToUtf8(Utf8ToUtf16(in));
        } else if (!Iconv(in, sourceCodePage, targetCodePage, &result)) {
            return 0;
        }
        if (result.size() >= static_cast<size_t>(INT32_MAX))
            return 0;
        out.swap(result);
        return static_cast<int>(out.size()) + 1;
    } catch (...) {
        return 0;
    }
}

UINT GetPercent(double part, double whole) {
    if (!(whole > 0.01))
        return 0;
    double p = part / whole * 100.0;
    if (!(p >= 0.0) || p >= 4294967296.0)
        return 0;
    return static_cast<UINT>(p);
}

int ScanInts(const char* format, const char* text, int* const fields[], int count, bool* overflow) {
    if (overflow)
        *overflow = false;
    if (!format || !text)
        return 0;
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    int assigned = 0;
    const char* f = format;
    const char* t = text;
    while (*f) {
        if (space(*f)) {
            while (space(*f))
                ++f;
            while (space(*t))
                ++t;
            continue;
        }
        if (*f != '%' || f[1] == '%') {
            const char want = *f == '%' ? *++f : *f;
            if (*t != want)
                return assigned;
            ++f;
            ++t;
            continue;
        }
        ++f;
        int width = 0;
        while (digit(*f))
            width = width * 10 + (*f++ - '0');
        if (*f != 'd' || assigned >= count)
            return assigned;
        ++f;
        while (space(*t))
            ++t;
        int left = width > 0 ? width : INT32_MAX;
        const bool negative = *t == '-';
        if ((*t == '-' || *t == '+') && left > 1) {
            ++t;
            --left;
        }
        if (!digit(*t))
            return assigned;
        int64_t n = 0;
        for (; left > 0 && digit(*t); --left, ++t) {
            n = n * 10 + (*t - '0');
            if (n > int64_t(INT32_MAX) + 1) {
                if (overflow)
                    *overflow = true;
                return assigned;
            }
        }
        n = negative ? -n : n;
        if (n > INT32_MAX) {
            if (overflow)
                *overflow = true;
            return assigned;
        }
        *fields[assigned++] = static_cast<int>(n);
    }
    return assigned;
}
