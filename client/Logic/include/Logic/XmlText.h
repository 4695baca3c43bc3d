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

// The text without a leading "<![CDATA[" and the closing "]]>" (the last three characters), when
// it begins with the marker; otherwise unchanged.
std::string UnwrapCData(const std::string& text);

// Serialises an element. Elements in cdataTags write their text as a CDATA section; a "]]>" inside
// the text is split across two sections. Texts are written as the Tag holds them.
std::string TagToXml(const gloox::Tag* tag, const std::set<const gloox::Tag*>& cdataTags = {});
