#include "core/CmdParamDeal.h"

#include <climits>

namespace launchet {

bool GetDataFromItemStr(std::string_view text, int index, char separator, std::string& out) {
    size_t pos = 0;
    for (int i = 0; i < index; ++i) {
        size_t sep = text.find(separator, pos);
        if (sep == std::string_view::npos || sep + 1 == text.size()) {
            out.clear();
            return false;
        }
        pos = sep + 1;
    }
    size_t end = text.find(separator, pos);
    out = std::string(text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
    return true;
}

void CmdParamDeal::Parse(std::string_view text, char tokenSeparator, char keyValueSeparator) {
    // One pass giving the tokens of GetDataFromItemStr for index 0, 1, 2, ...
    size_t pos = 0;
    for (;;) {
        size_t end = text.find(tokenSeparator, pos);
        if (end == std::string_view::npos) {
            AddPair(text.substr(pos), keyValueSeparator);
            return;
        }
        AddPair(text.substr(pos, end - pos), keyValueSeparator);
        pos = end + 1;
        if (pos == text.size())
            return;
    }
}

void CmdParamDeal::AddPair(std::string_view token, char keyValueSeparator) {
    size_t sep = token.find(keyValueSeparator);
    if (sep == std::string_view::npos)
        items_[std::string(token)] = std::string();
    else
        items_[std::string(token.substr(0, sep))] = std::string(token.substr(sep + 1));
}

bool CmdParamDeal::HasKey(const std::string& key) const { return items_.count(key) != 0; }

bool CmdParamDeal::GetValue(const std::string& key, std::string& value) const {
    auto it = items_.find(key);
    if (it == items_.end())
        return false;
    value = it->second;
    return true;
}

int CmdParamDeal::GetInt(const std::string& key) const {
    auto it = items_.find(key);
    return it == items_.end() ? 0 : ParseDecimalInt(it->second);
}

std::string CmdParamDeal::GetString(const std::string& key) const {
    auto it = items_.find(key);
    return it == items_.end() ? std::string() : it->second;
}

void CmdParamDeal::SetValue(const std::string& key, const std::string& value) { items_[key] = value; }

void CmdParamDeal::SetInt(const std::string& key, int value) { items_[key] = std::to_string(value); }

std::string CmdParamDeal::Join(char tokenSeparator, char keyValueSeparator) const {
    std::string out;
    for (const auto& [key, value] : items_) {
        out += key;
        out += keyValueSeparator;
        out += value;
        out += tokenSeparator;
    }
    return out;
}

int ParseDecimalInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<int>(value);
}

}  // namespace launchet
