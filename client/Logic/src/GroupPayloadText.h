// The texts of the organisation payload's tables: cells joined with "," and attributes set only
// when they have a value.
#pragma once

#include <string>
#include <vector>

#include <gloox/tag.h>

#include "Codec/XmlText.h"
#include "Logic/HeaderRows.h"

namespace grouppayload {

inline std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i)
            out += ',';
        out += parts[i];
    }
    return out;
}

inline std::vector<std::string> Split(const std::string& text) { return CHeaderRows::Split(text); }

inline void AddAttr(gloox::Tag* tag, const char* name, const std::string& value) {
    if (!value.empty())
        tag->addAttribute(name, CleanXmlText(value));
}

}  // namespace grouppayload
