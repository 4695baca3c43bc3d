/*
 * Reads, writes and hashes whole files through QFile. The functions returning int give 0 for
 * success and a QFile error code otherwise.
 */
#include "qtutil/FileHelpers.h"

#include <QCryptographicHash>
#include <QFile>

namespace QTUTIL_HIDDEN qtutil {

bool readFile(const QString& path, QByteArray& out) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    out = f.readAll();
    return true;
}

int writeFile(const QByteArray& data, const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return f.error() != QFile::NoError ? int(f.error()) : int(QFile::OpenError);
    qint64 n = f.write(data);
    f.close();
    if (n != data.size())
        return f.error() != QFile::NoError ? int(f.error()) : int(QFile::WriteError);
    // Checked after close(), because buffered data may reach the disk only then and fail.
    return f.error() == QFile::NoError ? 0 : int(f.error());
}

bool writeFileOk(const QByteArray& data, const QString& path) { return writeFile(data, path) == 0; }

int fileMd5(const QString& path, QString& md5) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return f.error() != QFile::NoError ? int(f.error()) : int(QFile::OpenError);
    QCryptographicHash hash(QCryptographicHash::Md5);
    // Reading in pieces of 1 MiB keeps memory use small for large files. md5 is set after the last
    // piece, so it stays unchanged on failure.
    while (!f.atEnd()) {
        QByteArray piece = f.read(1048576);
        if (piece.isEmpty() && f.error() != QFile::NoError)
            return int(f.error());
        hash.addData(piece);
    }
    md5 = QString::fromLatin1(hash.result().toHex());
    return 0;
}

QString md5Hex(const QByteArray& data) {
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

}  // namespace qtutil
