#include "MainWnd/MainWnd.h"

#include "WindowParts/VTGuiFrame.h"
#include "WindowParts/WindowHelpers.h"
#include "dui/SelfDeletingWindow.h"

using namespace DuiLib;

bool CMainWndKeeper::Open(const ClientServices& services, std::function<void()> onSignedOut,
                          std::vector<MainWndPageMaker> pages) {
    return Open(services, SignedOutHandler([onSignedOut = std::move(onSignedOut)](const stSignInHandOver*) {
                    if (onSignedOut)
                        onSignedOut();
                }),
                std::move(pages));
}

bool CMainWndKeeper::Open(const ClientServices& services, SignedOutHandler onSignedOut,
                          std::vector<MainWndPageMaker> pages) {
    if (CMainWnd* open = Window()) {
        ShowAndBringToFront(open->GetHWND());
        return true;
    }
    if (!services.account)
        return false;
    auto* wnd = new CMainWnd(services, std::move(onSignedOut), std::move(pages));
    m_wnd.Keep(wnd, CreateSelfDeleting(wnd, nullptr, "Veltis", UI_WNDSTYLE_FRAME, WS_EX_APPWINDOW));
    if (!m_wnd.Get())
        return false;
    wnd->CenterWindow();
    PlaceWindowInColumn(wnd->GetHWND());
    wnd->ShowWindow(true);
    return true;
}
