/*
 * Reads and writes the basic fields that the records are built from. Errors travel in the stream's
 * status: a failed check sets ReadPastEnd, and later reads then give nothing. Callers can
 * therefore read a run of fields and test the status once at the end.
 */
#include "PptStream.h"

#include <cmath>
#include <limits>

#include <QIODevice>

namespace pagelens {

namespace {

// A sequential device has no usable size or position, so it can report just what has arrived so
// far.
qint64 bytesLeft(QDataStream& s) {
    QIODevice* d = s.device();
    if (!d)
        return 0;
    return d->isSequential() ? d->bytesAvailable() : d->size() - d->pos();
}

}  // namespace

// Reader and writer must both call this first, since these settings decide the byte layout.
void preparePptStream(QDataStream& s) {
    s.setVersion(QDataStream::Qt_4_6);
    s.setByteOrder(QDataStream::BigEndian);
    s.setFloatingPointPrecision(QDataStream::DoublePrecision);
}

void writeReal(QDataStream& s, float v) { s << double(v); }

void readReal(QDataStream& s, float& v) {
    double d = 0;
    s >> d;
    // Beyond the float range becomes an infinity of its sign, as the narrowing does in hardware.
    constexpr double kMax = std::numeric_limits<float>::max();
    // NaN fails both comparisons and is passed on as NaN.
    if (d > kMax)
        v = std::numeric_limits<float>::infinity();
    else if (d < -kMax)
        v = -std::numeric_limits<float>::infinity();
    else
        v = float(d);
}

void writeBytes(QDataStream& s, const QByteArray& bytes) { s << bytes; }

void readBytes(QDataStream& s, QByteArray& bytes) {
    bytes.clear();
    if (s.status() != QDataStream::Ok)
        return;
    quint32 len = 0;
    s >> len;
    // The null marker leaves the array null, while a length of 0 gives an empty array that is not
    // null.
    if (s.status() != QDataStream::Ok || len == 0xFFFFFFFFu)
        return;
    if (qint64(len) > bytesLeft(s) || len > quint32(std::numeric_limits<int>::max() - 64)) {
        s.setStatus(QDataStream::ReadPastEnd);
        return;
    }
    QByteArray read(int(len), Qt::Uninitialized);
    if (len && s.readRawData(read.data(), int(len)) != int(len)) {
        s.setStatus(QDataStream::ReadPastEnd);
        return;
    }
    // Assigned after the full read, so a failure never leaves partial bytes.
    bytes = read;
}

qint32 readCount(QDataStream& s, qint64 minBytes) {
    if (s.status() != QDataStream::Ok)
        return 0;
    qint32 count = 0;
    s >> count;
    if (s.status() != QDataStream::Ok || count <= 0)
        return 0;
    // Three effects of 64 bytes need 192, so 191 bytes left fail the stream. The 64-bit product
    // cannot overflow for the record sizes used here.
    if (qint64(count) * minBytes > bytesLeft(s)) {
        s.setStatus(QDataStream::ReadPastEnd);
        return 0;
    }
    return count;
}

}  // namespace pagelens
