/*
 * Converts between raw bytes and Base64 text by passing sized buffers to the codec in
 * win/Base64.h. The byte-array functions allocate a buffer, call the checked buffer functions and
 * shrink the result to the returned count; the std::string and QString forms build on them. In
 * those three forms a failed decode leaves the caller's output unchanged.
 */
#include "qtutil/Base64.h"

#include "win/Base64.h"

namespace QTUTIL_HIDDEN qtutil {

void encodeBase64Triple(const unsigned char* in, char* out) { Base64Encode(in, 3, out, 4); }

int encodeBase64Buf(const char* data, int len, char* out, int outLen) {
    if (len < 0 || outLen < 0 || !out || (len > 0 && !data))
        return -1;
    return Base64Encode(data, size_t(len), out, size_t(outLen));
}

// Both pointers move only on success, out by the number of bytes decoded, so a caller can step
// through consecutive groups.
int decodeBase64Quad(const char*& in, char*& out) {
    int bytes = Base64Decode(in, 4, out, 3);
    if (bytes < 0)
        return -1;
    in += 4;
    out += bytes;
    return bytes;
}

int decodeBase64Buf(const char* data, int len, char* out, int outLen) {
    if (len < 0 || outLen < 0 || (len > 0 && (!data || !out)))
        return -1;
    return Base64Decode(data, size_t(len), out, size_t(outLen));
}

void encodeBase64Bytes(const QByteArray& in, QByteArray& out) {
    QByteArray r(base64EncodedLength(in.size()), Qt::Uninitialized);
    int n = encodeBase64Buf(in.constData(), in.size(), r.data(), r.size());
    // This function returns no status, so a negative count from the encoder ends as an empty
    // result.
    r.resize(n < 0 ? 0 : n);
    out = r;
}

bool decodeBase64Bytes(const QByteArray& in, QByteArray& out) {
    // Refuses a text of incomplete groups before a buffer is made: 8 characters go on, 7 do not.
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
    // fromRawData wraps the string's bytes without copying them, so the view must not outlive in;
    // it ends with this statement.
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
    // The text stops at the first zero byte: decoded bytes 'a', 'b', 0, 'c' give "ab".
    int nul = r.indexOf('\0');
    if (nul >= 0)
        r.truncate(nul);
    out = QString::fromUtf8(r);
    return true;
}

}  // namespace qtutil
