// Both Base64 codecs: RFC 4648 vectors, the lenient decoder's rules and the length rules.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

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

std::string OpenSslEncode(const std::string& s) {
    return base64EncodeOpenSsl(reinterpret_cast<const unsigned char*>(s.data()),
                               static_cast<unsigned>(s.size()));
}

}  // namespace

TEST(Base64, Rfc4648VectorsBothCodecs) {
    for (const auto& c : kRfc4648) {
        EXPECT_EQ(encode64(c.plain), c.encoded);
        EXPECT_EQ(decode64Lenient(c.encoded), c.plain);
        EXPECT_EQ(OpenSslEncode(c.plain), c.encoded);
        std::string out = "untouched";
        EXPECT_EQ(base64DecodeOpenSsl(c.encoded, static_cast<unsigned>(strlen(c.encoded)), out),
                  static_cast<int>(strlen(c.plain)));
        EXPECT_EQ(out, c.plain);
    }
}

TEST(Base64, BinaryRoundTrips) {
    for (size_t n : {1, 2, 3, 47, 48, 49, 1000, 100001}) {
        std::string data = Bytes(n);
        std::string text = OpenSslEncode(data);
        EXPECT_EQ(text.size(), (n + 2) / 3 * 4) << n;
        EXPECT_EQ(text.find('\n'), std::string::npos) << n;
        EXPECT_EQ(encode64(data), text) << n;
        EXPECT_EQ(decode64Lenient(text), data) << n;
        std::string out;
        EXPECT_EQ(base64DecodeOpenSsl(text.c_str(), static_cast<unsigned>(text.size()), out),
                  static_cast<int>(n));
        EXPECT_EQ(out, data) << n;
    }
}

TEST(Base64, LenientDecoderRules) {
    // A two-byte text encoded without its "=" still decodes.
    EXPECT_EQ(decode64Lenient("Zm8"), "fo");
    // "=" in the third place ends decoding even when groups follow.
    EXPECT_EQ(decode64Lenient("Zg==Zm9v"), "f");
    EXPECT_EQ(decode64Lenient("Zm8=Zm9v"), "fo");
    // Nothing is rejected: a character outside the alphabet counts as 255.
    EXPECT_EQ(decode64Lenient("!!!!"), "\xFF\xFF\xFF");
    EXPECT_EQ(decode64Lenient("Zm9v\nZm9v").substr(0, 3), "foo");
}

TEST(Base64, EncodeLengthRule) {
    std::string five = OpenSslEncode("12345");
    EXPECT_EQ(five.size(), 8u);
    std::string longer = OpenSslEncode(Bytes(200));
    EXPECT_EQ(longer.size(), 268u);
    EXPECT_EQ(longer.find('\n'), std::string::npos);
    EXPECT_EQ(base64EncodeOpenSsl(nullptr, 0), "");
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
    int n = base64DecodeOpenSsl("QUJD=", 5, out);
    EXPECT_GE(n, 0);
    EXPECT_EQ(out.size(), static_cast<size_t>(n));
    EXPECT_EQ(out.substr(0, 3), std::string("ABC").substr(0, out.size()));

    // Only the given length is read, and never past a zero byte.
    EXPECT_EQ(base64DecodeOpenSsl("Zm9vYmFy", 4, out), 3);
    EXPECT_EQ(out, "foo");
    const char withZero[] = "Zm9v\0Zm9v";
    EXPECT_EQ(base64DecodeOpenSsl(withZero, 9, out), 3);
    EXPECT_EQ(out, "foo");

    out = "kept";
    EXPECT_EQ(base64DecodeOpenSsl(nullptr, 4, out), -1);
    EXPECT_EQ(out, "kept");
}
