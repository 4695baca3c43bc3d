/*
 * Loads a picture from disk, draws it as a scene item and hands its pixels to the overlay store
 * under a generated name. Loading runs once, in the constructor, and the aspect ratio is set after
 * it because it needs the picture's size. Painting uses the item's own m_picture, while the stored
 * resource stays until the destructor removes it by the same name.
 */
#include "confera_live_windows/LV_PicItem.h"

#include <QImageReader>
#include <QPainter>

#include "confera_live_logic/LiveLayoutRules.h"
#include "plenova/Plenova.h"

using namespace confera::live;

namespace {

int g_livePicItemNumber = 0;

}  // namespace

LV_PicItem::LV_PicItem(const QString& path, LiveView* owner, QGraphicsScene* scene, QGraphicsItem* parent)
    : LV_BaseItem(owner, scene, LivePicKind, 0, parent) {
    loadImage(path);
    if (!m_picture.isNull())
        setAspectRatio(double(m_picture.width()) / double(m_picture.height()));
}

LV_PicItem::~LV_PicItem() {
    if (OverlayResource* overlays = getOverlayResource())
        overlays->removeResource(m_name);
}

void LV_PicItem::loadImage(const QString& path) {
    QImage picture(path);
    // A hint is tried only while the picture is null, so the first format that loads wins. If none
    // does, the picture stays null and the constructor skips setAspectRatio.
    for (const char* hint : {"jpg", "png", "bmp"}) {
        if (!picture.isNull())
            break;
        picture = QImage(path, hint);
    }
    // Rows of a 32-bit image carry no padding, so a 100 x 50 picture gives exactly 20000 bytes
    // below.
    if (!picture.isNull() && picture.format() != QImage::Format_ARGB32 &&
        picture.format() != QImage::Format_RGB32)
        picture =
            picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    m_picture = picture;
    // The engine's store keeps its own copy of the pixels.
    m_bytes = QByteArray(reinterpret_cast<const char*>(m_picture.constBits()), int(m_picture.sizeInBytes()));
    m_name = QStringLiteral("pic_item_%1").arg(++g_livePicItemNumber);
    if (OverlayResource* overlays = getOverlayResource()) {
        OverlayResource::ResourceInfo info;
        info.name = m_name;
        info.width = m_picture.width();
        info.height = m_picture.height();
        info.format = overlayFormat(!m_picture.isNull() && m_picture.hasAlphaChannel());
        info.data = m_bytes;
        overlays->setResource(m_name, info);
    }
}

void LV_PicItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
    if (!m_picture.isNull())
        painter->drawImage(rect(), m_picture);
    paintSelection(painter, option);
}
