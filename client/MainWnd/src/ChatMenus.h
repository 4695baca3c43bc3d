// The chat slot's menus: the message menus of the chat pages (failed mark, text, picture, card,
// file), the session list's menu and the commands of these and of the input's menus. What the
// client does is decided in MainWndLogic/ChatMenuActions; here the pages follow and the
// toolkit-only commands run. The chat slot owns one. UI thread only.
#pragma once

#include <string>

#include "MainWndLogic/ChatMenuActions.h"
#include "Services/ClientServices.h"
#include "dui/UIlib.h"

class CChatFileSends;
class CChatSlot;
class COutputLayout;
class CSessionList;
class IChatSlotHost;

class CChatMenus {
public:
    // slot: the pages and sessions the commands act on; host, manager and hwnd: the window's.
    CChatMenus(CChatSlot& slot, IChatSlotHost& host, DuiLib::CPaintManagerUI& manager, HWND hwnd,
               const ClientServices& services, CChatFileSends& fileSends);

    // A command of the chat pages' and the session list's menus (their payload taken); false for
    // other messages.
    bool HandleMenuCommand(UINT msg, WPARAM wParam, LPARAM lParam);
    // The session menu for the session element under the cursor; its commands act on that session.
    void OpenSessionMenu(DuiLib::CControlUI* element);
    // A click at a point of the window (client coordinates) on a chat page's message: the failed
    // mark's menu, or with the right button the menu of the text, picture or card under it. True
    // when a menu opened.
    bool OpenBubbleMenu(POINT at, bool rightButton);
    // A bubble's text view asked for its menu at a screen point.
    void OpenBubbleMenuAt(int screenX, int screenY);
    // An edit command on an input or a bubble's text (paste, cut, copy, select all).
    void RunEditCommand(ChatMenuAction action, DuiLib::CControlUI* control);

private:
    void ApplyMenuEffect(const stChatMenuEffect& effect, const stChatMenuTarget& target);
    // The message element of an open page, with its page's conversation and list.
    DuiLib::CControlUI* FindMessageElement(const std::string& messageId, std::string* conversation,
                                           COutputLayout** list = nullptr);
    // The session the session menu was opened on, else the selected one.
    std::string MenuSessionId();
    std::string OwnBareJid() const;
    CSessionList* Sessions() const;

    CChatSlot& m_slot;
    IChatSlotHost& m_host;
    DuiLib::CPaintManagerUI& m_PaintManager;
    HWND m_hWnd;
    ClientServices m_services;
    CChatFileSends& m_fileSends;
    std::string m_menuSession;  // the session of the open session menu
};
