// The main window's own handler of its chat slot: stored messages (0x9004), session syncs
// (0xA077) and history lists (0x901C) reach the session list and the chat pages through it, the
// messages the item builder takes (0x9061) the window's CChatUI. The window installs it when it is
// built; a test may put its own handler in the slot instead. UI thread only.
#pragma once

#include "MainWnd/WndEventHandler.h"

class CMainWnd;

class CChatSlot : public IWndEventMsgHandler {
public:
    explicit CChatSlot(CMainWnd* wnd) : m_wnd(wnd) {}
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;
    bool Notify(DuiLib::TNotifyUI&) override { return false; }

private:
    CMainWnd* m_wnd;
};
