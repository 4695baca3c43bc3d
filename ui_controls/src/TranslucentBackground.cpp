#include "ui_controls/TranslucentBackground.h"

#include <QBitmap>
#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <QX11Info>

namespace UICTL_HIDDEN ui_controls {

namespace {

// The opaque pixels of a widget's own painting, without its children.
QRegion opaqueOf(QWidget* widget, QWidget::RenderFlags flags) {
    QImage picture(widget->size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    widget->render(&picture, QPoint(), QRegion(), flags | QWidget::IgnoreMask);
    return QRegion(QBitmap::fromImage(picture.createAlphaMask()));
}

// Cuts a translucent window to its opaque part at each show and after each resize.
class OpaqueShape : public QObject {
public:
    OpaqueShape(QWidget* window, QWidget* shape) : QObject(window), m_window(window), m_shape(shape) {
        setObjectName(QStringLiteral("opaqueShape"));
        window->installEventFilter(this);
        if (shape)
            shape->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Show)
            apply();
        else if (event->type() == QEvent::Resize || (watched == m_shape && event->type() == QEvent::Move))
            schedule();  // the layouts follow the new size after this event
        return false;
    }

private:
    void schedule() {
        if (m_pending)
            return;
        m_pending = true;
        QTimer::singleShot(0, this, [this] {
            m_pending = false;
            if (m_window->isVisible())
                apply();
        });
    }

    void apply() {
        if (!m_window->testAttribute(Qt::WA_TranslucentBackground) || screenShowsTranslucency()) {
            if (!m_window->mask().isEmpty())
                m_window->clearMask();
            return;
        }
        if (m_window->size().isEmpty())
            return;
        if (!m_shape) {
            m_window->setMask(opaqueOf(m_window, QWidget::DrawChildren));
            return;
        }
        // The shape's rectangle, less the corners of a rounded background; an unstyled one is whole.
        QRegion shape = m_shape->size().isEmpty() ? QRegion() : opaqueOf(m_shape, QWidget::RenderFlags());
        if (shape.isEmpty())
            shape = QRegion(m_shape->rect());
        m_window->setMask(shape.translated(m_shape->mapTo(m_window, QPoint(0, 0))));
    }

    QWidget* m_window;
    QPointer<QWidget> m_shape;
    bool m_pending = false;
};

}  // namespace

void setTranslucentBackground(QWidget* window, bool on, QWidget* shape) {
    window->setAttribute(Qt::WA_TranslucentBackground, on);
    if (on && !window->findChild<OpaqueShape*>(QStringLiteral("opaqueShape"), Qt::FindDirectChildrenOnly))
        new OpaqueShape(window, shape);
}

bool screenShowsTranslucency() {
    return !QX11Info::isPlatformX11() || QX11Info::isCompositingManagerRunning();
}

}  // namespace ui_controls
