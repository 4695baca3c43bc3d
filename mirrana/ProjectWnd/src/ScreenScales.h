// The screens as the toolkit scales them, for turning the toolkit's pixels into the X server's and
// back (ProjectWndLogic/ShareGeometry.h).
#pragma once

#include <QGuiApplication>
#include <QScreen>

#include <vector>

#include "ProjectWndLogic/ShareGeometry.h"

// The screens in device pixels, the primary first: a screen's logical top-left is its device one.
inline std::vector<ScreenScale> ScreenScales() {
    std::vector<ScreenScale> out;
    QList<QScreen*> screens = QGuiApplication::screens();
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        screens.removeAll(primary);
        screens.prepend(primary);
    }
    for (QScreen* screen : screens) {
        const QRect g = screen->geometry();
        const double factor = screen->devicePixelRatio();
        ScreenScale s;
        s.device.left = g.x();
        s.device.top = g.y();
        s.device.right = g.x() + qRound(g.width() * factor);
        s.device.bottom = g.y() + qRound(g.height() * factor);
        s.factor = factor;
        out.push_back(s);
    }
    return out;
}
