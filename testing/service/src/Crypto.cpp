#include "Crypto.h"

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <cctype>

namespace vt::svc {
namespace {

struct CtxFree {
    void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
using CtxPtr = std::unique_ptr<EVP_PKEY_CTX, CtxFree>;

const char* kHex = "0123456789abcdef";

std::string DigestHex(const std::string& data, const EVP_MD* kind) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(data.data(), data.size(), digest, &len, kind, nullptr);
    std::string out;
    for (unsigned i = 0; i < len; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

}  // namespace

std::string Md5Hex(const std::string& data) { return DigestHex(data, EVP_md5()); }

std::string Sha1Hex(const std::string& data) { return DigestHex(data, EVP_sha1()); }

std::string RandomBytes(size_t count) {
    std::string buf(count, '\0');
    RAND_bytes(reinterpret_cast<unsigned char*>(buf.data()), static_cast<int>(buf.size()));
    return buf;
}

std::string RandomHex(size_t bytes) {
    static const char* up = "0123456789ABCDEF";
    std::string out;
    for (char ch : RandomBytes(bytes)) {
        unsigned char c = static_cast<unsigned char>(ch);
        out += up[c >> 4];
        out += up[c & 15];
    }
    return out;
}

std::string Base64Encode(const std::string& data) {
    std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
    int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    out.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return out;
}

std::optional<std::string> Base64Decode(const std::string& text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    for (char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '='))
            return std::nullopt;
    std::string out(text.size() / 4 * 3 + 1, '\0');
    int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0)
        return std::nullopt;
    size_t pad = 0;
    if (!text.empty() && text.back() == '=')
        pad = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

PkeyPtr GenerateRsaKey() { return PkeyPtr(EVP_RSA_gen(1024)); }

std::string PublicKeyPem(EVP_PKEY* key) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    if (!bio || PEM_write_bio_PUBKEY(bio.get(), key) != 1)
        return {};
    char* data = nullptr;
    long n = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(n));
}

std::string PemBody(const std::string& pem) {
    std::string body;
    size_t pos = 0;
    while (pos < pem.size()) {
        size_t end = pem.find('\n', pos);
        if (end == std::string::npos)
            end = pem.size();
        std::string line = pem.substr(pos, end - pos);
        pos = end + 1;
        if (line.empty() || line.rfind("-----", 0) == 0)
            continue;
        if (!body.empty())
            body += '\n';
        body += line;
    }
    return body;
}

PkeyPtr PublicKeyFromBody(const std::string& body) {
    std::string compact;
    for (char c : body)
        if (!std::isspace(static_cast<unsigned char>(c)))
            compact += c;
    auto der = Base64Decode(compact);
    if (!der || der->empty())
        return nullptr;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der->data());
    PkeyPtr key(d2i_PUBKEY(nullptr, &p, static_cast<long>(der->size())));
    if (key && EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA)
        return nullptr;
    return key;
}

std::string EncryptBlocks(EVP_PKEY* publicKey, const std::string& plain, size_t blockPlain) {
    if (!publicKey || plain.empty() || blockPlain == 0)
        return {};
    CtxPtr ctx(EVP_PKEY_CTX_new(publicKey, nullptr));
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1)
        return {};
    std::string out;
    for (size_t pos = 0; pos < plain.size(); pos += blockPlain) {
        std::string piece = plain.substr(pos, blockPlain);
        size_t len = 0;
        if (EVP_PKEY_encrypt(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(piece.data()),
                             piece.size()) != 1)
            return {};
        std::string block(len, '\0');
        if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char*>(block.data()), &len,
                             reinterpret_cast<const unsigned char*>(piece.data()), piece.size()) != 1)
            return {};
        block.resize(len);
        out += block;
    }
    return out;
}

std::string BadPaddingBlock(EVP_PKEY* publicKey) {
    if (!publicKey)
        return {};
    const size_t k = static_cast<size_t>(EVP_PKEY_get_size(publicKey));
    CtxPtr ctx(EVP_PKEY_CTX_new(publicKey, nullptr));
    if (k < 16 || !ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_NO_PADDING) != 1)
        return {};
    // 00 01 FF..FF 00 text: below the modulus, and type 1 where decryption wants type 2
    std::string plain(k, '\xFF');
    plain[0] = '\0';
    plain[1] = '\x01';
    plain.replace(k - 9, 9, std::string("\0bad-pad", 9));
    std::string block(k, '\0');
    size_t len = k;
    if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char*>(block.data()), &len,
                         reinterpret_cast<const unsigned char*>(plain.data()), plain.size()) != 1 ||
        len != k)
        return {};
    return block;
}

std::optional<std::string> DecryptBlocks(EVP_PKEY* privateKey, const std::string& cipher) {
    if (!privateKey)
        return std::nullopt;
    size_t k = static_cast<size_t>(EVP_PKEY_get_size(privateKey));
    if (k == 0 || cipher.empty() || cipher.size() % k != 0)
        return std::nullopt;
    CtxPtr ctx(EVP_PKEY_CTX_new(privateKey, nullptr));
    if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1)
        return std::nullopt;
    std::string out;
    for (size_t pos = 0; pos < cipher.size(); pos += k) {
        std::string block(k, '\0');
        size_t len = k;
        if (EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char*>(block.data()), &len,
                             reinterpret_cast<const unsigned char*>(cipher.data()) + pos, k) != 1)
            return std::nullopt;
        block.resize(len);
        out += block;
    }
    return out;
}

}  // namespace vt::svc
