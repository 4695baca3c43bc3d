// Text helpers of the launcher and the updater. Texts are UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace launchet {

// The longest prefix of s[0, n) that does not end inside a UTF-8 sequence.
size_t Utf8CutLength(const char* s, size_t n);
// s cut to at most maxChars Unicode characters.
std::string Utf8Truncate(std::string_view s, size_t maxChars);

// Current local time as "%.4d-%.2d-%.2d %.2d:%.2d:%.2d".
std::string FormatLocalTimeNow();
// Local time of Unix seconds as "%04d-%02d-%02d %02d:%02d:%02d".
std::string FormatUnixTime(int64_t seconds);

// A new random UUID, 36 characters in the usual lower-case form without braces.
std::string CreateGuidString();

// Two upper-case hex digits per byte.
std::string HexEncodeBytes(const void* bytes, size_t count);

// Copies at most capacity - 1 bytes (not splitting a UTF-8 character) and terminates; returns the
// count copied. Nothing is written when capacity is 0.
size_t BoundedCopy(char* target, std::string_view source, size_t capacity);

// Splits text at every separator into list (replacing its content); empty parts only when asked.
size_t SplitToList(std::string_view text, char separator, bool keepEmpty, std::vector<std::string>& list);

// Index of the first element equal to text, or list.size() when none is.
size_t IndexOfString(std::string_view text, const std::vector<std::string>& list);

// The first ';' item of a version list; when it holds '-', the text between its first and
// second '-' (or to its end). "live-2.0.1-x;other" gives "2.0.1".
std::string VersionFromSpec(std::string_view spec);

// "r,g,b" decimal, each cut to one byte: r + g * 256 + b * 65536.
uint32_t ParseRgb(std::string_view text);

// Lower-cases ASCII letters only.
std::string AsciiLower(std::string_view s);
// Removes blanks, tabs, line ends and form feeds from both ends.
std::string_view TrimBlanks(std::string_view s);

}  // namespace launchet
