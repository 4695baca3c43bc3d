// The process's RSA key pair (1024 bits, exponent 65537) and string encryption for the token
// handshake. Cipher texts travel as Base64 (base64Encode, no line breaks).
#pragma once

#include <string>

#include "utilix_export.h"

struct evp_pkey_st;
typedef struct evp_pkey_st EVP_PKEY;

// Set by RSA_InitKey; unguarded: RSA_InitKey must have finished before other threads read them.
UTILIX_API extern EVP_PKEY* g_RsaKey;
UTILIX_API extern std::string g_strSelfPubKey;  // SubjectPublicKeyInfo PEM
UTILIX_API extern std::string g_strSelfPriKey;  // PKCS#1 RSAPrivateKey PEM, unencrypted
UTILIX_API extern std::string g_strSerPubKey;   // for the caller; never touched here

// Makes a new key pair and fills the four items above; a second call replaces them.
UTILIX_API void RSA_InitKey();
// Encrypts text (up to its zero byte) with the PEM public key of publicKeyLength characters
// (SubjectPublicKeyInfo, or the PKCS#1 "RSA PUBLIC KEY" form of the same key), in blocks of key
// size - 12 bytes with PKCS#1 v1.5 padding. Empty on any failure.
UTILIX_API std::string RSA_EncodeString(const char* text, const char* publicKeyPem, unsigned publicKeyLength);
// Decrypts the Base64 text with g_RsaKey; the plain text ends at its first zero byte. Only whole
// blocks are decrypted: bytes after the last one are ignored. Empty on any failure (fewer bytes
// than one block, a block with bad padding).
UTILIX_API std::string RSA_DecodeString(const char* base64Text);
