// What the moments tests read of the pictures of their windows.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdlib>

#include "dui/TestDriver.h"
#include "dui/UIlib.h"

namespace momentstest {

// Pixels of the colour (each channel within 40) in the left `width` pixels of a picture.
inline int PixelsNear(const QImage& image, QColor colour, int width) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < std::min(width, image.width()); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
                 std::abs(c.blue() - colour.blue()) < 40;
        }
    return n;
}

// The picture of one control of the window (of several of one name, this one).
inline QImage GrabOf(const DuiLib::CTestDriver& driver, DuiLib::CPaintManagerUI& manager,
                     DuiLib::CControlUI* control) {
    const QImage all = driver.Grab();
    const double s = manager.GetScale() * all.devicePixelRatio();
    const RECT r = control->GetPos();
    return all.copy(
        QRect(int(r.left * s), int(r.top * s), int((r.right - r.left) * s), int((r.bottom - r.top) * s)));
}

}  // namespace momentstest
