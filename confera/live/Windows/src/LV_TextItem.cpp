/*
 * Renders a caption into a picture, draws that picture in the scene and uploads a copy of it to
 * the overlay store. New text goes through setText, which stores it, lays it out and uploads it in
 * that order, since each step uses the result of the one before. Resizing changes the font size
 * and renders again, but the upload waits for the mouse release. An empty text removes and deletes
 * the item.
 */
#include "confera_live_windows/LV_TextItem.h"

#include <QFontMetrics>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include "confera_live_logic/LiveLayoutRules.h"
#include "confera_live_windows/LiveView.h"
#include "confera_services/UIInterface.h"
#include "plenova/Plenova.h"

using namespace confera::live;

namespace {

int g_liveTextItemNumber = 0;

// The function-local static is built on first use and is shared by the text items. While no editor
// is set, slot_modify does nothing.
LV_TextItem::Editor& LiveCaptionEditor() {
    static LV_TextItem::Editor editor;
    return editor;
}

}  // namespace

void LV_TextItem::setEditor(Editor editor) { LiveCaptionEditor() = std::move(editor); }

LV_TextItem::LV_TextItem(LiveView* owner, QGraphicsScene* scene, QGraphicsItem* parent)
    : LV_BaseItem(owner, scene, LiveTextKind, 0, parent),
      m_name(QStringLiteral("txt_item_%1").arg(++g_liveTextItemNumber)) {}

LV_TextItem::~LV_TextItem() {
    if (OverlayResource* overlays = getOverlayResource())
        overlays->removeResource(m_name);
}

// With an empty text and an owner this item is deleted before the call returns, so a caller must
// not touch it afterwards without checking that it still exists.
void LV_TextItem::setText(const LiveTextInfo& text) {
    if (text == m_text)
        return;
    if (text.text.isEmpty()) {
        if (owner())
            owner()->removeItem(this);  // deletes this
        return;
    }
    m_text = text;
    relayout();
    pushOverlay();
}

void LV_TextItem::render() {
    const QFontMetrics metrics(m_text.font);
    // The 4 extra pixels leave a margin of 2 on each side: text measuring 100 x 20 gets a 104 x 24
    // picture and is drawn in the inner 100 x 20.
    const int height = metrics.height() + 4;
    const int width = metrics.horizontalAdvance(m_text.text) + 4;
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.setPen(m_text.color);
    painter.setFont(m_text.font);
    painter.drawText(picture.rect().adjusted(2, 2, -2, -2), Qt::AlignCenter, m_text.text);
    painter.end();
    m_picture = picture;
}

void LV_TextItem::relayout() {
    render();
    // The scene has to learn of the change before the rectangle does, or its index keeps the old
    // bounds. The top left corner stays and the size follows the rendered picture.
    prepareGeometryChange();
    setRect(QRectF(rect().topLeft(), QSizeF(m_picture.size())));
    storeAspectRatio(double(m_picture.width()) / double(m_picture.height()));
    update();
}

// The height sets the new font size, and relayout then replaces the requested size with the size
// the text really takes. A font set in pixels reports a point size of -1 and is left unscaled.
void LV_TextItem::setItemRect(const QRectF& newRect) {
    const QRectF old = rect();
    LV_BaseItem::setItemRect(newRect);
    if (newRect == old || m_text.text.isEmpty() || old.height() <= 0)
        return;
    const int pointSize = m_text.font.pointSize();
    if (pointSize > 0)
        m_text.font.setPointSize(qMax(1, liveResizedPointSize(pointSize, old.height(), newRect.height())));
    relayout();
}

void LV_TextItem::pushOverlay() {
    m_bytes = QByteArray(reinterpret_cast<const char*>(m_picture.constBits()), int(m_picture.sizeInBytes()));
    OverlayResource* overlays = getOverlayResource();
    if (!overlays)
        return;
    OverlayResource::ResourceInfo info;
    info.name = m_name;
    info.width = m_picture.width();
    info.height = m_picture.height();
    info.format = overlayFormat(m_picture.hasAlphaChannel());
    info.data = m_bytes;
    overlays->setResource(m_name, info);
}

void LV_TextItem::slot_modify() {
    if (!LiveCaptionEditor())
        return;
    // The editor works on a copy, so a false result leaves the caption as it was.
    LiveTextInfo edited = m_text;
    UIInterface* ui = UIInterface::instance();
    if (LiveCaptionEditor()(edited, ui ? ui->mainWidget() : nullptr))
        setText(edited);
}

void LV_TextItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (geometryChanged())
        pushOverlay();
    LV_BaseItem::mouseReleaseEvent(event);
}

void LV_TextItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
    LV_BaseItem::mouseDoubleClickEvent(event);
    // This comes last because clearing the text in the editor deletes the item.
    if (event->button() == Qt::LeftButton)
        slot_modify();
}

void LV_TextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
    if (!m_picture.isNull())
        painter->drawImage(rect(), m_picture);
    paintSelection(painter, option);
}
