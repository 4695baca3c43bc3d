#include "dui/WindowWnd.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QIcon>
#include <QPointer>
#include <QScreen>

#include "UIUtil.h"
#include "dui/SelfDeletingWindow.h"
#include "WindowHost.h"
#include "WindowRegistry.h"
#include "WindowSpy.h"
#include "dui/PaintManagerUI.h"
#include "dui/WindowApi.h"

namespace DuiLib {

using namespace detail;

namespace {
// The handle's procedure: every posted or sent message goes through the window's Dispatch.
class Proc : public IWindowProc {
public:
    explicit Proc(CWindowWnd* w) : wnd(w) {}
    LRESULT WindowProc(HWND, UINT msg, WPARAM w, LPARAM l) override {
        return wnd ? wnd->Dispatch(msg, w, l) : 0;
    }
    CWindowWnd* wnd;
};
}  // namespace

struct CWindowWnd::Impl {
    QPointer<WindowHost> host;
    Proc proc{nullptr};
    std::string caption;
    HWND owner = nullptr;
    HWND keyTarget = nullptr;
    int depth = 0;
    bool destroying = false;
    bool finalPending = false;
    HWND finalHandle = nullptr;
    UINT* modalResult = nullptr;
    QEventLoop* modalLoop = nullptr;
    HWND modalOwner = nullptr;
    std::vector<std::pair<int, MessageSpy>> spies;
    int nextSpy = 1;
    bool* ended = nullptr;  // set true just before OnFinalMessage, which may delete the object
};

struct WindowAccess {
    static CWindowWnd::Impl* Of(CWindowWnd* w) { return w->d; }
};

CWindowWnd::CWindowWnd() : d(new Impl) { d->proc.wnd = this; }

void SetWindowOwner(CWindowWnd* wnd, HWND owner) { WindowAccess::Of(wnd)->owner = owner; }

CWindowWnd::~CWindowWnd() {
    // Deleted while its window lives: end the window without calling back into this object.
    if (m_hWnd) {
        HWND h = m_hWnd;
        m_hWnd = nullptr;
        UnregisterWindow(this);
        ForgetDropTarget(h);
        d->proc.wnd = nullptr;
        ::DestroyWindowHandle(h);
        if (d->modalLoop)
            d->modalLoop->quit();
    }
    if (WindowHost* host = d->host.data()) {
        host->Detach();
        host->hide();
        host->deleteLater();
    }
    delete d;
}

QWidget* CWindowWnd::GetWidget() const { return d->host.data(); }

std::string CWindowWnd::GetCaption() const { return d->caption; }
HWND CWindowWnd::GetOwner() const { return d->owner; }

HWND CWindowWnd::Create(HWND hwndParent, const std::string& pstrName, DWORD dwStyle, DWORD dwExStyle,
                        const RECT rc, HMENU hMenu) {
    return Create(hwndParent, pstrName, dwStyle, dwExStyle, rc.left, rc.top, rc.right - rc.left,
                  rc.bottom - rc.top, hMenu);
}

HWND CWindowWnd::CreateDuiWindow(HWND hwndParent, const std::string& pstrWindowName, DWORD dwStyle,
                                 DWORD dwExStyle) {
    return Create(hwndParent, pstrWindowName, dwStyle, dwExStyle, 0, 0, 0, 0, nullptr);
}

HWND CWindowWnd::CreateSingle(HWND hwndParent, const std::string& pstrName, DWORD dwStyle, DWORD dwExStyle,
                              int x, int y, int cx, int cy) {
    if (HWND existing = ::FindWindow(GetWindowClassName(), pstrName.c_str()))
        return existing;
    return Create(hwndParent, pstrName, dwStyle, dwExStyle, x, y, cx, cy);
}

HWND CWindowWnd::Create(HWND hwndParent, const std::string& pstrName, DWORD dwStyle, DWORD dwExStyle, int x,
                        int y, int cx, int cy, HMENU) {
    if (m_hWnd || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        app->setQuitOnLastWindowClosed(false);
    m_dwStyle = dwStyle;
    m_dwExStyle = dwExStyle;
    d->caption = pstrName;
    d->owner = hwndParent;
    d->destroying = false;

    QWidget* parentWidget = WidgetFromHandle(hwndParent);
    const bool child = (dwStyle & WS_CHILD) && !(dwStyle & WS_POPUP) && parentWidget;
    Qt::WindowFlags flags;
    if (!child) {
        flags = Qt::Window | Qt::FramelessWindowHint;
        if (dwExStyle & WS_EX_TOOLWINDOW)
            flags = Qt::Tool | Qt::FramelessWindowHint;
        if (dwExStyle & WS_EX_TOPMOST)
            flags |= Qt::WindowStaysOnTopHint;
        if (dwExStyle & WS_EX_NOACTIVATE)
            flags |= Qt::WindowDoesNotAcceptFocus;
    }
    auto* host = new WindowHost(this, parentWidget, flags);
    d->host = host;
    host->setWindowTitle(ToQ(pstrName));
    if (dwExStyle & WS_EX_LAYERED)
        host->setAttribute(Qt::WA_TranslucentBackground, true);
    if (dwExStyle & WS_EX_NOACTIVATE)
        host->setAttribute(Qt::WA_ShowWithoutActivating, true);
    host->setAttribute(Qt::WA_InputMethodEnabled, d->keyTarget != nullptr);
    if (!child && (dwExStyle & WS_EX_TOOLWINDOW))
        host->setAttribute(Qt::WA_MacAlwaysShowToolWindow, true);
    if (cx != CW_USEDEFAULT && cy != CW_USEDEFAULT && cx > 0 && cy > 0)
        host->resize(cx, cy);

    m_hWnd = ::RegisterWindowHandle(host, &d->proc);
    if (!m_hWnd) {
        d->host = nullptr;
        host->Detach();
        delete host;
        return nullptr;
    }
    RegisterWindow(this);

    // The window may end, and its object be deleted, while it handles WM_CREATE.
    bool ended = false;
    bool* outer = std::exchange(d->ended, &ended);
    if (Dispatch(WM_CREATE, 0, 0) == -1 && !ended)
        DestroyWindow();
    if (ended) {
        if (outer)
            *outer = true;
        return nullptr;
    }
    d->ended = outer;
    if (!m_hWnd)
        return nullptr;
    // An explicit size wins over the skin's.
    if (cx != CW_USEDEFAULT && cy != CW_USEDEFAULT && cx > 0 && cy > 0)
        host->resize(cx, cy);
    if (x != CW_USEDEFAULT && y != CW_USEDEFAULT) {
        host->move(x, y);
    } else if (!child) {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (screen) {
            QRect area = screen->availableGeometry();
            host->move(area.center() - QPoint(host->width() / 2, host->height() / 2));
        }
    }
    if (dwStyle & WS_DISABLED)
        ::EnableWindow(m_hWnd, FALSE);
    if (dwStyle & WS_VISIBLE)
        ShowWindow(true, !(dwExStyle & WS_EX_NOACTIVATE));
    return m_hWnd;
}

void CWindowWnd::ShowWindow(bool bShow, bool bTakeFocus) {
    WindowHost* host = d->host.data();
    if (!host)
        return;
    if (!bShow) {
        host->hide();
        return;
    }
    bool noActivate = !bTakeFocus || (m_dwExStyle & WS_EX_NOACTIVATE);
    host->setAttribute(Qt::WA_ShowWithoutActivating, noActivate);
    host->show();
    if (!noActivate && host->isWindow()) {
        host->raise();
        host->activateWindow();
    }
}

UINT CWindowWnd::ShowModal() {
    if (!m_hWnd || !d->host)
        return UINT(-1);
    UINT result = 0;
    QEventLoop loop;
    HWND owner = d->owner;
    d->modalResult = &result;
    d->modalLoop = &loop;
    d->modalOwner = owner;
    if (owner && ::IsWindow(owner))
        ::EnableWindow(owner, FALSE);
    // Qt disables the windows an owner holds with it: the modal window itself takes input.
    if (::IsWindowEnabled(m_hWnd))
        d->host->setEnabled(true);
    if (d->host->isWindow())
        d->host->setWindowModality(Qt::WindowModal);
    ShowWindow(true, true);
    loop.exec();
    // The window (and perhaps this object) is gone here.
    return result;
}

void CWindowWnd::Close(UINT nRet) {
    if (m_hWnd)
        ::PostMessage(m_hWnd, WM_CLOSE, nRet, 0);
}

void CWindowWnd::CenterWindow() {
    WindowHost* host = d->host.data();
    if (!host || !host->isWindow())
        return;
    QRect frame = host->geometry();
    QRect area;
    QWidget* owner = WidgetFromHandle(d->owner);
    if (owner && owner->isVisible() && !owner->isMinimized())
        area = owner->window()->geometry();
    QScreen* screen = QGuiApplication::screenAt(area.isNull() ? frame.center() : area.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    if (area.isNull())
        area = work;
    int left = area.left() + (area.width() - frame.width()) / 2;
    int top = area.top() + (area.height() - frame.height()) / 2;
    // Keep it on the work area.
    left = std::max(work.left(), std::min(left, work.left() + work.width() - frame.width()));
    top = std::max(work.top(), std::min(top, work.top() + work.height() - frame.height()));
    host->move(left, top);
}

void CWindowWnd::SetIcon(UINT nRes) {
    SetIcon(CPaintManagerUI::GetInstancePath() + "Res/" + std::to_string(nRes) + ".png");
}

void CWindowWnd::SetIcon(const std::string& file) {
    if (d->host && QFileInfo::exists(ToQ(file)))
        d->host->setWindowIcon(QIcon(ToQ(file)));
}

void CWindowWnd::ResizeClient(int cx, int cy) {
    WindowHost* host = d->host.data();
    if (!host)
        return;
    host->resize(cx < 0 ? host->width() : cx, cy < 0 ? host->height() : cy);
}

LRESULT CWindowWnd::SendMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    return m_hWnd ? ::SendMessage(m_hWnd, uMsg, wParam, lParam) : 0;
}

BOOL CWindowWnd::PostMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    return m_hWnd ? ::PostMessage(m_hWnd, uMsg, wParam, lParam) : FALSE;
}

void CWindowWnd::SetKeyTarget(HWND target) {
    d->keyTarget = target == m_hWnd ? nullptr : target;
    if (WindowHost* host = d->host.data())
        host->setAttribute(Qt::WA_InputMethodEnabled, d->keyTarget != nullptr);
}

HWND CWindowWnd::GetKeyTarget() const {
    return d->keyTarget && ::IsWindow(d->keyTarget) ? d->keyTarget : nullptr;
}

namespace {
bool IsKeyboardMessage(UINT msg) {
    return msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_CHAR || msg == WM_SYSKEYDOWN ||
           msg == WM_SYSKEYUP;
}
// Two windows forwarding to each other must not bounce a key for ever.
int g_forwardDepth = 0;
}  // namespace

LRESULT CWindowWnd::Dispatch(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (IsKeyboardMessage(uMsg) && g_forwardDepth < 4)
        if (HWND target = GetKeyTarget()) {
            ++g_forwardDepth;
            LRESULT r = ::SendMessage(target, uMsg, wParam, lParam);
            --g_forwardDepth;
            return r;
        }
    if (uMsg == WM_CLOSE && d->modalResult)
        *d->modalResult = UINT(wParam);
    if (!d->spies.empty()) {
        auto spies = d->spies;
        for (auto& [id, spy] : spies)
            spy(uMsg, wParam, lParam);
    }
    ++d->depth;
    LRESULT r = HandleMessage(uMsg, wParam, lParam);
    if (--d->depth == 0 && d->finalPending) {
        d->finalPending = false;
        if (bool* ended = std::exchange(d->ended, nullptr))
            *ended = true;
        OnFinalMessage(d->finalHandle);  // may delete this
    }
    return r;
}

void CWindowWnd::DestroyWindow() {
    if (!m_hWnd || d->destroying)
        return;
    d->destroying = true;
    // Owned windows go first, as on Windows. Ending one may delete others (a popup deletes its
    // shadow), so the list is read again after each.
    std::vector<HWND> done;
    for (;;) {
        CWindowWnd* next = nullptr;
        for (CWindowWnd* w : AllWindows())
            if (w != this && w->GetOwner() == m_hWnd && w->GetHWND() &&
                std::find(done.begin(), done.end(), w->GetHWND()) == done.end()) {
                next = w;
                break;
            }
        if (!next)
            break;
        done.push_back(next->GetHWND());
        next->DestroyWindow();
    }
    ++d->depth;
    HandleMessage(WM_DESTROY, 0, 0);
    --d->depth;
    HWND h = m_hWnd;
    if (d->modalOwner && ::IsWindow(d->modalOwner)) {
        ::EnableWindow(d->modalOwner, TRUE);
        if (QWidget* owner = WidgetFromHandle(d->modalOwner)) {
            owner->raise();
            owner->activateWindow();
        }
    }
    if (d->modalLoop)
        d->modalLoop->quit();
    d->modalLoop = nullptr;
    d->modalResult = nullptr;
    d->modalOwner = nullptr;
    UnregisterWindow(this);
    ForgetDropTarget(h);
    ::DestroyWindowHandle(h);
    m_hWnd = nullptr;
    if (WindowHost* host = d->host.data()) {
        d->host = nullptr;
        host->Detach();
        host->hide();
        host->deleteLater();
    }
    d->destroying = false;
    if (d->depth > 0) {
        d->finalPending = true;
        d->finalHandle = h;
        return;
    }
    if (bool* ended = std::exchange(d->ended, nullptr))
        *ended = true;
    OnFinalMessage(h);  // may delete this
}

LRESULT CWindowWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    WindowHost* host = d->host.data();
    switch (uMsg) {
    case WM_SETTEXT:
        // lParam: the new caption as a std::string (SetWindowText).
        if (lParam) {
            d->caption = *reinterpret_cast<const std::string*>(lParam);
            if (host)
                host->setWindowTitle(ToQ(d->caption));
        }
        return TRUE;
    case WM_CLOSE: DestroyWindow(); return 0;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_CLOSE: return SendMessage(WM_CLOSE, 0, 0);
        case SC_MINIMIZE:
            if (host)
                host->showMinimized();
            return 0;
        case SC_MAXIMIZE:
            if (host)
                host->showMaximized();
            return 0;
        case SC_RESTORE:
            if (host)
                host->showNormal();
            return 0;
        default: return 0;
        }
    case WM_ENABLE:
        if (host)
            host->setEnabled(wParam != 0);
        return 0;
    case WM_NCHITTEST: return HTCLIENT;
    case WM_NCLBUTTONDBLCLK:
        if (host && (m_dwStyle & WS_MAXIMIZEBOX))
            host->isMaximized() ? host->showNormal() : host->showMaximized();
        return 0;
    default: return 0;
    }
}

void CWindowWnd::OnFinalMessage(HWND) {}

HWND CreateSelfDeleting(CWindowWnd* wnd, HWND parent, const std::string& caption, DWORD style, DWORD exStyle,
                        int x, int y, int cx, int cy) {
    bool ended = false;
    WindowAccess::Of(wnd)->ended = &ended;
    HWND hwnd = wnd->Create(parent, caption, style, exStyle, x, y, cx, cy);
    if (ended)
        return nullptr;
    WindowAccess::Of(wnd)->ended = nullptr;
    if (!hwnd)
        delete wnd;
    return hwnd;
}

int AddMessageSpy(CWindowWnd* wnd, MessageSpy spy) {
    auto* d = WindowAccess::Of(wnd);
    int id = d->nextSpy++;
    d->spies.emplace_back(id, std::move(spy));
    return id;
}

void RemoveMessageSpy(CWindowWnd* wnd, int id) {
    auto* d = WindowAccess::Of(wnd);
    for (auto it = d->spies.begin(); it != d->spies.end(); ++it)
        if (it->first == id) {
            d->spies.erase(it);
            return;
        }
}

}  // namespace DuiLib
