// Decoding the pictures of page result files and slide data, which come from outside: the size a
// picture declares is checked before its pixels are allocated.
#pragma once

#include <QByteArray>
#include <QImage>

namespace pagelens {

// Largest side and largest number of pixels of a picture that is decoded.
constexpr int kMaxPictureSide = 16384;
constexpr qint64 kMaxPicturePixels = 40'000'000;

// The picture in bytes, its format found from the bytes; a null image when the bytes are no
// picture or declare no size or a size beyond the limits above.
QImage loadPicture(const QByteArray& bytes);

}  // namespace pagelens
