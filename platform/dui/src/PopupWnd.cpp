#include "dui/PopupWnd.h"

#include <algorithm>

#include <QApplication>
#include <QMoveEvent>
#include <QPointer>
#include <QScreen>

#include "UIUtil.h"
#include "WindowHost.h"
#include "WindowRegistry.h"
#include "dui/WindowApi.h"

namespace DuiLib {

// Watches the owner's widget (moves, hiding, minimising, deactivation) and presses anywhere in
// the program.
class CPopupWnd::Watcher : public QObject {
public:
    // One filter on the application sees the owner's events too.
    Watcher(CPopupWnd* popup, QWidget* owner) : popup_(popup), owner_(owner) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (owner_ && watched == owner_.data())
            OwnerEvent(e);
        if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::NonClientAreaMouseButtonPress) &&
            watched->isWidgetType())
            Pressed(static_cast<QWidget*>(watched));
        return false;
    }

private:
    QWidget* Popup() const { return popup_->GetWidget(); }

    void OwnerEvent(QEvent* e) {
        QWidget* popup = Popup();
        if (!popup)
            return;
        switch (e->type()) {
        case QEvent::Move:
            if (popup_->m_bFollowOwner && owner_->isWindow()) {
                auto* me = static_cast<QMoveEvent*>(e);
                popup->move(popup->pos() + (me->pos() - me->oldPos()));
            }
            break;
        case QEvent::Hide: HideWithOwner(); break;
        case QEvent::Show: ShowWithOwner(); break;
        case QEvent::WindowStateChange: owner_->isMinimized() ? HideWithOwner() : ShowWithOwner(); break;
        case QEvent::WindowDeactivate:
            // A popup that never takes activation goes when its owner loses it.
            if ((popup_->GetExStyle() & WS_EX_NOACTIVATE) && popup->isVisible())
                popup_->Deactivated();
            break;
        default: break;
        }
    }

    void HideWithOwner() {
        if (Popup()->isVisible()) {
            popup_->m_bHiddenWithOwner = true;
            popup_->ShowWindow(false, false);
        }
    }

    void ShowWithOwner() {
        if (popup_->m_bHiddenWithOwner && owner_->isVisible() && !owner_->isMinimized()) {
            popup_->m_bHiddenWithOwner = false;
            popup_->ShowWindow(true, false);
        }
    }

    // A press in another window of the program, not one owned by the popup (its shadow, a
    // sub-menu), counts as leaving the popup.
    void Pressed(QWidget* widget) {
        QWidget* popup = Popup();
        if (!popup || !popup->isVisible())
            return;
        QWidget* top = widget->window();
        if (top == popup)
            return;
        if (auto* host = dynamic_cast<WindowHost*>(top)) {
            for (CWindowWnd* w = host->Owner(); w; w = WindowFromHandle(w->GetOwner()))
                if (w == popup_)
                    return;
        }
        popup_->Deactivated();
    }

    CPopupWnd* popup_;
    QPointer<QWidget> owner_;
};

CPopupWnd::CPopupWnd(const std::string& className, const std::string& skin)
    : WindowImplBase(className, skin, true), m_sClassName(className) {}

CPopupWnd::~CPopupWnd() {
    delete m_pWatcher;
    m_pWatcher = nullptr;
    m_pShadow.reset();
}

HWND CPopupWnd::CreatePopup(HWND owner, bool noActivate) {
    DWORD ex = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    if (noActivate)
        ex |= WS_EX_NOACTIVATE;
    if (!Create(owner, m_sClassName, WS_POPUP, ex))
        return nullptr;
    m_pWatcher = new Watcher(this, WidgetFromHandle(owner));
    MakeShadow();
    return m_hWnd;
}

void CPopupWnd::SetShadow(int margin, DWORD color) {
    m_nShadowMargin = std::max(0, margin);
    m_dwShadowColor = color;
    if (m_pShadow) {
        m_pShadow->DestroyWindow();
        m_pShadow.reset();
    }
    MakeShadow();
}

void CPopupWnd::MakeShadow() {
    if (!m_hWnd || m_nShadowMargin <= 0 || m_pShadow)
        return;
    m_pShadow = std::make_unique<CShadowWnd>(m_nShadowMargin, m_dwShadowColor);
    if (!m_pShadow->Attach(m_hWnd))
        m_pShadow.reset();
}

RECT CPopupWnd::FitInto(RECT rc, const RECT& work) {
    LONG w = std::min(rc.right - rc.left, work.right - work.left);
    LONG h = std::min(rc.bottom - rc.top, work.bottom - work.top);
    LONG x = std::clamp(rc.left, work.left, work.right - w);
    LONG y = std::clamp(rc.top, work.top, work.bottom - h);
    return RECT{x, y, x + w, y + h};
}

RECT CPopupWnd::WorkAreaAt(POINT pt) {
    QScreen* screen = QGuiApplication::screenAt(QPoint(pt.x, pt.y));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return detail::ToRECT(screen->availableGeometry());
}

void CPopupWnd::ShowAt(POINT pt) {
    RECT rc{};
    if (!::GetWindowRect(m_hWnd, &rc))
        return;
    RECT want{pt.x, pt.y, pt.x + (rc.right - rc.left), pt.y + (rc.bottom - rc.top)};
    RECT fit = FitInto(want, WorkAreaAt(pt));
    UINT flags = SWP_NOZORDER | SWP_SHOWWINDOW;
    if (m_dwExStyle & WS_EX_NOACTIVATE)
        flags |= SWP_NOACTIVATE;
    m_bHiddenWithOwner = false;
    ::SetWindowPos(m_hWnd, nullptr, fit.left, fit.top, fit.right - fit.left, fit.bottom - fit.top, flags);
}

void CPopupWnd::Deactivated() {
    if (m_eDeactivate == OnDeactivate::Close)
        Close(IDCANCEL);
    else if (m_eDeactivate == OnDeactivate::Hide)
        ShowWindow(false, false);
}

LRESULT CPopupWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_ACTIVATE && wParam == 0)
        Deactivated();
    return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

void CPopupWnd::OnFinalMessage(HWND hWnd) {
    delete m_pWatcher;
    m_pWatcher = nullptr;
    WindowImplBase::OnFinalMessage(hWnd);
}

}  // namespace DuiLib
