// Two Base64 codecs: encode64 (the Windows layer's codec, win/Base64.h) with decode64Lenient, a
// decoder that never refuses; and base64EncodeOpenSsl/base64DecodeOpenSsl over OpenSSL, which carry
// the RSA texts.
#pragma once

#include <string>

#include "utilix_export.h"

// RFC 4648 with padding and no line breaks.
UTILIX_API const std::string encode64(const std::string& input);
// Never rejects a character: invalid ones count as the value 255; a "=" in the third or fourth
// place of a group ends decoding.
UTILIX_API const std::string decode64Lenient(const std::string& input);

// Exactly ceil(size / 3) * 4 characters, no line breaks; empty when memory runs out.
UTILIX_API std::string base64EncodeOpenSsl(const unsigned char* data, unsigned size);
// The integer part of length * 0.75 minus the padding ("=" or "==") at the end.
UTILIX_API int calcDecodeLength(const char* text, unsigned length);
// Decodes the first length characters of text (stopping at a zero byte) into out and returns the
// number of bytes; -1 (out left alone) when text is null or memory runs out.
UTILIX_API int base64DecodeOpenSsl(const char* text, unsigned length, std::string& out);
