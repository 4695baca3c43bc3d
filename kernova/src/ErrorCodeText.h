// The result-code table: 0 to 43 core results, 1000 to 1036 meeting-SDK errors, each with its user
// text in UTF-8. Built once on first use from any thread, read-only afterwards.
#pragma once

#include <map>
#include <string>

class ErrorCodeText {
public:
    static ErrorCodeText& instance();
    // Empty for a code outside the table.
    std::string getText(int code) const;
    size_t size() const { return m_texts.size(); }

private:
    ErrorCodeText();
    std::map<int, std::string> m_texts;
};
