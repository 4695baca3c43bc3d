#include "AuxWindows/HotKeyOpener.h"

#include <set>

#include "AuxWindows/ScnShotMenu.h"
#include "Common/ProcessValues.h"
#include "dui/WindowApi.h"
#include "win/WinUser.h"

CHotKeyOpener::~CHotKeyOpener() = default;

void CHotKeyOpener::Start(HWND wnd, const std::string& userKey) {
    m_hotKeys = std::make_unique<HotKeyUI>(wnd, userKey);
}

void CHotKeyOpener::Stop(HWND wnd) {
    if (!m_hotKeys || m_hotKeys->Window() != wnd)
        return;
    CloseSettings();  // they point at the keys
    m_hotKeys->Unregister(GetProcessValues().screenShotHotKeyId);
    m_hotKeys->Unregister(GetProcessValues().readMsgHotKeyId);
    m_hotKeys.reset();
}

void CHotKeyOpener::OpenSettings(HWND wnd, int x, int y) {
    if (!m_hotKeys || m_hotKeys->Window() != wnd)
        return;
    auto* menu = new CScnShotMenu(wnd, m_hotKeys.get());
    if (HWND popup = menu->ShowAt(x, y))
        SetWindowText(popup, kScnShotMenuCaption);
}

void CHotKeyOpener::CloseSettings() {
    // a popup that does not go at once is passed over, not found again
    std::set<HWND> asked;
    while (HWND popup = FindWindow("VeltisSCNSHOTMENU", kScnShotMenuCaption)) {
        if (!asked.insert(popup).second)
            break;
        SendMessage(popup, WM_CLOSE, 0, 0);
    }
}
