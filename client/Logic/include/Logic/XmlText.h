// Text on its way into and out of the XML of message bodies.
#pragma once

#include <set>
#include <string>

namespace gloox {
class Tag;
}

// The text with every byte sequence that is not UTF-8 replaced by U+FFFD and every character XML
// 1.0 forbids (control characters other than tab, LF and CR, U+FFFE, U+FFFF) removed. gloox drops
// a whole text or attribute that holds one, so text from peers passes through here first.
std::string CleanXmlText(const std::string& text);

// Cleans a received XML stream chunk by chunk before gloox's parser sees it: CleanXmlText, and
// character references to characters XML forbids removed (the parser ends the stream on them). A
// character or reference cut at the end of a chunk is held back for the next one. One stream.
class CXmlStreamCleaner {
public:
    std::string Feed(const std::string& data);
    void Reset() { m_tail.clear(); }

private:
    std::string m_tail;
};

// The text without a leading "<![CDATA[" and the closing "]]>" (the last three characters), when
// it begins with the marker; otherwise unchanged.
std::string UnwrapCData(const std::string& text);

// Serialises an element. Elements in cdataTags write their text as a CDATA section; a "]]>" inside
// the text is split across two sections. Texts are written as the Tag holds them.
std::string TagToXml(const gloox::Tag* tag, const std::set<const gloox::Tag*>& cdataTags = {});
