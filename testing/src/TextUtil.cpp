/*
 * Writes text as a quoted JSON string and the MD5 of bytes as lowercase hex.
 */
#include "testing/TextUtil.h"

#include <openssl/evp.h>

#include <cstdio>

namespace vt::test {

std::string JsonText(const std::string& text) {
    std::string out = "\"";
    // Unsigned, so the bytes of UTF-8 letters are not negative and pass unchanged instead of being
    // escaped as control characters.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char esc[8];
            snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string Md5Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: 0x4f gives "4", then "f".
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

}  // namespace vt::test
