// Two Base64 codecs: encode64 (the Windows layer's codec, win/Base64.h) with decode64, a decoder
// that never refuses; and base64Encode/base64Decode, which carry the RSA texts and read any text as
// OpenSSL's Base64 filter does.
#pragma once

#include <string>

#include "utilix_export.h"

// RFC 4648 with padding and no line breaks.
UTILIX_API const std::string encode64(const std::string& input);
// Never rejects a character: invalid ones count as the value 255; a "=" in the third or fourth
// place of a group ends decoding.
UTILIX_API const std::string decode64(const std::string& input);

// Exactly ceil(size / 3) * 4 characters, no line breaks; empty when memory runs out.
UTILIX_API std::string base64Encode(const unsigned char* data, unsigned size);
// The integer part of length * 0.75 minus the padding ("=" or "==") at the end.
UTILIX_API int calcDecodeLength(const char* text, unsigned length);
// Decodes the first length characters of text (stopping at a zero byte) into out and returns the
// number of bytes; -1 (out left alone) when text is null or memory runs out.
UTILIX_API int base64Decode(const char* text, unsigned length, std::string& out);
