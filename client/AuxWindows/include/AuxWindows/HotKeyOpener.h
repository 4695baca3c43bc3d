// The main window's hot keys (HotKeyUI) and their settings popup (CScnShotMenu) behind the
// opener the main window is given. UI thread only.
#pragma once

#include <memory>

#include "AuxWindows/HotKeyUI.h"
#include "Services/HotKeyOpener.h"

inline constexpr char kScnShotMenuCaption[] = "ScnShotMenu";

class CHotKeyOpener : public IHotKeyOpener {
public:
    ~CHotKeyOpener() override;
    void Start(HWND wnd, const std::string& userKey) override;
    void Stop(HWND wnd) override;
    void OpenSettings(HWND wnd, int x, int y) override;
    void CloseSettings() override;
    HotKeyUI* HotKeys() { return m_hotKeys.get(); }

private:
    std::unique_ptr<HotKeyUI> m_hotKeys;
};
