// The toolkit's text: a UTF-8 std::string with the helpers window code calls on it.
#pragma once

#include <string>

#include "vtdui_export.h"

namespace DuiLib {

class VTDUI_API CDuiString : public std::string {
public:
    using std::string::string;
    CDuiString() = default;
    CDuiString(const std::string& s) : std::string(s) {}
    CDuiString(std::string&& s) : std::string(std::move(s)) {}

    const char* GetData() const { return c_str(); }
    int GetLength() const { return static_cast<int>(size()); }
    bool IsEmpty() const { return empty(); }
    void Empty() { clear(); }
    void Append(const std::string& s) { append(s); }
    void Assign(const std::string& s) { assign(s); }

    int Compare(const std::string& other) const { return compare(other); }
    // ASCII letters compared without case; other bytes as they are.
    int CompareNoCase(const std::string& other) const;
    CDuiString Left(int n) const;
    CDuiString Mid(int pos, int n = -1) const;
    CDuiString Right(int n) const;
    // Byte offset of the first match at or after pos, or -1.
    int Find(const std::string& what, int pos = 0) const;
    int Find(char ch, int pos = 0) const;
    // Replaces every occurrence; returns how many were replaced.
    int Replace(const std::string& from, const std::string& to);
    CDuiString& MakeUpper();
    CDuiString& MakeLower();
    int Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
};

// ASCII case-insensitive equality, the way skins compare tags and names.
VTDUI_API bool EqualsNoCase(const std::string& a, const std::string& b);

}  // namespace DuiLib
