// The opener of the common menus and cards for the windows that show them (Services/MenuOpener.h).
// UI thread only.
#pragma once

#include "Services/MenuOpener.h"

class CMenuOpener : public IMenuOpener {
public:
    void OpenMenu(ClientMenu menu, HWND owner, int x, int y) override;
    void OpenSessionMenu(HWND owner, int x, int y, bool pinned, bool service) override;
    void ShowMemberCard(const std::string& userId, bool self) override;
    void OpenMessageMenu(HWND owner, int x, int y, const stMessageMenuRequest& request) override;
};
