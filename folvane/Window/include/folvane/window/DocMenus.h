// The menus of the document window. The "more" menu of a file row: it posts the chosen command with the row
// to the document window and closes, also when it loses the focus. Created with new, it deletes itself.
#pragma once

#include <string>

#include "nmmenu/NmMenu.h"

class CMoreMenu : public CNmMenu {
public:
    CMoreMenu(const std::string& skin, HWND owner, DuiLib::CControlUI* fileItem);

protected:
    void Notify(DuiLib::TNotifyUI& msg) override;

private:
    DuiLib::CControlUI* m_fileItem;
};

// The sort menu: the arrow on the current key; posts the chosen key (lParam 0) and closes.
class COrderMenu : public CNmMenu {
public:
    // order: the page's sort order (0 to 3, as the page keeps it).
    COrderMenu(HWND owner, int order);

protected:
    void InitWindow() override;
    void Notify(DuiLib::TNotifyUI& msg) override;

private:
    int m_order;
};
