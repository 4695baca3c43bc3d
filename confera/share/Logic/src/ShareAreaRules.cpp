/*
 * Does the pixel arithmetic for a resizable frame around a shared rectangle, with 4 px borders at
 * the sides and bottom and a 14 px strip on top that carries a centred tab. The hit test turns a
 * point into a region, and that region selects both the cursor and the way a drag reshapes the
 * frame. Nothing is stored between calls, so a drag is computed from the geometry at the press and
 * the whole move since then, not from the previous step. Hit test, tab and paint rectangles are
 * relative to the frame's own top-left corner.
 */
#include "confera_share_logic/ShareAreaRules.h"

namespace confera {

namespace {

constexpr int kTabWidth = 80;
constexpr int kTabHeight = 14;
constexpr int kEdge = 10;
constexpr int kMarkLength = 30;
constexpr int kMarkThickness = 4;

}  // namespace

QRect shareAreaOuterRect(const QRect& share) {
    // The 18 is the 14 px strip plus the 4 px bottom border. shareAreaInnerRect undoes exactly
    // this, so the two must change together.
    return QRect(share.left() - 4, share.top() - kTabHeight, share.width() + 8, share.height() + 18);
}

QRect shareAreaInnerRect(const QRect& frame) {
    return QRect(frame.left() + 4, frame.top() + kTabHeight, frame.width() - 8, frame.height() - 18);
}

// The ratio is width over height and must be above zero. The height truncates: 260 / (16/9) =
// 146.25 gives 146.
QSize shareAreaMinimumSize(double ratio) { return QSize(260, int(260 / ratio)); }

int shareAreaHitTest(const QPoint& p, const QSize& frame) {
    const int w = frame.width();
    const int h = frame.height();
    // The side bands come first and so own the corners, which reach 20 px down from the top but
    // only 10 px up from the bottom.
    if (p.x() <= kEdge) {
        if (p.y() < 20)
            return ShareAreaTopLeft;
        return p.y() > h - kEdge ? ShareAreaBottomLeft : ShareAreaLeft;
    }
    if (p.x() > w - kEdge) {
        if (p.y() < 20)
            return ShareAreaTopRight;
        return p.y() > h - kEdge ? ShareAreaBottomRight : ShareAreaRight;
    }
    if (p.y() <= kTabHeight) {
        const int tabLeft = (w - kTabWidth) / 2;
        return p.x() >= tabLeft && p.x() <= tabLeft + kTabWidth ? ShareAreaMove : ShareAreaTop;
    }
    return p.y() > h - kEdge ? ShareAreaBottom : ShareAreaNone;
}

QRect shareAreaDragGeometry(int region, const QRect& pressGeometry, const QPoint& delta, double ratio,
                            const QSize& minimum) {
    const int dx = delta.x();
    const int dy = delta.y();
    // The side that follows the dragged one, truncated towards zero: at 16:9 a dy of 9 gives a =
    // 16, a dx of -40 gives b = -22.
    const int a = int(dy * ratio);
    const int b = int(dx / ratio);
    QRect g = pressGeometry;
    switch (region) {
    case ShareAreaMove: g.translate(delta); break;
    case ShareAreaTop:
        g.setLeft(g.left() + a);
        g.setTop(g.top() + dy);
        break;
    // Corners follow the horizontal move alone; dy is ignored.
    case ShareAreaTopLeft:
    case ShareAreaLeft:
        g.setLeft(g.left() + dx);
        g.setTop(g.top() + b);
        break;
    case ShareAreaTopRight:
        // Moving right widens the frame, so the top must rise: b is subtracted.
        g.setTop(g.top() - b);
        g.setRight(g.right() + dx);
        break;
    case ShareAreaRight:
    case ShareAreaBottomRight:
        g.setRight(g.right() + dx);
        g.setBottom(g.bottom() + b);
        break;
    case ShareAreaBottom:
        g.setRight(g.right() + a);
        g.setBottom(g.bottom() + dy);
        break;
    case ShareAreaBottomLeft:
        g.setLeft(g.left() + dx);
        g.setBottom(g.bottom() - b);
        break;
    default: return pressGeometry;
    }
    // Width and height are raised to the minimum separately and the top-left corner is kept, so at
    // the minimum a left or top drag moves the opposite corner too.
    return QRect(g.topLeft(), g.size().expandedTo(minimum));
}

bool shareAreaCursor(int region, Qt::CursorShape* shape) {
    switch (region) {
    case ShareAreaMove: *shape = Qt::SizeAllCursor; return true;
    case ShareAreaTop:
    case ShareAreaBottom: *shape = Qt::SizeVerCursor; return true;
    case ShareAreaLeft:
    case ShareAreaRight: *shape = Qt::SizeHorCursor; return true;
    case ShareAreaTopLeft:
    case ShareAreaBottomRight: *shape = Qt::SizeFDiagCursor; return true;
    case ShareAreaTopRight:
    case ShareAreaBottomLeft: *shape = Qt::SizeBDiagCursor; return true;
    // The caller's shape is left untouched here.
    default: return false;
    }
}

QRect shareAreaTabRect(const QSize& frame) {
    return QRect((frame.width() - kTabWidth) / 2, 0, kTabWidth, kTabHeight);
}

QVector<QRect> shareAreaPaintRects(const QSize& frame) {
    const int w = frame.width();
    const int h = frame.height();
    const int m = kMarkLength;
    const int t = kMarkThickness;
    // Four 1 px lines, two bars for each corner, then the tab, which stays last. The lines lie
    // just outside shareAreaInnerRect, so they do not cover shared pixels.
    return {
        QRect(0, 13, w, 1),      QRect(0, h - 4, w, 1),     QRect(3, 10, 1, h),    QRect(w - 4, 10, 1, h),
        QRect(0, 10, m, t),      QRect(w - m, 10, m, t),    QRect(0, 10, t, m),    QRect(w - t, 10, t, m),
        QRect(0, h - m, t, m),   QRect(w - t, h - m, t, m), QRect(0, h - t, m, t), QRect(w - m, h - t, m, t),
        shareAreaTabRect(frame),
    };
}

}  // namespace confera
