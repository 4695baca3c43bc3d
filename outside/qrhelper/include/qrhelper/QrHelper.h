// Text to QR-code picture. Any thread; no state.
#pragma once

#include <QImage>
#include <QString>

#include "qrhelper_export.h"

namespace qrhelper {

// The white border around the symbol, in modules (the quiet zone the standard asks for).
constexpr int kQuietZone = 4;

// The text's UTF-8 bytes as a QR code (byte mode, error correction level M, the smallest version
// that holds them): one pixel per module, black on white, with the quiet zone; RGB32. A null image
// when the text does not fit the largest symbol.
QRHELPER_API QImage encodeText(const QString& text);

}  // namespace qrhelper
