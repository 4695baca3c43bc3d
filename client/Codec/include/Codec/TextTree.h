// An element in the plain form (CPlainXml) read into a light tree with the reading calls of gloox's
// Tag that answer readers use: its name, its attributes and own text as gloox's tag keeps them
// (a value or run of text holding a character XML does not allow is dropped), and its element
// children. For large answers kept as text (CStanzaSplitter::RawElementText): a reader written once
// over both kinds of node reads them alike.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Codec/StanzaSplitter.h"

namespace gloox {
class Tag;
}

class CTextNode {
public:
    using Children = std::vector<const CTextNode*>;

    // The element of the text; null when the text is not in the plain form.
    static std::unique_ptr<CTextNode> Read(std::string_view element);

    const std::string& name() const { return m_name; }
    const std::string& cdata() const { return m_cdata; }
    const Children& children() const { return m_childPointers; }
    // The first attribute of the name, or "".
    const std::string& findAttribute(std::string_view name) const;
    // The first child of the name, or null.
    const CTextNode* findChild(std::string_view name) const;

private:
    std::string m_name;
    std::vector<std::pair<std::string, std::string>> m_attributes;
    std::string m_cdata;
    std::vector<CTextNode> m_children;
    Children m_childPointers;
};

// Hands read the answer's tag, or the light tree of its text when the stream reader kept that.
template <class Reader>
void ReadTagOrText(const gloox::Tag* tag, Reader&& read) {
    if (const std::string_view* text = CStanzaSplitter::RawElementText(tag))
        if (const std::unique_ptr<CTextNode> node = CTextNode::Read(*text)) {
            read(node.get());
            return;
        }
    read(tag);
}
