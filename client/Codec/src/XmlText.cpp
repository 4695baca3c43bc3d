#include "Codec/XmlText.h"

#include <cstdlib>

#include <gloox/tag.h>
#include <gloox/util.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "win/Text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The end of the run of printable ASCII (0x20 to 0x7F) from i on, sixteen or eight bytes at a time.
size_t PrintableAsciiEnd(const unsigned char* p, size_t i, size_t n) {
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
        // as signed bytes, those at or above 0x80 are below 0x20 too
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        if (const unsigned other =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(w, _mm_set1_epi8(0x20)))))
            return i + static_cast<size_t>(std::countr_zero(other));
    }
#endif
    constexpr uint64_t kHigh = 0x8080808080808080ull, kSpaces = 0x2020202020202020ull;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        // a byte at or above 0x80, or one below 0x20
        if ((w & kHigh) || ((w - kSpaces) & ~w & kHigh))
            break;
    }
    while (i < n && p[i] >= 0x20 && p[i] < 0x80)
        ++i;
    return i;
}

bool XmlAllows(char32_t c) {
    if (c == 0x9 || c == 0xA || c == 0xD)
        return true;
    if (c < 0x20)
        return false;
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    return c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

void AppendEscaped(std::string& out, const std::string& text, bool attribute) {
    for (char ch : text) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += attribute ? "&quot;" : "\""; break;
        case '\'': out += attribute ? "&apos;" : "'"; break;
        default: out += ch;
        }
    }
}

enum class Utf8 { Valid, Invalid, Cut };

// The character at p[0]; Cut when the text ends inside a sequence that is valid so far.
Utf8 DecodeUtf8(const unsigned char* p, size_t n, char32_t& c, size_t& len) {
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

int DigitValue(char32_t c, bool hex) {
    if (c >= '0' && c <= '9')
        return static_cast<int>(c - '0');
    if (hex && c >= 'a' && c <= 'f')
        return static_cast<int>(c - 'a' + 10);
    if (hex && c >= 'A' && c <= 'F')
        return static_cast<int>(c - 'A' + 10);
    return -1;
}

// gloox's parser reads no reference longer than this, ';' included.
constexpr size_t kLongestReadReference = 10;
const std::string kReplacement = "\xef\xbf\xbd";

void Write(std::string& out, const gloox::Tag* tag, const std::set<const gloox::Tag*>& cdataTags) {
    out += '<';
    out += tag->name();
    if (!tag->xmlns().empty() && (!tag->parent() || tag->parent()->xmlns() != tag->xmlns())) {
        out += " xmlns=\"";
        AppendEscaped(out, tag->xmlns(), true);
        out += '"';
    }
    for (const gloox::Tag::Attribute* a : tag->attributes()) {
        if (a->name() == "xmlns")
            continue;
        out += ' ';
        out += a->name();
        out += "=\"";
        AppendEscaped(out, a->value(), true);
        out += '"';
    }
    const std::string text = tag->cdata();
    if (tag->children().empty() && text.empty()) {
        out += "/>";
        return;
    }
    out += '>';
    for (const gloox::Tag* child : tag->children())
        Write(out, child, cdataTags);
    if (!text.empty()) {
        if (cdataTags.count(tag)) {
            out += "<![CDATA[";
            size_t from = 0;
            for (size_t at; (at = text.find("]]>", from)) != std::string::npos; from = at + 2)
                out += text.substr(from, at + 2 - from) + "]]><![CDATA[";
            out += text.substr(from);
            out += "]]>";
        } else {
            AppendEscaped(out, text, false);
        }
    }
    out += "</";
    out += tag->name();
    out += '>';
}

}  // namespace

std::string CXmlStreamCleaner::Feed(const std::string& data) {
    std::string joined;
    if (!m_partial.empty()) {
        joined = m_partial + data;
        m_partial.clear();
    }
    const std::string& text = joined.empty() ? data : joined;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    std::string out;
    out.reserve(n);
    size_t i = 0;
    while (i < n) {
        // most of a stream is ASCII that starts no reference: copied in runs
        if (m_ref == Ref::None) {
            size_t j = i;
            // (the markup state moves with every byte)
            auto plain = [this](unsigned char b) {
                if (b == '&')
                    return m_markup == Markup::CData;
                if (b == '"')
                    return m_markup != Markup::Quoted || m_quote != '\'';
                return (b >= 0x20 && b < 0x80) || b == '\t' || b == '\n' || b == '\r';
            };
            while (j < n && plain(p[j]))
                Follow(static_cast<char>(p[j++]));
            if (j > i) {
                out.append(text, i, j - i);
                m_last = text[j - 1];
                i = j;
                continue;
            }
        }
        char32_t c = 0;
        size_t len = 1;
        switch (DecodeUtf8(p + i, n - i, c, len)) {
        case Utf8::Cut: m_partial.assign(text, i, std::string::npos); return out;
        case Utf8::Invalid:
            Take(0xFFFD, out);
            len = 1;
            break;
        case Utf8::Valid:
            if (XmlAllows(c))
                Take(c, out);
            else if (m_ref == Ref::None)
                Removed(out);
            // inside a held reference start the character just goes: what follows is judged with it
            break;
        }
        i += len;
    }
    return out;
}

void CXmlStreamCleaner::Take(char32_t c, std::string& out) {
    for (;;) {
        switch (m_ref) {
        case Ref::None:
            if (c == '&' && m_markup != Markup::CData) {
                m_ref = Ref::Amp;
                m_held = "&";
                m_hex = false;
                m_value = 0;
                return;
            }
            // gloox's parser ends the stream on a '"' in a value quoted with '\''
            if (c == '"' && m_markup == Markup::Quoted && m_quote == '\'') {
                Emit("&quot;", out);
                return;
            }
            {
                std::string one;
                AppendUtf8(one, c);
                Emit(one, out);
            }
            return;
        case Ref::Amp:
            if (c == '#') {
                m_ref = Ref::Hash;
                m_held += '#';
                return;
            }
            [[fallthrough]];
        case Ref::Name:
            // "&quot" and "&apos" are the longest the parser knows
            if (((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) && m_held.size() < 5) {
                m_ref = Ref::Name;
                m_held += static_cast<char>(c);
                return;
            }
            if (c == ';' && m_ref == Ref::Name) {
                m_ref = Ref::None;
                const bool known = m_held == "&amp" || m_held == "&lt" || m_held == "&gt" ||
                                   m_held == "&quot" || m_held == "&apos";
                Emit(known ? m_held + ';' : "&amp;" + m_held.substr(1) + ';', out);
                return;
            }
            break;
        case Ref::Hash:
            if (c == 'x' || c == 'X') {
                m_ref = Ref::HexMark;
                m_hex = true;
                m_held += static_cast<char>(c);
                return;
            }
            [[fallthrough]];
        case Ref::HexMark:
        case Ref::Digits: {
            const int digit = DigitValue(c, m_hex);
            if (digit >= 0 && m_held.size() < kMaxHeldReference) {
                m_ref = Ref::Digits;
                m_value =
                    std::min<unsigned>(m_value * (m_hex ? 16 : 10) + static_cast<unsigned>(digit), 0x110000);
                m_held += static_cast<char>(c);
                return;
            }
            if (c == ';' && m_ref == Ref::Digits) {
                EndReference(out);
                return;
            }
            break;
        }
        }
        // c does not go on with the reference start: that was text, and c is taken anew
        LetGo(out);
    }
}

void CXmlStreamCleaner::EndReference(std::string& out) {
    m_ref = Ref::None;
    if (!XmlAllows(static_cast<char32_t>(m_value))) {
        Removed(out);
    } else if (m_value > 0xFFFF) {
        std::string utf8;
        AppendUtf8(utf8, static_cast<char32_t>(m_value));
        Emit(utf8, out);
    } else if (m_held.size() + 1 > kLongestReadReference) {
        char shortForm[16];
        std::snprintf(shortForm, sizeof shortForm, m_hex ? "&#x%X;" : "&#%u;", m_value);
        Emit(shortForm, out);
    } else {
        Emit(m_held + ';', out);
    }
}

void CXmlStreamCleaner::LetGo(std::string& out) {
    m_ref = Ref::None;
    Emit("&amp;" + m_held.substr(1), out);
}

void CXmlStreamCleaner::Removed(std::string& out) {
    if (m_markup == Markup::CData && m_last == ']')
        Emit(kReplacement, out);
}

void CXmlStreamCleaner::Emit(const std::string& text, std::string& out) {
    if (text.empty())
        return;
    out += text;
    for (char b : text)
        Follow(b);
    m_last = text.back();
}

// The markup state after the output byte b, as far as gloox's parser goes with well-formed text.
void CXmlStreamCleaner::Follow(char b) {
    static constexpr char kOpen[] = "<![CDATA[";
    switch (m_markup) {
    case Markup::Text:
        if (b == '<') {
            m_markup = Markup::CDataStart;
            m_matched = 1;
        }
        return;
    case Markup::CDataStart:
        if (b == kOpen[m_matched]) {
            if (++m_matched == sizeof kOpen - 1) {
                m_markup = Markup::CData;
                m_matched = 0;
            }
            return;
        }
        m_markup = Markup::Tag;
        [[fallthrough]];
    case Markup::Tag:
        if (b == '"' || b == '\'') {
            m_markup = Markup::Quoted;
            m_quote = b;
        } else if (b == '>') {
            m_markup = Markup::Text;
        }
        return;
    case Markup::Quoted:
        if (b == m_quote)
            m_markup = Markup::Tag;
        return;
    case Markup::CData:
        if (b == '>' && m_matched >= 2)
            m_markup = Markup::Text;
        m_matched = b == ']' ? m_matched + 1 : 0;
        return;
    }
}

namespace {

// Where the first byte CleanXmlText changes or drops stands; n when it keeps the whole text.
size_t CleanXmlTextKeepsUpTo(const unsigned char* p, size_t i, size_t n) {
    while (i < n) {
        // Runs of printable ASCII, tabs and line ends stand as they are.
        size_t end = PrintableAsciiEnd(p, i, n);
        while (end < n &&
               ((p[end] >= 0x20 && p[end] < 0x80) || p[end] == '\t' || p[end] == '\n' || p[end] == '\r'))
            ++end;
        if (end > i) {
            i = end;
            continue;
        }
        char32_t c = 0;
        size_t len = 1;
        if (DecodeUtf8(p + i, n - i, c, len) != Utf8::Valid || !XmlAllows(c))
            return i;
        i += len;
    }
    return n;
}

}  // namespace

std::string CleanXmlText(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = CleanXmlTextKeepsUpTo(p, 0, n);
    std::string out;
    out.reserve(text.size());
    out.append(text, 0, i);
    while (i < n) {
        char32_t c = 0;
        size_t len = 1;
        if (DecodeUtf8(p + i, n - i, c, len) != Utf8::Valid) {
            out += kReplacement;
            len = 1;
        } else if (XmlAllows(c)) {
            out.append(text, i, len);
        }
        i += len;
        const size_t kept = CleanXmlTextKeepsUpTo(p, i, n);
        out.append(text, i, kept - i);
        i = kept;
    }
    return out;
}

bool CleanXmlTextKeeps(const std::string& text) {
    return CleanXmlTextKeepsUpTo(reinterpret_cast<const unsigned char*>(text.data()), 0, text.size()) ==
           text.size();
}

bool XmlCharsKept(std::string_view text) {
    // the bytes gloox keeps, each on its own; a text with any other is left to gloox to refuse
    static const auto kKept = [] {
        std::array<bool, 256> kept{};
        for (int b = 0; b < 256; ++b)
            kept[b] = b == 0x9 || b == 0xA || b == 0xD || (b >= 0x20 && b != 0xC0 && b != 0xC1 && b < 0xF5);
        return kept;
    }();
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = PrintableAsciiEnd(p, 0, n); i < n; ++i)
        if (!kKept[p[i]])
            return gloox::util::checkValidXMLChars(std::string(text));
    return true;
}

std::string UnwrapCData(std::string text) {
    static const std::string kOpen = "<![CDATA[";
    if (text.compare(0, kOpen.size(), kOpen) != 0)
        return text;
    if (text.size() < kOpen.size() + 3)
        return std::string();
    return text.substr(kOpen.size(), text.size() - kOpen.size() - 3);
}

std::string TagToXml(const gloox::Tag* tag, const std::set<const gloox::Tag*>& cdataTags) {
    std::string out;
    if (tag)
        Write(out, tag, cdataTags);
    return out;
}

int XmlInt(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }
