// The process key pair and block encryption, checked against OpenSSL used directly.
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include "utilix/Base64.h"
#include "utilix/Rsa.h"

namespace {

class RsaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!g_RsaKey)
            RSA_InitKey();
    }
};

std::string Text(size_t n) {
    std::string s(n, 'x');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>('!' + (i * 7) % 90);
    return s;
}

std::string Encode(const std::string& text) {
    return RSA_EncodeString(text.c_str(), g_strSelfPubKey.c_str(),
                            static_cast<unsigned>(g_strSelfPubKey.size()));
}

std::string Decode64(const std::string& text) {
    std::string out;
    base64Decode(text.c_str(), static_cast<unsigned>(text.size()), out);
    return out;
}

std::string Encode64(const std::string& bytes) {
    return base64Encode(reinterpret_cast<const unsigned char*>(bytes.data()),
                        static_cast<unsigned>(bytes.size()));
}

EVP_PKEY* ReadPrivate(const std::string& pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return key;
}

// Encrypts one block with OpenSSL directly.
std::string ReferenceEncrypt(const std::string& plain) {
    BIO* bio = BIO_new_mem_buf(g_strSelfPubKey.data(), static_cast<int>(g_strSelfPubKey.size()));
    EVP_PKEY* key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key, nullptr);
    EVP_PKEY_encrypt_init(ctx);
    EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING);
    std::string out(128, '\0');
    size_t len = out.size();
    EVP_PKEY_encrypt(ctx, reinterpret_cast<unsigned char*>(out.data()), &len,
                     reinterpret_cast<const unsigned char*>(plain.data()), plain.size());
    out.resize(len);
    EVP_PKEY_CTX_free(ctx);
    EVP_PKEY_free(key);
    return out;
}

}  // namespace

TEST_F(RsaTest, KeyTextsArePemOfTheRightForms) {
    ASSERT_NE(g_RsaKey, nullptr);
    EXPECT_EQ(g_strSelfPubKey.rfind("-----BEGIN PUBLIC KEY-----\n", 0), 0u);
    EXPECT_EQ(g_strSelfPriKey.rfind("-----BEGIN RSA PRIVATE KEY-----\n", 0), 0u);
    std::istringstream lines(g_strSelfPubKey);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 64u);

    EVP_PKEY* key = ReadPrivate(g_strSelfPriKey);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(EVP_PKEY_get_bits(key), 1024);
    BIGNUM* e = nullptr;
    ASSERT_TRUE(EVP_PKEY_get_bn_param(key, "e", &e));
    EXPECT_EQ(BN_get_word(e), 65537u);
    BN_free(e);
    EVP_PKEY_free(key);
    EXPECT_TRUE(g_strSerPubKey.empty());
}

TEST_F(RsaTest, RoundTripsAtEveryBlockBoundary) {
    const struct {
        size_t length;
        size_t base64Length;
    } cases[] = {{1, 172}, {115, 172}, {116, 172}, {117, 344}, {232, 344}, {233, 512}, {1000, 1536}};
    for (const auto& c : cases) {
        std::string text = Text(c.length);
        std::string cipher = Encode(text);
        EXPECT_EQ(cipher.size(), c.base64Length) << c.length;
        EXPECT_EQ(RSA_DecodeString(cipher.c_str()), text) << c.length;
    }
}

TEST_F(RsaTest, BlocksAreStandardPkcs1) {
    // Each 128-byte block decrypts with OpenSSL alone to a piece of at most 116 bytes.
    std::string text = Text(300);
    std::string cipher = Decode64(Encode(text));
    ASSERT_EQ(cipher.size(), 3u * 128);
    EVP_PKEY* key = ReadPrivate(g_strSelfPriKey);
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key, nullptr);
    EVP_PKEY_decrypt_init(ctx);
    EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING);
    std::string joined;
    for (size_t b = 0; b < 3; ++b) {
        unsigned char out[128];
        size_t len = sizeof out;
        ASSERT_GT(EVP_PKEY_decrypt(ctx, out, &len,
                                   reinterpret_cast<const unsigned char*>(cipher.data()) + b * 128, 128),
                  0);
        EXPECT_EQ(len, b < 2 ? 116u : 68u);
        joined.append(reinterpret_cast<char*>(out), len);
    }
    EXPECT_EQ(joined, text);
    EVP_PKEY_CTX_free(ctx);
    EVP_PKEY_free(key);

    // And what OpenSSL encrypts alone decrypts here, up to the first zero byte.
    std::string two = ReferenceEncrypt("first") + ReferenceEncrypt(std::string("second\0tail", 11));
    EXPECT_EQ(RSA_DecodeString(Encode64(two).c_str()), std::string("firstsecond"));
}

// Besides the SubjectPublicKeyInfo form, the PKCS#1 "RSA PUBLIC KEY" form of the same key is read.
TEST_F(RsaTest, EncryptsWithAPkcs1PublicKeyToo) {
    EVP_PKEY* key = ReadPrivate(g_strSelfPriKey);
    ASSERT_NE(key, nullptr);
    unsigned char* der = nullptr;
    const int derLen = i2d_PublicKey(key, &der);
    ASSERT_GT(derLen, 0);
    BIO* bio = BIO_new(BIO_s_mem());
    ASSERT_GT(PEM_write_bio(bio, "RSA PUBLIC KEY", "", der, derLen), 0);
    char* data = nullptr;
    const long pemLen = BIO_get_mem_data(bio, &data);
    const std::string pem(data, static_cast<size_t>(pemLen));
    BIO_free(bio);
    OPENSSL_free(der);
    EVP_PKEY_free(key);
    ASSERT_EQ(pem.rfind("-----BEGIN RSA PUBLIC KEY-----\n", 0), 0u);
    const std::string cipher = RSA_EncodeString("hello", pem.c_str(), static_cast<unsigned>(pem.size()));
    EXPECT_EQ(cipher.size(), 172u);
    EXPECT_EQ(RSA_DecodeString(cipher.c_str()), "hello");
}

TEST_F(RsaTest, EncryptionFailures) {
    const std::string& pem = g_strSelfPubKey;
    const unsigned len = static_cast<unsigned>(pem.size());
    EXPECT_EQ(RSA_EncodeString("", pem.c_str(), len), "");
    EXPECT_EQ(RSA_EncodeString("abc", pem.c_str(), len - 30), "");
    EXPECT_EQ(RSA_EncodeString("abc", pem.c_str(), len + 10), "");  // past the text's end
    EXPECT_EQ(RSA_EncodeString("abc", "not a key", 9), "");
    EXPECT_EQ(RSA_EncodeString("abc", g_strSelfPriKey.c_str(), static_cast<unsigned>(g_strSelfPriKey.size())),
              "");
    EXPECT_EQ(RSA_EncodeString(nullptr, pem.c_str(), len), "");
}

TEST_F(RsaTest, MalformedCipherTextsFail) {
    std::string cipher = Decode64(Encode(Text(200)));  // two blocks
    ASSERT_EQ(cipher.size(), 256u);
    const std::string cases[] = {
        "",
        std::string(7, 'a'),     // fewer than 8 bytes
        cipher.substr(0, 100),   // shorter than a block
        std::string(128, '\0'),  // bad padding
        cipher.substr(0, 128) + std::string(128, '\x01'),
        cipher.substr(0, 128) + std::string(128, '\x01') + std::string(44, 'z'),
    };
    for (const auto& c : cases)
        EXPECT_EQ(RSA_DecodeString(Encode64(c).c_str()), "") << c.size();
    EXPECT_EQ(RSA_DecodeString(nullptr), "");
}

TEST_F(RsaTest, BytesAfterTheLastWholeBlockAreIgnored) {
    const std::string text = Text(200);
    const std::string cipher = Decode64(Encode(text));  // two blocks
    ASSERT_EQ(cipher.size(), 256u);
    const struct {
        std::string bytes;
        std::string want;
    } cases[] = {
        {cipher + std::string(44, 'z'), text},  // 300 bytes: two blocks, 44 ignored
        {cipher + std::string(1, '\0'), text},        {cipher + cipher.substr(0, 127), text},
        {cipher.substr(0, 200), text.substr(0, 116)},  // one block, 72 ignored
        {cipher.substr(0, 129), text.substr(0, 116)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RSA_DecodeString(Encode64(c.bytes).c_str()), c.want) << c.bytes.size();
}

TEST_F(RsaTest, NothingDecryptsWithoutAKey) {
    std::string cipher = Encode("hello");
    EVP_PKEY* saved = g_RsaKey;
    g_RsaKey = nullptr;
    EXPECT_EQ(RSA_DecodeString(cipher.c_str()), "");
    g_RsaKey = saved;
    EXPECT_EQ(RSA_DecodeString(cipher.c_str()), "hello");
}

TEST_F(RsaTest, SecondInitReplacesThePair) {
    std::string oldPub = g_strSelfPubKey;
    std::string cipher = Encode("hello");
    RSA_InitKey();
    EXPECT_NE(g_strSelfPubKey, oldPub);
    EXPECT_EQ(RSA_DecodeString(Encode("again").c_str()), "again");
    EXPECT_NE(RSA_DecodeString(cipher.c_str()), "hello");
}
