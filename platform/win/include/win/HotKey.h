// System-wide hot keys over X11: a combination of a virtual key and modifiers is grabbed on the
// root window through a connection of its own to the X display; pressing it posts WM_HOTKEY to the
// window that registered it (wParam the id, lParam the modifiers in the low word and the virtual
// key in the high word). A combination another X client holds is refused (the server's BadAccess,
// ERROR_HOTKEY_ALREADY_REGISTERED). Registering an id of a window again replaces its combination.
// The register and unregister functions run on the thread of the application's Qt event loop.
#pragma once

#include "win/WinDef.h"

enum : UINT { MOD_ALT = 0x0001, MOD_CONTROL = 0x0002, MOD_SHIFT = 0x0004, MOD_WIN = 0x0008 };

enum : DWORD {
    ERROR_HOTKEY_ALREADY_REGISTERED = 1409,
    ERROR_HOTKEY_NOT_REGISTERED = 1419,
};

// FALSE when the combination is taken (here or by another program), the key has no keysym or no
// key on this keyboard, the window is not one, or there is no X display.
VTWIN_API BOOL RegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT vk);
VTWIN_API BOOL UnregisterHotKey(HWND hwnd, int id);

// The X keysym of a virtual key, 0 when there is none.
VTWIN_API unsigned long KeysymOfVirtualKey(unsigned vk);
// The virtual key of a keysym (letters of either case), 0 when there is none.
VTWIN_API unsigned VirtualKeyOfKeysym(unsigned long keysym);
// The virtual key of an X key code on the display's keyboard (the first of its keysyms that has
// one, so Shift+1 still reads '1'), 0 when there is none or no display.
VTWIN_API unsigned VirtualKeyOfKeycode(unsigned keycode);
