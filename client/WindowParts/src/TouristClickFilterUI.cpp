#include "WindowParts/VTGuiFrame.h"

#include <algorithm>

using namespace DuiLib;

CTouristClickFilterUI::CTouristClickFilterUI(std::function<bool()> isGuest,
                                             std::function<void(HWND)> bindPhone)
    : m_isGuest(std::move(isGuest)), m_bindPhone(std::move(bindPhone)) {}

void CTouristClickFilterUI::Attach(CPaintManagerUI* manager) {
    m_manager = manager;
    if (manager)
        manager->AddMessageFilter(this);
}

void CTouristClickFilterUI::AddPassName(const std::string& name) { m_passNames.push_back(name); }

LRESULT CTouristClickFilterUI::MessageHandler(UINT uMsg, WPARAM, LPARAM lParam, bool& bHandled) {
    // a window a modal one disables takes no clicks
    if (uMsg != WM_LBUTTONDOWN || !m_manager || !m_isGuest ||
        !::IsWindowEnabled(m_manager->GetPaintWindow()) || !m_isGuest())
        return 0;
    POINT pt{static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF)};
    CControlUI* c = m_manager->FindControl(pt);
    if (!c || c->GetName().empty())
        return 0;
    if (std::find(m_passNames.begin(), m_passNames.end(), c->GetName()) != m_passNames.end())
        return 0;
    bHandled = true;
    // one binding window at a time: a press while it is open opens no second one
    if (m_bindPhone && !m_binding) {
        m_binding = true;
        m_bindPhone(m_manager->GetPaintWindow());
        m_binding = false;
    }
    return 0;
}
