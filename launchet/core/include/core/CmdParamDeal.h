// The key/value parser of every parameter text of the launcher: command lines, URL-command bodies,
// server answers and string-table lists. A text is tokens separated by one character, each token a
// key and a value separated by another.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace launchet {

// Token number index of text: skips index separators from the start; false (out emptied) when a
// separator is missing or the text ends right after a skipped one. So 'a;b;' holds 'a' and 'b',
// 'a;;b' holds 'a', '' and 'b', and both '' and ';' hold one empty token.
bool GetDataFromItemStr(std::string_view text, int index, char separator, std::string& out);

class CmdParamDeal {
public:
    CmdParamDeal() = default;
    virtual ~CmdParamDeal() = default;

    // Adds every token; the map is not cleared and a key that comes again overwrites.
    void Parse(std::string_view text, char tokenSeparator, char keyValueSeparator);
    // Splits at the first separator; a token without one becomes a key with an empty value.
    void AddPair(std::string_view token, char keyValueSeparator);

    bool HasKey(const std::string& key) const;
    bool GetValue(const std::string& key, std::string& value) const;  // value untouched when absent
    int GetInt(const std::string& key) const;                         // 0 when absent or no number
    std::string GetString(const std::string& key) const;              // empty when absent
    void SetValue(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    // Every entry in key order as key, kv separator, value, token separator (also after the last).
    std::string Join(char tokenSeparator, char keyValueSeparator) const;

    const std::map<std::string, std::string>& Items() const { return items_; }

private:
    std::map<std::string, std::string> items_;  // keys compared byte by byte: case-sensitive
};

// A CmdParamDeal that also keeps the prefix ("protocol:") of the URL command it was filled from.
class CCmdLineAnalyse : public CmdParamDeal {
public:
    void SetPrefix(const std::string& prefix) { prefix_ = prefix; }
    const std::string& GetPrefix() const { return prefix_; }

private:
    std::string prefix_;
};

// Leading blanks, an optional sign and decimal digits, saturated to int; 0 when there is no digit.
int ParseDecimalInt(std::string_view text);

}  // namespace launchet
