// What a document window implements to receive the engines' reports, the report numbers, and the
// one path that frees a posted payload nobody took.
#pragma once

#include "win/WinDef.h"

namespace Logic {

// Window messages, one per engine kind; wParam is the engine's event code, lParam its payload.
enum : UINT {
    WM_FOLVANE_UPLOAD = 0x1401,
    WM_FOLVANE_DOWNLOAD = 0x1402,
    WM_FOLVANE_DELETE = 0x1403,
    WM_FOLVANE_MOVE = 0x1404,
    WM_FOLVANE_FORWARD = 0x1405,
    WM_FOLVANE_LIST = 0x1406,
    WM_FOLVANE_SHARE = 0x1407,
    WM_FOLVANE_OPEN = 0x1408,
    WM_FOLVANE_MENU = 0x1409,
    WM_FOLVANE_REGISTERED = 0x1410,  // another document window registered (wParam 0, lParam 0)
};

class INotify {
public:
    virtual ~INotify() = default;
    // Delivered at once; lParam is not handed over (a count, a pointer the receiver must not
    // keep, or 0). Called on an engine's worker or on the window's thread.
    virtual int Notify(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    // Posted; a non-zero lParam is a heap payload that now belongs to the receiver, which frees it
    // with FreeReportPayload when it cannot deliver it. Called on an engine's worker.
    virtual int Post(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
};

// Frees a Post payload by its message and event code (CHttpRequestResult, CFileTransmittingData,
// CUniversalResult, std::string or FileList). Safe for lParam 0 and for reports without payload.
void FreeReportPayload(UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace Logic
