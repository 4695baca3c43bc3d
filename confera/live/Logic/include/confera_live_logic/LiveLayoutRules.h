// The live layout canvas's decisions without painting: fitting the output into its parent, placing,
// resizing and snapping items, stacking, and which items the broadcast layout carries. Sizes and
// positions are in output pixels unless named screen pixels. No state; any thread.
#pragma once

#include <vector>

#include <QPoint>
#include <QRectF>
#include <QSize>

namespace confera::live {

// Item kinds, as LV_BaseItem::itemType returns them.
enum LiveItemKind {
    LiveVideoKind = 0,
    LiveScreenKind = 1,
    LiveMediaKind = 2,
    LivePicKind = 3,
    LiveTextKind = 4
};
// Record kinds of the broadcast layout.
enum LiveRecordKind { LiveVideoRecord = 0, LiveScreenRecord = 1, LivePicRecord = 2, LiveMediaRecord = 3 };
// The overlay pixel format of a 32-bit picture with and without an alpha channel.
constexpr int kOverlayFormatAlpha = 30;
constexpr int kOverlayFormatOpaque = 298;
// The default output size before a resolution is applied.
constexpr int kLiveDefaultWidth = 1920;
constexpr int kLiveDefaultHeight = 1080;

int overlayFormat(bool hasAlpha);
// The default item width for an output width.
int liveItemSideFor(int outputWidth);
// The record kind an item kind travels as.
int recordKindOf(int itemKind);

// How the canvas view sits in its parent: the scale, the view's size (the scaled output plus a
// 2-pixel frame) and its top-left corner.
struct LiveViewFit {
    float scale = 1.0f;
    QSize viewSize;
    QPoint viewPos;
};
float liveFitScale(const QSize& parent, const QSize& output);
LiveViewFit liveViewFit(const QSize& parent, const QSize& output);

// Where an item goes: its position in the scene and its rectangle (top-left and size in item
// coordinates).
struct LivePlacement {
    QPointF pos;
    QRectF rect;
};
// Fit: the whole scene, keeping the aspect (> 0) and centred. Otherwise the default side at the
// current place, keeping the rectangle's top-left.
LivePlacement livePlace(bool fit, const QSizeF& scene, double aspect, const QPointF& pos, const QRectF& rect,
                        float itemSide);
// The rectangle an aspect change gives an item that does not fill the canvas.
QRectF liveAspectRect(const QRectF& rect, double aspect);

// The eight handles: 0 bottom-right, 1 right, 2 top-right, 3 bottom-left, 4 left, 5 top-left, 6 top,
// 7 bottom. size is the handle side in item units.
QRectF liveHandleRect(int handle, const QRectF& rect, int size);
// The handle hit at point (tried 0, 2, 3, 5, 1, 4, 7, 6), or -1.
int liveHitHandle(const QRectF& rect, const QPointF& point, int size);
// The corner that stays while handle drags.
QPointF liveResizeAnchor(int handle, const QRectF& rect);
// The new rectangle while handle is dragged to point; fixedWidth/fixedHeight are the sides the
// edge handles keep when there is no aspect.
QRectF liveResizeRect(int handle, const QPointF& point, const QPointF& anchor, double aspect, int fixedWidth,
                      int fixedHeight);
// How far an item moved by the user must shift to snap to the canvas edges.
QPointF liveSnapShift(const QRectF& scene, const QRectF& item, int distance);
// Whether an item dropped there has left the canvas.
bool liveDroppedOutside(const QRectF& scene, const QRectF& item);
// Handle size and snapping distance in item units at a zoom.
int liveScreenToScene(int screenPixels, float zoom);

// Stacking: the z of an item raised above (lowered below) the items it overlaps.
qreal liveRaisedZ(const std::vector<qreal>& overlapping);
qreal liveLoweredZ(const std::vector<qreal>& overlapping);

// An item as the layout sees it.
struct LiveLayoutEntry {
    int kind = 0;
    QRectF sceneRect;
    qreal z = 0;
};
// Whether another item at the same or a higher z, that hides what is below it (not a picture or
// caption), holds entry's rectangle wholly.
bool liveIsCovered(const std::vector<LiveLayoutEntry>& entries, size_t index);
// The indexes of the entries the layout carries, in the given order.
std::vector<size_t> liveVisibleEntries(const std::vector<LiveLayoutEntry>& entries);

// The point size a caption takes when its height goes from oldHeight to newHeight.
int liveResizedPointSize(int pointSize, qreal oldHeight, qreal newHeight);
// Whether bytes hold a picture of width x height 32-bit pixels.
bool liveFrameFits(qsizetype bytes, int width, int height);

}  // namespace confera::live
