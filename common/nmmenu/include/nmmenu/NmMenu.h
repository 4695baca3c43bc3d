// The base of the popup menus of the client and its modules: a small skinned window over a skin
// file that turns the user's choice into one message posted to its owner, and closes as soon as it
// loses the focus or the user presses Escape. It carries a drop shadow 3 pixels larger on every side
// ("skin\MenuShadow.xml"). Created with new by its opener, it deletes itself when its window is destroyed. UI
// thread only.
#pragma once

#include <memory>
#include <string>

#include "dui/UIlib.h"

class CNmMenu : public DuiLib::WindowImplBase {
public:
    CNmMenu(const std::string& className, const std::string& skin, HWND owner);
    CNmMenu(const std::string& skin, HWND owner);  // class "VeltisVTGuiFrame"
    ~CNmMenu() override;

    // Creates the window (caption "NmMenu") with the top-left corner at the screen point, opened
    // upward or leftward where it would leave the work area, shows it and gives it the focus.
    // Returns the window.
    HWND ShowAt(int x, int y);
    BOOL PostToOwner(UINT msg, WPARAM wParam, LPARAM lParam);
    HWND GetOwnerWnd() const { return m_owner; }
    DuiLib::CShadowWnd* GetShadow() const { return m_shadow.get(); }

    static constexpr int kShadowMargin = 3;
    static constexpr DWORD kStyle = 0x00040000;    // WS_THICKFRAME
    static constexpr DWORD kExStyle = 0x00000080;  // WS_EX_TOOLWINDOW

protected:
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnFinalMessage(HWND hWnd) override;
    LRESULT OnKillFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    LRESULT ResponseDefaultKeyEvent(WPARAM wParam) override;

    HWND m_owner = nullptr;
    std::shared_ptr<DuiLib::CShadowWnd> m_shadow;
};
