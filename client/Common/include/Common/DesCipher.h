// DES (electronic codebook) with the client's own padding, for the remembered password in
// config.ini. Only the first 8 bytes of the key text form the key.
//
// Padding: a short last block of r bytes is filled with 8 - r bytes of value 8 - r; a whole last
// block gets nothing. A text this form cannot give back exactly (one ending in bytes 01..07 after a
// whole block, or in zero bytes) gets alignment zeros and a closing block of seven zero bytes and
// the alignment count (0x80 | count, or 0 for none) instead; for a text ending in 01..07 that block
// is all zero, so older readers, which drop trailing zero bytes, still read it right.
#pragma once

#include <string>

class CDesCipher {
public:
    // False (out untouched) for an empty input or when DES is not available.
    bool EncryptString(const std::string& in, const std::string& keyText, std::string& out);
    // Always true; out is empty for an input length of 0 or not a multiple of 8.
    bool DecryptString(const std::string& in, const std::string& keyText, std::string& out);
};
