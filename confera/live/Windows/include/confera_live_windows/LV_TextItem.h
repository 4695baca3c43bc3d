// A one-line caption on the live layout canvas, rendered from its description and registered with
// the engine's overlay store under a name of its own ("txt_item_<n>"). Resizing it changes its font
// size. GUI thread.
#pragma once

#include <functional>

#include <QByteArray>
#include <QImage>

#include "confera_live_windows/LV_BaseItem.h"
#include "confera_services/LiveTextInfo.h"

class LV_TextItem : public LV_BaseItem {
    Q_OBJECT
public:
    // The caption editor (the media folder's dialog), installed at start: edits text with parent
    // and answers whether it was accepted.
    using Editor = std::function<bool(LiveTextInfo& text, QWidget* parent)>;
    static void setEditor(Editor editor);

    LV_TextItem(LiveView* owner, QGraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~LV_TextItem() override;

    // Sets, renders and registers the caption; an empty text takes the item off the canvas.
    void setText(const LiveTextInfo& text);
    const LiveTextInfo& textInfo() const { return m_text; }
    QString resourceName() const { return m_name; }
    QImage picture() const { return m_picture; }
    QByteArray overlayBytes() const { return m_bytes; }
    // Hands the rendered picture to the overlay store under the item's name.
    void pushOverlay();

    void setItemRect(const QRectF& rect) override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

public slots:
    void slot_modify();

protected:
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void render();
    void relayout();

    QImage m_picture;
    QByteArray m_bytes;
    LiveTextInfo m_text;
    QString m_name;
};
