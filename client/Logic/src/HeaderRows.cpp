#include "Logic/HeaderRows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

std::vector<std::string> CHeaderRows::Split(const std::string& text) {
    std::vector<std::string> fields;
    fields.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), ',')) + 1);
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        fields.emplace_back(text, start, comma - start);
    fields.emplace_back(text, start);
    return fields;
}

int64_t CHeaderRows::Number(std::string_view field) {
    // most fields are a few digits alone, which strtoll reads as their value
    constexpr size_t kSafeDigits = 18;
    if (!field.empty() && field.size() <= kSafeDigits) {
        int64_t n = 0;
        size_t i = 0;
        for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
            n = n * 10 + (field[i] - '0');
        if (i == field.size())
            return n;
    }
    if (field.empty())
        return 0;  // an absent cell's view has no data to copy
    char digits[32];
    if (field.size() >= sizeof digits)
        return std::strtoll(std::string(field).c_str(), nullptr, 10);
    std::memcpy(digits, field.data(), field.size());
    digits[field.size()] = '\0';
    return std::strtoll(digits, nullptr, 10);
}
