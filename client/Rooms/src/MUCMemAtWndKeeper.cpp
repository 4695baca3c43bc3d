/*
 * Owns at most one mention chooser, creates it on the first Fill and replaces it when the owner
 * window changes.
 */
#include "Rooms/MUCMemAtWnd.h"

using namespace DuiLib;

CMUCMemAtWndKeeper::~CMUCMemAtWndKeeper() {
    if (CMUCMemAtWnd* wnd = Window())
        ::DestroyWindow(wnd->GetHWND());
}

CMUCMemAtWnd* CMUCMemAtWndKeeper::Window() const {
    // The object can outlive its window, because Windows destroys a popup together with its owner.
    // Callers therefore test the handle here instead of trusting m_wnd.
    return m_wnd && ::IsWindow(m_wnd->GetHWND()) ? m_wnd.get() : nullptr;
}

void CMUCMemAtWndKeeper::Fill(HWND owner, int x, int y, const std::string& roomJid, const std::string& text,
                              const ClientServices& services) {
    if (!owner || roomJid.empty())
        return;
    if (!Window() || m_owner != owner) {
        // The old window is destroyed while its object still exists, since destruction sends
        // messages to that object.
        if (CMUCMemAtWnd* old = Window())
            ::DestroyWindow(old->GetHWND());
        m_owner = owner;
        m_wnd = std::make_unique<CMUCMemAtWnd>(owner, services);
        if (!m_wnd->CreateHidden()) {
            // Dropping the failed object makes the next Fill try again.
            m_wnd.reset();
            return;
        }
    }
    m_wnd->FillMembers(x, y, roomJid, text);
}

void CMUCMemAtWndKeeper::Hide() {
    if (CMUCMemAtWnd* wnd = Window(); wnd && ::IsWindowVisible(wnd->GetHWND()))
        wnd->ShowWindow(false, false);
}
