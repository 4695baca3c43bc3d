// Whole-file reads and writes and MD5 digests.
#pragma once

#include <QByteArray>
#include <QString>

#include "qtutil/Namespace.h"

namespace QTUTIL_HIDDEN qtutil {

// The whole content; false (out unchanged) when the file cannot be opened for reading.
bool readFile(const QString& path, QByteArray& out);
inline bool readFileBytes(const QString& path, QByteArray& out) { return readFile(path, out); }
inline bool readFileAll(const QString& path, QByteArray& out) { return readFile(path, out); }
// Writes with truncation: 0 when every byte was written, else the QFile::FileError code.
int writeFile(const QByteArray& data, const QString& path);
bool writeFileOk(const QByteArray& data, const QString& path);
// 0 and the lower-case hex MD5 of the file, or the QFile::FileError code when it can't be opened.
int fileMd5(const QString& path, QString& md5);
QString md5Hex(const QByteArray& data);

}  // namespace qtutil
