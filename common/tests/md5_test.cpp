// MD5 against RFC 1321's vectors and against OpenSSL's digest, including digests taken midway.
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "testing/TempEnv.h"
#include "utilix/MD5.h"

namespace {

std::string ReferenceMd5(const std::string& data) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned len = 0;
    EVP_Digest(data.data(), data.size(), md, &len, EVP_md5(), nullptr);
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < len; ++i) {
        out += hex[md[i] >> 4];
        out += hex[md[i] & 15];
    }
    return out;
}

std::string Pattern(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 131 + 7) & 0xFF);
    return s;
}

}  // namespace

TEST(MD5, Rfc1321Vectors) {
    const struct {
        const char* input;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MD5(std::string(c.input)).toString(), c.digest) << c.input;
        MD5 bytes(c.input, strlen(c.input));
        EXPECT_EQ(bytes.toString(), c.digest) << c.input;
    }
}

TEST(MD5, MatchesOpenSslAtEveryBlockBoundary) {
    for (size_t n : {55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 1000, 1 << 20}) {
        std::string data = Pattern(n);
        EXPECT_EQ(MD5(data).toString(), ReferenceMd5(data)) << n;
        // Fed in uneven pieces.
        MD5 pieces;
        for (size_t i = 0; i < n; i += 37)
            pieces.update(data.data() + i, std::min<size_t>(37, n - i));
        EXPECT_EQ(pieces.toString(), ReferenceMd5(data)) << n;
    }
}

TEST(MD5, ContinuesAfterADigest) {
    MD5 md5;
    md5.update(std::string("ab"));
    EXPECT_EQ(md5.toString(), ReferenceMd5("ab"));
    md5.update(std::string("c"));
    EXPECT_EQ(md5.toString(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5.toString(), "900150983cd24fb0d6963f7d28e17f72");  // finalised once

    // Padding that spills into a second block must not disturb the pending input.
    for (size_t first : {56, 60, 63, 120}) {
        std::string data = Pattern(first + 50);
        MD5 m;
        m.update(data.data(), first);
        EXPECT_EQ(m.toString(), ReferenceMd5(data.substr(0, first))) << first;
        m.update(data.data() + first, 50);
        EXPECT_EQ(m.toString(), ReferenceMd5(data)) << first;
    }
}

TEST(MD5, DigestBytesAndReset) {
    MD5 md5(std::string("abc"));
    const unsigned char* d = md5.digest();
    EXPECT_EQ(d[0], 0x90);
    EXPECT_EQ(d[15], 0x72);
    md5.reset();
    EXPECT_EQ(md5.toString(), "d41d8cd98f00b204e9800998ecf8427e");
}

class MD5File : public vt::test::TempEnvTest {};

TEST_F(MD5File, ReadsAStreamToItsEnd) {
    std::string data = Pattern(5000);  // several BUFFER_SIZE reads and a partial one
    vt::test::WriteFile(env.path("f.bin"), data);
    std::ifstream in(env.path("f.bin"), std::ios::binary);
    MD5 md5(in);
    EXPECT_EQ(md5.toString(), ReferenceMd5(data));
    EXPECT_FALSE(in.is_open());

    std::ifstream missing(env.path("missing.bin"), std::ios::binary);
    MD5 none(missing);
    EXPECT_EQ(none.toString(), ReferenceMd5(""));
}
