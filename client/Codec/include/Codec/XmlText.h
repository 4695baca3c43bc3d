// Text on its way into and out of the XML of message bodies.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace gloox {
class Tag;
}

// The text with every byte sequence that is not UTF-8 replaced by U+FFFD and every character XML
// 1.0 forbids (control characters other than tab, LF and CR, U+FFFE, U+FFFF) removed. gloox drops
// a whole text or attribute that holds one, so text from peers passes through here first.
std::string CleanXmlText(const std::string& text);
// Whether CleanXmlText returns the text as it is.
bool CleanXmlTextKeeps(const std::string& text);

// Cleans a received XML stream chunk by chunk before gloox's parser sees it, so that no sender can
// end the stream for the others. Everywhere: bytes that are not UTF-8 become U+FFFD and characters
// XML forbids are removed. Outside CDATA sections, of the character references ("&#N;", "&#xN;")
// those to forbidden characters are removed, those above U+FFFF become their UTF-8 bytes and those
// longer than the parser reads (10 characters) are written short; an '&' that starts neither such
// a reference (of at most kMaxHeldReference characters) nor one of the five named ones is written
// "&amp;"; a '"' in an attribute value quoted with '\'' is written "&quot;". Everything is judged
// on the output, so what a removal joins is judged again; a removal right after a ']' in a CDATA
// section leaves U+FFFD, so it cannot join a "]]>". The output does not depend on where the stream
// is cut: a character or reference cut at the end of a chunk is held back for the next one. One
// stream.
class CXmlStreamCleaner {
public:
    static constexpr size_t kMaxHeldReference = 32;

    std::string Feed(const std::string& data);
    void Reset() { *this = CXmlStreamCleaner(); }

private:
    enum class Ref : unsigned char { None, Amp, Name, Hash, HexMark, Digits };
    enum class Markup : unsigned char { Text, CDataStart, Tag, Quoted, CData };

    void Take(char32_t c, std::string& out);
    void EndReference(std::string& out);
    void LetGo(std::string& out);
    void Removed(std::string& out);
    void Emit(const std::string& text, std::string& out);
    void Follow(char b);

    std::string m_partial;  // the first bytes of a UTF-8 sequence cut at the end of a chunk
    Ref m_ref = Ref::None;
    std::string m_held;  // the reference start held back
    bool m_hex = false;
    unsigned m_value = 0;  // saturates above U+10FFFF
    // where the output stands, as far as references and CDATA go
    Markup m_markup = Markup::Text;
    size_t m_matched = 0;  // characters of "<![CDATA[" seen, or ']' in a row inside the section
    char m_quote = 0;
    char m_last = 0;  // the last byte handed out
};

// Whether gloox keeps a text or attribute value of these characters
// (gloox::util::checkValidXMLChars); a text of the bytes it takes is answered without asking it.
bool XmlCharsKept(std::string_view text);

// The leading decimal number of an attribute or element text (strtol's reading: 0 when none).
int XmlInt(const std::string& text);

// The text without a leading "<![CDATA[" and the closing "]]>" (the last three characters), when
// it begins with the marker; otherwise unchanged.
std::string UnwrapCData(std::string text);

// Serialises an element. Elements in cdataTags write their text as a CDATA section; a "]]>" inside
// the text is split across two sections. Texts are written as the Tag holds them.
std::string TagToXml(const gloox::Tag* tag, const std::set<const gloox::Tag*>& cdataTags = {});
