#include "dui/WindowApi.h"

#include <QApplication>
#include <QCursor>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include "UIUtil.h"
#include "WindowHost.h"
#include "WindowRegistry.h"

using namespace DuiLib;
using namespace DuiLib::detail;

namespace {
bool IsTopLevel(CWindowWnd* w) {
    QWidget* widget = w->GetWidget();
    return widget && widget->isWindow();
}
}  // namespace

BOOL ShowWindow(HWND hwnd, int nCmdShow) {
    QWidget* w = WidgetFromHandle(hwnd);
    if (!w)
        return FALSE;
    BOOL was = w->isVisible() ? TRUE : FALSE;
    switch (nCmdShow) {
    case SW_HIDE: w->hide(); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: w->showMinimized(); break;
    case SW_SHOWMAXIMIZED: w->showMaximized(); break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA: {
        bool old = w->testAttribute(Qt::WA_ShowWithoutActivating);
        w->setAttribute(Qt::WA_ShowWithoutActivating, true);
        w->show();
        w->setAttribute(Qt::WA_ShowWithoutActivating, old);
        break;
    }
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        w->showNormal();
        if (w->isWindow())
            w->activateWindow();
        break;
    default:
        w->show();
        if (w->isWindow())
            w->activateWindow();
        break;
    }
    return was;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    QWidget* w = WidgetFromHandle(hwnd);
    if (!w)
        return FALSE;
    if (!(flags & SWP_NOZORDER) && w->isWindow()) {
        if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
            bool visible = w->isVisible();
            w->setWindowFlag(Qt::WindowStaysOnTopHint, insertAfter == HWND_TOPMOST);
            if (visible)
                w->show();
        }
        if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST)
            w->raise();
        else if (insertAfter == HWND_BOTTOM)
            w->lower();
    }
    if (!(flags & SWP_NOMOVE))
        w->move(x, y);
    if (!(flags & SWP_NOSIZE))
        w->resize(std::max(0, cx), std::max(0, cy));
    if (flags & SWP_SHOWWINDOW) {
        bool old = w->testAttribute(Qt::WA_ShowWithoutActivating);
        if (flags & SWP_NOACTIVATE)
            w->setAttribute(Qt::WA_ShowWithoutActivating, true);
        w->show();
        w->setAttribute(Qt::WA_ShowWithoutActivating, old);
    }
    if (flags & SWP_HIDEWINDOW)
        w->hide();
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    QWidget* w = WidgetFromHandle(hwnd);
    if (!w)
        return FALSE;
    w->setGeometry(x, y, std::max(0, width), std::max(0, height));
    if (repaint)
        w->update();
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    QWidget* w = WidgetFromHandle(hwnd);
    if (!w || !rect)
        return FALSE;
    QPoint origin = w->mapToGlobal(QPoint(0, 0));
    *rect = RECT{origin.x(), origin.y(), origin.x() + w->width(), origin.y() + w->height()};
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    QWidget* w = WidgetFromHandle(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = RECT{0, 0, w->width(), w->height()};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
    QWidget* w = WidgetFromHandle(hwnd);
    if (!w || !point)
        return FALSE;
    QPoint p = w->mapToGlobal(QPoint(point->x, point->y));
    *point = POINT{p.x(), p.y()};
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
    QWidget* w = WidgetFromHandle(hwnd);
    if (!w || !point)
        return FALSE;
    QPoint p = w->mapFromGlobal(QPoint(point->x, point->y));
    *point = POINT{p.x(), p.y()};
    return TRUE;
}

BOOL SetForegroundWindow(HWND hwnd) {
    QWidget* w = WidgetFromHandle(hwnd);
    if (!w)
        return FALSE;
    w = w->window();
    w->raise();
    w->activateWindow();
    return TRUE;
}

BOOL BringWindowToTop(HWND hwnd) {
    QWidget* w = WidgetFromHandle(hwnd);
    if (!w)
        return FALSE;
    w->raise();
    return TRUE;
}

void SwitchToThisWindow(HWND hwnd, BOOL) {
    QWidget* w = WidgetFromHandle(hwnd);
    if (!w)
        return;
    w = w->window();
    if (w->isMinimized())
        w->showNormal();
    else
        w->show();
    w->raise();
    w->activateWindow();
}

BOOL IsIconic(HWND hwnd) {
    QWidget* w = WidgetFromHandle(hwnd);
    return w && w->isMinimized() ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
    QWidget* w = WidgetFromHandle(hwnd);
    return w && w->isMaximized() ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
    QWidget* w = WidgetFromHandle(hwnd);
    return w && w->isVisible() ? TRUE : FALSE;
}

BOOL DestroyWindow(HWND hwnd) {
    CWindowWnd* w = WindowFromHandle(hwnd);
    if (!w)
        return FALSE;
    w->DestroyWindow();
    return TRUE;
}

HWND GetParent(HWND hwnd) {
    CWindowWnd* w = WindowFromHandle(hwnd);
    return w ? w->GetOwner() : nullptr;
}

namespace {
HWND HandleOfWidget(QWidget* widget) {
    if (!widget)
        return nullptr;
    for (CWindowWnd* w : AllWindows())
        if (w->GetWidget() == widget)
            return w->GetHWND();
    return nullptr;
}
}  // namespace

HWND GetActiveWindow() { return HandleOfWidget(QApplication::activeWindow()); }
QWidget* WidgetOfWindow(HWND hwnd) { return WidgetFromHandle(hwnd); }
HWND GetForegroundWindow() { return GetActiveWindow(); }

BOOL FlashWindow(HWND hwnd, BOOL) {
    QWidget* w = WidgetFromHandle(hwnd);
    if (!w)
        return FALSE;
    QApplication::alert(w->window(), 0);
    return TRUE;
}

BOOL FlashWindowEx(const FLASHWINFO* info) {
    if (!info)
        return FALSE;
    QWidget* w = WidgetFromHandle(info->hwnd);
    if (!w)
        return FALSE;
    if (info->dwFlags != FLASHW_STOP)
        QApplication::alert(w->window(), 0);
    return TRUE;
}

BOOL SetWindowText(HWND hwnd, const std::string& text) {
    CWindowWnd* w = WindowFromHandle(hwnd);
    if (!w)
        return FALSE;
    return w->Dispatch(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(&text)) ? TRUE : FALSE;
}

std::string GetWindowText(HWND hwnd) {
    CWindowWnd* w = WindowFromHandle(hwnd);
    return w ? w->GetCaption() : std::string();
}

std::string GetClassName(HWND hwnd) {
    CWindowWnd* w = WindowFromHandle(hwnd);
    return w ? std::string(w->GetWindowClassName()) : std::string();
}

HWND FindWindow(const char* className, const char* caption) {
    for (CWindowWnd* w : AllWindows()) {
        if (!w->GetHWND() || !IsTopLevel(w))
            continue;
        if (className && *className && std::string(w->GetWindowClassName()) != className)
            continue;
        if (caption && *caption && w->GetCaption() != caption)
            continue;
        return w->GetHWND();
    }
    return nullptr;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
    if (!proc)
        return FALSE;
    std::vector<HWND> handles;
    for (CWindowWnd* w : AllWindows())
        if (w->GetHWND() && IsTopLevel(w))
            handles.push_back(w->GetHWND());
    for (HWND h : handles)
        if (::IsWindow(h) && !proc(h, lParam))
            break;
    return TRUE;
}

int BroadcastMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    int count = 0;
    for (CWindowWnd* w : AllWindows())
        if (w->GetHWND() && IsTopLevel(w) && ::PostMessage(w->GetHWND(), msg, wParam, lParam))
            ++count;
    return count;
}

BOOL GetCursorPos(POINT* point) {
    if (!point)
        return FALSE;
    QPoint p = QCursor::pos();
    *point = POINT{p.x(), p.y()};
    return TRUE;
}

short GetKeyState(int vk) {
    bool down = false;
    Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
    Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    switch (vk) {
    case VK_SHIFT: down = mods & Qt::ShiftModifier; break;
    case VK_CONTROL: down = mods & Qt::ControlModifier; break;
    case VK_MENU: down = mods & Qt::AltModifier; break;
    case 1: down = buttons & Qt::LeftButton; break;
    case 2: down = buttons & Qt::RightButton; break;
    default: break;
    }
    return down ? short(0x8000) : 0;
}

int GetSystemMetrics(int index) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    switch (index) {
    case SM_CXSCREEN: return screen->geometry().width();
    case SM_CYSCREEN: return screen->geometry().height();
    case SM_CXVIRTUALSCREEN: return screen->virtualGeometry().width();
    case SM_CYVIRTUALSCREEN: return screen->virtualGeometry().height();
    case SM_CMONITORS: return int(QGuiApplication::screens().size());
    default: return 0;
    }
}

BOOL SystemParametersInfo(UINT action, UINT, void* data, UINT) {
    if (action != SPI_GETWORKAREA || !data)
        return FALSE;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return FALSE;
    QRect r = screen->availableGeometry();
    *static_cast<RECT*>(data) = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return TRUE;
}

int GetDeviceCaps(QPainter* dc, int index) {
    if (index != LOGPIXELSX && index != LOGPIXELSY)
        return 0;
    if (dc && dc->device())
        return index == LOGPIXELSX ? dc->device()->logicalDpiX() : dc->device()->logicalDpiY();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 96;
    return int((index == LOGPIXELSX ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY()) + 0.5);
}
