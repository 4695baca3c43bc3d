/*
 * Keeps at most one window per room JID in m_open, for each window type instantiated at the end.
 * Open registers and shows a window, Window finds it while its handle is alive, and Forget drops
 * its entry.
 */
#include "Rooms/RoomWindows.h"

#include "Rooms/MUCSettingWnd.h"
#include "Rooms/SelfGroupDetailWnd.h"
#include "dui/SelfDeletingWindow.h"

template <class Wnd>
CRoomWindows<Wnd>::~CRoomWindows() {
    // The entry goes before its window is destroyed, so a Forget call during destruction cannot
    // disturb the loop.
    while (!m_open.empty()) {
        Wnd* wnd = m_open.begin()->second;
        m_open.erase(m_open.begin());
        if (wnd && ::IsWindow(wnd->GetHWND()))
            ::DestroyWindow(wnd->GetHWND());
    }
}

template <class Wnd>
Wnd* CRoomWindows<Wnd>::Window(const std::string& roomJid) const {
    auto it = m_open.find(roomJid);
    return it != m_open.end() && it->second && ::IsWindow(it->second->GetHWND()) ? it->second : nullptr;
}

template <class Wnd>
void CRoomWindows<Wnd>::Forget(const std::string& roomJid, const Wnd* wnd) {
    auto it = m_open.find(roomJid);
    // The pointer must match too, so an old window cannot remove its successor's entry.
    if (it != m_open.end() && it->second == wnd)
        m_open.erase(it);
}

template <class Wnd>
Wnd* CRoomWindows<Wnd>::Open(const std::string& roomJid, Wnd* wnd) {
    m_open[roomJid] = wnd;
    if (!DuiLib::CreateSelfDeleting(wnd, nullptr, m_look.caption, m_look.style, m_look.exStyle)) {
        m_open.erase(roomJid);
        return nullptr;
    }
    ::SetWindowPos(wnd->GetHWND(), nullptr, 0, 0, m_look.width, m_look.height, SWP_NOMOVE | SWP_NOZORDER);
    wnd->CenterWindow();
    wnd->ShowWindow(true);
    return wnd;
}

// The member templates are defined in this source file, so each window type needs its
// instantiation here to link.
template class CRoomWindows<CMUCSettingWnd>;
template class CRoomWindows<CSelfGroupDetailWnd>;
