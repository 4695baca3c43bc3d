#include "win/Base64.h"

#include <climits>
#include <utility>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(unsigned char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

}  // namespace

int Base64Encode(const void* bytes, size_t length, char* out, size_t capacity) {
    if (length > static_cast<size_t>(INT_MAX) / 4 * 3)
        return -1;
    size_t need = 4 * ((length + 2) / 3);
    if (capacity < need)
        return -1;
    const auto* in = static_cast<const unsigned char*>(bytes);
    size_t o = 0;
    for (size_t i = 0; i < length; i += 3) {
        unsigned b0 = in[i];
        unsigned b1 = i + 1 < length ? in[i + 1] : 0;
        unsigned b2 = i + 2 < length ? in[i + 2] : 0;
        out[o++] = kAlphabet[b0 >> 2];
        out[o++] = kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
        out[o++] = i + 1 < length ? kAlphabet[((b1 & 15) << 2) | (b2 >> 6)] : '=';
        out[o++] = i + 2 < length ? kAlphabet[b2 & 63] : '=';
    }
    return static_cast<int>(o);
}

int Base64Decode(const char* chars, size_t length, void* out, size_t capacity) {
    if (length % 4 != 0 || length > static_cast<size_t>(INT_MAX) || capacity < 3 * (length / 4))
        return -1;
    auto* o = static_cast<unsigned char*>(out);
    size_t n = 0;
    for (size_t i = 0; i < length; i += 4) {
        bool last = i + 4 == length;
        auto c = reinterpret_cast<const unsigned char*>(chars + i);
        int a = ValueOf(c[0]);
        int b = ValueOf(c[1]);
        bool pad2 = c[2] == '=';
        bool pad3 = c[3] == '=';
        int cc = pad2 ? 0 : ValueOf(c[2]);
        int d = pad3 ? 0 : ValueOf(c[3]);
        if (a < 0 || b < 0 || cc < 0 || d < 0)
            return -1;
        if ((pad2 || pad3) && !last)
            return -1;
        if (pad2 && !pad3)
            return -1;
        o[n++] = static_cast<unsigned char>((a << 2) | (b >> 4));
        if (!pad2)
            o[n++] = static_cast<unsigned char>(((b & 15) << 4) | (cc >> 2));
        if (!pad3)
            o[n++] = static_cast<unsigned char>(((cc & 3) << 6) | d);
    }
    return static_cast<int>(n);
}

std::string Base64EncodeString(std::string_view bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int n = Base64Encode(bytes.data(), bytes.size(), out.data(), out.size());
    out.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return out;
}

bool Base64DecodeString(std::string_view chars, std::string& bytes) {
    if (chars.size() % 4 != 0)
        return false;
    std::string out(3 * (chars.size() / 4), '\0');
    int n = Base64Decode(chars.data(), chars.size(), out.data(), out.size());
    if (n < 0)
        return false;
    out.resize(static_cast<size_t>(n));
    bytes = std::move(out);
    return true;
}
