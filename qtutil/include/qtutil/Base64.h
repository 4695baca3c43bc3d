// Base64 with the standard alphabet and '=' padding, no line breaks, strict decoding (the Windows
// layer's codec, win/Base64.h) in the set's own forms. "8-bit text" is UTF-8 here.
#pragma once

#include <string>

#include <QByteArray>
#include <QString>

#include "qtutil/Namespace.h"

namespace QTUTIL_HIDDEN qtutil {

// 4 * ((n + 2) / 3) characters for n bytes; n / 4 * 3 bytes at most for n characters.
constexpr int base64EncodedLength(int bytes) { return 4 * ((bytes + 2) / 3); }
constexpr int base64DecodedLength(int chars) { return chars / 4 * 3; }

// Writes the characters (no terminator); -1 when outLen is below the encoded length.
int encodeBase64Buf(const char* data, int len, char* out, int outLen);
// Three bytes to four characters.
void encodeBase64Triple(const unsigned char* in, char* out);
// Returns the bytes written; -1 when len is no multiple of 4, outLen is below len / 4 * 3, or a
// character is outside the alphabet or a '=' stands anywhere but at the end of the last group.
int decodeBase64Buf(const char* data, int len, char* out, int outLen);
// Decodes the group at in (four characters), advances in by 4 and out by the bytes written
// (1 for "x==", 2 for "xx=", else 3); -1 for a bad group, nothing advanced then.
int decodeBase64Quad(const char*& in, char*& out);

void encodeBase64Bytes(const QByteArray& in, QByteArray& out);
bool decodeBase64Bytes(const QByteArray& in, QByteArray& out);
void encodeBase64Str(const std::string& in, std::string& out);
bool decodeBase64Str(const std::string& in, std::string& out);
// The 8-bit bytes of in, coded; always true.
bool encodeBase64Text(const QString& in, QString& out);
// Decoded and read as 8-bit text up to the first NUL byte; false (out unchanged) on bad input.
bool decodeBase64Text(const QString& in, QString& out);

}  // namespace qtutil
