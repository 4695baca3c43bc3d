// Window handles, messages and timers on the Qt event loop, and thread message queues.
//
// Any object living on a thread with a Qt event loop can register and get an HWND; its messages are
// then handled on that thread. Plain posts carry values only: a heap object travels with a message
// of the program's message table (win/MessagePayload.h), whose queue frees what is never taken.
#pragma once

#include <functional>

#include "win/WinDef.h"

class QObject;

enum : UINT {
    WM_NULL = 0x0000,
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_MOVE = 0x0003,
    WM_SIZE = 0x0005,
    WM_ACTIVATE = 0x0006,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_ENABLE = 0x000A,
    WM_SETTEXT = 0x000C,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_SHOWWINDOW = 0x0018,
    WM_ACTIVATEAPP = 0x001C,
    WM_SETCURSOR = 0x0020,
    WM_GETMINMAXINFO = 0x0024,
    WM_COPYDATA = 0x004A,
    WM_NOTIFY = 0x004E,  // lParam: an NMHDR (or a record that starts with one), wParam: its idFrom
    WM_NCDESTROY = 0x0082,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_SYSKEYDOWN = 0x0104,
    WM_SYSKEYUP = 0x0105,
    WM_COMMAND = 0x0111,
    WM_SYSCOMMAND = 0x0112,
    WM_TIMER = 0x0113,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_RBUTTONDBLCLK = 0x0206,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_MOUSEWHEEL = 0x020A,
    WM_DROPFILES = 0x0233,  // wParam: the HDROP of the dropped files, valid while it is handled
    WM_MOUSEHOVER = 0x02A1,
    WM_MOUSELEAVE = 0x02A3,
    WM_HOTKEY = 0x0312,
    WM_USER = 0x0400,
    WM_APP = 0x8000,
};

enum : UINT {
    SC_SIZE = 0xF000,
    SC_MOVE = 0xF010,
    SC_MINIMIZE = 0xF020,
    SC_MAXIMIZE = 0xF030,
    SC_CLOSE = 0xF060,
    SC_RESTORE = 0xF120,
};

enum : DWORD {
    ERROR_INVALID_WINDOW_HANDLE = 1400,
    ERROR_INVALID_THREAD_ID = 1444,
};

enum : UINT { PM_NOREMOVE = 0x0000, PM_REMOVE = 0x0001 };

// The header of a WM_NOTIFY record.
struct NMHDR {
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};

// The message procedure of one handle. Called on the thread of the context object given when the
// handle was registered.
class IWindowProc {
public:
    virtual ~IWindowProc() = default;
    virtual LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) = 0;
};

using WindowProcFn = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

// Registers a receiver living on context's thread (that thread must run a Qt event loop). proc must
// stay valid until DestroyWindowHandle. Handles are never reused within the process.
VTWIN_API HWND RegisterWindowHandle(QObject* context, IWindowProc* proc);
VTWIN_API HWND RegisterWindowHandle(QObject* context, WindowProcFn proc);
// Ends the handle on the receiver's thread (FALSE elsewhere): later posts fail, pending posted
// messages are dropped (their owned payloads freed), pending sends return 0, timers stop.
// After it returns the procedure is never called again.
VTWIN_API BOOL DestroyWindowHandle(HWND hwnd);

VTWIN_API BOOL IsWindow(HWND hwnd);
VTWIN_API BOOL IsWindowEnabled(HWND hwnd);
// Returns nonzero when the window was disabled before; sends WM_ENABLE when the state changes.
VTWIN_API BOOL EnableWindow(HWND hwnd, BOOL enable);

// Never blocks. hwnd == nullptr posts to the calling thread's message queue.
VTWIN_API BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Runs the procedure directly on the receiver's thread; from another thread it waits for the
// receiver to run it, serving messages sent to the waiting thread meanwhile (so a procedure that
// sends back does not deadlock). Returns 0 when the handle is dead or its thread has stopped.
VTWIN_API LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// WM_TIMER (wParam = id) every elapse ms until KillTimer or the handle ends; an existing id is
// replaced. Returns id, or 0 when the handle is dead.
VTWIN_API UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, void* timerProc = nullptr);
VTWIN_API BOOL KillTimer(HWND hwnd, UINT_PTR id);

// Ends the calling thread's message loop: GetMessage returns 0 when the thread has a message queue,
// otherwise the thread's Qt event loop (the application's on the main thread) exits with code.
VTWIN_API void PostQuitMessage(int exitCode);

// Thread message queues, for plain worker threads. A thread has a queue once it has called
// GetMessage or PeekMessage; posting to a thread without one fails (ERROR_INVALID_THREAD_ID).
VTWIN_API BOOL PostThreadMessage(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam);
// Waits for a message in [minFilter, maxFilter] (0, 0: any); returns 0 for WM_QUIT, else 1.
// hwnd must be nullptr (window messages are delivered by the Qt event loop).
VTWIN_API BOOL GetMessage(MSG* msg, HWND hwnd, UINT minFilter, UINT maxFilter);
VTWIN_API BOOL PeekMessage(MSG* msg, HWND hwnd, UINT minFilter, UINT maxFilter, UINT removeMsg);
