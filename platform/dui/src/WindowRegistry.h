// The process's windows by handle, in creation order. UI thread only.
#pragma once

#include <vector>

#include "dui/WindowWnd.h"

namespace DuiLib {

void RegisterWindow(CWindowWnd* wnd);
void UnregisterWindow(CWindowWnd* wnd);
CWindowWnd* WindowFromHandle(HWND hwnd);
std::vector<CWindowWnd*> AllWindows();
QWidget* WidgetFromHandle(HWND hwnd);

}  // namespace DuiLib
