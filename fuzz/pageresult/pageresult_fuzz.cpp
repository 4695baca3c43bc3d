// Page result files (documents converted for a meeting, fetched from the meeting's file service):
// the header is checked, exactly the announced data is taken, and pictures are decoded only within
// their size limits.
#include <QBuffer>

#include "EmfDeal.h"
#include "FuzzSupport.h"
#include "PictureLoader.h"

// Runs the same bytes through two readers, each from a fresh buffer at position 0, and compares
// them. The plain reader's result is checked against the raw input; the decoder may refuse more,
// but what it accepts must match the plain reader. Accepted JPG or PNG data then goes to the
// picture loader.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    QByteArray read;
    const int code = EmfDeal::readRsltFile(in, "fuzz", read);
    if (code != DocCovRslt::PAGE_FORMAT_NONE) {
        // Comes before the indexing below, as a shorter input has no data[13].
        fuzz::Check(size >= 14, "a file shorter than its header was read");
        // The size is little-endian in bytes 10 to 13: 05 01 00 00 announces 5 + 256 = 261 bytes.
        const uint32_t announced = uint32_t(data[10]) | uint32_t(data[11]) << 8 | uint32_t(data[12]) << 16 |
                                   uint32_t(data[13]) << 24;
        fuzz::Check(uint32_t(read.size()) == announced, "the data read is not the announced size");
        fuzz::Check(read == bytes.mid(14, read.size()), "the data read is not what follows the header");
    }
    QBuffer again;
    again.setData(bytes);
    again.open(QIODevice::ReadOnly);
    QByteArray decoded;
    const int decodedCode = EmfDeal::decodeRsltFile(again, "fuzz", decoded);
    // Empty data may pass the plain reader, but the decoder must then answer PAGE_FORMAT_NONE.
    fuzz::Check(decodedCode == DocCovRslt::PAGE_FORMAT_NONE ||
                    (decodedCode == code && decoded == read && !decoded.isEmpty()),
                "decodeEmf answered what the reader did not");
    fuzz::Check(decodedCode == DocCovRslt::PAGE_FORMAT_NONE || (decodedCode >= 2 && decodedCode <= 4),
                "decodeEmf passed a format it refuses");
    if (decodedCode == DocCovRslt::PAGE_FORMAT_JPG || decodedCode == DocCovRslt::PAGE_FORMAT_PNG) {
        const QImage img = pagelens::loadPicture(decoded);
        // A null image is a valid refusal; the product is taken in 64 bits so it cannot wrap.
        fuzz::Check(img.isNull() || (img.width() <= pagelens::kMaxPictureSide &&
                                     qint64(img.width()) * img.height() <= pagelens::kMaxPicturePixels),
                    "a picture beyond the limits was decoded");
    }
    return 0;
}
