// The mention chooser of a group chat ("VeltisATMUCMEMWND", skin atMUCMemWnd.xml): under the caret,
// the room's members whose name matches what follows the at sign (first-letter matches first) and
// the entry for all members with the @all mentions left this month (0xA128 answers the count). A
// choice goes to the owner as 0xA078; other keys go on to the owner. Made once, hidden. UI thread.
#pragma once

#include <string>

#include "Services/ClientServices.h"
#include "dui/UIlib.h"

inline constexpr char kMUCMemAtWndClass[] = "VeltisATMUCMEMWND";

class CMUCMemAtWnd : public DuiLib::WindowImplBase {
public:
    CMUCMemAtWnd(HWND owner, const ClientServices& services);
    // Creates the hidden tool window owned by the owner; false when it could not.
    bool CreateHidden();
    // Fills, places (x, y: the caret on the screen) and shows the list; hides it when nothing matches.
    void FillMembers(int x, int y, const std::string& roomJid, const std::string& text);
    int Remaining() const { return m_remaining; }

    void Notify(DuiLib::TNotifyUI& msg) override;

protected:
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    void Choose(DuiLib::CControlUI* entry);

    HWND m_owner;
    ClientServices m_services;
    std::string m_roomJid;
    int m_remaining;
};
