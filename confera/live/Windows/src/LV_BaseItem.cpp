/*
 * Gives the items of the live canvas their common behaviour: placing, moving, resizing by eight
 * handles, snapping to the scene's edges and the selection frame. A press records the grabbed
 * handle and the starting geometry, moves work from these, and the release either has an item
 * dropped outside the scene removed or emits s_changed once for the whole drag. The geometry is
 * computed by the rule functions; handle size and snap distance go through the canvas zoom first.
 */
#include "confera_live_windows/LV_BaseItem.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include "confera_live_logic/LiveLayoutRules.h"
#include "confera_live_windows/LiveView.h"
#include "confera_live_windows/LiveViewGlobals.h"
#include "ui_controls/KitSettings.h"
#include "ui_controls/StyleHelpers.h"

using namespace confera::live;

namespace {

// Handles 0 and 5 share the falling diagonal, 2 and 3 the rising one; -1, no handle, gets the move
// cursor.
Qt::CursorShape LiveHandleCursor(int handle) {
    switch (handle) {
    case 0:
    case 5: return Qt::SizeFDiagCursor;
    case 2:
    case 3: return Qt::SizeBDiagCursor;
    case 1:
    case 4: return Qt::SizeHorCursor;
    case 6:
    case 7: return Qt::SizeVerCursor;
    default: return Qt::SizeAllCursor;
    }
}

}  // namespace

LV_BaseItem::LV_BaseItem(LiveView* owner, QGraphicsScene* scene, int type, double aspect,
                         QGraphicsItem* parent)
    : QObject(nullptr), QGraphicsRectItem(parent), m_owner(owner), m_scene(scene), m_type(type) {
    m_aspect = aspect;
    // A child item enters the scene with its parent, so only a parentless one is added here.
    if (scene && !parent)
        scene->addItem(this);
    setFlag(QGraphicsItem::ItemIsMovable, true);
    setFlag(QGraphicsItem::ItemIsSelectable, true);
    // Position changes therefore do not reach itemChange(); a drag reports them on release.
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, false);
    setAcceptHoverEvents(true);
    setPos(0, 0);
    setRect(0, 0, liveItemSide, liveItemSide);
    setAspectRatio(aspect);
}

LV_BaseItem::~LV_BaseItem() = default;

void LV_BaseItem::placeInScene(bool fit) {
    const QRectF sceneRect = m_scene ? m_scene->sceneRect() : QRectF();
    const LivePlacement placement = livePlace(fit, sceneRect.size(), m_aspect, pos(), rect(), liveItemSide);
    setPos(placement.pos);
    setItemRect(placement.rect);
    m_fit = fit;
    notifyChanged();
}

// An aspect of 0 or less is stored but leaves a free item's rect as it is; a fitted item is placed
// anew from the scene rect.
void LV_BaseItem::setAspectRatio(double aspect) {
    m_aspect = aspect;
    if (m_fit)
        placeInScene(true);
    else if (aspect > 0)
        setItemRect(liveAspectRect(rect(), aspect));
    notifyChanged();
}

void LV_BaseItem::scaleBy(float factor) {
    // With factor 0.5 an item at (100, 40) of 400 by 200 goes to (50, 20) and 200 by 100; a fitted
    // one is then placed afresh by setAspectRatio().
    setPos(pos() * factor);
    const QRectF r = rect();
    setItemRect(QRectF(r.topLeft() * factor, r.size() * factor));
    setAspectRatio(m_aspect);
}

void LV_BaseItem::setItemRect(const QRectF& rect) {
    prepareGeometryChange();
    setRect(rect);
}

void LV_BaseItem::notifyChanged() { emit s_changed(); }

QRectF LV_BaseItem::sceneItemRect() const {
    // pos() is taken as a scene position, which holds for an item without parent or transform. The
    // margin is included.
    const QRectF bound = boundingRect();
    return QRectF(pos() + bound.topLeft(), bound.size());
}

QRectF LV_BaseItem::boundingRect() const { return rect().adjusted(-m_margin, -m_margin, m_margin, m_margin); }

QPainterPath LV_BaseItem::shape() const {
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void LV_BaseItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event) {
    Qt::CursorShape cursor = Qt::SizeAllCursor;
    if (isSelected())
        cursor = LiveHandleCursor(liveHitHandle(
            rect(), event->pos(), liveScreenToScene(m_handleSize, ui_controls::liveCanvasZoom)));
    setCursor(cursor);
    QGraphicsRectItem::hoverMoveEvent(event);
}

void LV_BaseItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    m_grabbed =
        liveHitHandle(rect(), event->pos(), liveScreenToScene(m_handleSize, ui_controls::liveCanvasZoom));
    if (m_grabbed >= 0) {
        m_anchor = liveResizeAnchor(m_grabbed, rect());
        m_fixedHeight = int(rect().height());
        m_fixedWidth = int(rect().width());
    }
    QGraphicsRectItem::mousePressEvent(event);
}

void LV_BaseItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    m_fit = false;
    if (m_grabbed >= 0) {
        // The base handler is left out here, as it would move the item while it is being resized.
        setItemRect(liveResizeRect(m_grabbed, event->pos(), m_anchor, m_aspect, m_fixedWidth, m_fixedHeight));
    } else {
        QGraphicsRectItem::mouseMoveEvent(event);
        // Snapping corrects the position the base handler has just set, so it comes second.
        snapToEdges();
    }
    m_geometryChanged = true;
}

void LV_BaseItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    QGraphicsRectItem::mouseReleaseEvent(event);
    m_grabbed = -1;
    if (m_scene && liveDroppedOutside(m_scene->sceneRect(), sceneItemRect())) {
        if (m_owner)
            m_owner->removeItem(this);  // deletes this
        return;
    }
    // A click without a move emits nothing.
    if (m_geometryChanged) {
        m_geometryChanged = false;
        notifyChanged();
    }
}

QVariant LV_BaseItem::itemChange(GraphicsItemChange change, const QVariant& value) {
    QVariant result = QGraphicsRectItem::itemChange(change, value);
    if (change == ItemSceneHasChanged || change == ItemZValueHasChanged)
        notifyChanged();
    return result;
}

void LV_BaseItem::snapToEdges() {
    if (!m_scene)
        return;
    const QPointF shift = liveSnapShift(m_scene->sceneRect(), sceneItemRect(),
                                        liveScreenToScene(m_snapDistance, ui_controls::liveCanvasZoom));
    if (!shift.isNull())
        setPos(pos() + shift);
}

void LV_BaseItem::paintSelection(QPainter* painter, const QStyleOptionGraphicsItem* option) {
    if (!(option->state & QStyle::State_Selected))
        return;
    painter->save();
    painter->setPen(ui_controls::redPen());
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect());
    painter->setPen(ui_controls::blackPen());
    painter->setBrush(ui_controls::whiteBrush());
    // The same size as in the hit tests, so that a handle is grabbed where it is drawn.
    const int size = liveScreenToScene(m_handleSize, ui_controls::liveCanvasZoom);
    for (int handle = 0; handle < 8; ++handle)
        painter->drawRect(liveHandleRect(handle, rect(), size));
    painter->restore();
}
