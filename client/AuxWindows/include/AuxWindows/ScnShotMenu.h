// The screenshot-settings popup: whether the main window hides during a screenshot, and a new
// combination for the screenshot key pressed into its read-only edit. Posts
// MSG_MENU_SCNSHOT_CLOSED to its owner when it closes. UI thread only.
#pragma once

#include <memory>

#include "AuxWindows/HotKeyUI.h"
#include "nmmenu/NmMenu.h"

class QObject;

class CScnShotMenu : public CNmMenu {
public:
    CScnShotMenu(HWND owner, HotKeyUI* hotKeys);
    ~CScnShotMenu() override;

    void InitWindow() override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    // A key pressed in the edit: vk with the modifiers held down then. True when it was taken.
    bool CaptureKey(unsigned vk, bool ctrl, bool alt, bool shift);

protected:
    LRESULT OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    HotKeyUI* m_hotKeys;
    std::unique_ptr<QObject> m_keyFilter;
};
