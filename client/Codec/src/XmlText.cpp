/*
 * Cleans text for XML, checks it as gloox would, and writes gloox tags out as XML. CleanXmlText
 * and CleanXmlTextKeeps share one scan that finds the first byte to change, so they agree on what
 * is kept. XmlCharsKept answers a different question, whether gloox accepts the text, and judges
 * single bytes. TagToXml walks a tag tree through Write, which escapes text or puts it in CDATA
 * for the tags the caller names.
 */
#include "Codec/XmlText.h"

#include <cstdlib>

#include <gloox/tag.h>
#include <gloox/util.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "XmlChars.h"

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
        // Each set bit marks one byte that does not belong, the lowest bit being the first byte,
        // so the count of trailing zeros is its offset.
        if (const unsigned other =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(w, _mm_set1_epi8(0x20)))))
            return i + static_cast<size_t>(std::countr_zero(other));
    }
#endif
    // Subtracting 0x20 from each byte sets the high bit of those below it. A borrow can mark a
    // neighbour wrongly, but only when a byte below 0x20 is there already, so the test for the
    // whole word holds.
    constexpr uint64_t kHigh = 0x8080808080808080ull, kSpaces = 0x2020202020202020ull;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        // a byte at or above 0x80, or one below 0x20
        if ((w & kHigh) || ((w - kSpaces) & ~w & kHigh))
            break;
    }
    // Finds the exact place inside the word that stopped the loop, and covers a tail shorter than
    // eight bytes.
    while (i < n && p[i] >= 0x20 && p[i] < 0x80)
        ++i;
    return i;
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

// Children come first and the tag's text after them in one piece, so text that stood between
// children loses its place.
void Write(std::string& out, const gloox::Tag* tag, const std::set<const gloox::Tag*>& cdataTags) {
    out += '<';
    out += tag->name();
    // A namespace is written only where it differs from the parent's; the loop below skips the
    // xmlns attribute so that it does not appear twice.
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
            // The text is cut inside each end mark: a]]>b becomes one section holding a]] and a
            // second holding >b, which read back as the same text.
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
        if (xmlchars::DecodeUtf8(p + i, n - i, c, len) != xmlchars::Utf8::Valid || !xmlchars::XmlAllows(c))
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
        if (xmlchars::DecodeUtf8(p + i, n - i, c, len) != xmlchars::Utf8::Valid) {
            out += xmlchars::kReplacement;
            // Steps one byte whatever the failed sequence claimed, so the two bytes e4 b8 alone
            // give two replacement characters.
            len = 1;
        } else if (xmlchars::XmlAllows(c)) {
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

// Sequences are not decoded here: e4 b8 without its third byte passes, though CleanXmlText would
// change it. Only a text with a doubtful byte is copied for gloox's check.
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

// Text without the opener comes back as it is. Otherwise nine characters go from the front and
// three from the back; with fewer than twelve in all the result is empty.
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

// Leading spaces are skipped and reading stops at the first character that is no digit, so " 7"
// gives 7, "12x" gives 12 and an empty text 0.
int XmlInt(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }
