/*
 * Keeps the list of open views, forwards item commands to the current one and provides the
 * background picture shared by their layouts. Views register and unregister themselves, but
 * registering does not make a view current; setCurrentView does that and also moves the forwarding
 * of mouse moves. Commands for items are dropped while no view is current, whereas a resolution
 * change goes to all registered views. The background is built and stored once, in the
 * constructor.
 */
#include "confera_live_windows/LiveViewControl.h"

#include <QCoreApplication>
#include <QPainter>

#include "confera_live_logic/LiveLayoutRules.h"
#include "confera_live_windows/LiveView.h"
#include "plenova/Plenova.h"

namespace {

LiveViewControl* g_liveViewControl = nullptr;

}  // namespace

LiveViewControl* LiveViewControl::instance() {
    if (!g_liveViewControl)
        g_liveViewControl = new LiveViewControl;
    return g_liveViewControl;
}

// The application object is the parent and deletes the controller with its other children.
LiveViewControl::LiveViewControl() : QObject(QCoreApplication::instance()) {
    QImage background(QStringLiteral(":/Res/bg.jpg"));
    const QImage logo(QStringLiteral(":/Res/text_logo.png"));
    // A missing background is replaced by a black picture of the default size, so there is always
    // something to paint the logo on and to store.
    if (background.isNull()) {
        background =
            QImage(confera::live::kLiveDefaultWidth, confera::live::kLiveDefaultHeight, QImage::Format_RGB32);
        background.fill(Qt::black);
    }
    if (!logo.isNull()) {
        QPainter painter(&background);
        // Half of the spare space goes on each side: a logo 400 wide on a background 1920 wide
        // starts at 760.
        painter.drawImage((background.width() - logo.width()) / 2, (background.height() - logo.height()) / 2,
                          logo);
    }
    // With 32 bits per pixel the rows have no padding, so the byte count taken below is exactly
    // width x height x 4.
    if (background.format() != QImage::Format_ARGB32 && background.format() != QImage::Format_RGB32)
        background = background.convertToFormat(background.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                             : QImage::Format_RGB32);
    m_background = background;
    // The engine's store may outlive the controller: it gets bytes of its own.
    m_backgroundBytes =
        QByteArray(reinterpret_cast<const char*>(m_background.constBits()), int(m_background.sizeInBytes()));
    m_backgroundName = QStringLiteral("live_view_bk");
    if (OverlayResource* overlays = getOverlayResource()) {
        OverlayResource::ResourceInfo info;
        info.name = m_backgroundName;
        info.width = m_background.width();
        info.height = m_background.height();
        info.format = confera::live::overlayFormat(m_background.hasAlphaChannel());
        info.data = m_backgroundBytes;
        overlays->setResource(m_backgroundName, info);
    }
}

LiveViewControl::~LiveViewControl() {
    // The check leaves the pointer alone if it names another controller; clearing it keeps it from
    // dangling.
    if (g_liveViewControl == this)
        g_liveViewControl = nullptr;
}

void LiveViewControl::registerView(LiveView* view) {
    if (view && !m_views.contains(view))
        m_views.append(view);
}

void LiveViewControl::unregisterView(LiveView* view) {
    m_views.removeAll(view);
    // The view calls this from its destructor, so the current pointer has to be given up now and
    // its mouse signal disconnected.
    if (m_current == view)
        setCurrentView(nullptr);
}

void LiveViewControl::setCurrentView(LiveView* view) {
    // Without this the previous view would go on sending its mouse moves through the controller,
    // and selecting the same view twice would forward each move twice.
    if (m_current)
        disconnect(m_current, &LiveView::s_mouseMoveEvent, this, &LiveViewControl::s_mouseMoveEvent);
    m_current = view;
    if (m_current)
        connect(m_current, &LiveView::s_mouseMoveEvent, this, &LiveViewControl::s_mouseMoveEvent);
}

void LiveViewControl::applyResolution(int code) {
    // The loop runs over a copy, so it stays valid even if m_views changes during a call.
    const QList<LiveView*> views = m_views;
    for (LiveView* view : views)
        view->applyResolution(code);
}

void LiveViewControl::addPicItem(const QString& path) {
    if (m_current)
        m_current->addPicItem(path);
}

void LiveViewControl::addTextItem(const LiveTextInfo& text) {
    if (m_current)
        m_current->addTextItem(text);
}

void LiveViewControl::addScreenItem() {
    if (m_current)
        m_current->addScreenItem();
}

// Without a current view the answer is false, the same as for a view that has no screen item.
bool LiveViewControl::hasScreenItem() { return m_current && m_current->hasScreenItem(); }

void LiveViewControl::removeScreenItem() {
    if (m_current)
        m_current->removeScreenItem();
}

void LiveViewControl::addMediaItem() {
    if (m_current)
        m_current->addMediaItem();
}

bool LiveViewControl::hasMediaItem() { return m_current && m_current->hasMediaItem(); }

void LiveViewControl::addVideoItem(const Plenova::UsrCamID& cam, bool fit) {
    if (m_current)
        m_current->addVideoItem(cam, fit);
}

void LiveViewControl::removeVideoItem(const Plenova::UsrCamID& cam) {
    if (m_current)
        m_current->removeVideoItem(cam);
}
