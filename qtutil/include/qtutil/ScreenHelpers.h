// The task bar's place and the screen scale factor.
#pragma once

#include <QRect>

#include "qtutil/Namespace.h"

namespace QTUTIL_HIDDEN qtutil {

struct TaskbarInfo {
    QRect rect;    // in screen coordinates
    int edge = 3;  // 0 left, 1 top, 2 right, 3 bottom
    bool autoHide = false;
};

// From the primary screen: the strip its available geometry leaves out (the widest one).
TaskbarInfo getTaskbarInfo();
// The same from a screen's full and available geometry. A screen that reserves nothing gives an
// empty strip at the bottom with autoHide set.
TaskbarInfo taskbarFromGeometry(const QRect& screen, const QRect& available);

// When enable, the scale becomes the primary screen's horizontal logical DPI / 96.
void initScreenScale(bool enable);
float getScreenScale();

}  // namespace qtutil
