#include "Logic/HeaderRows.h"

#include <gloox/tag.h>

#include "utilix/StringUtil.h"

std::vector<std::string> CHeaderRows::Split(const std::string& text) {
    std::vector<std::string> fields;
    SplitStrA(text, fields, ',');
    return fields;
}

void CHeaderRows::Read(const gloox::Tag* item) {
    if (!item)
        return;
    for (const gloox::Tag* child : item->children()) {
        if (child->name() == "h") {
            std::vector<std::string> names = Split(child->cdata());
            header.insert(header.end(), names.begin(), names.end());
        } else if (child->name() == "r") {
            rows.push_back(Split(child->cdata()));
            headerSizes.push_back(header.size());
        }
    }
}
