// The helpers the moments stanzas share to write and read their tags.
#pragma once

#include <string>

#include <gloox/tag.h>

#include "Codec/XmlText.h"

namespace moment_tags {

inline gloox::Tag* Item(gloox::Tag* parent, const std::string& opt) {
    auto* item = new gloox::Tag(parent, "item");
    item->addAttribute("opt", opt);
    return item;
}

inline void Child(gloox::Tag* parent, const std::string& name, const std::string& text) {
    new gloox::Tag(parent, name, CleanXmlText(text));
}

inline const gloox::Tag* ItemOf(const gloox::Tag* tag) { return tag ? tag->findChild("item") : nullptr; }

inline std::string OperOf(const gloox::Tag* tag) { return tag ? tag->findAttribute("oper") : std::string(); }

}  // namespace moment_tags
