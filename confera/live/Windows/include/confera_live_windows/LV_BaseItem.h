// The common part of every item of the live layout canvas: its rectangle and aspect ratio, the
// eight resize handles, moving with snapping to the canvas edges, the selection decoration and the
// change notification that makes the canvas hand its layout to the engine. GUI thread.
#pragma once

#include <QGraphicsRectItem>
#include <QObject>
#include <QPointF>

class LiveView;
class QGraphicsScene;

// The resize state of an item.
class KItem8Helper {
protected:
    int m_grabbed = -1;  // the handle being dragged, -1 none
    QPointF m_anchor;
    int m_fixedWidth = 0;
    int m_fixedHeight = 0;
    int m_margin = 0;
    int m_handleSize = 8;     // screen pixels
    int m_snapDistance = 10;  // screen pixels
};

class LV_BaseItem : public QObject, public QGraphicsRectItem, public KItem8Helper {
    Q_OBJECT
public:
    // The item adds itself to scene.
    LV_BaseItem(LiveView* owner, QGraphicsScene* scene, int type, double aspect,
                QGraphicsItem* parent = nullptr);
    ~LV_BaseItem() override;

    int itemType() const { return m_type; }
    LiveView* owner() const { return m_owner; }
    // Fills the canvas (keeping the aspect, centred) or returns to the default size in place.
    void placeInScene(bool fit);
    // Whether the item was last placed to fill the canvas; a user move or resize clears it.
    bool isFit() const { return m_fit; }
    bool isFull() const { return m_fit; }
    void setAspectRatio(double aspect);
    double aspectRatio() const { return m_aspect; }
    // Scales position and rectangle (the output resolution changed).
    void scaleBy(float factor);
    virtual void setItemRect(const QRectF& rect);
    // Emits s_changed() (a video item only once it has a picture).
    virtual void notifyChanged();
    // Position plus rectangle, in scene coordinates.
    QRectF sceneItemRect() const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;

signals:
    void s_changed();

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

    // The selection outline and handles, painted by every kind after its content.
    void paintSelection(QPainter* painter, const QStyleOptionGraphicsItem* option);
    bool geometryChanged() const { return m_geometryChanged; }
    // Keeps a new aspect without adapting the rectangle or notifying.
    void storeAspectRatio(double aspect) { m_aspect = aspect; }

private:
    void snapToEdges();

    LiveView* m_owner;
    QGraphicsScene* m_scene;
    bool m_fit = false;
    bool m_geometryChanged = false;
    double m_aspect = 0;
    int m_type;
};
