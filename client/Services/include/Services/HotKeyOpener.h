// The main window's two system-wide hot keys and their settings popup, which another window folder
// makes; the program sets the implementation. UI thread only.
#pragma once

#include <string>

#include "win/WinDef.h"

class IHotKeyOpener {
public:
    virtual ~IHotKeyOpener() = default;
    // Registers the screenshot and unread-message keys for wnd (they arrive as WM_HOTKEY with the
    // process's hot-key ids), with the settings stored under userKey.
    virtual void Start(HWND wnd, const std::string& userKey) = 0;
    // Lets go of them; the window goes.
    virtual void Stop(HWND wnd) = 0;
    // Opens the screenshot-settings popup owned by wnd at a screen point.
    virtual void OpenSettings(HWND wnd, int x, int y) = 0;
    // Closes the open screenshot-settings popups (before a screenshot starts).
    virtual void CloseSettings() = 0;
};
