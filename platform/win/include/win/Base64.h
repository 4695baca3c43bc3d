// Base64 with the standard alphabet and "=" fill (RFC 4648), no line breaks, strict decoding: the
// codec of the launcher's URL commands and the Qt utility set's stored texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "win/WinDef.h"

// Characters written, or -1 when capacity is below 4 * ((length + 2) / 3) or the count would not
// fit an int. No terminator.
VTWIN_API int Base64Encode(const void* bytes, size_t length, char* out, size_t capacity);
// Bytes written (only those), or -1 when length is not a multiple of 4, capacity is below
// 3 * (length / 4), a character is outside the alphabet, or a "=" stands anywhere but at the end of
// the last group.
VTWIN_API int Base64Decode(const char* chars, size_t length, void* out, size_t capacity);

VTWIN_API std::string Base64EncodeString(std::string_view bytes);
// False (bytes left alone) when chars is no such Base64.
VTWIN_API bool Base64DecodeString(std::string_view chars, std::string& bytes);
