// The menus of the document window. The "more" menu of a file row: it posts the chosen command with the row
// to the document window and closes, also when it loses the focus. Created with new, it deletes itself.
#pragma once

#include <string>

#include "dui/UIlib.h"

class CMoreMenu : public DuiLib::WindowImplBase {
public:
    CMoreMenu(const std::string& skin, HWND owner, DuiLib::CControlUI* fileItem);

    // Opens the menu with its top-left corner at the screen point; returns its window.
    HWND ShowAt(int x, int y);

protected:
    void Notify(DuiLib::TNotifyUI& msg) override;
    LRESULT OnKillFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    void OnFinalMessage(HWND hwnd) override;

private:
    HWND m_owner;
    DuiLib::CControlUI* m_fileItem;
};

// The sort menu: the arrow on the current key; posts the chosen key (lParam 0) and closes.
class COrderMenu : public DuiLib::WindowImplBase {
public:
    // order: the page's sort order (0 to 3, as the page keeps it).
    COrderMenu(HWND owner, int order);

    HWND ShowAt(int x, int y);

protected:
    void InitWindow() override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    LRESULT OnKillFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    void OnFinalMessage(HWND hwnd) override;

private:
    HWND m_owner;
    int m_order;
};
