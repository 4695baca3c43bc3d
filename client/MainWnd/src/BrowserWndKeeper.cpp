/*
 * Reuses one browser window: while it is open, a new address loads there; otherwise a window is
 * created, kept, centred and shown.
 */
#include "MainWnd/BrowserWnd.h"

#include "dui/SelfDeletingWindow.h"

using namespace DuiLib;

void CBrowserWndKeeper::Open(const std::string& url, const ClientServices& services) {
    if (CBrowserWnd* open = m_wnd.Get()) {
        open->ShowPage(url);
        return;
    }
    auto* wnd = new CBrowserWnd(url, services);
    m_wnd.Keep(wnd, CreateSelfDeleting(wnd, nullptr, "Veltis", 0x10CF0000, 0x00040000));
    if (!m_wnd.Get())
        return;
    wnd->CenterWindow();
    wnd->ShowWindow(true, true);
}
