/*
 * Works out the geometry and stacking of items on a canvas with pure functions that keep nothing
 * between calls. The resize functions form a chain: liveHitHandle picks a handle, liveResizeAnchor
 * names the corner that stays, and liveResizeRect builds the new rectangle from that corner and
 * the dragged point. The z values from liveRaisedZ and liveLoweredZ are of the kind liveIsCovered
 * compares, and liveVisibleEntries asks liveIsCovered about each entry in turn.
 */
#include "confera_live_logic/LiveLayoutRules.h"

#include <cmath>

#include <QtMath>

namespace confera::live {

int overlayFormat(bool hasAlpha) { return hasAlpha ? kOverlayFormatAlpha : kOverlayFormatOpaque; }

int liveItemSideFor(int outputWidth) { return outputWidth / 3; }

// The two enums are numbered differently, so a cast would not do: media is 2 as an item and 3 as a
// record, a picture the reverse. Captions have no record kind of their own and travel as pictures.
int recordKindOf(int itemKind) {
    switch (itemKind) {
    case LiveVideoKind: return LiveVideoRecord;
    case LiveScreenKind: return LiveScreenRecord;
    case LiveMediaKind: return LiveMediaRecord;
    default: return LivePicRecord;
    }
}

float liveFitScale(const QSize& parent, const QSize& output) {
    if (output.width() <= 0 || output.height() <= 0)
        return 1.0f;
    // The frame's 2 pixels come off before scaling; liveViewFit adds them back to the view's size.
    const int availableWidth = parent.width() - 2;
    const int availableHeight = parent.height() - 2;
    float s = float(availableWidth) / float(output.width());
    // The width decides unless the height it gives, rounded as liveViewFit rounds it, is too tall.
    // For a 1002x452 parent and 1920x1080 output, 1000/1920 gives 563 rows against 450 available,
    // so the scale becomes 450/1080.
    if (int(float(output.height()) * s + 0.5f) > availableHeight)
        s = float(availableHeight) / float(output.height());
    return s;
}

LiveViewFit liveViewFit(const QSize& parent, const QSize& output) {
    LiveViewFit fit;
    fit.scale = liveFitScale(parent, output);
    fit.viewSize = QSize(qRound(output.width() * fit.scale) + 2, qRound(output.height() * fit.scale) + 2);
    fit.viewPos =
        QPoint((parent.width() - fit.viewSize.width()) / 2, (parent.height() - fit.viewSize.height()) / 2);
    return fit;
}

LivePlacement livePlace(bool fit, const QSizeF& scene, double aspect, const QPointF& pos, const QRectF& rect,
                        float itemSide) {
    LivePlacement placement;
    if (fit) {
        const qreal W = scene.width();
        const qreal H = scene.height();
        if (aspect > 0) {
            qreal w = W;
            qreal h = W / aspect;
            // Full width is tried first. A 4:3 item on 1920x1080 would be 1440 high, so it takes
            // the full height instead, 1440 wide, and is placed at x 240.
            if (H < h) {
                h = H;
                w = H * aspect;
                placement.pos = QPointF((W - w) / 2, 0);
            } else {
                placement.pos = QPointF(0, (H - h) / 2);
            }
            // The rectangle starts at 0,0, so pos alone carries the centring; the caller's pos and
            // rect play no part in a fit.
            placement.rect = QRectF(0, 0, w, h);
        } else {
            placement.pos = QPointF(0, 0);
            placement.rect = QRectF(0, 0, W, H);
        }
        return placement;
    }
    placement.pos = pos;
    const qreal height = aspect > 0 ? itemSide / aspect : itemSide;
    placement.rect = QRectF(rect.topLeft(), QSizeF(itemSide, height));
    return placement;
}

QRectF liveAspectRect(const QRectF& rect, double aspect) {
    if (aspect <= 0)
        return rect;
    return QRectF(rect.topLeft(), QSizeF(rect.width(), rect.width() / aspect));
}

QRectF liveHandleRect(int handle, const QRectF& rect, int size) {
    // Moving the centre inwards by half a side keeps the handle inside the rectangle, touching its
    // edge. With size 8 on a 160x90 rectangle, handle 0 is centred at 156,86 and starts at 152,82.
    const qreal half = size / 2.0;
    QPointF centre;
    switch (handle) {
    case 0: centre = rect.bottomRight() + QPointF(-half, -half); break;
    case 1: centre = QPointF(rect.right(), rect.center().y()) + QPointF(-half, 0); break;
    case 2: centre = rect.topRight() + QPointF(-half, half); break;
    case 3: centre = rect.bottomLeft() + QPointF(half, -half); break;
    case 4: centre = QPointF(rect.left(), rect.center().y()) + QPointF(half, 0); break;
    case 5: centre = rect.topLeft() + QPointF(half, half); break;
    case 6: centre = QPointF(rect.center().x(), rect.top()) + QPointF(0, half); break;
    case 7: centre = QPointF(rect.center().x(), rect.bottom()) + QPointF(0, -half); break;
    default: return QRectF();
    }
    return QRectF(centre.x() - half, centre.y() - half, size, size);
}

int liveHitHandle(const QRectF& rect, const QPointF& point, int size) {
    // Corners come before edges, so on an item so small that handles overlap the corner is the one
    // taken.
    static const int kHandleOrder[] = {0, 2, 3, 5, 1, 4, 7, 6};
    for (int handle : kHandleOrder) {
        if (liveHandleRect(handle, rect, size).contains(point))
            return handle;
    }
    return -1;
}

// An edge handle also gets a corner, one on the opposite edge. liveResizeRect grows the rectangle
// from this point, so both functions must agree on the corner for each handle.
QPointF liveResizeAnchor(int handle, const QRectF& rect) {
    switch (handle) {
    case 0:
    case 1:
    case 7: return rect.topLeft();
    case 2: return rect.bottomLeft();
    case 3: return rect.topRight();
    default: return rect.bottomRight();
    }
}

QRectF liveResizeRect(int handle, const QPointF& point, const QPointF& anchor, double aspect, int fixedWidth,
                      int fixedHeight) {
    qreal px = point.x();
    qreal py = point.y();
    const qreal ax = anchor.x();
    const qreal ay = anchor.y();
    switch (handle) {
    case 0:
        // Holding the point at least one unit beyond the anchor stops the rectangle from turning
        // inside out or becoming empty. The other corners do the same in their own directions.
        px = qMax(px, ax + 1);
        py = qMax(py, ay + 1);
        // With an aspect the height follows from the width and the point's y no longer counts:
        // dragging to 320,5 from 0,0 at 16:9 gives 320x180.
        if (aspect > 0)
            py = ay + std::abs(px - ax) / aspect;
        return QRectF(QPointF(ax, ay), QPointF(px, py));
    case 2:
        px = qMax(px, ax + 1);
        py = qMin(py, ay - 1);
        if (aspect > 0)
            py = ay - std::abs(px - ax) / aspect;
        return QRectF(QPointF(ax, py), QPointF(px, ay));
    case 3:
        px = qMin(px, ax - 1);
        py = qMax(py, ay + 1);
        if (aspect > 0)
            py = ay + std::abs(px - ax) / aspect;
        return QRectF(QPointF(px, ay), QPointF(ax, py));
    case 5:
        px = qMin(px, ax - 1);
        py = qMin(py, ay - 1);
        if (aspect > 0)
            py = ay - std::abs(px - ax) / aspect;
        return QRectF(QPointF(px, py), QPointF(ax, ay));
    case 1:
    case 4: {
        // Edge drags work in whole units, cut towards zero and never below 1.
        const int width = qMax(1, handle == 1 ? int(px - ax) : int(ax - px));
        const int height = aspect > 0 ? int(width / aspect) : fixedHeight;
        if (handle == 1)
            return QRectF(ax, ay, width, height);
        // The anchor is the bottom-right corner here, so the rectangle is laid out up and to the
        // left. Dragging to x 100 with the anchor at 640,360 and 16:9 gives width 540, height 303
        // and top 57.
        return QRectF(ax - width, ay - height, width, height);
    }
    case 6:
    case 7: {
        const int height = qMax(1, handle == 7 ? int(py - ay) : int(ay - py));
        const int width = aspect > 0 ? int(aspect * height) : fixedWidth;
        if (handle == 7)
            return QRectF(ax, ay, width, height);
        return QRectF(ax - width, ay - height, width, height);
    }
    default: return QRectF();
    }
}

QPointF liveSnapShift(const QRectF& scene, const QRectF& item, int distance) {
    QPointF shift;
    // Each axis is settled by itself, and the left or top edge wins when both edges are near. The
    // limit itself does not snap, since the comparison is strict.
    if (std::abs(item.left() - scene.left()) < distance)
        shift.setX(scene.left() - item.left());
    else if (std::abs(item.right() - scene.right()) < distance)
        shift.setX(scene.right() - item.right());
    if (std::abs(item.top() - scene.top()) < distance)
        shift.setY(scene.top() - item.top());
    else if (std::abs(item.bottom() - scene.bottom()) < distance)
        shift.setY(scene.bottom() - item.bottom());
    return shift;
}

bool liveDroppedOutside(const QRectF& scene, const QRectF& item) {
    const QRectF common = scene.intersected(item);
    // Sharing only an edge counts as outside: on a 1920-wide scene an item at x 1920 is out, one
    // at 1919 still in.
    return !(common.width() > 0 && common.height() > 0);
}

int liveScreenToScene(int screenPixels, float zoom) {
    if (zoom <= 0)
        return screenPixels;
    return int(float(screenPixels) / zoom);
}

qreal liveRaisedZ(const std::vector<qreal>& overlapping) {
    // Starting from 0 keeps the result from falling below 0 when the overlapped items are all
    // negative. Each item at or above the running value lifts it to 0.1 over that item, so {0.5,
    // -1} gives 0.6.
    qreal z = 0;
    for (qreal other : overlapping) {
        if (other >= z)
            z = other + 0.1;
    }
    return z;
}

qreal liveLoweredZ(const std::vector<qreal>& overlapping) {
    qreal z = 0;
    for (qreal other : overlapping) {
        if (other <= z)
            z = other - 0.1;
    }
    return z;
}

bool liveIsCovered(const std::vector<LiveLayoutEntry>& entries, size_t index) {
    const LiveLayoutEntry& x = entries[index];
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i == index)
            continue;
        const LiveLayoutEntry& y = entries[i];
        // Equal z counts as covering, in both directions, so two items with the same rectangle and
        // z each cover the other. The caller must pass an index inside entries.
        if (y.kind == LivePicKind || y.kind == LiveTextKind || y.z < x.z)
            continue;
        if (y.sceneRect.left() <= x.sceneRect.left() && y.sceneRect.top() <= x.sceneRect.top() &&
            y.sceneRect.right() >= x.sceneRect.right() && y.sceneRect.bottom() >= x.sceneRect.bottom())
            return true;
    }
    return false;
}

std::vector<size_t> liveVisibleEntries(const std::vector<LiveLayoutEntry>& entries) {
    std::vector<size_t> visible;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!liveIsCovered(entries, i))
            visible.push_back(i);
    }
    return visible;
}

int liveResizedPointSize(int pointSize, qreal oldHeight, qreal newHeight) {
    if (oldHeight <= 0)
        return pointSize;
    return int(pointSize * newHeight / oldHeight);
}

bool liveFrameFits(qsizetype bytes, int width, int height) {
    // The sides are widened before multiplying because the product can exceed int: 30000x30000
    // pixels need 3,600,000,000 bytes. The sign tests come first, as two negative sides would give
    // a positive product.
    return width > 0 && height > 0 && bytes >= qsizetype(width) * qsizetype(height) * 4;
}

}  // namespace confera::live
