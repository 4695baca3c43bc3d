// OpenSSL helpers of the service: its RSA key, the block cipher form of the handshake, MD5, Base64.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <openssl/evp.h>

namespace vt::svc {

struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;

std::string Md5Hex(const std::string& data);                       // 32 lower-case hex digits
std::string Sha1Hex(const std::string& data);                      // 40 lower-case hex digits
std::string Base64Encode(const std::string& data);                 // no line breaks
std::optional<std::string> Base64Decode(const std::string& text);  // strict: no white space

// A new RSA key (1024 bits, exponent 65537), or null.
PkeyPtr GenerateRsaKey();
// SubjectPublicKeyInfo PEM of the key.
std::string PublicKeyPem(EVP_PKEY* key);
// The lines between the PEM marker lines, joined by line feeds (no leading or trailing line feed).
std::string PemBody(const std::string& pem);
// A public key from a PEM body (white space anywhere is ignored), or null.
PkeyPtr PublicKeyFromBody(const std::string& body);

// PKCS#1 v1.5 in blocks: the plain text cut into pieces of at most blockPlain bytes, each enciphered
// into one modulus-sized block. Empty on failure.
std::string EncryptBlocks(EVP_PKEY* publicKey, const std::string& plain, size_t blockPlain);
// Deciphers every whole block of the cipher text; nullopt when the size is no multiple of the
// block or a block fails.
std::optional<std::string> DecryptBlocks(EVP_PKEY* privateKey, const std::string& cipher);

// One modulus-sized block that deciphers to a block of PKCS#1 type 1 (signature) padding, which
// type 2 decryption refuses. Empty on failure.
std::string BadPaddingBlock(EVP_PKEY* publicKey);

std::string RandomBytes(size_t count);
std::string RandomHex(size_t bytes);  // upper-case

}  // namespace vt::svc
