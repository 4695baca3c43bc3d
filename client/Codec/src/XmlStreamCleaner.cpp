/*
 * Turns a stream that arrives in arbitrary pieces into text gloox's parser can read, keeping its
 * state from one Feed to the next. Feed decodes characters and hands those that need a decision to
 * Take, which holds back a started reference until it is known to be whole or not. Everything
 * written passes through Follow, directly or by way of Emit, so the markup state describes the
 * output and not the input. That state decides whether an ampersand starts a reference, whether a
 * quote must be escaped and whether a removed character leaves a mark.
 */
#include <algorithm>
#include <cstdio>
#include <string>

#include "Codec/XmlText.h"
#include "XmlChars.h"
#include "win/Text.h"

namespace {

// Gives -1 for what is no digit in the base, which is how Take notices the end of the digits.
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

}  // namespace

// Returns what can be decided so far. A cut UTF-8 sequence waits in m_partial and an unfinished
// reference in m_held, so the result can be shorter than the input, or empty.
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
                // Inside CDATA an ampersand is an ordinary character; elsewhere it must go through
                // Take to be held.
                if (b == '&')
                    return m_markup == Markup::CData;
                if (b == '"')
                    return m_markup != Markup::Quoted || m_quote != '\'';
                return (b >= 0x20 && b < 0x80) || b == '\t' || b == '\n' || b == '\r';
            };
            // Each byte is followed before the next is tested, because the answer for a quote or
            // an ampersand depends on the state the bytes before it left.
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
        switch (xmlchars::DecodeUtf8(p + i, n - i, c, len)) {
        // The one to three bytes of the cut sequence go in front of the next piece, where they are
        // decoded again from their first byte.
        case xmlchars::Utf8::Cut: m_partial.assign(text, i, std::string::npos); return out;
        case xmlchars::Utf8::Invalid:
            Take(0xFFFD, out);
            // DecodeUtf8 may have set a longer length before it failed; only the first byte is
            // given up, so a valid character right behind it is still found.
            len = 1;
            break;
        case xmlchars::Utf8::Valid:
            if (xmlchars::XmlAllows(c))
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

// Runs the loop at most twice: a character that cannot continue the held start makes LetGo write
// that start as text, and is then judged with no reference open. For two ampersands in a row, the
// first comes out escaped and the second is held.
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
                // An unknown name keeps its spelling but loses its meaning as a reference: its
                // ampersand is escaped, so the reader sees the name as plain text.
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
                // Capped just past the last code point, so a long row of digits cannot overflow
                // and is still refused by XmlAllows.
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
    // A reference to a forbidden character goes like the character itself. One above 0xFFFF is
    // written as UTF-8. One that is too long for the parser is written again without leading
    // zeros: ten digits ending in 65 make 13 characters with the marks around them, and become the
    // five of the short form.
    if (!xmlchars::XmlAllows(static_cast<char32_t>(m_value))) {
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

// Without a mark, taking out the character between two brackets in CDATA could join them into the
// end of the section.
void CXmlStreamCleaner::Removed(std::string& out) {
    if (m_markup == Markup::CData && m_last == ']')
        Emit(xmlchars::kReplacement, out);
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
    // While the opener is being matched, m_matched is the index of the next expected character;
    // inside CDATA it counts the closing brackets in a row.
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
        // The byte that breaks the match belongs to an ordinary tag, so it is judged as one at
        // once.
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
