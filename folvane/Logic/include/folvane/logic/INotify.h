// What a document window implements to receive the engines' reports, and the report numbers (the
// block 0x1400-0x14FF, win/MessageBlocks.h). The payload each report carries is declared in
// folvane/logic/Reports.h.
#pragma once

#include "win/MessageBlocks.h"
#include "win/MessagePayload.h"

namespace Logic {

// Window messages, one per engine kind; wParam is the engine's event code.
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
static_assert(InMessageBlock(WM_FOLVANE_UPLOAD, kFolvaneMessages) &&
              InMessageBlock(WM_FOLVANE_REGISTERED, kFolvaneMessages));

class INotify {
public:
    virtual ~INotify() = default;
    // Delivered at once; lParam is not handed over (a count, a pointer the receiver must not
    // keep, or 0). Called on an engine's worker or on the window's thread.
    virtual int Notify(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    // Posted; the payload (null for none) now belongs to the receiver, which takes it as its
    // report's type (TakeReport) or lets it go. Called on an engine's worker.
    virtual int Post(UINT msg, WPARAM wParam, OwnedMessagePayload payload) = 0;
};

}  // namespace Logic
