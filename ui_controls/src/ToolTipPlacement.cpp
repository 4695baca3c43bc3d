/*
 * Computes a tooltip's label width and the place of its box and arrow. The tip opens from the
 * anchor toward c on both axes.
 */
#include "ui_controls/ToolTipPlacement.h"

namespace UICTL_HIDDEN ui_controls {

// Samples: 149 gives 180, 200 stays 200, 500 gives 180 and 1000 gives 250.
int toolTipLabelWidth(int w) {
    if (w < 150)
        return 180;
    if (w >= 1000)
        return w / 4;
    if (w < 210)
        return w;
    return 180;
}

ToolTipPlacement placeToolTip(const QPoint& anchor, const QSize& tipSize, const QPoint& c,
                              const QSize& arrowSize) {
    const bool opensLeft = anchor.x() > c.x();
    const bool opensUp = anchor.y() > c.y();
    const int aw = arrowSize.width();
    const int ah = arrowSize.height();
    ToolTipPlacement p;
    p.topLeft = QPoint(opensLeft ? anchor.x() - tipSize.width() : anchor.x(),
                       opensUp ? anchor.y() - tipSize.height() : anchor.y());
    p.margins = QMargins(0, opensUp ? 0 : ah, 0, opensUp ? ah : 0);
    const QPoint p0(opensLeft ? tipSize.width() : 0, opensUp ? tipSize.height() : 0);
    // With the anchor right of and below c, a 200 x 100 tip and a 12 x 8 arrow, the points are
    // (200, 100), (178, 91) and (190, 91).
    const QPoint p1(opensLeft ? p0.x() - (aw + 10) : p0.x() + 10,
                    opensUp ? p0.y() - (ah + 1) : p0.y() + (ah + 1));
    p.arrow[0] = p0;
    p.arrow[1] = p1;
    p.arrow[2] = p1 + QPoint(aw, 0);
    return p;
}

}  // namespace ui_controls
