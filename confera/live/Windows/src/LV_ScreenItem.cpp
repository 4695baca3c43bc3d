/*
 * Shows the shared desktop in scene items that are fed by one common controller. An item registers
 * itself on construction and leaves on destruction; the first one starts the screen share and the
 * last one to go stops it. On a capture signal the controller fetches the pixels, checks them
 * against their size, keeps them in m_bytes and passes one picture to the registered items. Those
 * pictures borrow the controller's buffer instead of owning pixels.
 */
#include "confera_live_windows/LV_ScreenItem.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "confera_live_logic/LiveLayoutRules.h"
#include "plenova/Plenova.h"
#include "ui_controls/KitSettings.h"

using namespace confera::live;

namespace {

// The virtual geometry spans all monitors of the desktop: two 1920 x 1080 screens side by side
// give 3840 / 1080, about 3.56. Without a screen the height is 0 and 16:9 is used, which also
// avoids a division by zero.
double LiveDesktopAspect() {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->virtualGeometry() : QRect();
    return desktop.height() > 0 ? double(desktop.width()) / double(desktop.height()) : 16.0 / 9.0;
}

LV_ScreenItemControl* g_liveScreenItemControl = nullptr;

}  // namespace

LV_ScreenItem::LV_ScreenItem(LiveView* owner, QGraphicsScene* scene, QGraphicsItem* parent)
    : LV_BaseItem(owner, scene, LiveScreenKind, LiveDesktopAspect(), parent) {
    LV_ScreenItemControl::instance()->addItem(this);
}

LV_ScreenItem::~LV_ScreenItem() { LV_ScreenItemControl::instance()->removeItem(this); }

void LV_ScreenItem::setPicture(const QImage& picture) {
    m_picture = picture;
    update();
}

void LV_ScreenItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
    const QRectF r = rect();
    if (!m_picture.isNull())
        painter->drawImage(r, m_picture);
    VScreenShare* share = getScreenShareInstance();
    if (share && share->isSharePaused()) {
        painter->fillRect(r, QColor(0, 0, 0, 125));
        QFont font = painter->font();
        // The view scales its scene by liveCanvasZoom, so dividing by it keeps the hint the same
        // size on screen: at a zoom of 0.5 the font is 48 points and appears as 24. The lower
        // bound of 1 keeps the size valid at large zooms.
        font.setPointSize(qMax(1, int(24 / ui_controls::liveCanvasZoom)));
        painter->save();
        painter->setFont(font);
        painter->setPen(Qt::white);
        painter->drawText(r, Qt::AlignCenter | Qt::TextWordWrap,
                          tr("Please minimize the main window and continue to screen share"));
        painter->restore();
    }
    paintSelection(painter, option);
}

LV_ScreenItemControl* LV_ScreenItemControl::instance() {
    if (!g_liveScreenItemControl)
        g_liveScreenItemControl = new LV_ScreenItemControl;
    return g_liveScreenItemControl;
}

// The application object is the parent, so it deletes the controller; the destructor then clears
// the global pointer so that it does not dangle.
LV_ScreenItemControl::LV_ScreenItemControl() : QObject(QCoreApplication::instance()) {
    if (VScreenShare* share = getScreenShareInstance())
        connect(share, &VScreenShare::s_notifyCatchedImg, this, &LV_ScreenItemControl::slot_notifyCatchedImg,
                Qt::UniqueConnection);
}

LV_ScreenItemControl::~LV_ScreenItemControl() {
    if (g_liveScreenItemControl == this)
        g_liveScreenItemControl = nullptr;
}

void LV_ScreenItemControl::addItem(LV_ScreenItem* item) {
    m_items.append(item);
    // An item added while a capture is already stored shows it at once instead of waiting for the
    // next signal.
    if (liveFrameFits(m_bytes.size(), m_size.width(), m_size.height()))
        item->setPicture(QImage(reinterpret_cast<const uchar*>(m_bytes.constData()), m_size.width(),
                                m_size.height(), QImage::Format_ARGB32));
    VScreenShare* share = getScreenShareInstance();
    if (share && !share->isSharing())
        share->startShare();
}

void LV_ScreenItemControl::removeItem(LV_ScreenItem* item) {
    m_items.removeAll(item);
    VScreenShare* share = getScreenShareInstance();
    // The item is taken off the list first, so the list is empty exactly when no item needs the
    // share any more.
    if (m_items.isEmpty() && share && share->isSharing())
        share->stopShare();
}

void LV_ScreenItemControl::slot_notifyCatchedImg() {
    VScreenShare* share = getScreenShareInstance();
    if (!share || !share->isSharing())
        return;
    QByteArray bytes;
    QSize size;
    if (!share->getCatchedImg(bytes, size) || bytes.isEmpty() || !size.isValid())
        return;
    // A capture shorter than its size says keeps the previous picture.
    if (!liveFrameFits(bytes.size(), size.width(), size.height()))
        return;
    // Replacing m_bytes can free the buffer that the items' current pictures point into. The loop
    // below must therefore give the registered items the new picture before control returns to the
    // event loop and one of them paints.
    m_bytes = bytes;
    m_size = size;
    const QImage picture(reinterpret_cast<const uchar*>(m_bytes.constData()), m_size.width(), m_size.height(),
                         QImage::Format_ARGB32);
    for (LV_ScreenItem* item : std::as_const(m_items))
        item->setPicture(picture);
}
