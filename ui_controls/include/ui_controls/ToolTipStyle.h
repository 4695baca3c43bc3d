// The look and behaviour of one CToolTip.
#pragma once

#include <QColor>
#include <QSize>

#include "ui_controls/Namespace.h"

namespace UICTL_HIDDEN ui_controls {

struct ToolTipStyle {
    int arrowMode = 1;    // 0: centred on the anchor without arrow; else beside it with an arrow
    int showTime = 3000;  // ms until the tip closes itself; negative: no timer
    QColor borderColor = QColor(0, 0, 0, 255);
    QColor backgroundColor = QColor(255, 255, 200, 255);
    QColor textColor = QColor(0, 0, 0, 255);
    QSize arrowSize = QSize(30, 20);
    int closeOnClick = 1;  // a click on the text closes the tip
};

}  // namespace ui_controls
