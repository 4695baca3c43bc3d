/*
 * Decodes a picture in two stages, first its declared size and then its pixels, so that an
 * oversized picture is refused before its memory is allocated.
 */
#include "PictureLoader.h"

#include <QBuffer>
#include <QImageReader>

#include "PagelensLog.h"

namespace pagelens {

QImage loadPicture(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // Both limits are needed: 10000 x 5000 passes the side limit but has 50 million pixels, over
    // the 40 million allowed. The product is taken in 64 bits.
    if (!size.isValid() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide ||
        qint64(size.width()) * size.height() > kMaxPicturePixels) {
        if (size.isValid())
            logLine(LOG_ERROR, "picture size refused! (%dx%d)", size.width(), size.height());
        return {};
    }
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

}  // namespace pagelens
