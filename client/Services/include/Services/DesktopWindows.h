// The desktop's common windows (client/AuxWindows makes them): the main window's system-wide hot keys
// and their settings popup, the screenshot tool, the picture viewer, the feedback window, the
// meeting's automatic-end question, and the request for a room's page on the main window. UI thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "win/WinDef.h"

class IDesktopOpeners {
public:
    virtual ~IDesktopOpeners() = default;
    // The main window's two system-wide hot keys: registered for wnd (they arrive as WM_HOTKEY with
    // the process's hot-key ids) with the settings stored under userKey, and let go when it goes.
    virtual void StartHotKeys(HWND wnd, const std::string& userKey) = 0;
    virtual void StopHotKeys(HWND wnd) = 0;
    // The screenshot-settings popup owned by wnd at a screen point; closing the open ones comes
    // before a screenshot starts.
    virtual void OpenHotKeySettings(HWND wnd, int x, int y) = 0;
    virtual void CloseHotKeySettings() = 0;
    // Starts the screenshot tool over the screen after delayMs (windows hidden for it have left the
    // screen by then); done runs on the UI thread once it has ended, taken when the chosen picture
    // is on the clipboard. False when there is no tool (done never runs).
    virtual bool StartScreenshot(HWND owner, int delayMs, std::function<void(bool taken)> done) = 0;
    // The picture viewer (one window) on current of list (local paths or web addresses).
    virtual void ShowImage(const std::vector<std::string>& list, const std::string& current) = 0;
    // The feedback window, modal over parent; returns when it closes.
    virtual void ShowFeedback(HWND parent) = 0;
    // The automatic end's count-down question over owner, modal: 2 when cancelled, 1 when
    // confirmed or run out. While it is open a new request sets its count to the new seconds and
    // returns 0 at once.
    virtual int ConfirmAutoEnd(HWND owner, int seconds) = 0;
    // The card of a group room (its JID) on the right of the main window (owner).
    virtual void ShowMUCRoomInfo(HWND owner, const std::string& roomJid) = 0;
};
