#include "Logic/HeaderRows.h"

#include <algorithm>

std::vector<std::string> CHeaderRows::Split(const std::string& text) {
    std::vector<std::string> fields;
    fields.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), ',')) + 1);
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        fields.emplace_back(text, start, comma - start);
    fields.emplace_back(text, start);
    return fields;
}
