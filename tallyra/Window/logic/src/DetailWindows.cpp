#include "tallyra/windowlogic/DetailWindows.h"

namespace Tallyra {

HWND DetailWindowRegistry::Find(const std::string& id) const {
    auto found = m_windows.find(id);
    return found == m_windows.end() ? nullptr : found->second;
}

void DetailWindowRegistry::Set(const std::string& id, HWND window) { m_windows[id] = window; }

bool DetailWindowRegistry::Remove(const std::string& id, HWND window) {
    auto found = m_windows.find(id);
    if (found == m_windows.end() || found->second != window)
        return false;
    m_windows.erase(found);
    return true;
}

void DetailWindowRegistry::Move(const std::string& from, const std::string& to, HWND window) {
    Remove(from, window);
    Set(to, window);
}

std::vector<HWND> DetailWindowRegistry::Windows() const {
    std::vector<HWND> windows;
    for (const auto& [id, window] : m_windows)
        windows.push_back(window);
    return windows;
}

RECT PaymentHintRect(const RECT& owner, int page, bool qrImage, SIZE skin) {
    LONG width = skin.cx, height = skin.cy;
    if (page == 0 && qrImage)
        width = height = 315;
    else if (page == 1 || page == 2)
        width = 280, height = 180;
    const LONG left = owner.left + (owner.right - owner.left - width) / 2;
    const LONG top = owner.top + (owner.bottom - owner.top - height) / 2;
    RECT placed{left, top, left + width, top + height};
    if (page == 0 && qrImage)
        placed.top += 10;
    return placed;
}

}  // namespace Tallyra
