// The visibility menu of a moment being published: "all" posts MSG_MENU_PUBLISH_MOMENT with
// wParam 0 (everybody), "choice" with wParam 1 (chosen receivers) to the owner; any item click
// closes it. The opener creates it with new and shows it at a screen point (CNmMenu::ShowAt).
#pragma once

#include "nmmenu/NmMenu.h"

class CPublishMomentMenu : public CNmMenu {
public:
    explicit CPublishMomentMenu(HWND owner);
    void Notify(DuiLib::TNotifyUI& msg) override;
};
