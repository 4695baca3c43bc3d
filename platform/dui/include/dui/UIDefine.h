// Types, constants and records shared by the toolkit and its users. Window styles, show commands,
// text formats and virtual keys keep their Windows values so window code reads as it did there.
#pragma once

#include <string>

#include "vtdui_export.h"
#include "win/WinDef.h"
#include "win/WinUser.h"

typedef HANDLE HINSTANCE;
typedef HANDLE HMENU;
typedef HANDLE HICON;

// Messages the toolkit adds to those of platform/win.
enum : UINT {
    WM_NCHITTEST = 0x0084,        // lParam: screen point; returns an HT* code
    WM_NCLBUTTONDBLCLK = 0x00A3,  // double click on the caption
};
enum : LRESULT {
    HTNOWHERE = 0,
    HTCLIENT = 1,
    HTCAPTION = 2,
    HTLEFT = 10,
    HTRIGHT = 11,
    HTTOP = 12,
    HTTOPLEFT = 13,
    HTTOPRIGHT = 14,
    HTBOTTOM = 15,
    HTBOTTOMLEFT = 16,
    HTBOTTOMRIGHT = 17,
};
enum : WPARAM { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };

// Window styles (Create) and their meaning here.
enum : DWORD {
    WS_OVERLAPPED = 0x00000000,
    WS_POPUP = 0x80000000,  // top-level window without system frame
    WS_CHILD = 0x40000000,  // embedded in its parent (unless WS_POPUP is set too)
    WS_MINIMIZE = 0x20000000,
    WS_VISIBLE = 0x10000000,  // shown at once
    WS_DISABLED = 0x08000000,
    WS_CLIPSIBLINGS = 0x04000000,
    WS_CLIPCHILDREN = 0x02000000,
    WS_MAXIMIZE = 0x01000000,
    WS_CAPTION = 0x00C00000,
    WS_BORDER = 0x00800000,
    WS_DLGFRAME = 0x00400000,
    WS_VSCROLL = 0x00200000,
    WS_HSCROLL = 0x00100000,
    WS_SYSMENU = 0x00080000,
    WS_THICKFRAME = 0x00040000,
    WS_MINIMIZEBOX = 0x00020000,
    WS_MAXIMIZEBOX = 0x00010000,  // double click on the caption maximises
    WS_OVERLAPPEDWINDOW = 0x00CF0000,
    WS_POPUPWINDOW = 0x80880000,
};
enum : DWORD {
    WS_EX_DLGMODALFRAME = 0x00000001,
    WS_EX_TOPMOST = 0x00000008,     // stays above other windows
    WS_EX_TOOLWINDOW = 0x00000080,  // no task-bar entry
    WS_EX_WINDOWEDGE = 0x00000100,
    WS_EX_STATICEDGE = 0x00020000,
    WS_EX_APPWINDOW = 0x00040000,   // task-bar entry
    WS_EX_LAYERED = 0x00080000,     // translucent pixels of the skin show through
    WS_EX_NOACTIVATE = 0x08000000,  // never takes activation or focus when shown
};
// Window-style presets of the toolkit.
enum : DWORD {
    UI_WNDSTYLE_FRAME = WS_VISIBLE | WS_OVERLAPPEDWINDOW,
    UI_WNDSTYLE_CHILD = WS_VISIBLE | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
    UI_WNDSTYLE_DIALOG =
        WS_VISIBLE | WS_POPUPWINDOW | WS_CAPTION | WS_DLGFRAME | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
    UI_WNDSTYLE_EX_FRAME = WS_EX_WINDOWEDGE,
    UI_WNDSTYLE_EX_DIALOG = WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME,
};

#define CW_USEDEFAULT (static_cast<int>(0x80000000))

enum : int {
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_NORMAL = 1,
    SW_SHOWMINIMIZED = 2,
    SW_SHOWMAXIMIZED = 3,
    SW_MAXIMIZE = 3,
    SW_SHOWNOACTIVATE = 4,
    SW_SHOW = 5,
    SW_MINIMIZE = 6,
    SW_SHOWMINNOACTIVE = 7,
    SW_SHOWNA = 8,
    SW_RESTORE = 9,
};
enum : UINT {
    SWP_NOSIZE = 0x0001,
    SWP_NOMOVE = 0x0002,
    SWP_NOZORDER = 0x0004,
    SWP_NOREDRAW = 0x0008,
    SWP_NOACTIVATE = 0x0010,
    SWP_FRAMECHANGED = 0x0020,
    SWP_SHOWWINDOW = 0x0040,
    SWP_HIDEWINDOW = 0x0080,
    SWP_NOOWNERZORDER = 0x0200,
};
#define HWND_TOP (reinterpret_cast<HWND>(0))
#define HWND_BOTTOM (reinterpret_cast<HWND>(1))
#define HWND_TOPMOST (reinterpret_cast<HWND>(-1))
#define HWND_NOTOPMOST (reinterpret_cast<HWND>(-2))

enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// Text formats (DrawText flags).
enum : UINT {
    DT_TOP = 0x0000,
    DT_LEFT = 0x0000,
    DT_CENTER = 0x0001,
    DT_RIGHT = 0x0002,
    DT_VCENTER = 0x0004,
    DT_BOTTOM = 0x0008,
    DT_WORDBREAK = 0x0010,
    DT_SINGLELINE = 0x0020,
    DT_CALCRECT = 0x0400,
    DT_NOPREFIX = 0x0800,
    DT_END_ELLIPSIS = 0x8000,
};

// Mouse key state in wParam of mouse messages, and the coordinates in lParam.
enum : WORD {
    MK_LBUTTON = 0x0001,
    MK_RBUTTON = 0x0002,
    MK_SHIFT = 0x0004,
    MK_CONTROL = 0x0008,
    MK_MBUTTON = 0x0010
};
#define MAKELPARAM(l, h) (static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#define MAKEWPARAM(l, h) (static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#define GET_X_LPARAM(lp) (static_cast<int>(static_cast<short>(LOWORD(lp))))
#define GET_Y_LPARAM(lp) (static_cast<int>(static_cast<short>(HIWORD(lp))))
#define GET_WHEEL_DELTA_WPARAM(wp) (static_cast<short>(HIWORD(wp)))
#define WHEEL_DELTA 120

// Virtual keys.
enum : UINT {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_PAUSE = 0x13,
    VK_CAPITAL = 0x14,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_SNAPSHOT = 0x2C,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_LWIN = 0x5B,
    VK_RWIN = 0x5C,
    VK_APPS = 0x5D,
    VK_NUMPAD0 = 0x60,
    VK_MULTIPLY = 0x6A,
    VK_ADD = 0x6B,
    VK_SUBTRACT = 0x6D,
    VK_DECIMAL = 0x6E,
    VK_DIVIDE = 0x6F,
    VK_F1 = 0x70,
    VK_F24 = 0x87,
    VK_NUMLOCK = 0x90,
    VK_SCROLL = 0x91,
    VK_OEM_1 = 0xBA,
    VK_OEM_PLUS = 0xBB,
    VK_OEM_COMMA = 0xBC,
    VK_OEM_MINUS = 0xBD,
    VK_OEM_PERIOD = 0xBE,
    VK_OEM_2 = 0xBF,
    VK_OEM_3 = 0xC0,
    VK_OEM_4 = 0xDB,
    VK_OEM_5 = 0xDC,
    VK_OEM_6 = 0xDD,
    VK_OEM_7 = 0xDE,
};

// Wheel directions in TEventUI::wParam of UIEVENT_SCROLLWHEEL.
enum : UINT { SB_LINEUP = 0, SB_LINEDOWN = 1, SB_LINELEFT = 0, SB_LINERIGHT = 1 };

// System metrics, parameters and device capabilities the code asks for.
enum : int {
    SM_CXSCREEN = 0,
    SM_CYSCREEN = 1,
    SM_CXVIRTUALSCREEN = 78,
    SM_CYVIRTUALSCREEN = 79,
    SM_CMONITORS = 80
};
enum : UINT { SPI_GETWORKAREA = 0x0030 };
enum : int { LOGPIXELSX = 88, LOGPIXELSY = 90 };
enum : DWORD {
    FLASHW_STOP = 0,
    FLASHW_CAPTION = 1,
    FLASHW_TRAY = 2,
    FLASHW_ALL = 3,
    FLASHW_TIMER = 4,
    FLASHW_TIMERNOFG = 12
};

namespace DuiLib {

class CControlUI;
class CPaintManagerUI;

// Control flags (GetControlFlags).
enum : UINT { UIFLAG_TABSTOP = 0x01, UIFLAG_SETCURSOR = 0x02, UIFLAG_WANTRETURN = 0x04 };

// FindControl flags.
enum : UINT {
    UIFIND_ALL = 0x0,
    UIFIND_VISIBLE = 0x1,
    UIFIND_ENABLED = 0x2,
    UIFIND_HITTEST = 0x4,
    UIFIND_UPDATETEST = 0x8,
    UIFIND_TOP_FIRST = 0x10,
    UIFIND_ME_FIRST = 0x8000
};

// Control states.
enum : UINT {
    UISTATE_FOCUSED = 0x01,
    UISTATE_SELECTED = 0x02,
    UISTATE_DISABLED = 0x04,
    UISTATE_HOT = 0x08,
    UISTATE_PUSHED = 0x10,
    UISTATE_READONLY = 0x20,
    UISTATE_CAPTURED = 0x40
};

// Control events (TEventUI::Type). The numbers are part of the interface: window code tests them.
enum {
    UIEVENT__FIRST = 1,
    UIEVENT__KEYBEGIN,
    UIEVENT_KEYDOWN,
    UIEVENT_KEYUP,
    UIEVENT_CHAR,
    UIEVENT_SYSKEY,
    UIEVENT__KEYEND,
    UIEVENT__MOUSEBEGIN,
    UIEVENT_MOUSEMOVE,
    UIEVENT_MOUSELEAVE,
    UIEVENT_MOUSEENTER,
    UIEVENT_MOUSEHOVER,
    UIEVENT_BUTTONDOWN,  // 13
    UIEVENT_BUTTONUP,    // 14
    UIEVENT_RBUTTONDOWN,
    UIEVENT_DBLCLICK,  // 16
    UIEVENT_RBUTTONUP,
    UIEVENT_CONTEXTMENU,
    UIEVENT_SCROLLWHEEL,
    UIEVENT__MOUSEEND,
    UIEVENT_KILLFOCUS,  // 21
    UIEVENT_SETFOCUS,   // 22
    UIEVENT_WINDOWSIZE,
    UIEVENT_SETCURSOR,  // 24
    UIEVENT_TIMER,
    UIEVENT_NOTIFY,
    UIEVENT_COMMAND,
    UIEVENT__LAST,
};

// Notification types.
#define DUI_MSGTYPE_WINDOWINIT "windowinit"
#define DUI_MSGTYPE_CLICK "click"
#define DUI_MSGTYPE_SELECTCHANGED "selectchanged"
#define DUI_MSGTYPE_ITEMSELECT "itemselect"
#define DUI_MSGTYPE_ITEMCLICK "itemclick"
#define DUI_MSGTYPE_ITEMDBCLICK "itemdbclick"
#define DUI_MSGTYPE_ITEMACTIVATE "itemactivate"
#define DUI_MSGTYPE_ITEMEXPAND "itemexpand"
#define DUI_MSGTYPE_ITEMCOLLAPSE "itemcollapse"
#define DUI_MSGTYPE_MENU "menu"
#define DUI_MSGTYPE_SETFOCUS "setfocus"
#define DUI_MSGTYPE_KILLFOCUS "killfocus"
#define DUI_MSGTYPE_TEXTCHANGED "textchanged"
#define DUI_MSGTYPE_RETURN "return"
#define DUI_MSGTYPE_TIMER "timer"
#define DUI_MSGTYPE_SCROLL "scroll"
#define DUI_MSGTYPE_LINK "link"
#define DUI_MSGTYPE_TREENODEEXPANDED "treenodeexpanded"
#define DUI_MSGTYPE_TABSELECT "tabselect"
#define DUI_MSGTYPE_MOUSEENTER "mouseenter"
#define DUI_MSGTYPE_MOUSELEAVE "mouseleave"
#define DUI_MSGTYPE_VALUECHANGED "valuechanged"
#define DUI_MSGTYPE_MOVEVALUECHANGED "movevaluechanged"
#define DUI_MSGTYPE_DROPDOWN "dropdown"
#define DUI_MSGTYPE_HEADERCLICK "headerclick"
#define DUI_MSGTYPE_BUTTONDOWN "buttondown"

// An input event on its way to a control.
struct TEventUI {
    int Type = 0;
    CControlUI* pSender = nullptr;
    DWORD dwTimestamp = 0;
    POINT ptMouse;
    uint32_t chKey = 0;  // virtual key (key events) or Unicode character (UIEVENT_CHAR)
    WORD wKeyState = 0;  // MK_* flags
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// A notification from a control to the window's notifiers.
struct TNotifyUI {
    std::string sType;
    std::string sVirtualWnd;
    CControlUI* pSender = nullptr;
    DWORD dwTimestamp = 0;
    POINT ptMouse;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// Receives a window's notifications. Called on the UI thread.
class INotifyUI {
public:
    virtual ~INotifyUI() = default;
    virtual void Notify(TNotifyUI& msg) = 0;
};

// Sees a window's messages before its controls; setting bHandled stops them there.
class IMessageFilterUI {
public:
    virtual ~IMessageFilterUI() = default;
    virtual LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) = 0;
};

// Makes the controls of tags the toolkit does not know. The tag is passed as written in the skin;
// compare it without case. Return null for an unknown tag.
class IDialogBuilderCallback {
public:
    virtual ~IDialogBuilderCallback() = default;
    virtual CControlUI* CreateControl(const std::string& pstrClass) = 0;
};

// A hook the paint managers call on the UI thread before every paint and at least every 20 ms while
// registered (CPaintManagerUI::AddExtRenderEngine).
class IRenderEngine {
public:
    virtual ~IRenderEngine() = default;
    virtual void Render() = 0;
};

// Relative position of a float control: how much each edge follows the parent's growth (0..1).
struct TPercentInfo {
    double left = 0, top = 0, right = 0, bottom = 0;
};

}  // namespace DuiLib
