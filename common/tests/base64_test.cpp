// Both Base64 codecs: RFC 4648 vectors, the lenient decoder's rules and the length rules.
#include <cstring>
#include <string>

#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/evp.h>

#include "utilix/Base64.h"

namespace {

const struct {
    const char* plain;
    const char* encoded;
} kRfc4648[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

std::string Bytes(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 37 + 11) & 0xFF);
    return s;
}

std::string EncodeBytes(const std::string& s) {
    return base64Encode(reinterpret_cast<const unsigned char*>(s.data()), static_cast<unsigned>(s.size()));
}

// The lenient decoder's rules one character at a time, as the reference for decode64.
std::string LenientByHand(const std::string& in) {
    auto value = [](char c) -> unsigned {
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        const char* at = c ? std::strchr(alphabet, c) : nullptr;
        return at ? static_cast<unsigned>(at - alphabet) : 255;
    };
    std::string out;
    const size_t n = in.size();
    for (size_t i = 0; i < n; i += 4) {
        const unsigned x0 = value(in[i]), x1 = i + 1 < n ? value(in[i + 1]) : 255;
        out += static_cast<char>(((x0 << 2) | ((x1 >> 4) & 3)) & 0xFF);
        unsigned x2 = 0;
        if (i + 2 < n) {
            if (in[i + 2] == '=')
                break;
            x2 = value(in[i + 2]);
            out += static_cast<char>(((x1 << 4) | ((x2 >> 2) & 15)) & 0xFF);
        }
        if (i + 3 < n) {
            if (in[i + 3] == '=')
                break;
            out += static_cast<char>(((x2 << 6) | value(in[i + 3])) & 0xFF);
        }
    }
    return out;
}

// OpenSSL's Base64 filter without line breaks, as the reference for base64Decode.
std::string FilterDecode(const std::string& text) {
    const size_t n = strnlen(text.c_str(), text.size());
    std::string buffer(n + 1, '\0');
    BIO* chain = BIO_push(BIO_new(BIO_f_base64()), BIO_new_mem_buf(text.data(), static_cast<int>(n)));
    BIO_set_flags(chain, BIO_FLAGS_BASE64_NO_NL);
    size_t got = 0;
    while (got < n) {
        const int r = BIO_read(chain, buffer.data() + got, static_cast<int>(n - got));
        if (r <= 0)
            break;
        got += static_cast<size_t>(r);
    }
    BIO_free_all(chain);
    buffer.resize(got);
    return buffer;
}

// Texts of n characters drawn from the alphabet, "=", white space, other bytes and zero bytes.
std::string Scrambled(size_t n, uint32_t seed) {
    static const char kMix[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/==== \n\t\r!-_.\xFF\x80";
    std::string s(n, '\0');
    for (auto& c : s) {
        seed = seed * 1103515245 + 12345;
        const uint32_t pick = (seed >> 16) % (sizeof kMix + 1);
        c = pick < sizeof kMix - 1 ? kMix[pick] : static_cast<char>(pick == sizeof kMix - 1 ? 0 : seed >> 24);
    }
    return s;
}

}  // namespace

TEST(Base64, Rfc4648VectorsBothCodecs) {
    for (const auto& c : kRfc4648) {
        EXPECT_EQ(encode64(c.plain), c.encoded);
        EXPECT_EQ(decode64(c.encoded), c.plain);
        EXPECT_EQ(EncodeBytes(c.plain), c.encoded);
        std::string out = "untouched";
        EXPECT_EQ(base64Decode(c.encoded, static_cast<unsigned>(strlen(c.encoded)), out),
                  static_cast<int>(strlen(c.plain)));
        EXPECT_EQ(out, c.plain);
    }
}

TEST(Base64, BinaryRoundTrips) {
    for (size_t n : {1, 2, 3, 47, 48, 49, 1000, 100001}) {
        std::string data = Bytes(n);
        std::string text = EncodeBytes(data);
        EXPECT_EQ(text.size(), (n + 2) / 3 * 4) << n;
        EXPECT_EQ(text.find('\n'), std::string::npos) << n;
        EXPECT_EQ(encode64(data), text) << n;
        EXPECT_EQ(decode64(text), data) << n;
        std::string out;
        EXPECT_EQ(base64Decode(text.c_str(), static_cast<unsigned>(text.size()), out), static_cast<int>(n));
        EXPECT_EQ(out, data) << n;
    }
}

TEST(Base64, LenientDecoderRules) {
    // A two-byte text encoded without its "=" still decodes.
    EXPECT_EQ(decode64("Zm8"), "fo");
    // "=" in the third place ends decoding even when groups follow.
    EXPECT_EQ(decode64("Zg==Zm9v"), "f");
    EXPECT_EQ(decode64("Zm8=Zm9v"), "fo");
    // Nothing is rejected: a character outside the alphabet counts as 255.
    EXPECT_EQ(decode64("!!!!"), "\xFF\xFF\xFF");
    EXPECT_EQ(decode64("Zm9v\nZm9v").substr(0, 3), "foo");
}

TEST(Base64, EncodeLengthRule) {
    std::string five = EncodeBytes("12345");
    EXPECT_EQ(five.size(), 8u);
    std::string longer = EncodeBytes(Bytes(200));
    EXPECT_EQ(longer.size(), 268u);
    EXPECT_EQ(longer.find('\n'), std::string::npos);
    EXPECT_EQ(base64Encode(nullptr, 0), "");
}

TEST(Base64, CalcDecodeLength) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {{"QQ==", 1}, {"QUI=", 2}, {"QUJD", 3}, {"QUJDRA==", 4}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(calcDecodeLength(c.text, static_cast<unsigned>(strlen(c.text))), c.expected) << c.text;
}

TEST(Base64, DecodeStaysInsideItsInput) {
    // calcDecodeLength says 2 here, but three bytes come out: they must all fit.
    std::string out;
    EXPECT_EQ(calcDecodeLength("QUJD=", 5), 2);
    int n = base64Decode("QUJD=", 5, out);
    EXPECT_GE(n, 0);
    EXPECT_EQ(out.size(), static_cast<size_t>(n));
    EXPECT_EQ(out.substr(0, 3), std::string("ABC").substr(0, out.size()));

    // Only the given length is read, and never past a zero byte.
    EXPECT_EQ(base64Decode("Zm9vYmFy", 4, out), 3);
    EXPECT_EQ(out, "foo");
    const char withZero[] = "Zm9v\0Zm9v";
    EXPECT_EQ(base64Decode(withZero, 9, out), 3);
    EXPECT_EQ(out, "foo");

    out = "kept";
    EXPECT_EQ(base64Decode(nullptr, 4, out), -1);
    EXPECT_EQ(out, "kept");
}

TEST(Base64, LenientDecoderMatchesItsRulesOnAnyText) {
    // Edges of the rules: "=" in every place, outsiders, short tails, zero bytes.
    const char* const cases[] = {"",
                                 "=",
                                 "==",
                                 "===",
                                 "====",
                                 "Z",
                                 "Zg",
                                 "Zg=",
                                 "Zg==",
                                 "=Zm9",
                                 "Z=m9",
                                 "Zm=9",
                                 "Zm9=",
                                 "Zm9vZ",
                                 "Zm9vZg",
                                 "Zm9vZg=",
                                 "Zm9vZm9v=",
                                 "Zm9vZm9v==",
                                 "==Zm9vZm9",
                                 "Zm9v Zm9v",
                                 "Zm9v\r\nZm9v",
                                 "\xFF\xFF\xFF\xFF",
                                 "Zm9vYmFyYmF6",
                                 "Zm9vYmFyYm=6",
                                 "Zm9vYmFyY=F6"};
    for (const char* c : cases)
        EXPECT_EQ(decode64(c), LenientByHand(c)) << c;
    const std::string withZero("Zm9v\0Zm9v", 9);
    EXPECT_EQ(decode64(withZero), LenientByHand(withZero));
    for (size_t n = 0; n < 80; ++n)
        for (uint32_t seed = 0; seed < 40; ++seed) {
            const std::string text = Scrambled(n, seed * 7919 + static_cast<uint32_t>(n));
            ASSERT_EQ(decode64(text), LenientByHand(text)) << n << " " << seed;
        }
    // Long runs of whole groups with a stop far in.
    std::string longText = EncodeBytes(Bytes(30000));
    longText[20001] = '!';
    longText[25002] = '=';
    EXPECT_EQ(decode64(longText), LenientByHand(longText));
}

TEST(Base64, DecodeReadsAnyTextAsOpenSslsFilter) {
    const char* const cases[] = {"",      "Zg==",  "Zh==",     "Zm8=",   "Zm9=",      "Zm9v",     "Zm9v\n",
                                 "Zm9v ", " Zm9v", "Zm 9v",    "Zm9vZg", "Zm9vZg=",   "Zg==Zm9v", "Zm9v====",
                                 "Z===",  "Zm=v",  "Zm9v!Zm9", "QUJD=",  "Zm9vYmFy\r"};
    for (const char* c : cases) {
        std::string out;
        const int n = base64Decode(c, static_cast<unsigned>(strlen(c)), out);
        EXPECT_EQ(out, FilterDecode(c)) << c;
        EXPECT_EQ(n, static_cast<int>(out.size())) << c;
    }
    for (size_t n : {1, 2, 3, 4, 5, 47, 48, 999, 70000}) {
        const std::string text = EncodeBytes(Bytes(n));
        std::string out;
        EXPECT_EQ(base64Decode(text.c_str(), static_cast<unsigned>(text.size()), out), static_cast<int>(n));
        EXPECT_EQ(out, FilterDecode(text)) << n;
    }
    for (size_t n = 0; n < 60; ++n)
        for (uint32_t seed = 0; seed < 20; ++seed) {
            const std::string text = Scrambled(n, seed * 104729 + static_cast<uint32_t>(n));
            std::string out;
            base64Decode(text.data(), static_cast<unsigned>(text.size()), out);
            ASSERT_EQ(out, FilterDecode(text)) << n << " " << seed;
        }
}

TEST(Base64, EncodeWritesWhatOpenSslWrites) {
    for (size_t n = 1; n < 200; n += (n < 20 ? 1 : 13)) {
        const std::string data = Bytes(n);
        std::string want((n + 2) / 3 * 4 + 1, '\0');
        want.resize(static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(want.data()),
                                                        reinterpret_cast<const unsigned char*>(data.data()),
                                                        static_cast<int>(n))));
        EXPECT_EQ(EncodeBytes(data), want) << n;
        EXPECT_EQ(encode64(data), want) << n;
    }
}
