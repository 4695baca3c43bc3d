/*
 * Checks the cipher for the remembered password against plain DES from OpenSSL and against the way
 * older clients read the result. RawDes gives the reference bytes and ClassicReader removes
 * padding as those clients do, so both directions are covered: old text read by the new code and
 * new text read by the old. The last test takes passwords through the ini file and back.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include "Common/ConfigMgr.h"
#include "Common/DesCipher.h"
#include "Common/RememberedPassword.h"
#include "testing/FakeClientCore.h"
#include "testing/TempEnv.h"
#include "utilix/Base64.h"

namespace {

const std::string kKey = "{7E3B5C1A-94D2-4F60-8A1E-2C9D0B6F4A37}";

// Plain DES-ECB over whole blocks, no padding: the reference the tests compare against.
std::string RawDes(const std::string& in, const std::string& key8, bool encrypt) {
    // DES is in OpenSSL's legacy provider. It is loaded once into a library context of its own, so
    // the rest of the process keeps its usual set of algorithms. The default provider has to be
    // named too, as loading one explicitly ends its automatic loading.
    static OSSL_LIB_CTX* ctx = [] {
        OSSL_LIB_CTX* c = OSSL_LIB_CTX_new();
        OSSL_PROVIDER_load(c, "legacy");
        OSSL_PROVIDER_load(c, "default");
        return c;
    }();
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(ctx, "DES-ECB", nullptr);
    EXPECT_NE(cipher, nullptr);
    EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex2(c, cipher, reinterpret_cast<const unsigned char*>(key8.data()), nullptr, encrypt,
                       nullptr);
    // Without padding the output is as long as the input, and the update call alone delivers every
    // block. The input therefore has to be a multiple of 8 bytes.
    EVP_CIPHER_CTX_set_padding(c, 0);
    std::string out(in.size(), '\0');
    int n = 0;
    EVP_CipherUpdate(c, reinterpret_cast<unsigned char*>(out.data()), &n,
                     reinterpret_cast<const unsigned char*>(in.data()), int(in.size()));
    EVP_CIPHER_CTX_free(c);
    EVP_CIPHER_free(cipher);
    return out;
}

// How the client always read a deciphered buffer: drop v bytes of value v (v < 8), then zeros.
std::string ClassicReader(std::string d) {
    unsigned v = d.empty() ? 0 : static_cast<unsigned char>(d.back());
    // "abc" followed by five bytes of 05 has v = 5 and shrinks to "abc". The size check comes
    // first, or d.size() - v would wrap around on a short text.
    if (v > 0 && v < 8 && d.size() >= v && d.compare(d.size() - v, v, std::string(v, char(v))) == 0)
        d.resize(d.size() - v);
    // This also takes zeros that belong to the text, not only those used as filling.
    while (!d.empty() && d.back() == '\0')
        d.pop_back();
    return d;
}

std::string Hex(const std::string& s) {
    static const char* digits = "0123456789ABCDEF";
    std::string h;
    // Taken as unsigned char so that bytes from 80 up do not turn negative and index outside
    // digits.
    for (unsigned char c : s) {
        h += digits[c >> 4];
        h += digits[c & 15];
    }
    return h;
}

TEST(DesCipherTest, IsStandardDesOnTheFirstEightKeyBytes) {
    // FIPS 46-3 worked example: key 133457799BBCDFF1, block 0123456789ABCDEF
    const std::string key("\x13\x34\x57\x79\x9B\xBC\xDF\xF1", 8);
    const std::string block("\x01\x23\x45\x67\x89\xAB\xCD\xEF", 8);
    std::string out;
    // The text after the eighth key byte has no effect: deciphering below with the eight bytes
    // alone gives the block back. A full block also stays 8 bytes long.
    ASSERT_TRUE(CDesCipher().EncryptString(block, key + "-rest of the key text", out));
    EXPECT_EQ(Hex(out), "85E813540F0AB405");
    std::string back;
    EXPECT_TRUE(CDesCipher().DecryptString(out, key, back));
    EXPECT_EQ(back, block);
}

TEST(DesCipherTest, LengthsAndPaddingMatchTheStoredForm) {
    // The padding byte is the number of bytes missing: "pass word!" has 10 bytes and gets six of
    // 06, and the two Chinese characters take 6 bytes in UTF-8 and get two of 02. A text that
    // fills its blocks gets none.
    const struct {
        std::string text;
        size_t cipherBytes;
        std::string classicPlain;  // what an older client enciphered
    } cases[] = {
        {"abc", 8, std::string("abc\x05\x05\x05\x05\x05", 8)},
        {"12345678", 8, "12345678"},
        {"1234567890abcdef", 16, "1234567890abcdef"},
        {"pass word!", 16, std::string("pass word!\x06\x06\x06\x06\x06\x06", 16)},
        {"密码", 8, std::string("密码\x02\x02", 8)},
    };
    for (const auto& c : cases) {
        std::string out;
        ASSERT_TRUE(CDesCipher().EncryptString(c.text, kKey, out)) << c.text;
        EXPECT_EQ(out.size(), c.cipherBytes) << c.text;
        EXPECT_EQ(out, RawDes(c.classicPlain, kKey.substr(0, 8), true))
            << "readable by older clients: " << c.text;
        std::string back;
        CDesCipher().DecryptString(out, kKey, back);
        EXPECT_EQ(back, c.text);
    }
    std::string untouched = "keep";
    EXPECT_FALSE(CDesCipher().EncryptString("", kKey, untouched));
    EXPECT_EQ(untouched, "keep");

    // Three characters become one block of 8 bytes, which Base64 turns into 12 characters.
    std::string stored = EncodeRememberedPassword("abc", kKey);
    EXPECT_EQ(stored.size(), 14u);  // 12 Base64 characters between the quotes
    EXPECT_EQ(stored.front(), '"');
    EXPECT_EQ(stored.back(), '"');
    EXPECT_EQ(EncodeRememberedPassword("", kKey), "");
}

TEST(DesCipherTest, DecipheringFollowsThePaddingRule) {
    std::string out = "x";
    // 12 bytes are not whole blocks. The call still returns true, so the caller sees it only by
    // the empty result, which replaces the old content of out.
    EXPECT_TRUE(CDesCipher().DecryptString(std::string(12, 'a'), kKey, out));
    EXPECT_EQ(out, "");
    EXPECT_TRUE(CDesCipher().DecryptString("", kKey, out));
    EXPECT_EQ(out, "");

    // a buffer written by an older client whose last block ends in 02 02
    std::string plain = std::string("0123456789abcd\x02\x02", 16);
    CDesCipher().DecryptString(RawDes(plain, kKey.substr(0, 8), true), kKey, out);
    EXPECT_EQ(out, "0123456789abcd");

    // only the first eight characters of the key text count
    std::string a, b;
    CDesCipher().EncryptString("secret", "{7E3B5C1-anything", a);
    CDesCipher().EncryptString("secret", "{7E3B5C1-something else", b);
    EXPECT_EQ(a, b);
}

TEST(DesCipherTest, TextsEndingInPaddingLikeBytesSurvive) {
    // The lengths are given so that the zero bytes become part of the strings. Each text ends in
    // bytes a reader could take for filling: stored as it is, "abcdefg" with a final 01 would come
    // back one character short.
    const std::string cases[] = {
        std::string("abcdefg\x01", 8),    std::string("abcdefghijklmno\x03", 16),
        std::string("abc\0", 4),          std::string("abcdefgh\0\0", 10),
        std::string("12345678\0", 9),     std::string("\0\0\0\0\0\0\0\x80", 8),
        std::string("abcdef\x02\x02", 8),
    };
    for (const auto& text : cases) {
        std::string enc, dec;
        ASSERT_TRUE(CDesCipher().EncryptString(text, kKey, enc));
        CDesCipher().DecryptString(enc, kKey, dec);
        EXPECT_EQ(dec, text) << Hex(text);
    }
    // an older client reads a password ending in 01 after a whole block right as well
    std::string enc;
    CDesCipher().EncryptString(std::string("abcdefg\x01", 8), kKey, enc);
    EXPECT_EQ(ClassicReader(RawDes(enc, kKey.substr(0, 8), false)), std::string("abcdefg\x01", 8));
}

class RememberedPasswordTest : public vt::test::TempEnvTest {};

TEST_F(RememberedPasswordTest, RoundTripsThroughConfigIni) {
    FakeClientCore core;
    CConfigMgr config;
    // With no key text in the settings, or no settings at all, the default is used.
    EXPECT_EQ(GetPasswordKeyText(&config), DEFAULT_PASSWORD_KEY);
    EXPECT_EQ(GetPasswordKeyText(nullptr), DEFAULT_PASSWORD_KEY);
    // Blanks, ; and = could upset an ini file, but only the quoted Base64 text is written there.
    const std::string passwords[] = {"abc", "Pa55 word;=", "口令123", std::string("xxxxxxx\x01", 8)};
    for (const auto& p : passwords) {
        std::string key = GetPasswordKeyText(&config);
        ASSERT_TRUE(config.WriteString("13800138000", EncodeRememberedPassword(p, key), "Password"));
        std::string stored;
        config.ReadString("13800138000", stored, "Password");
        EXPECT_EQ(stored.find('"'), std::string::npos) << "the reader drops the quotes";
        EXPECT_EQ(DecodeRememberedPassword(stored, key), p);
    }
    // a moved key text is a setting
    config.WriteString("PasswordKey", "{0000000-other}", "Security");
    EXPECT_EQ(GetPasswordKeyText(&config), "{0000000-other}");
    // Text that cannot be decoded gives an empty password.
    EXPECT_EQ(DecodeRememberedPassword("not base64 at all!", DEFAULT_PASSWORD_KEY), "");
}

}  // namespace
