#include "utilix/Base64.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include <openssl/bio.h>
#include <openssl/evp.h>

#include "win/Base64.h"

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

struct DecodeTable {
    unsigned char value[256];
    DecodeTable() {
        for (auto& v : value)
            v = 255;
        for (int i = 0; i < 64; ++i)
            value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<unsigned char>(i);
    }
};

inline unsigned ValueOf(char c) {
    static const DecodeTable table;
    return table.value[static_cast<unsigned char>(c)];
}

}  // namespace

const std::string encode64(const std::string& input) {
    try {
        return Base64EncodeString(input);
    } catch (...) {
        return std::string();
    }
}

const std::string decode64Lenient(const std::string& input) {
    try {
        const size_t n = input.size();
        std::string out(n / 4 * 3 + 3, '\0');
        char* o = out.data();
        const char* in = input.data();
        for (size_t i = 0; i < n; i += 4) {
            unsigned x0 = ValueOf(in[i]);
            unsigned x1 = i + 1 < n ? ValueOf(in[i + 1]) : 255;
            *o++ = static_cast<char>(((x0 << 2) | ((x1 >> 4) & 3)) & 0xFF);
            unsigned x2 = 0;
            if (i + 2 < n) {
                if (in[i + 2] == '=')
                    break;
                x2 = ValueOf(in[i + 2]);
                *o++ = static_cast<char>(((x1 << 4) | ((x2 >> 2) & 15)) & 0xFF);
            }
            if (i + 3 < n) {
                if (in[i + 3] == '=')
                    break;
                unsigned x3 = ValueOf(in[i + 3]);
                *o++ = static_cast<char>(((x2 << 6) | x3) & 0xFF);
            }
        }
        out.resize(static_cast<size_t>(o - out.data()));
        return out;
    } catch (...) {
        return std::string();
    }
}

std::string base64EncodeOpenSsl(const unsigned char* data, unsigned size) {
    try {
        std::string out;
        if (size == 0 || !data)
            return out;
        const size_t total = (static_cast<size_t>(size) + 2) / 3 * 4;
        out.resize(total + 1);  // EVP_EncodeBlock ends the text with a zero byte
        // EVP_EncodeBlock takes int lengths: feed whole groups of three below INT_MAX.
        const size_t chunk = size_t(3) << 28;
        size_t done = 0, written = 0;
        while (done < size) {
            size_t len = std::min<size_t>(chunk, size - done);
            int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + written), data + done,
                                    static_cast<int>(len));
            if (n < 0)
                return std::string();
            written += static_cast<size_t>(n);
            done += len;
        }
        out.resize(written);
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

int base64DecodeOpenSsl(const char* text, unsigned length, std::string& out) {
    if (!text)
        return -1;
    try {
        size_t n = strnlen(text, length);
        if (n > static_cast<size_t>(INT_MAX))
            return -1;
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
