// The local screen share on the live layout canvas. The screen share runs while at least one
// screen item exists; the controller hands every captured screen to the items. GUI thread.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>

#include "confera_live_windows/LV_BaseItem.h"

class LV_ScreenItem : public LV_BaseItem {
    Q_OBJECT
public:
    LV_ScreenItem(LiveView* owner, QGraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~LV_ScreenItem() override;

    void setPicture(const QImage& picture);
    QImage picture() const { return m_picture; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QImage m_picture;
};

class LV_ScreenItemControl : public QObject {
    Q_OBJECT
public:
    static LV_ScreenItemControl* instance();
    ~LV_ScreenItemControl() override;

    void addItem(LV_ScreenItem* item);
    void removeItem(LV_ScreenItem* item);
    int itemCount() const { return int(m_items.size()); }

public slots:
    void slot_notifyCatchedImg();

private:
    LV_ScreenItemControl();

    QList<LV_ScreenItem*> m_items;
    QByteArray m_bytes;
    QSize m_size;
};
