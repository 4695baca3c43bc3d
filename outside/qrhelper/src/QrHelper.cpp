/*
 * The text's UTF-8 bytes go through libqrencode to a square matrix of modules, which is copied
 * into a white image; a failure on the way ends in a null image.
 */
#include "qrhelper/QrHelper.h"

#include <memory>

#include <qrencode.h>

namespace qrhelper {

namespace {

struct QrFree {
    void operator()(QRcode* code) const { QRcode_free(code); }
};
struct QrInputFree {
    void operator()(QRinput* input) const { QRinput_free(input); }
};

// An empty text has a symbol too (version 1, only the terminator and padding), which the
// library's one-call encoders refuse.
QRcode* encodeBytes(const QByteArray& bytes) {
    // Version 0 lets the library pick the smallest version that holds the data.
    std::unique_ptr<QRinput, QrInputFree> input(QRinput_new2(0, QR_ECLEVEL_M));
    if (!input)
        return nullptr;
    if (!bytes.isEmpty() && QRinput_append(input.get(), QR_MODE_8, bytes.size(),
                                           reinterpret_cast<const unsigned char*>(bytes.constData())) != 0)
        return nullptr;
    // Null here also means more bytes than the largest symbol holds; the caller frees the result.
    return QRcode_encodeInput(input.get());
}

}  // namespace

QImage encodeText(const QString& text) {
    std::unique_ptr<QRcode, QrFree> code(encodeBytes(text.toUtf8()));
    if (!code || code->width <= 0 || !code->data)
        return QImage();
    const int modules = code->width;
    // The smallest symbol, 21 modules wide, gives a side of 21 + 2 * 4 = 29 pixels.
    const int side = modules + 2 * kQuietZone;
    QImage image(side, side, QImage::Format_RGB32);
    if (image.isNull())
        return QImage();
    image.fill(Qt::white);
    const QRgb dark = qRgb(0, 0, 0);
    for (int y = 0; y < modules; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y + kQuietZone));
        for (int x = 0; x < modules; ++x) {
            // Bit 0 of a module's byte is its colour, 1 for dark; the higher bits describe its
            // role.
            if (code->data[y * modules + x] & 1)
                row[x + kQuietZone] = dark;
        }
    }
    return image;
}

}  // namespace qrhelper
