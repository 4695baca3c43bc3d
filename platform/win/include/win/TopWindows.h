// The top-level windows of the X display as a task bar sees them, through EWMH: the window
// manager's stacking list (_NET_CLIENT_LIST_STACKING) when it publishes one, else the root window's
// children in their stacking order. Window ids are X window ids; coordinates are the X screen's
// pixels. Each thread that calls them keeps a display connection of its own, so any thread may;
// none waits on the window's program (properties are read from the X server).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win/WinDef.h"

// _NET_WM_WINDOW_TYPE, the first type the window names that is known here.
enum class TopWindowType { Normal, Dialog, Utility, Toolbar, Dock, Menu, Splash, Desktop, Other };

struct TopWindowInfo {
    uint32_t window = 0;
    std::string title;   // _NET_WM_NAME (UTF-8), else WM_NAME
    uint32_t owner = 0;  // WM_TRANSIENT_FOR
    uint32_t pid = 0;    // _NET_WM_PID; 0 when the window announces none
    TopWindowType type = TopWindowType::Normal;
    bool hidden = false;       // _NET_WM_STATE_HIDDEN (minimised)
    bool skipTaskbar = false;  // _NET_WM_STATE_SKIP_TASKBAR
};

struct TopWindowIcon {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;  // width * height pixels, row by row, non-premultiplied ARGB
};

// The mapped (viewable) top-level windows, from the top of the z-order down.
VTWIN_API std::vector<uint32_t> ListTopWindows();
// The same windows with what they announce of themselves, read in one round of requests.
VTWIN_API std::vector<TopWindowInfo> ListTopWindowInfos();

// False when there is no such window (or no display).
VTWIN_API bool TopWindowExists(uint32_t window);
// Mapped and viewable.
VTWIN_API bool IsTopWindowVisible(uint32_t window);
// The process id the window announces (_NET_WM_PID); 0 when unknown.
VTWIN_API uint32_t TopWindowProcessId(uint32_t window);
// The window's rectangle on the screen, with the frame the window manager reports
// (_NET_FRAME_EXTENTS) around it. False when the window does not exist.
VTWIN_API bool GetTopWindowRect(uint32_t window, RECT* rect);
// The icon of _NET_WM_ICON whose size is nearest to size (a larger one before a smaller one at the
// same distance); empty when the window has none or announces a malformed one.
VTWIN_API TopWindowIcon GetTopWindowIcon(uint32_t window, int size);

// Puts window directly below sibling in the stacking order: through the window manager
// (_NET_RESTACK_WINDOW) when it supports that, else by configuring the window. Both must be
// top-level windows of the same screen.
VTWIN_API bool RestackTopWindowBelow(uint32_t window, uint32_t sibling);

// Whether a process announced by a window still runs (it exists, even as another user's).
VTWIN_API bool IsAnnouncedProcessAlive(uint32_t pid);

// Takes a top-level window of any program off the screen (unmaps it). False when it does not exist.
VTWIN_API bool HideTopWindow(uint32_t window);
// Puts it on the screen again, not minimised: maps it and asks the window manager to drop
// _NET_WM_STATE_HIDDEN. False when it does not exist.
VTWIN_API bool ShowTopWindowNormal(uint32_t window);
// Raises it above its siblings and asks the window manager to make it the active window
// (_NET_ACTIVE_WINDOW, as a pager does). False when it does not exist.
VTWIN_API bool ActivateTopWindow(uint32_t window);

// The window that owns this one (WM_TRANSIENT_FOR); 0 when none, or when there is no such window.
VTWIN_API uint32_t TopWindowOwner(uint32_t window);
// Minimised: its _NET_WM_STATE names _NET_WM_STATE_HIDDEN.
VTWIN_API bool IsTopWindowMinimized(uint32_t window);
// Drawn with its own alpha: made with a 32-bit visual, or _NET_WM_WINDOW_OPACITY set below opaque.
VTWIN_API bool IsTopWindowTranslucent(uint32_t window);
