#include "confera_video_logic/VideoWindowRules.h"

#include "confera_video_logic/VideoViewRegistry.h"

namespace confera {

int videoWatchState(const Plenova::UsrCamID& cam, bool visible) {
    if (!VideoViewRegistry::validCamera(cam))
        return 0;
    return visible ? 2 : 1;
}

QString videoDefinitionText(int definition) {
    if (definition <= 0)
        return QString();
    return definition == 1 ? QStringLiteral("HD") : QStringLiteral("UD");
}

bool videoFrameHasPicture(const Plenova::VideoImg& frame) {
    if (frame.width <= 0 || frame.height <= 0)
        return false;
    return qint64(frame.data.size()) >= qint64(frame.width) * qint64(frame.height) * 4;
}

QRect videoBackgroundRect(const QSize& widget, const QSize& picture) {
    const double factor = widget.width() / 1920.0;
    const int width = int(picture.width() * factor);
    const int height = int(picture.height() * factor);
    return QRect((widget.width() - width) / 2, (widget.height() - height) / 2, width, height);
}

}  // namespace confera
