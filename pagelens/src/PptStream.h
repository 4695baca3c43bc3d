// Reading and writing the fields of slide-animation data, a big-endian Qt data stream (format of
// Qt 4.6) with reals as 64-bit doubles. Counts and lengths come from outside: they are checked
// against the bytes left before anything is made for them.
#pragma once

#include <QByteArray>
#include <QDataStream>

namespace pagelens {

// Sets up a stream for slide-animation data.
void preparePptStream(QDataStream& s);

void writeReal(QDataStream& s, float v);
void readReal(QDataStream& s, float& v);

// Byte arrays: a uint32 length (0xFFFFFFFF for a null array), then the bytes.
void writeBytes(QDataStream& s, const QByteArray& bytes);
void readBytes(QDataStream& s, QByteArray& bytes);

// Reads an int32 count of records of at least minBytes each. A negative count reads nothing (0); a
// count the rest of the stream cannot hold fails the stream (status ReadPastEnd) and gives 0.
qint32 readCount(QDataStream& s, qint64 minBytes);

// Wire sizes of the smallest records, used to bound counts.
constexpr qint64 kMinPageBytes = 2 + 4 + 14 + 4 + 4;
constexpr qint64 kShapeMinBytes = 2 + 4 * 8 + 4;
constexpr qint64 kEffectBytes = 64;

}  // namespace pagelens
