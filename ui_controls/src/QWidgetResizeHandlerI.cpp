#include "ui_controls/QWidgetResizeHandlerI.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

#include "ui_controls/SmartMinSize.h"

namespace UICTL_HIDDEN ui_controls {

namespace {

// Whether the first horizontal and vertical key of a keyboard resize fixed their direction; one
// pair for every handler of the process.
bool g_resizeHorizontalDirectionFixed = false;
bool g_resizeVerticalDirectionFixed = false;

Qt::CursorShape cursorOf(QWidgetResizeHandlerI::MousePosition mode) {
    switch (mode) {
    case QWidgetResizeHandlerI::TopLeft:
    case QWidgetResizeHandlerI::BottomRight: return Qt::SizeFDiagCursor;
    case QWidgetResizeHandlerI::BottomLeft:
    case QWidgetResizeHandlerI::TopRight: return Qt::SizeBDiagCursor;
    case QWidgetResizeHandlerI::Top:
    case QWidgetResizeHandlerI::Bottom: return Qt::SizeVerCursor;
    case QWidgetResizeHandlerI::Left:
    case QWidgetResizeHandlerI::Right: return Qt::SizeHorCursor;
    default: return Qt::ArrowCursor;
    }
}

QRect desktopRect(const QWidget* widget) {
    QScreen* screen = widget->screen();
    return screen ? screen->virtualGeometry() : QRect();
}

}  // namespace

QWidgetResizeHandlerI::QWidgetResizeHandlerI(QWidget* widget, QWidget* child)
    : QObject(widget), m_widget(widget), m_childWidget(child ? child : widget) {
    auto* frame = qobject_cast<QFrame*>(widget);
    m_range = frame ? frame->frameWidth() : 10;
    m_range = qMax(m_range, 10);
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

void QWidgetResizeHandlerI::setActive(int action, bool on) {
    if (action & Move)
        m_activeForMove = on;
    if (action & Resize)
        m_activeForResize = on;
    if (!isActive())
        setMouseCursor(Nowhere);
}

bool QWidgetResizeHandlerI::isActive(int action) const {
    return ((action & Move) && m_activeForMove) || ((action & Resize) && m_activeForResize);
}

bool QWidgetResizeHandlerI::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (!isActive() ||
        (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
         type != QEvent::MouseMove && type != QEvent::KeyPress && type != QEvent::ShortcutOverride))
        return false;

    if (QApplication::activePopupWidget()) {
        if (m_buttonDown && type == QEvent::MouseButtonRelease)
            m_buttonDown = false;
        return false;
    }

    switch (type) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (m_widget->isMaximized() || !m_widget->rect().contains(m_widget->mapFromGlobal(e->globalPos())) ||
            e->button() != Qt::LeftButton)
            return false;
        m_buttonDown = false;
        emit activate();
        const bool movingEnabled = m_movingEnabled;
        m_movingEnabled = movingEnabled && watched == m_widget;
        mouseFilter(e);
        m_movingEnabled = movingEnabled;
        m_buttonDown = true;
        m_moveOffset = m_widget->mapFromGlobal(e->globalPos());
        m_invertedMoveOffset = m_widget->rect().bottomRight() - m_moveOffset;
        return swallows();
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (m_widget->isMaximized() || e->button() != Qt::LeftButton)
            return false;
        m_moveResizeMode = false;
        m_buttonDown = false;
        m_widget->releaseMouse();
        m_widget->releaseKeyboard();
        return swallows();
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (m_widget->isMaximized())
            return false;
        m_buttonDown = m_buttonDown && (e->buttons() & Qt::LeftButton);
        const bool movingEnabled = m_movingEnabled;
        m_movingEnabled = movingEnabled && watched == m_widget && (m_buttonDown || m_moveResizeMode);
        mouseFilter(e);
        m_movingEnabled = movingEnabled;
        return swallows();
    }
    case QEvent::KeyPress: keyPressEvent(static_cast<QKeyEvent*>(event)); return false;
    case QEvent::ShortcutOverride:
        if (m_buttonDown) {
            event->accept();
            return true;
        }
        return false;
    default: return false;
    }
}

void QWidgetResizeHandlerI::mouseFilter(QMouseEvent* event) {
    const QPoint pos = m_widget->mapFromGlobal(QCursor::pos());
    if (!m_moveResizeMode && !m_buttonDown) {
        const int w = m_widget->width();
        const int h = m_widget->height();
        const int r = m_range;
        if (pos.y() <= r && pos.x() <= r)
            m_mode = TopLeft;
        else if (pos.y() >= h - r && pos.x() >= w - r)
            m_mode = BottomRight;
        else if (pos.y() >= h - r && pos.x() <= r)
            m_mode = BottomLeft;
        else if (pos.y() <= r && pos.x() >= w - r)
            m_mode = TopRight;
        else if (pos.y() <= r)
            m_mode = Top;
        else if (pos.y() >= h - r)
            m_mode = Bottom;
        else if (pos.x() <= r)
            m_mode = Left;
        else if (pos.x() >= w - r)
            m_mode = Right;
        else if (m_widget->rect().contains(pos))
            m_mode = Center;
        else
            m_mode = Nowhere;
        if (m_widget->isMinimized() || !m_activeForResize)
            m_mode = Center;
        setMouseCursor(m_mode);
        return;
    }

    if ((m_mode == Center && !m_movingEnabled) || m_widget->testAttribute(Qt::WA_WState_ConfigPending))
        return;

    QWidget* parent = m_widget->isWindow() ? nullptr : m_widget->parentWidget();
    QPoint g = parent ? parent->mapFromGlobal(event->globalPos()) : event->globalPos();
    if (parent && !parent->rect().contains(g)) {
        g.setX(qMax(g.x(), 0));
        g.setY(qMax(g.y(), 0));
        if (m_sizeProtect) {
            g.setX(qMin(g.x(), parent->width()));
            g.setY(qMin(g.y(), parent->height()));
        }
    }

    const QPoint p = g + m_invertedMoveOffset;
    const QPoint pp = g - m_moveOffset;

    QSize minSize = smartMinSize(m_childWidget);
    QSize maxSize = m_childWidget->maximumSize();
    if (m_childWidget != m_widget) {
        minSize += QSize(2 * m_frameWidth, 2 * m_frameWidth + m_extraHeight);
        maxSize += QSize(2 * m_frameWidth, 2 * m_frameWidth + m_extraHeight);
    }
    const QRect current = m_widget->geometry();
    auto bound = [&](QSize s) {
        return s.expandedTo(m_widget->minimumSize()).expandedTo(minSize).boundedTo(maxSize);
    };
    const QSize s = bound(QSize(current.right() - pp.x() + 1, current.bottom() - pp.y() + 1));
    const QPoint mp(current.right() - s.width() + 1, current.bottom() - s.height() + 1);

    QRect geom = current;
    switch (m_mode) {
    case TopLeft: geom = QRect(mp, current.bottomRight()); break;
    case BottomRight: geom = QRect(current.topLeft(), p); break;
    case BottomLeft: geom = QRect(QPoint(mp.x(), current.y()), QPoint(current.right(), p.y())); break;
    case TopRight: geom = QRect(QPoint(current.x(), mp.y()), QPoint(p.x(), current.bottom())); break;
    case Top: geom = QRect(QPoint(current.left(), mp.y()), current.bottomRight()); break;
    case Bottom: geom = QRect(current.topLeft(), QPoint(current.right(), p.y())); break;
    case Left: geom = QRect(QPoint(mp.x(), current.top()), current.bottomRight()); break;
    case Right: geom = QRect(current.topLeft(), QPoint(p.x(), current.bottom())); break;
    case Center: geom.moveTopLeft(pp); break;
    default: break;
    }
    geom = QRect(geom.topLeft(), bound(geom.size()));

    if (geom != current && (!parent || parent->rect().intersects(geom))) {
        if (m_mode == Center)
            m_widget->move(geom.topLeft());
        else
            m_widget->setGeometry(geom);
    }
}

void QWidgetResizeHandlerI::setMouseCursor(MousePosition mode) {
    for (QObject* child : m_widget->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && !w->testAttribute(Qt::WA_SetCursor) && !w->inherits("QWorkspaceTitleBar"))
            w->setCursor(Qt::ArrowCursor);
    }
    m_widget->setCursor(cursorOf(mode));
}

void QWidgetResizeHandlerI::startKeyboardMode() {
    m_moveResizeMode = true;
    m_moveOffset = m_widget->mapFromGlobal(QCursor::pos());
    m_invertedMoveOffset = m_widget->rect().bottomRight() - m_moveOffset;
}

bool QWidgetResizeHandlerI::doMove() {
    if (!m_activeForMove)
        return false;
    m_mode = Center;
    startKeyboardMode();
    m_widget->grabMouse(Qt::SizeAllCursor);
    m_widget->grabKeyboard();
    return true;
}

bool QWidgetResizeHandlerI::doResize() {
    if (!m_activeForResize)
        return false;
    startKeyboardMode();
    const bool left = m_moveOffset.x() < m_widget->width() / 2;
    const bool upper = m_moveOffset.y() < m_widget->height() / 2;
    m_mode = left ? (upper ? TopLeft : BottomLeft) : (upper ? TopRight : BottomRight);
    setMouseCursor(m_mode);
    m_widget->grabMouse(m_widget->cursor());
    m_widget->grabKeyboard();
    g_resizeHorizontalDirectionFixed = false;
    g_resizeVerticalDirectionFixed = false;
    return true;
}

namespace {

// What an arrow key does in keyboard mode: the axis and direction it moves the cursor, the modes
// whose offsets grow at the desktop's edge, and the direction it fixes when resizing.
struct ArrowKey {
    int key;
    bool horizontal;
    int sign;
    QWidgetResizeHandlerI::MousePosition grow[2];
    QWidgetResizeHandlerI::MousePosition fix[2][2];  // {from, to}
};

using P = QWidgetResizeHandlerI;
const ArrowKey kArrowKeys[] = {
    {Qt::Key_Left,
     true,
     -1,
     {P::TopLeft, P::BottomLeft},
     {{P::BottomRight, P::BottomLeft}, {P::TopRight, P::TopLeft}}},
    {Qt::Key_Right,
     true,
     1,
     {P::TopRight, P::BottomRight},
     {{P::TopLeft, P::TopRight}, {P::BottomLeft, P::BottomRight}}},
    {Qt::Key_Up,
     false,
     -1,
     {P::TopLeft, P::TopRight},
     {{P::BottomLeft, P::TopLeft}, {P::BottomRight, P::TopRight}}},
    {Qt::Key_Down,
     false,
     1,
     {P::BottomLeft, P::BottomRight},
     {{P::TopLeft, P::BottomLeft}, {P::TopRight, P::BottomRight}}},
};

}  // namespace

void QWidgetResizeHandlerI::keyPressEvent(QKeyEvent* event) {
    if (!m_moveResizeMode)
        return;
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        m_moveResizeMode = false;
        m_widget->releaseMouse();
        m_widget->releaseKeyboard();
        m_buttonDown = false;
        return;
    default: break;
    }
    const ArrowKey* arrow = nullptr;
    for (const ArrowKey& k : kArrowKeys) {
        if (k.key == event->key())
            arrow = &k;
    }
    if (!arrow)
        return;

    const bool isResizing = isResize();
    const int step = ((event->modifiers() & Qt::ControlModifier) ? 1 : 8) * arrow->sign;
    QPoint pos = QCursor::pos();
    const QRect desktop = desktopRect(m_widget);
    int& coord = arrow->horizontal ? pos.rx() : pos.ry();
    coord += step;
    const int edge = arrow->horizontal ? (step < 0 ? desktop.left() : desktop.right())
                                       : (step < 0 ? desktop.top() : desktop.bottom());
    if (step < 0 ? coord <= edge : coord >= edge) {
        const int d = (m_mode == arrow->grow[0] || m_mode == arrow->grow[1]) ? qAbs(step) : -qAbs(step);
        (arrow->horizontal ? m_moveOffset.rx() : m_moveOffset.ry()) += d;
        (arrow->horizontal ? m_invertedMoveOffset.rx() : m_invertedMoveOffset.ry()) += d;
    }
    bool& fixed = arrow->horizontal ? g_resizeHorizontalDirectionFixed : g_resizeVerticalDirectionFixed;
    if (isResizing && !fixed) {
        fixed = true;
        for (const auto& change : arrow->fix) {
            if (m_mode == change[0]) {
                m_mode = change[1];
                break;
            }
        }
        setMouseCursor(m_mode);
        m_widget->grabMouse(m_widget->cursor());
    }
    QCursor::setPos(pos);
}

}  // namespace ui_controls
