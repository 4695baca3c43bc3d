#include "utilix/Rsa.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include <openssl/bio.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include "utilix/Base64.h"

EVP_PKEY* g_RsaKey = nullptr;
std::string g_strSelfPubKey;
std::string g_strSelfPriKey;
std::string g_strSerPubKey;

namespace {

constexpr size_t kPemLimit = 4095;  // longest PEM text the handshake accepts

struct BioFree {
    void operator()(BIO* b) const { BIO_free_all(b); }
};
struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CtxFree {
    void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
using BioPtr = std::unique_ptr<BIO, BioFree>;
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;
using CtxPtr = std::unique_ptr<EVP_PKEY_CTX, CtxFree>;

std::string BioText(BIO* bio) {
    char* data = nullptr;
    long len = BIO_get_mem_data(bio, &data);
    if (len <= 0 || !data)
        return std::string();
    return std::string(data, static_cast<size_t>(len));
}

PkeyPtr GenerateKey() {
    CtxPtr ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) <= 0)
        return nullptr;
    unsigned int bits = 1024;
    unsigned int e = 65537;
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_uint(OSSL_PKEY_PARAM_RSA_BITS, &bits),
        OSSL_PARAM_construct_uint(OSSL_PKEY_PARAM_RSA_E, &e),
        OSSL_PARAM_construct_end(),
    };
    if (EVP_PKEY_CTX_set_params(ctx.get(), params) <= 0)
        return nullptr;
    EVP_PKEY* key = nullptr;
    if (EVP_PKEY_generate(ctx.get(), &key) <= 0)
        return nullptr;
    return PkeyPtr(key);
}

}  // namespace

void RSA_InitKey() {
    try {
        PkeyPtr key = GenerateKey();
        if (!key)
            return;
        std::string pri, pub;
        BioPtr priBio(BIO_new(BIO_s_mem()));
        BioPtr pubBio(BIO_new(BIO_s_mem()));
        if (priBio && pubBio &&
            PEM_write_bio_PrivateKey_traditional(priBio.get(), key.get(), nullptr, nullptr, 0, nullptr,
                                                 nullptr) > 0 &&
            PEM_write_bio_PUBKEY(pubBio.get(), key.get()) > 0) {
            pri = BioText(priBio.get());
            pub = BioText(pubBio.get());
        }
        if (pri.empty() || pub.empty() || pri.size() > kPemLimit || pub.size() > kPemLimit)
            pri.clear(), pub.clear();
        EVP_PKEY_free(g_RsaKey);
        g_RsaKey = key.release();
        g_strSelfPriKey.swap(pri);
        g_strSelfPubKey.swap(pub);
    } catch (...) {
    }
}

std::string RSA_EncodeString(const char* text, const char* publicKeyPem, unsigned publicKeyLength) {
    try {
        if (!text || !publicKeyPem || publicKeyLength == 0)
            return std::string();
        // The PEM text must hold publicKeyLength characters before any zero byte.
        if (strnlen(publicKeyPem, publicKeyLength) != publicKeyLength ||
            publicKeyLength > static_cast<unsigned>(INT32_MAX))
            return std::string();
        BioPtr source(BIO_new_mem_buf(publicKeyPem, static_cast<int>(publicKeyLength)));
        if (!source)
            return std::string();
        PkeyPtr key(PEM_read_bio_PUBKEY(source.get(), nullptr, nullptr, nullptr));
        if (!key || !EVP_PKEY_is_a(key.get(), "RSA"))
            return std::string();

        const int k = EVP_PKEY_get_size(key.get());
        if (k <= 12)
            return std::string();
        const size_t blockLen = static_cast<size_t>(k) - 12;
        const size_t n = std::strlen(text);
        if (n == 0)
            return std::string();

        CtxPtr ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
        if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) <= 0 ||
            EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0)
            return std::string();

        const size_t blocks = (n + blockLen - 1) / blockLen;
        std::string cipher(blocks * static_cast<size_t>(k), '\0');
        for (size_t b = 0; b < blocks; ++b) {
            const size_t offset = b * blockLen;
            const size_t len = std::min(blockLen, n - offset);
            size_t outLen = static_cast<size_t>(k);
            auto* out = reinterpret_cast<unsigned char*>(cipher.data()) + b * static_cast<size_t>(k);
            if (EVP_PKEY_encrypt(ctx.get(), out, &outLen,
                                 reinterpret_cast<const unsigned char*>(text) + offset, len) <= 0 ||
                outLen != static_cast<size_t>(k))
                return std::string();
        }
        if (cipher.size() > UINT32_MAX)
            return std::string();
        return base64Encode(reinterpret_cast<const unsigned char*>(cipher.data()),
                            static_cast<unsigned>(cipher.size()));
    } catch (...) {
        return std::string();
    }
}

std::string RSA_DecodeString(const char* base64Text) {
    try {
        if (!base64Text || !g_RsaKey)
            return std::string();
        std::string cipher;
        size_t textLen = std::strlen(base64Text);
        if (textLen > UINT32_MAX || base64Decode(base64Text, static_cast<unsigned>(textLen), cipher) < 8)
            return std::string();

        // Whole blocks only: bytes after the last one are ignored. A text shorter than one block
        // holds no cipher block at all.
        const int k = EVP_PKEY_get_size(g_RsaKey);
        if (k <= 0 || cipher.size() < static_cast<size_t>(k))
            return std::string();
        cipher.resize(cipher.size() - cipher.size() % static_cast<size_t>(k));

        CtxPtr ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, g_RsaKey, nullptr));
        if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) <= 0 ||
            EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0)
            return std::string();
#ifdef OSSL_ASYM_CIPHER_PARAM_IMPLICIT_REJECTION
        // Bad padding must fail, not decrypt to random bytes.
        unsigned int implicit = 0;
        OSSL_PARAM params[] = {
            OSSL_PARAM_construct_uint(OSSL_ASYM_CIPHER_PARAM_IMPLICIT_REJECTION, &implicit),
            OSSL_PARAM_construct_end(),
        };
        EVP_PKEY_CTX_set_params(ctx.get(), params);
#endif

        std::string plain;
        std::string block(static_cast<size_t>(k), '\0');
        for (size_t offset = 0; offset < cipher.size(); offset += static_cast<size_t>(k)) {
            size_t outLen = block.size();
            if (EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char*>(block.data()), &outLen,
                                 reinterpret_cast<const unsigned char*>(cipher.data()) + offset,
                                 static_cast<size_t>(k)) <= 0 ||
                outLen < 1)
                return std::string();
            plain.append(block.data(), outLen);
        }
        size_t zero = plain.find('\0');
        if (zero != std::string::npos)
            plain.resize(zero);
        return plain;
    } catch (...) {
        return std::string();
    }
}
