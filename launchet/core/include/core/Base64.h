// Standard Base64 (RFC 4648, "=" fill) as the launcher's URL commands use it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace launchet {

// Characters written, or -1 when capacity is below 4 * ((length + 2) / 3). No terminator.
int Base64Encode(const void* bytes, size_t length, char* out, size_t capacity);
// Bytes written, or -1 when length is not a multiple of 4, capacity is below 3 * (length / 4), a
// character is outside the alphabet, or a "=" stands anywhere but at the end of the last group.
int Base64Decode(const char* chars, size_t length, void* out, size_t capacity);

std::string Base64EncodeString(std::string_view bytes);
bool Base64DecodeString(std::string_view chars, std::string& bytes);

// Text forms: empty when the result would be empty or the decoding fails.
std::string EncodeText(std::string_view text);
std::string DecodeText(std::string_view base64);

}  // namespace launchet
