/*
 * Keeps one window per user id in a shared map: the first request for an id creates and centres
 * its window, later ones only raise it.
 */
#include "AuxWindows/PersonalInfoWndMgr.h"

#include "WindowParts/WindowHelpers.h"

CPersonalInfoWndMgr& CPersonalInfoWndMgr::GetInstance() {
    static CPersonalInfoWndMgr manager;
    return manager;
}

void CPersonalInfoWndMgr::ShowInfoWnd(const std::string& userId, int self) {
    std::shared_ptr<DuiLib::CWindowWnd>& entry = m_windows[userId];
    if (!entry) {
        entry = m_factory ? m_factory(userId, self) : nullptr;
        if (!entry || !entry->Create(nullptr, "个人资料", 0x10080000, 0x00060000, 0, 0, 500, 570)) {
            // operator[] has already stored an empty pointer, and Find dereferences whatever it
            // finds, so a failed entry must go.
            m_windows.erase(userId);
            return;
        }
        entry->CenterWindow();
        entry->ShowWindow(true, true);
    }
    HWND hwnd = entry->GetHWND();
    BringWindowToTop(hwnd);
    BringWindowToFront(hwnd);
}

HWND CPersonalInfoWndMgr::Find(const std::string& userId) const {
    auto it = m_windows.find(userId);
    return it == m_windows.end() ? nullptr : it->second->GetHWND();
}
