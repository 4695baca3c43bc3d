#include "utilix/Base64.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>

#include <openssl/bio.h>
#include <openssl/evp.h>

#include "win/Base64.h"

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// What each character adds, by its place in a group of four, to the group's three bytes (the low
// 24 bits of a word, first byte highest): a letter of the alphabet its six bits. Any other
// character counts as the value 255, whose bits fill its share of the first three places and the
// whole third byte in the fourth. kOutside marks a character outside the alphabet, kFill a "=".
constexpr uint32_t kOutside = 1u << 31;
constexpr uint32_t kFill = 1u << 30;

struct GroupTables {
    uint32_t at[4][256];
    GroupTables() {
        for (int c = 0; c < 256; ++c) {
            const uint32_t flags = kOutside | (c == '=' ? kFill : 0);
            at[0][c] = 63u << 18 | flags;
            at[1][c] = 63u << 12 | flags;
            at[2][c] = 63u << 6 | flags;
            at[3][c] = 0xFFu | flags;
        }
        for (uint32_t v = 0; v < 64; ++v) {
            const auto c = static_cast<unsigned char>(kAlphabet[v]);
            at[0][c] = v << 18;
            at[1][c] = v << 12;
            at[2][c] = v << 6;
            at[3][c] = v;
        }
    }
};

const GroupTables& Tables() {
    static const GroupTables tables;
    return tables;
}

inline uint32_t Group(const GroupTables& t, const unsigned char* p) {
    return t.at[0][p[0]] | t.at[1][p[1]] | t.at[2][p[2]] | t.at[3][p[3]];
}

inline void PutGroup(char* o, uint32_t w) {
    o[0] = static_cast<char>(w >> 16);
    o[1] = static_cast<char>(w >> 8);
    o[2] = static_cast<char>(w);
}

// Decodes whole groups from in while none holds a character the flags name; returns the groups
// decoded. Two groups a step, written as one 8-byte store (out has room for 2 bytes more).
size_t DecodeGroups(const GroupTables& t, const unsigned char* in, size_t groups, char* out, uint32_t stop) {
    size_t g = 0;
    for (; g + 2 <= groups; g += 2) {
        const uint32_t a = Group(t, in + 4 * g), b = Group(t, in + 4 * g + 4);
        if ((a | b) & stop)
            break;
        if constexpr (std::endian::native == std::endian::little) {
            const uint64_t six = static_cast<uint64_t>(a & 0xFF) << 16 | (a & 0xFF00) | (a >> 16 & 0xFF) |
                                 static_cast<uint64_t>(b & 0xFF) << 40 |
                                 static_cast<uint64_t>(b & 0xFF00) << 24 |
                                 static_cast<uint64_t>(b >> 16 & 0xFF) << 24;
            std::memcpy(out + 3 * g, &six, sizeof six);
        } else {
            PutGroup(out + 3 * g, a);
            PutGroup(out + 3 * g + 3, b);
        }
    }
    for (; g < groups; ++g) {
        const uint32_t w = Group(t, in + 4 * g);
        if (w & stop)
            break;
        PutGroup(out + 3 * g, w);
    }
    return g;
}

}  // namespace

const std::string encode64(const std::string& input) {
    try {
        return Base64EncodeString(input);
    } catch (...) {
        return std::string();
    }
}

const std::string decode64(const std::string& input) {
    try {
        const GroupTables& t = Tables();
        const size_t n = input.size();
        const auto* in = reinterpret_cast<const unsigned char*>(input.data());
        std::string out(n / 4 * 3 + 3, '\0');
        char* o = out.data();
        // Whole groups go by the tables until one has a "=" in its last two places.
        size_t i = 0;
        for (;;) {
            const size_t g = DecodeGroups(t, in + i, (n - i) / 4, o, kFill);
            i += 4 * g;
            o += 3 * g;
            if (i + 4 > n)
                break;
            const uint32_t w = Group(t, in + i);
            if (!(t.at[2][in[i + 2]] & kFill) && !(t.at[3][in[i + 3]] & kFill)) {
                // A "=" in the first two places counts as 255 like any other outsider.
                PutGroup(o, w);
                i += 4;
                o += 3;
                continue;
            }
            // A "=" in the third place ends decoding after one byte, in the fourth after two.
            *o++ = static_cast<char>(w >> 16);
            if (in[i + 2] != '=')
                *o++ = static_cast<char>(w >> 8);
            out.resize(static_cast<size_t>(o - out.data()));
            return out;
        }
        // One to three characters left: the missing second counts as 255, a missing third or
        // fourth adds no byte.
        if (i < n) {
            const unsigned x1 = i + 1 < n ? in[i + 1] : '!';
            uint32_t w = t.at[0][in[i]] | t.at[1][x1];
            *o++ = static_cast<char>(w >> 16);
            if (i + 2 < n && in[i + 2] != '=') {
                w |= t.at[2][in[i + 2]];
                *o++ = static_cast<char>(w >> 8);
            }
        }
        out.resize(static_cast<size_t>(o - out.data()));
        return out;
    } catch (...) {
        return std::string();
    }
}

std::string base64Encode(const unsigned char* data, unsigned size) {
    try {
        std::string out;
        if (size == 0 || !data)
            return out;
        out.resize((static_cast<size_t>(size) + 2) / 3 * 4);
        // The encoder counts in ints: whole groups of three at a time.
        const size_t chunk = size_t(3) << 28;
        size_t done = 0, written = 0;
        while (done < size) {
            const size_t len = std::min<size_t>(chunk, size - done);
            const int n = Base64Encode(data + done, len, out.data() + written, out.size() - written);
            if (n < 0)
                return std::string();
            written += static_cast<size_t>(n);
            done += len;
        }
        return out;
    } catch (...) {
        return std::string();
    }
}

int calcDecodeLength(const char* text, unsigned length) {
    if (!text || length == 0)
        return 0;
    int padding = 0;
    if (length >= 2 && text[length - 1] == '=' && text[length - 2] == '=')
        padding = 2;
    else if (text[length - 1] == '=')
        padding = 1;
    return static_cast<int>(length * 0.75 - padding);
}

namespace {

// Text as an encoder writes it: whole groups of the alphabet, "=" or "==" only at the end, the
// bits that fill decode to zero. Its bytes, or false.
bool DecodeCanonical(const unsigned char* in, size_t n, std::string& out) {
    if (n % 4 != 0)
        return false;
    const GroupTables& t = Tables();
    out.assign(n / 4 * 3 + 2, '\0');
    if (n == 0) {
        out.clear();
        return true;
    }
    const size_t groups = n / 4;
    if (DecodeGroups(t, in, groups - 1, out.data(), kOutside) != groups - 1)
        return false;
    const unsigned char* last = in + n - 4;
    const uint32_t head = t.at[0][last[0]] | t.at[1][last[1]];
    if (head & kOutside)
        return false;
    size_t bytes = 3;
    uint32_t w = head;
    if (last[2] == '=' && last[3] == '=') {
        bytes = 1;
        if (w & 0xFFFF)
            return false;
    } else if (last[3] == '=') {
        w |= t.at[2][last[2]];
        bytes = 2;
        if (w & (kOutside | 0xFF))
            return false;
    } else {
        w |= t.at[2][last[2]] | t.at[3][last[3]];
        if (w & kOutside)
            return false;
    }
    char* o = out.data() + 3 * (groups - 1);
    PutGroup(o, w);
    out.resize(3 * (groups - 1) + bytes);
    return true;
}

}  // namespace

int base64Decode(const char* text, unsigned length, std::string& out) {
    if (!text)
        return -1;
    try {
        size_t n = strnlen(text, length);
        if (n > static_cast<size_t>(INT_MAX))
            return -1;
        // Text an encoder wrote is decoded here; anything else as OpenSSL's Base64 filter reads it.
        std::string decoded;
        if (DecodeCanonical(reinterpret_cast<const unsigned char*>(text), n, decoded)) {
            out.swap(decoded);
            return static_cast<int>(out.size());
        }
        // Decoded bytes never outnumber the characters, whatever calcDecodeLength says.
        std::string buffer(n + 1, '\0');
        BIO* b64 = BIO_new(BIO_f_base64());
        BIO* source = BIO_new_mem_buf(text, static_cast<int>(n));
        if (!b64 || !source) {
            BIO_free(b64);
            BIO_free(source);
            return -1;
        }
        BIO_set_flags(b64, BIO_FLAGS_BASE64_NO_NL);
        BIO* chain = BIO_push(b64, source);
        size_t got = 0;
        while (got < n) {
            int r = BIO_read(chain, buffer.data() + got, static_cast<int>(n - got));
            if (r <= 0)
                break;
            got += static_cast<size_t>(r);
        }
        BIO_free_all(chain);
        buffer.resize(got);
        out.swap(buffer);
        return static_cast<int>(got);
    } catch (...) {
        return -1;
    }
}
