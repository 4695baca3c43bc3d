/*
 * Shows a soft-edged window behind another top-level window and keeps it in step with that target.
 * Attach creates the window and installs a Tracker, an event filter on the target's widget that
 * calls Update when the target moves, resizes, shows, hides or changes state. Update works
 * everything out afresh from the target's current state, so it can be called at any time and in
 * any order.
 */
#include "dui/ShadowWnd.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include "UIUtil.h"
#include "WindowHost.h"
#include "WindowRegistry.h"
#include "dui/WindowApi.h"

namespace DuiLib {

namespace {

// Draws the shadow: the colour under the target, fading out towards the outer edge.
class CShadowUI : public CControlUI {
public:
    CShadowUI(int margin, DWORD color) : margin_(margin), color_(color) {}
    const char* GetClass() const override { return "ShadowUI"; }
    void DoPaint(QPainter* painter, const RECT&) override {
        const QColor base = detail::FillColor(color_);
        const int alpha = base.alpha();
        QRectF outer(m_rcItem.left, m_rcItem.top, GetWidth(), GetHeight());
        painter->save();
        painter->setPen(Qt::NoPen);
        // Opacity grows ring by ring towards the middle: with margin 4 and alpha 100 the rings get
        // 20, 40, 60 and 80, and the centre gets 100.
        for (int i = 0; i < margin_; ++i) {
            QPainterPath ring;
            // With this rule only the one-pixel frame between the two rectangles is filled. Filled
            // whole, the translucent layers would add up.
            ring.setFillRule(Qt::OddEvenFill);
            ring.addRect(outer.adjusted(i, i, -i, -i));
            ring.addRect(outer.adjusted(i + 1, i + 1, -i - 1, -i - 1));
            QColor c = base;
            c.setAlpha(alpha * (i + 1) / (margin_ + 1));
            painter->setBrush(c);
            painter->drawPath(ring);
        }
        QColor c = base;
        c.setAlpha(alpha);
        painter->setBrush(c);
        painter->drawRect(outer.adjusted(margin_, margin_, -margin_, -margin_));
        painter->restore();
    }

private:
    int margin_;
    DWORD color_;
};

}  // namespace

// Follows the target's widget.
class CShadowWnd::Tracker : public QObject {
public:
    Tracker(CShadowWnd* shadow, QWidget* target) : shadow_(shadow), target_(target) {
        target->installEventFilter(this);
    }
    ~Tracker() override {
        // The QPointer turns null if the target's widget dies first.
        if (target_)
            target_->removeEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != target_)
            return false;
        switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::EnabledChange:
        case QEvent::WindowStateChange: shadow_->Update(); break;
        default: break;
        }
        // The filter just watches; the target still receives the event.
        return false;
    }

private:
    CShadowWnd* shadow_;
    QPointer<QWidget> target_;
};

CShadowWnd::CShadowWnd(int margin, DWORD color, const std::string& skin)
    : WindowImplBase("DuiShadowWnd", skin.empty() ? std::string("<Window><Shadow/></Window>") : skin, true),
      m_nMargin(std::max(0, margin)),
      m_dwColor(color) {}

CShadowWnd::~CShadowWnd() {
    delete m_pTracker;
    m_pTracker = nullptr;
}

CControlUI* CShadowWnd::CreateControl(const std::string& pstrClass) {
    if (pstrClass == "Shadow")
        return new CShadowUI(m_nMargin, m_dwColor);
    return nullptr;
}

bool CShadowWnd::Attach(HWND target) {
    CWindowWnd* t = WindowFromHandle(target);
    // One shadow serves one target at a time, and the target must be a top-level window, since
    // Update uses its geometry as screen coordinates.
    if (m_hWnd || !t || !t->GetWidget() || !t->GetWidget()->isWindow())
        return false;
    // Made beside the target (owned by the target's owner) so that nothing keeps it above the
    // target; it still ends with the target.
    if (!Create(t->GetOwner(), "shadow", WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_LAYERED))
        return false;
    SetWindowOwner(this, target);
    QWidget* host = GetWidget();
    // Done before Update shows the window, because changing a window flag hides a widget in Qt.
    host->setWindowFlag(Qt::WindowTransparentForInput, true);
    host->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    host->setFocusPolicy(Qt::NoFocus);
    // Needed before Update, which finds the target through this handle.
    m_hTarget = target;
    m_pTracker = new Tracker(this, t->GetWidget());
    Update();
    return true;
}

void CShadowWnd::Update() {
    QWidget* target = WidgetFromHandle(m_hTarget);
    QWidget* self = GetWidget();
    if (!target || !self)
        return;
    self->setEnabled(target->isEnabled());
    // Extends past the target by the margin on each side: with margin 10, a 300 x 200 target at
    // (100, 100) gets a 320 x 220 shadow at (90, 90).
    self->setGeometry(target->geometry().adjusted(-m_nMargin, -m_nMargin, m_nMargin, m_nMargin));
    // Qt counts a minimized window as visible, hence the second test.
    if (target->isVisible() && !target->isMinimized()) {
        if (!self->isVisible()) {
            ShowWindow(true, false);
            // Mapping does not restack: the target goes back over its shadow.
            target->raise();
        }
    } else if (self->isVisible()) {
        ShowWindow(false);
    }
}

void CShadowWnd::OnFinalMessage(HWND hWnd) {
    WindowImplBase::OnFinalMessage(hWnd);
    // The destructor deletes the tracker too; clearing the pointer makes that second delete do
    // nothing.
    delete m_pTracker;
    m_pTracker = nullptr;
    m_hTarget = nullptr;
}

}  // namespace DuiLib
