/*
 * Shows the outgoing-call window modally, with its own copy of the call's details. Missing
 * services become null pointers for the window instead of keeping it from opening.
 */
#include "Wiring/CallOpeners.h"

#include <memory>

#include "Calls/CallingUpWnd.h"
#include "Services/ClientServices.h"

void CCallOpeners::CallMember(HWND owner, const stCallingViewInfo& call) {
    const ClientServices* services = m_services;
    auto window = std::make_shared<CCallingUpWnd>(
        std::make_shared<stCallingViewInfo>(call), services ? services->calls : nullptr,
        CCallingUpWnd::kPeriodMs, services ? services->org : nullptr, services ? services->notify : nullptr);
    // A failed creation ends here, as there is no window to centre or run.
    if (!window->Create(owner, "拨打电话", UI_WNDSTYLE_DIALOG, WS_EX_APPWINDOW))
        return;
    window->CenterWindow();
    window->ShowModal();
}
