/*
 * Builds a tree of text nodes from one XML element and looks up attributes and children in it.
 * Read takes events from CPlainXml and keeps a stack of the elements still open; a closed one
 * moves into its parent, and the outermost becomes the result. Refused input, or anything left
 * after that outermost element, gives null instead of a partial tree.
 */
#include "Codec/TextTree.h"

#include "Codec/PlainXml.h"
#include "Codec/XmlText.h"

// A missing name gives a reference to one shared empty string, so it looks the same as an empty
// value. Among duplicates the first wins.
const std::string& CTextNode::findAttribute(std::string_view name) const {
    static const std::string kNone;
    for (const auto& [attribute, value] : m_attributes)
        if (attribute == name)
            return value;
    return kNone;
}

const CTextNode* CTextNode::findChild(std::string_view name) const {
    for (const CTextNode& child : m_children)
        if (child.m_name == name)
            return &child;
    return nullptr;
}

std::unique_ptr<CTextNode> CTextNode::Read(std::string_view element) {
    CPlainXml x(element);
    std::vector<CTextNode> open;  // the element being read and those around it
    open.reserve(8);
    std::string run;
    x.decodeInto = &run;
    for (;;) {
        run.clear();
        switch (x.Next()) {
        case CPlainXml::kOpen: {
            CTextNode& node = open.emplace_back();
            node.m_name = x.name;
            for (size_t i = 0; i < x.attributeCount; ++i) {
                std::string value = CPlainXml::Decoded(x.attributes[i].raw);
                // One refused character empties the whole value, but the attribute keeps its name.
                if (!XmlCharsKept(value))
                    value.clear();
                node.m_attributes.emplace_back(std::string(x.attributes[i].name), std::move(value));
            }
            break;
        }
        case CPlainXml::kText:
            if (XmlCharsKept(run))
                open.back().m_cdata += run;
            break;
        case CPlainXml::kClose: {
            // moved once, into its parent: its children stay where their pointers point
            CTextNode& done = open.back();
            // An element gets no more children once it closes, so addresses taken now stay good.
            done.m_childPointers.reserve(done.m_children.size());
            for (const CTextNode& child : done.m_children)
                done.m_childPointers.push_back(&child);
            if (open.size() == 1)  // one element and nothing after it
                return x.Next() == CPlainXml::kDone ? std::make_unique<CTextNode>(std::move(done)) : nullptr;
            open[open.size() - 2].m_children.push_back(std::move(done));
            open.pop_back();
            break;
        }
        case CPlainXml::kDone:
        case CPlainXml::kRefused: return nullptr;
        }
    }
}
