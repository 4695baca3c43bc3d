// Reading a QR picture back with zbarimg (zbar-tools), a decoder independent of the encoder.
#pragma once

#include <QPixmap>
#include <QString>

#include "testing/Zbar.h"

namespace sharetest {

using vt::test::HaveZbar;

// The text zbarimg reads from the picture (saved into folder); false when it reads none.
inline bool ZbarRead(const QPixmap& picture, const QString& folder, QString* text) {
    const QString path = folder + "/qr-read.png";
    return picture.save(path) && vt::test::ZbarReadFile(path, text);
}

}  // namespace sharetest
