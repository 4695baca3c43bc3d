// The live layout's names for the local screen share of VScreenShare.
#include <QImage>

#include "plenova/PlenovaControl.h"
#include "plenova/VScreenShare.h"

namespace {

// Size of the simulated screen. getCatchedImg uses it both for the picture and for the size it
// reports.
const QSize kCapturedScreenSize(1280, 720);

}  // namespace

void VScreenShare::startShare() {
    PlenovaRecord("VScreenShare", "startShare", QString());
    Start();
    PlenovaPost([this] { emit s_notifyCatchedImg(); });
}

void VScreenShare::stopShare() {
    PlenovaRecord("VScreenShare", "stopShare", QString());
    Stop();
}

bool VScreenShare::isSharing() {
    PlenovaRecord("VScreenShare", "isSharing", QString());
    return m_started;
}

bool VScreenShare::isSharePaused() {
    PlenovaRecord("VScreenShare", "isSharePaused", QString());
    return m_paused;
}

bool VScreenShare::getCatchedImg(QByteArray& bytes, QSize& size) {
    PlenovaRecord("VScreenShare", "getCatchedImg", QString());
    // Without a running share, bytes and size are left untouched.
    if (!m_started)
        return false;
    // The shift is fixed at 2, so each call gives the same picture, beginning with the third
    // colour of the pattern.
    const QImage image =
        PlenovaControl::testPatternFrame(kCapturedScreenSize.width(), kCapturedScreenSize.height(), 2);
    // The bytes are copied because image is destroyed on return. At four bytes a pixel that makes
    // 1280 * 720 * 4 = 3686400 bytes.
    bytes = QByteArray(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes()));
    size = kCapturedScreenSize;
    return true;
}
