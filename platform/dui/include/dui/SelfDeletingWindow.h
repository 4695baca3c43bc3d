// Opening a window whose object deletes itself when the window ends.
#pragma once

#include <string>

#include "dui/WindowWnd.h"

namespace DuiLib {

// Creates wnd, an object made with new that deletes itself in OnFinalMessage. Returns its handle;
// on failure null, and the object is gone: deleted here, or by itself when it ended inside Create.
// x, y, cx, cy as Create takes them.
VTDUI_API HWND CreateSelfDeleting(CWindowWnd* wnd, HWND parent, const std::string& caption, DWORD style,
                                  DWORD exStyle, int x = CW_USEDEFAULT, int y = CW_USEDEFAULT,
                                  int cx = CW_USEDEFAULT, int cy = CW_USEDEFAULT);

}  // namespace DuiLib
