// Splitting and replacing text, URL coding, CDATA unwrapping, code pages and percentages.
// Texts are UTF-8 unless a code page says otherwise.
#pragma once

#include <string>
#include <vector>

#include "utilix_export.h"
#include "win/WinDef.h"

#ifndef CP_ACP
#define CP_ACP 0  // the "ANSI code page": UTF-8 here
#endif
#ifndef CP_UTF8
#define CP_UTF8 65001
#endif

// The split functions append to out and return its new size.
// Every separator ends a piece; the piece after the last one is always appended (an empty text
// appends one empty string). A null text appends nothing.
UTILIX_API int SplitStrA(const char* text, std::vector<std::string>& out, char separator);
UTILIX_API int SplitStrA(std::string text, std::vector<std::string>& out, char separator);
// As SplitStrA, but the piece after the last separator only when it is not empty. The separator
// is a Unicode character.
UTILIX_API int SplitStrW(const char* text, std::vector<std::string>& out, char32_t separator);
UTILIX_API int SplitStrWEx(const char* text, std::vector<std::string>& out, char32_t first, char32_t second);

// Replaces what (up to its first zero byte) until none is left, searching again from where the
// last replacement could have made a new match. A replacement that contains what is applied once
// per occurrence; one longer than what stops after (text size + 1) replacements, as it could keep
// making new matches with its neighbours for ever; an empty what changes nothing.
UTILIX_API void ReplaceSubStr(std::string& text, const std::string& what, const std::string& with);
// Replaces each occurrence once, going on behind the inserted text; an empty what changes nothing.
UTILIX_API void StringReplace(std::string& text, std::string what, std::string with);
// "x<![CDATA[y]]>z" -> "xyz"; an unclosed section stays as it is.
UTILIX_API std::string HandleCDATAString(const std::string& text);
// Keeps A-Z a-z 0-9 - _ . ~, a blank becomes "+", other bytes "%XX" (upper case).
UTILIX_API std::string UrlEncode(const std::string& text);
// "+" becomes a blank and "%XX" a byte; a "%" without two hex digits stays as it is.
UTILIX_API std::string UrlDecode(const std::string& text);
// Begins with "http:" or "https:" (any case).
UTILIX_API bool IsLikeURL(const std::string& text);
// The text without blanks, "%", "&" and "'".
UTILIX_API std::string FilterStrSpecialSymbol(std::string text);
// Converts a zero-terminated text between code pages (CP_ACP and CP_UTF8 are UTF-8; others such
// as 936 through iconv). Returns the bytes written plus one for the terminating zero the original
// counted, or 0 on failure (out then unchanged).
UTILIX_API int Convert(const char* text, std::string& out, UINT sourceCodePage, UINT targetCodePage);
// Reads ints from text as sscanf does with a format of "%d" and "%<width>d" conversions, white
// space (any run of it, also none) and other characters (matched one for one); any other
// conversion ends the reading. A number past the range of int, for which sscanf's result is
// undefined, ends the reading unassigned and sets *overflow when given. Returns how many of the
// count fields were assigned.
UTILIX_API int ScanInts(const char* format, const char* text, int* const fields[], int count,
                        bool* overflow = nullptr);
// part / whole * 100 (not capped at 100); 0 when whole is 0.01 or less.
UTILIX_API UINT GetPercent(double part, double whole);
