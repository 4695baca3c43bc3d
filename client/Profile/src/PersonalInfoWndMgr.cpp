#include "Profile/PersonalInfoWndMgr.h"

#include "WindowParts/WindowHelpers.h"
#include "dui/SelfDeletingWindow.h"

void CPersonalInfoWndMgr::ShowInfoWnd(const std::string& userId, bool byProfileId) {
    HWND hwnd = Find(userId);
    if (!hwnd) {
        m_windows.erase(userId);
        DuiLib::CWindowWnd* wnd = m_factory ? m_factory(userId, byProfileId) : nullptr;
        if (!wnd)
            return;
        hwnd = DuiLib::CreateSelfDeleting(wnd, nullptr, "个人资料", 0x10080000, 0x00060000, 0, 0, 500, 570);
        if (!hwnd)
            return;
        m_windows[userId] = hwnd;
        wnd->CenterWindow();
        wnd->ShowWindow(true, true);
    }
    BringWindowToTop(hwnd);
    BringWindowToFront(hwnd);
}

HWND CPersonalInfoWndMgr::Find(const std::string& userId) const {
    auto it = m_windows.find(userId);
    // handles are never reused: one that is no window any more is a closed card
    return it != m_windows.end() && IsWindow(it->second) ? it->second : nullptr;
}
