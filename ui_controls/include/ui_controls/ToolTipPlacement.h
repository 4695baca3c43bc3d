// Where a tool tip goes for its anchor, and how wide its text is laid out.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QSize>

#include "ui_controls/Namespace.h"

namespace UICTL_HIDDEN ui_controls {

// The label width for a text of the given natural (single-line) width: short texts get 180 and
// are centred, texts up to 210 keep their width, longer ones wrap at 180, very long ones at a
// quarter of their width.
int toolTipLabelWidth(int naturalWidth);

struct ToolTipPlacement {
    QPoint topLeft;    // global
    QMargins margins;  // the tip's contents margins, room for the arrow
    QPoint arrow[3];   // tip, base corners; in the tip's coordinates
};

// A tip of size tipSize (margins included) beside anchor: it opens away from the screen centre c.
ToolTipPlacement placeToolTip(const QPoint& anchor, const QSize& tipSize, const QPoint& screenCenter,
                              const QSize& arrowSize);

}  // namespace ui_controls
