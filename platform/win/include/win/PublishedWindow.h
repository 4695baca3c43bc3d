// Window handles that this user's other processes can send messages to.
//
// A published handle listens on a local socket of its own (abstract name, private to the user: both
// ends check the peer's user id). Another process of the same user sends it a message with
// SendMessageTimeout; the message runs on the handle's thread like a sent message, and its result
// goes back to the sender.
#pragma once

#include "win/WinDef.h"

enum : UINT { SMTO_NORMAL = 0x0000, SMTO_BLOCK = 0x0001, SMTO_ABORTIFHUNG = 0x0002 };

enum : DWORD { ERROR_TIMEOUT = 1460 };

// The data of one WM_COPYDATA (lParam points to it).
struct COPYDATASTRUCT {
    UINT_PTR dwData;
    DWORD cbData;
    void* lpData;
};

constexpr DWORD kMaxCopyDataBytes = 4u << 20;

// Makes hwnd reachable from this user's other processes. Call on the handle's thread, which runs a
// Qt event loop. Returns the handle other processes use (a 32-bit value; the same one when hwnd is
// already published), or nullptr with the last error.
VTWIN_API HWND PublishWindowHandle(HWND hwnd);
// Ends the publication of hwnd (the local handle or the published one) on the handle's thread.
// Publish before DestroyWindowHandle and unpublish after it is not needed: messages to a dead handle
// are answered as failed.
VTWIN_API BOOL UnpublishWindowHandle(HWND hwnd);

// Sends msg to a handle of this process (as SendMessage, waiting as long as it takes) or to a handle
// another process of this user published. Returns nonzero with the procedure's result in *result,
// or 0 with the last error: ERROR_TIMEOUT when no answer came within timeoutMs,
// ERROR_INVALID_WINDOW_HANDLE when nobody publishes hwnd or the handle has ended, ERROR_ACCESS_DENIED
// when the listener belongs to another user. flags are accepted for their Windows meaning; the
// sending thread is always blocked.
VTWIN_API LRESULT SendMessageTimeout(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT flags,
                                     UINT timeoutMs, LRESULT* result);
