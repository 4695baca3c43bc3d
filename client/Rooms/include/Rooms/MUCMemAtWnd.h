// The mention chooser of a group chat ("VeltisATMUCMEMWND", skin atMUCMemWnd.xml): under the caret,
// the room's members whose name matches what follows the at sign (first-letter matches first) and
// the entry for all members with the @all mentions left this month (0xA128 answers the count). A
// choice goes to the owner as 0xA078; other keys go on to the owner. Made once, hidden. UI thread.
#pragma once

#include <memory>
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

// The window factory's one chooser: made hidden for its owner on first use, again for another
// owner or when its window has gone; its window ends with the keeper.
class CMUCMemAtWndKeeper {
public:
    CMUCMemAtWndKeeper() = default;
    ~CMUCMemAtWndKeeper();
    CMUCMemAtWndKeeper(const CMUCMemAtWndKeeper&) = delete;
    CMUCMemAtWndKeeper& operator=(const CMUCMemAtWndKeeper&) = delete;

    void Fill(HWND owner, int x, int y, const std::string& roomJid, const std::string& text,
              const ClientServices& services);
    void Hide();
    // The chooser while its window lives, else null.
    CMUCMemAtWnd* Window() const;

private:
    std::unique_ptr<CMUCMemAtWnd> m_wnd;
    HWND m_owner = nullptr;
};
