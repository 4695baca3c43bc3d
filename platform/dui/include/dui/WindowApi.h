// Window functions of the Windows API over the toolkit's windows (this process only): show state,
// placement, activation, captions, the registry of windows by class and caption, the screen.
// Screen and window coordinates are Qt's device-independent pixels. UI thread only.
#pragma once

#include <string>

#include "dui/UIDefine.h"

class QPainter;
class QWidget;

typedef BOOL (*WNDENUMPROC)(HWND, LPARAM);

struct FLASHWINFO {
    UINT cbSize = sizeof(FLASHWINFO);
    HWND hwnd = nullptr;
    DWORD dwFlags = 0;
    UINT uCount = 0;
    DWORD dwTimeout = 0;
};

// Returns TRUE when the window was visible before.
VTDUI_API BOOL ShowWindow(HWND hwnd, int nCmdShow);
VTDUI_API BOOL SetWindowPos(HWND hwnd, HWND hwndInsertAfter, int x, int y, int cx, int cy, UINT flags);
VTDUI_API BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
VTDUI_API BOOL GetWindowRect(HWND hwnd, RECT* rect);
VTDUI_API BOOL GetClientRect(HWND hwnd, RECT* rect);
VTDUI_API BOOL ClientToScreen(HWND hwnd, POINT* point);
VTDUI_API BOOL ScreenToClient(HWND hwnd, POINT* point);
VTDUI_API BOOL SetForegroundWindow(HWND hwnd);
VTDUI_API BOOL BringWindowToTop(HWND hwnd);
VTDUI_API void SwitchToThisWindow(HWND hwnd, BOOL altTab);
VTDUI_API BOOL IsIconic(HWND hwnd);
VTDUI_API BOOL IsZoomed(HWND hwnd);
VTDUI_API BOOL IsWindowVisible(HWND hwnd);
VTDUI_API BOOL DestroyWindow(HWND hwnd);
VTDUI_API HWND GetParent(HWND hwnd);
VTDUI_API HWND GetActiveWindow();
// The widget of a window of this process, or null: what a Qt dialog it owns is parented to.
VTDUI_API QWidget* WidgetOfWindow(HWND hwnd);
VTDUI_API HWND GetForegroundWindow();
// Asks for attention (task-bar highlight); invert FALSE or FLASHW_STOP changes nothing.
VTDUI_API BOOL FlashWindow(HWND hwnd, BOOL invert);
VTDUI_API BOOL FlashWindowEx(const FLASHWINFO* info);
VTDUI_API BOOL SetWindowText(HWND hwnd, const std::string& text);
VTDUI_API std::string GetWindowText(HWND hwnd);
VTDUI_API std::string GetClassName(HWND hwnd);

// Top-level windows of this process by class name and caption; an empty (or null) criterion
// matches any. The first created matching window, or null.
VTDUI_API HWND FindWindow(const char* className, const char* caption);
// Calls proc for each top-level window in creation order until it returns FALSE.
VTDUI_API BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam);
// Posts the message to every top-level window; returns how many took it. wParam and lParam are
// copied as they are, so they must not carry a heap payload.
VTDUI_API int BroadcastMessage(UINT msg, WPARAM wParam, LPARAM lParam);

VTDUI_API BOOL GetCursorPos(POINT* point);
// Bit 15 set while the key (VK_SHIFT, VK_CONTROL, VK_MENU, VK_LBUTTON=1, VK_RBUTTON=2) is down.
VTDUI_API short GetKeyState(int vk);
VTDUI_API int GetSystemMetrics(int index);
VTDUI_API BOOL SystemParametersInfo(UINT action, UINT param, void* data, UINT winIni);
// LOGPIXELSX / LOGPIXELSY of the painter's device, or of the primary screen for null.
VTDUI_API int GetDeviceCaps(QPainter* dc, int index);
