// The area frame of area sharing: its geometry around the shared rectangle, where a press grabs
// it, how a drag moves or resizes it keeping the desktop's aspect ratio, and what of it is painted.
// Pure functions of window coordinates; any thread.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>
#include <Qt>

namespace confera {

// Drag regions of the frame.
enum ShareAreaRegion {
    ShareAreaNone = 0,
    ShareAreaMove = 1,  // the title tab
    ShareAreaTop = 2,
    ShareAreaTopLeft = 3,
    ShareAreaTopRight = 4,
    ShareAreaLeft = 5,
    ShareAreaRight = 6,
    ShareAreaBottom = 7,
    ShareAreaBottomLeft = 8,
    ShareAreaBottomRight = 9,
};

// The frame around a shared rectangle: 4 px on the sides and the bottom, 14 px (the tab) on top.
QRect shareAreaOuterRect(const QRect& share);
// The shared rectangle inside a frame geometry.
QRect shareAreaInnerRect(const QRect& frame);

// 260 px wide and as high as the desktop's width / height ratio gives (truncated).
QSize shareAreaMinimumSize(double ratio);

// The region under p (frame coordinates) of a frame of the given size.
int shareAreaHitTest(const QPoint& p, const QSize& frame);

// The geometry after dragging region by delta (global cursor movement since the press) from the
// geometry at the press; resizing keeps width / height at ratio up to truncation. The size never
// goes below minimum, the top-left corner stays where the drag put it.
QRect shareAreaDragGeometry(int region, const QRect& pressGeometry, const QPoint& delta, double ratio,
                            const QSize& minimum);

// The cursor over a region; false for ShareAreaNone (the cursor stays as it was).
bool shareAreaCursor(int region, Qt::CursorShape* shape);

// The title tab, centred on the top edge.
QRect shareAreaTabRect(const QSize& frame);
// The painted parts: the four lines, the eight corner marks and the tab.
QVector<QRect> shareAreaPaintRects(const QSize& frame);

}  // namespace confera
