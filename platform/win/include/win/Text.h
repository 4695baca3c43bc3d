// Text conversions between UTF-8, UTF-16 and wchar_t (UTF-32 on Linux). Invalid input becomes
// U+FFFD; nothing throws.
#pragma once

#include <string>
#include <string_view>

#include "win/WinDef.h"

VTWIN_API std::u16string Utf8ToUtf16(std::string_view s);
VTWIN_API std::string Utf16ToUtf8(std::u16string_view s);
VTWIN_API std::wstring Utf8ToWide(std::string_view s);
VTWIN_API std::string WideToUtf8(std::wstring_view s);
// Appends the UTF-8 form of cp; a surrogate or a value above U+10FFFF becomes U+FFFD.
VTWIN_API void AppendUtf8(std::string& out, char32_t cp);
// True when s is well-formed UTF-8 (no overlongs, surrogates or values above U+10FFFF).
VTWIN_API bool IsValidUtf8(std::string_view s);
// The value of a hexadecimal digit of either case, or -1.
VTWIN_API int HexDigitValue(char c);
