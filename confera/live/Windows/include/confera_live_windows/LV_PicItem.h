// A picture file on the live layout canvas, registered with the engine's overlay store under a
// name of its own ("pic_item_<n>"). GUI thread.
#pragma once

#include <QByteArray>
#include <QImage>

#include "confera_live_windows/LV_BaseItem.h"

class LV_PicItem : public LV_BaseItem {
    Q_OBJECT
public:
    LV_PicItem(const QString& path, LiveView* owner, QGraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~LV_PicItem() override;

    QString resourceName() const { return m_name; }
    QImage picture() const { return m_picture; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void loadImage(const QString& path);

    QImage m_picture;
    QByteArray m_bytes;
    QString m_name;
};
