/*
 * Cleans incoming XML text and writes gloox tags back to XML. Feed holds back an unfinished end of
 * each piece, drops forbidden character references and passes the rest to CleanXmlText, which
 * repairs the UTF-8 and removes forbidden characters. In the other direction TagToXml walks a tag
 * tree through Write, which escapes text or wraps it in CDATA for chosen tags.
 */
#include "Logic/XmlText.h"

#include <gloox/tag.h>

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace {

// Encodes one code point in one to four bytes; 0xFFFD, for example, becomes EF BF BD. It does no
// checking, so c must be a valid code point.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool XmlAllows(char32_t c)
{
    if (c == 0x9 || c == 0xA || c == 0xD)
        return true;
    if (c < 0x20)
        return false;
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    return c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

// Quotes need escaping only inside attribute values. An ampersand is always escaped, so text that
// is already escaped would be escaped twice: "&amp;" becomes "&amp;amp;".
void AppendEscaped(std::string& out, const std::string& text, bool attribute)
{
    for (char ch : text) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"':
            out += attribute ? "&quot;" : "\"";
            break;
        case '\'':
            out += attribute ? "&apos;" : "'";
            break;
        default: out += ch;
        }
    }
}

void Write(std::string& out, const gloox::Tag* tag, const std::set<const gloox::Tag*>& cdataTags)
{
    out += '<';
    out += tag->name();
    // The namespace is written only where it differs from the parent's, as children inherit it.
    if (!tag->xmlns().empty() && (!tag->parent() || tag->parent()->xmlns() != tag->xmlns())) {
        out += " xmlns=\"";
        AppendEscaped(out, tag->xmlns(), true);
        out += '"';
    }
    for (const gloox::Tag::Attribute* a : tag->attributes()) {
        // Already handled above; a repeated attribute would make the XML malformed.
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
            // "]]>" would end the section early, so it is split over two sections: "a]]>b" is
            // written as "<![CDATA[a]]]]><![CDATA[>b]]>". Continuing at at + 2 leaves the ">" for
            // the next section.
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

// Removes "&#N;" and "&#xN;" that name a character XML forbids.
std::string DropForbiddenReferences(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (size_t at; (at = text.find("&#", from)) != std::string::npos;) {
        out.append(text, from, at - from);
        const bool hex = at + 2 < text.size() && text[at + 2] == 'x';
        size_t i = at + (hex ? 3 : 2);
        const size_t digitsStart = i;
        uint64_t code = 0;
        // At most nine digits are read, which keeps code far from overflowing its 64 bits.
        while (i < text.size() && i - digitsStart < 9 &&
               (hex ? std::isxdigit(static_cast<unsigned char>(text[i])) : std::isdigit(static_cast<unsigned char>(text[i])))) {
            const char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
            code = code * (hex ? 16 : 10) + static_cast<uint64_t>(ch <= '9' ? ch - '0' : ch - 'a' + 10);
            ++i;
        }
        const bool reference = i > digitsStart && i < text.size() && text[i] == ';';
        // The range is tested before narrowing to 32 bits, where 0x100000041 would turn into a
        // harmless-looking 0x41. "&#x1F;" is dropped, "&#10;" stays.
        if (reference && (code > 0x10FFFF || !XmlAllows(static_cast<char32_t>(code)))) {
            from = i + 1;
            continue;
        }
        // Not a reference to drop: only "&#" is copied here, and the rest follows with the next
        // stretch of text.
        out.append(text, at, 2);
        from = at + 2;
    }
    out.append(text, from, std::string::npos);
    return out;
}

}  // namespace

// Expects the pieces of one stream in order, since m_tail links each call to the next. What is
// held back appears in the output of a later call.
std::string CXmlStreamCleaner::Feed(const std::string& data)
{
    std::string text = m_tail + data;
    m_tail.clear();
    size_t keep = 0;
    // a UTF-8 sequence whose last bytes have not arrived yet
    for (size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto b = static_cast<unsigned char>(text[text.size() - back]);
        if ((b & 0xC0) == 0x80)
            continue;
        const size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        // If a piece ends in E2 82, the lead byte E2 is found at back = 2 and announces three
        // bytes, so both are kept until the third arrives.
        if (len > back)
            keep = back;
        break;
    }
    // a reference without its ';' yet ("&#x10FFFF;" is the longest that matters)
    const size_t amp = text.rfind('&');
    // For "ab&#x1" the last four characters are kept and "ab" goes on; a following ";c" completes
    // the reference, which is then dropped. The length limit stops a lone ampersand from holding
    // text back for long.
    if (amp != std::string::npos && text.size() - amp < 12 && text.find(';', amp) == std::string::npos)
        keep = std::max(keep, text.size() - amp);
    m_tail = text.substr(text.size() - keep);
    text.resize(text.size() - keep);
    // most pieces hold no character reference: one pass then
    if (text.find("&#") == std::string::npos)
        return CleanXmlText(text);
    return CleanXmlText(DropForbiddenReferences(text));
}

std::string CleanXmlText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        unsigned char b = p[i];
        char32_t c = 0;
        size_t len = 0;
        if (b < 0x80) {
            c = b;
            len = 1;
        } else if (b >= 0xC2 && b <= 0xDF) {
            c = b & 0x1F;
            len = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            c = b & 0x0F;
            len = 3;
        } else if (b >= 0xF0 && b <= 0xF4) {
            c = b & 0x07;
            len = 4;
        }
        bool valid = len > 0 && i + len <= n;
        for (size_t k = 1; valid && k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                valid = false;
            else
                c = (c << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms and surrogates are not UTF-8.
        if (valid && ((len == 3 && c < 0x800) || (len == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
                      (c >= 0xD800 && c <= 0xDFFF)))
            valid = false;
        // Only one byte is skipped, so decoding resumes at the very next one. The surrogate ED A0
        // 80 thus gives three replacement characters.
        if (!valid) {
            AppendUtf8(out, 0xFFFD);
            ++i;
            continue;
        }
        // Well-formed characters that XML forbids, such as 0x01, vanish without a replacement.
        if (XmlAllows(c))
            out.append(text, i, len);
        i += len;
    }
    return out;
}

// Text without the opening marker is returned unchanged. "<![CDATA[hi]]>" has 14 characters, and
// 14 - 9 - 3 leaves the two of "hi".
std::string UnwrapCData(const std::string& text)
{
    static const std::string kOpen = "<![CDATA[";
    if (text.compare(0, kOpen.size(), kOpen) != 0)
        return text;
    if (text.size() < kOpen.size() + 3)
        return std::string();
    return text.substr(kOpen.size(), text.size() - kOpen.size() - 3);
}

// cdataTags is matched by address, so its pointers must come from this same tree. A null tag gives
// an empty string.
std::string TagToXml(const gloox::Tag* tag, const std::set<const gloox::Tag*>& cdataTags)
{
    std::string out;
    if (tag)
        Write(out, tag, cdataTags);
    return out;
}
