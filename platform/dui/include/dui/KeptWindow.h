// The one window of a kind that its maker keeps, to show it again instead of making a second.
#pragma once

#include "win/WinUser.h"

namespace DuiLib {

// A window made through CreateSelfDeleting deletes itself when it ends; its keeper knows it only
// while its handle is a window (handles are never used twice). UI thread.
template <class Wnd>
class CKeptWindow {
public:
    // The window, or null once it has ended (or before one was kept).
    Wnd* Get() const { return IsWindow(m_hwnd) ? m_wnd : nullptr; }
    HWND Handle() const { return IsWindow(m_hwnd) ? m_hwnd : nullptr; }
    // The window just made and its handle (null: it was not made).
    void Keep(Wnd* wnd, HWND hwnd) {
        m_wnd = hwnd ? wnd : nullptr;
        m_hwnd = hwnd;
    }

private:
    Wnd* m_wnd = nullptr;
    HWND m_hwnd = nullptr;
};

}  // namespace DuiLib
