// The live layout canvas: a view of a scene whose coordinates are the pixels of the broadcast
// output, shown scaled to fit its parent. It holds the video, screen, media, picture and caption
// items and hands the layout to the engine whenever an item of the current canvas changes while
// the broadcast runs. GUI thread.
#pragma once

#include <functional>

#include <QGraphicsView>
#include <QMap>
#include <QMouseEvent>

#include "confera_services/LiveTextInfo.h"
#include "plenova/VideoMgr.h"

class LV_BaseItem;
class QAction;
class QMenu;

class LiveView : public QGraphicsView {
    Q_OBJECT
public:
    // The maker of the media item (the media folder's class), installed at start.
    using MediaItemMaker = std::function<LV_BaseItem*(LiveView* owner, QGraphicsScene* scene)>;
    static void setMediaItemMaker(MediaItemMaker maker);

    explicit LiveView(QWidget* parent);
    ~LiveView() override;

    // New output size from the engine's resolution code; refits and scales the items.
    void applyResolution(int code);
    QSize logicalSize() const { return m_logicalSize; }
    float fitScale() const;

    void addPicItem(const QString& path);
    void addTextItem(const LiveTextInfo& text);
    void addScreenItem();
    bool hasScreenItem() const;
    void removeScreenItem();
    void addMediaItem();
    bool hasMediaItem() const;
    void addVideoItem(const Plenova::UsrCamID& cam, bool fit);
    void removeVideoItem(const Plenova::UsrCamID& cam);
    // Takes one item off the canvas and deletes it.
    void removeItem(QGraphicsItem* item);
    const QMap<Plenova::UsrCamID, QGraphicsItem*>& videoItems() const { return m_videoItems; }

    void raiseItem(QGraphicsItem* item);
    void lowerItem(QGraphicsItem* item);
    bool isCovered(LV_BaseItem* item) const;
    // Hands the layout to the engine: only the current canvas, only while broadcasting.
    void commitLayout();

    QMenu* itemMenu() const { return m_menu; }
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void s_mouseMoveEvent(QMouseEvent* event);

public slots:
    void updateViewGeometry();
    void updateViewItems(float factor);
    void act_deleteItem();
    void act_bringToFront();
    void act_sendToBack();
    void slot_appMousePressed(QObject* pressed);
    void slot_itemChanged();
    void slot_itemChanged2();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void adopt(LV_BaseItem* item);
    void showItemMenu(const QPointF& scenePos, const QPoint& screenPos);

    QGraphicsScene* m_scene;
    QMenu* m_menu;
    QAction* m_deleteAction;
    QMap<Plenova::UsrCamID, QGraphicsItem*> m_videoItems;
    QSize m_logicalSize{1920, 1080};
};
