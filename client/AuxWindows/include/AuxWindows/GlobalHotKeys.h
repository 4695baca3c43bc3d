// System-wide hot keys on X11: a combination (virtual key, modifier mask 1 Alt / 2 Ctrl / 4 Shift)
// is grabbed on the root window; pressing it posts WM_HOTKEY (wParam the id) to the window that
// registered it. A combination another program holds is refused (the X server's BadAccess).
// UI thread only.
#pragma once

#include "win/WinDef.h"

// False when the combination is taken, the key has no keysym here, or there is no X display.
bool RegisterGlobalHotKey(HWND hwnd, WORD id, unsigned vk, unsigned mask);
bool UnregisterGlobalHotKey(HWND hwnd, WORD id);
