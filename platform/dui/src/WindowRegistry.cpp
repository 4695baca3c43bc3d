#include "WindowRegistry.h"

#include <algorithm>

namespace DuiLib {

namespace {
std::vector<CWindowWnd*>& Windows() {
    static std::vector<CWindowWnd*> windows;
    return windows;
}
}  // namespace

void RegisterWindow(CWindowWnd* wnd) {
    auto& w = Windows();
    if (std::find(w.begin(), w.end(), wnd) == w.end())
        w.push_back(wnd);
}

void UnregisterWindow(CWindowWnd* wnd) {
    auto& w = Windows();
    w.erase(std::remove(w.begin(), w.end(), wnd), w.end());
}

CWindowWnd* WindowFromHandle(HWND hwnd) {
    if (!hwnd)
        return nullptr;
    for (CWindowWnd* w : Windows())
        if (w->GetHWND() == hwnd)
            return w;
    return nullptr;
}

std::vector<CWindowWnd*> AllWindows() { return Windows(); }

QWidget* WidgetFromHandle(HWND hwnd) {
    CWindowWnd* w = WindowFromHandle(hwnd);
    return w ? w->GetWidget() : nullptr;
}

}  // namespace DuiLib
