#include "WindowHost.h"

#include <cmath>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <QWindow>

#include "UIUtil.h"
#include "WindowRegistry.h"
#include "dui/PaintManagerUI.h"
#include "dui/WindowWnd.h"

namespace DuiLib {

WindowHost::WindowHost(CWindowWnd* owner, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), owner_(owner) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

WindowHost::~WindowHost() {
    // Deleted from outside (its Qt parent went first): end the window properly.
    if (CWindowWnd* w = owner_) {
        owner_ = nullptr;
        w->DestroyWindow();
    }
}

double WindowHost::Scale() const { return manager_ ? manager_->GetScale() : 1.0; }

LRESULT WindowHost::Send(UINT msg, WPARAM w, LPARAM l) { return owner_ ? owner_->Dispatch(msg, w, l) : 0; }

LPARAM WindowHost::ClientPoint(const QPointF& pos) const {
    double s = Scale();
    return MAKELPARAM(int(std::floor(pos.x() / s)), int(std::floor(pos.y() / s)));
}

void WindowHost::UpdateShape() {
    if (!manager_ || !isWindow())
        return;
    SIZE round = manager_->GetRoundCorner();
    if ((round.cx <= 0 && round.cy <= 0) || isMaximized()) {
        clearMask();
        return;
    }
    double s = Scale();
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), round.cx * s / 2.0, round.cy * s / 2.0);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

bool WindowHost::StartNonClient(LRESULT hit, const QPoint& globalPos) {
    if (hit == HTCLIENT || hit == HTNOWHERE)
        return false;
    Qt::Edges edges;
    switch (hit) {
    case HTLEFT: edges = Qt::LeftEdge; break;
    case HTRIGHT: edges = Qt::RightEdge; break;
    case HTTOP: edges = Qt::TopEdge; break;
    case HTBOTTOM: edges = Qt::BottomEdge; break;
    case HTTOPLEFT: edges = Qt::TopEdge | Qt::LeftEdge; break;
    case HTTOPRIGHT: edges = Qt::TopEdge | Qt::RightEdge; break;
    case HTBOTTOMLEFT: edges = Qt::BottomEdge | Qt::LeftEdge; break;
    case HTBOTTOMRIGHT: edges = Qt::BottomEdge | Qt::RightEdge; break;
    default: break;
    }
    QWindow* win = window()->windowHandle();
    bool system = false;
    if (win)
        system = hit == HTCAPTION ? win->startSystemMove() : win->startSystemResize(edges);
    if (!system) {
        dragHit_ = hit;
        dragStart_ = globalPos;
        dragGeometry_ = window()->geometry();
    }
    return true;
}

QWidget* WindowHost::KeyTargetWidget() const {
    HWND target = owner_ ? owner_->GetKeyTarget() : nullptr;
    QWidget* top = target ? WidgetFromHandle(target) : nullptr;
    if (!top || top == this)
        return nullptr;
    QWidget* focus = top->focusWidget();
    return focus ? focus : top;
}

bool WindowHost::ForwardInput(QEvent* e) {
    // Two windows forwarding to each other must not bounce an event for ever.
    static int depth = 0;
    QWidget* target = KeyTargetWidget();
    if (!target || depth >= 4)
        return false;
    ++depth;
    if (e->type() == QEvent::InputMethod) {
        QInputMethodEvent copy(*static_cast<QInputMethodEvent*>(e));
        QCoreApplication::sendEvent(target, &copy);
    } else {
        auto* ke = static_cast<QKeyEvent*>(e);
        QKeyEvent copy(ke->type(), ke->key(), ke->modifiers(), ke->nativeScanCode(), ke->nativeVirtualKey(),
                       ke->nativeModifiers(), ke->text(), ke->isAutoRepeat(), ushort(ke->count()));
        QCoreApplication::sendEvent(target, &copy);
    }
    --depth;
    return true;
}

QVariant WindowHost::inputMethodQuery(Qt::InputMethodQuery query) const {
    // The input method's candidate window belongs at the caret of the window that gets the text.
    if (QWidget* target = KeyTargetWidget()) {
        QVariant v = target->inputMethodQuery(query);
        if (v.type() == QVariant::Rect || v.type() == QVariant::RectF) {
            QRect r = v.toRect();
            r.moveTopLeft(mapFromGlobal(target->mapToGlobal(r.topLeft())));
            return r;
        }
        return v;
    }
    return QWidget::inputMethodQuery(query);
}

bool WindowHost::event(QEvent* e) {
    if (!owner_)
        return QWidget::event(e);
    switch (e->type()) {
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(e);
        if (dragHit_ != HTCLIENT) {
            QPoint delta = me->globalPos() - dragStart_;
            QRect g = dragGeometry_;
            if (dragHit_ == HTCAPTION) {
                window()->move(g.topLeft() + delta);
            } else {
                if (dragHit_ == HTLEFT || dragHit_ == HTTOPLEFT || dragHit_ == HTBOTTOMLEFT)
                    g.setLeft(g.left() + delta.x());
                if (dragHit_ == HTRIGHT || dragHit_ == HTTOPRIGHT || dragHit_ == HTBOTTOMRIGHT)
                    g.setRight(g.right() + delta.x());
                if (dragHit_ == HTTOP || dragHit_ == HTTOPLEFT || dragHit_ == HTTOPRIGHT)
                    g.setTop(g.top() + delta.y());
                if (dragHit_ == HTBOTTOM || dragHit_ == HTBOTTOMLEFT || dragHit_ == HTBOTTOMRIGHT)
                    g.setBottom(g.bottom() + delta.y());
                window()->setGeometry(g);
            }
            return true;
        }
        Send(WM_MOUSEMOVE, detail::MouseKeyState(me->buttons(), me->modifiers()),
             ClientPoint(me->localPos()));
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(e);
        bool dbl = e->type() == QEvent::MouseButtonDblClick;
        WPARAM keys = detail::MouseKeyState(me->buttons(), me->modifiers());
        LPARAM pt = ClientPoint(me->localPos());
        if (me->button() == Qt::LeftButton && isWindow()) {
            QPoint g = me->globalPos();
            LRESULT hit = Send(WM_NCHITTEST, 0, MAKELPARAM(g.x(), g.y()));
            if (!owner_)
                return true;
            if (dbl && hit == HTCAPTION) {
                Send(WM_NCLBUTTONDBLCLK, WPARAM(hit), MAKELPARAM(g.x(), g.y()));
                return true;
            }
            if (StartNonClient(hit, g))
                return true;
        }
        if (me->button() == Qt::LeftButton)
            Send(dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, keys, pt);
        else if (me->button() == Qt::RightButton)
            Send(dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN, keys, pt);
        else if (me->button() == Qt::MiddleButton)
            Send(WM_MBUTTONDOWN, keys, pt);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(e);
        if (dragHit_ != HTCLIENT && me->button() == Qt::LeftButton) {
            dragHit_ = HTCLIENT;
            return true;
        }
        WPARAM keys = detail::MouseKeyState(me->buttons(), me->modifiers());
        LPARAM pt = ClientPoint(me->localPos());
        if (me->button() == Qt::LeftButton)
            Send(WM_LBUTTONUP, keys, pt);
        else if (me->button() == Qt::RightButton)
            Send(WM_RBUTTONUP, keys, pt);
        else if (me->button() == Qt::MiddleButton)
            Send(WM_MBUTTONUP, keys, pt);
        return true;
    }
    case QEvent::Wheel: {
        auto* we = static_cast<QWheelEvent*>(e);
        int delta = we->angleDelta().y() != 0 ? we->angleDelta().y() : we->angleDelta().x();
        if (delta == 0)
            return true;
        QPoint g = we->globalPosition().toPoint();
        WPARAM keys = detail::MouseKeyState(we->buttons(), we->modifiers());
        Send(WM_MOUSEWHEEL, MAKEWPARAM(keys, WORD(short(delta))), MAKELPARAM(g.x(), g.y()));
        return true;
    }
    case QEvent::Leave: Send(WM_MOUSELEAVE, 0, 0); return QWidget::event(e);
    case QEvent::InputMethod: {
        if (ForwardInput(e))
            return true;
        // Committed text arrives as characters, as the input method's characters do on Windows.
        const QString text = static_cast<QInputMethodEvent*>(e)->commitString();
        for (QChar ch : text) {
            if (!owner_)
                break;
            Send(WM_CHAR, ch.unicode(), 0);
        }
        e->accept();
        return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (ForwardInput(e))
            return true;
        auto* ke = static_cast<QKeyEvent*>(e);
        UINT vk = VirtualKeyOf(ke->key());
        bool alt = (ke->modifiers() & Qt::AltModifier) != 0;
        LPARAM l = ke->isAutoRepeat() ? 0x40000000 : 0;
        if (e->type() == QEvent::KeyPress) {
            if (vk)
                Send(alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, l);
            if (owner_ && !alt && !(ke->modifiers() & Qt::ControlModifier))
                for (QChar ch : ke->text())
                    if (ch.isPrint())
                        Send(WM_CHAR, ch.unicode(), l);
        } else if (vk) {
            Send(alt ? WM_SYSKEYUP : WM_KEYUP, vk, l | 0xC0000000);
        }
        return true;
    }
    case QEvent::ShortcutOverride: e->accept(); return true;
    case QEvent::Resize: {
        UpdateShape();
        double s = Scale();
        WPARAM kind = isMinimized() ? SIZE_MINIMIZED : isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
        Send(WM_SIZE, kind, MAKELPARAM(int(width() / s), int(height() / s)));
        return QWidget::event(e);
    }
    case QEvent::Move: {
        QPoint p = mapToGlobal(QPoint(0, 0));
        Send(WM_MOVE, 0, MAKELPARAM(p.x(), p.y()));
        return QWidget::event(e);
    }
    case QEvent::Show: Send(WM_SHOWWINDOW, TRUE, 0); return QWidget::event(e);
    case QEvent::Hide: Send(WM_SHOWWINDOW, FALSE, 0); return QWidget::event(e);
    case QEvent::WindowStateChange: {
        UpdateShape();
        double s = Scale();
        WPARAM kind = isMinimized() ? SIZE_MINIMIZED : isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
        Send(WM_SIZE, kind, MAKELPARAM(int(width() / s), int(height() / s)));
        return QWidget::event(e);
    }
    case QEvent::WindowActivate:
        Send(WM_ACTIVATE, 1, 0);
        Send(WM_SETFOCUS, 0, 0);
        return QWidget::event(e);
    case QEvent::WindowDeactivate:
        Send(WM_ACTIVATE, 0, 0);
        Send(WM_KILLFOCUS, 0, 0);
        return QWidget::event(e);
    case QEvent::Close:
        // The window manager's close button: a system command, as on Windows.
        e->ignore();
        Send(WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    default: return QWidget::event(e);
    }
}

void WindowHost::paintEvent(QPaintEvent* e) {
    QPainter painter(this);
    if (testAttribute(Qt::WA_TranslucentBackground)) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(e->rect(), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else {
        painter.fillRect(e->rect(), palette().window());
    }
    if (!manager_)
        return;
    double s = Scale();
    painter.scale(s, s);
    QRect r = e->rect();
    RECT rc{LONG(std::floor(r.left() / s)), LONG(std::floor(r.top() / s)),
            LONG(std::ceil((r.left() + r.width()) / s)), LONG(std::ceil((r.top() + r.height()) / s))};
    manager_->Paint(&painter, rc);
}

}  // namespace DuiLib
