#include "qtutil/Base64.h"

#include <cstring>

namespace QTUTIL_HIDDEN qtutil {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// 0-63, -2 for '=', -1 for anything else.
int value(unsigned char c) {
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
    if (c == '=')
        return -2;
    return -1;
}

}  // namespace

void encodeBase64Triple(const unsigned char* in, char* out) {
    out[0] = kAlphabet[in[0] >> 2];
    out[1] = kAlphabet[((in[0] & 0x03) << 4) | (in[1] >> 4)];
    out[2] = kAlphabet[((in[1] & 0x0F) << 2) | (in[2] >> 6)];
    out[3] = kAlphabet[in[2] & 0x3F];
}

int encodeBase64Buf(const char* data, int len, char* out, int outLen) {
    if (len < 0 || !out || (len > 0 && !data))
        return -1;
    if (len > (0x7FFFFFFF / 4) * 3 - 2 || outLen < base64EncodedLength(len))
        return -1;
    const auto* in = reinterpret_cast<const unsigned char*>(data);
    int n = 0;
    int i = 0;
    for (; i + 3 <= len; i += 3, n += 4)
        encodeBase64Triple(in + i, out + n);
    int rest = len - i;
    if (rest > 0) {
        unsigned char last[3] = {0, 0, 0};
        std::memcpy(last, in + i, size_t(rest));
        encodeBase64Triple(last, out + n);
        out[n + 3] = '=';
        if (rest == 1)
            out[n + 2] = '=';
        n += 4;
    }
    return n;
}

int decodeBase64Quad(const char*& in, char*& out) {
    int v[4];
    for (int k = 0; k < 4; ++k)
        v[k] = value(static_cast<unsigned char>(in[k]));
    if (v[0] < 0 || v[1] < 0 || v[2] == -1 || v[3] == -1 || (v[2] == -2 && v[3] != -2))
        return -1;
    int bytes = v[2] == -2 ? 1 : v[3] == -2 ? 2 : 3;
    unsigned char b[3];
    b[0] = static_cast<unsigned char>((v[0] << 2) | (v[1] >> 4));
    b[1] = static_cast<unsigned char>(((v[1] & 0x0F) << 4) | (bytes > 1 ? v[2] >> 2 : 0));
    b[2] = static_cast<unsigned char>(((bytes > 1 ? v[2] : 0) & 0x03) << 6 | (bytes > 2 ? v[3] : 0));
    std::memcpy(out, b, size_t(bytes));
    in += 4;
    out += bytes;
    return bytes;
}

int decodeBase64Buf(const char* data, int len, char* out, int outLen) {
    if (len < 0 || len % 4 != 0 || outLen < base64DecodedLength(len) || (len > 0 && (!data || !out)))
        return -1;
    const char* in = data;
    char* o = out;
    for (int i = 0; i < len; i += 4) {
        int bytes = decodeBase64Quad(in, o);
        if (bytes < 0)
            return -1;
        if (bytes < 3 && i + 4 != len)
            return -1;  // padding only at the very end
    }
    return int(o - out);
}

void encodeBase64Bytes(const QByteArray& in, QByteArray& out) {
    QByteArray r(base64EncodedLength(in.size()), Qt::Uninitialized);
    int n = encodeBase64Buf(in.constData(), in.size(), r.data(), r.size());
    r.resize(n < 0 ? 0 : n);
    out = r;
}

bool decodeBase64Bytes(const QByteArray& in, QByteArray& out) {
    if (in.size() % 4 != 0)
        return false;
    QByteArray r(base64DecodedLength(in.size()), Qt::Uninitialized);
    int n = decodeBase64Buf(in.constData(), in.size(), r.data(), r.size());
    if (n < 0)
        return false;
    r.resize(n);
    out = r;
    return true;
}

void encodeBase64Str(const std::string& in, std::string& out) {
    QByteArray r;
    encodeBase64Bytes(QByteArray::fromRawData(in.data(), int(in.size())), r);
    out.assign(r.constData(), size_t(r.size()));
}

bool decodeBase64Str(const std::string& in, std::string& out) {
    QByteArray r;
    if (!decodeBase64Bytes(QByteArray::fromRawData(in.data(), int(in.size())), r))
        return false;
    out.assign(r.constData(), size_t(r.size()));
    return true;
}

bool encodeBase64Text(const QString& in, QString& out) {
    QByteArray r;
    encodeBase64Bytes(in.toUtf8(), r);
    out = QString::fromLatin1(r);
    return true;
}

bool decodeBase64Text(const QString& in, QString& out) {
    QByteArray r;
    if (!decodeBase64Bytes(in.toUtf8(), r))
        return false;
    int nul = r.indexOf('\0');
    if (nul >= 0)
        r.truncate(nul);
    out = QString::fromUtf8(r);
    return true;
}

}  // namespace qtutil
