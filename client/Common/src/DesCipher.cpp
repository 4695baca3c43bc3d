#include "Common/DesCipher.h"

#include <memory>
#include <mutex>

#include <openssl/evp.h>
#include <openssl/provider.h>

namespace {

// DES lives in OpenSSL 3's legacy provider. It is loaded into a library context of our own, so the
// rest of the process keeps the default provider set.
struct DesProvider {
    OSSL_LIB_CTX* ctx = nullptr;
    EVP_CIPHER* cipher = nullptr;
    DesProvider() {
        ctx = OSSL_LIB_CTX_new();
        if (!ctx)
            return;
        if (!OSSL_PROVIDER_load(ctx, "legacy") || !OSSL_PROVIDER_load(ctx, "default"))
            return;
        cipher = EVP_CIPHER_fetch(ctx, "DES-ECB", nullptr);
    }
    // kept for the life of the process: the cipher may be in use on other threads at exit
};

const EVP_CIPHER* DesEcb() {
    static DesProvider* provider = new DesProvider();
    return provider->cipher;
}

// Runs DES over whole blocks; false when DES is not available.
bool DesBlocks(const std::string& in, const std::string& keyText, bool encrypt, std::string* out) {
    const EVP_CIPHER* cipher = DesEcb();
    if (!cipher)
        return false;
    unsigned char key[8] = {};
    for (size_t i = 0; i < 8 && i < keyText.size(); ++i)
        key[i] = static_cast<unsigned char>(keyText[i]);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    if (!ctx || !EVP_CipherInit_ex2(ctx.get(), cipher, key, nullptr, encrypt ? 1 : 0, nullptr))
        return false;
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    std::string result(in.size() + 8, '\0');
    int n = 0, tail = 0;
    auto* dst = reinterpret_cast<unsigned char*>(result.data());
    if (!EVP_CipherUpdate(ctx.get(), dst, &n, reinterpret_cast<const unsigned char*>(in.data()),
                          static_cast<int>(in.size())) ||
        !EVP_CipherFinal_ex(ctx.get(), dst + n, &tail))
        return false;
    result.resize(static_cast<size_t>(n + tail));
    out->swap(result);
    return true;
}

// The client's classic padding.
std::string PadClassic(const std::string& in) {
    size_t r = in.size() % 8;
    if (r == 0)
        return in;
    return in + std::string(8 - r, static_cast<char>(8 - r));
}

std::string UnpadClassic(std::string d) {
    if (!d.empty()) {
        unsigned v = static_cast<unsigned char>(d.back());
        if (v > 0 && v < 8 && d.size() >= v) {
            bool all = true;
            for (size_t i = d.size() - v; i < d.size(); ++i)
                all = all && static_cast<unsigned char>(d[i]) == v;
            if (all)
                d.resize(d.size() - v);
        }
    }
    while (!d.empty() && d.back() == '\0')
        d.pop_back();
    return d;
}

std::string PadMarked(const std::string& in) {
    size_t align = (8 - in.size() % 8) % 8;
    std::string d = in + std::string(align, '\0') + std::string(7, '\0');
    d += static_cast<char>(align ? (0x80 | align) : 0);
    return d;
}

// The marked form's text, or false when d is not in that form.
bool UnpadMarked(const std::string& d, std::string* out) {
    if (d.size() < 16)
        return false;
    for (size_t i = d.size() - 8; i < d.size() - 1; ++i) {
        if (d[i] != '\0')
            return false;
    }
    unsigned b = static_cast<unsigned char>(d.back());
    if (b != 0 && (b & 0xF8) != 0x80)
        return false;
    size_t align = b & 7;
    size_t end = d.size() - 8 - align;
    for (size_t i = end; i < d.size() - 8; ++i) {
        if (d[i] != '\0')
            return false;
    }
    *out = d.substr(0, end);
    return true;
}

std::string Unpad(const std::string& d) {
    std::string text;
    if (UnpadMarked(d, &text))
        return text;
    return UnpadClassic(d);
}

}  // namespace

bool CDesCipher::EncryptString(const std::string& in, const std::string& keyText, std::string& out) {
    if (in.empty())
        return false;
    std::string plain = PadClassic(in);
    if (Unpad(plain) != in)
        plain = PadMarked(in);
    return DesBlocks(plain, keyText, true, &out);
}

bool CDesCipher::DecryptString(const std::string& in, const std::string& keyText, std::string& out) {
    out.clear();
    if (in.empty() || in.size() % 8 != 0)
        return true;
    std::string plain;
    if (!DesBlocks(in, keyText, false, &plain))
        return true;
    out = Unpad(plain);
    return true;
}
