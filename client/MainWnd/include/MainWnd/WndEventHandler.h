// The main window's business handlers: the pages of other folders (meetings, calls, live classes)
// register one while they live; the main window offers them its private messages, notifications
// and clicks in registration order and stops at the first that takes one. UI thread only.
#pragma once

#include <vector>

#include "dui/UIlib.h"

class IWndEventMsgHandler {
public:
    virtual ~IWndEventMsgHandler() = default;
    // Sets *handled when it took the message.
    virtual LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) = 0;
    // True when it acted.
    virtual bool Notify(DuiLib::TNotifyUI& msg) = 0;
    // Called once when the main window has been built.
    virtual void InitPage() {}
    virtual bool OnClick(DuiLib::TNotifyUI&) { return false; }
};

// Appends the handler (nothing when it is already there); the caller keeps it.
void RegisterWndEventHandler(IWndEventMsgHandler* handler);
// Removes it; nothing when it is not there.
void UnregisterWndEventHandler(IWndEventMsgHandler* handler);
// The list, in order.
const std::vector<IWndEventMsgHandler*>& WndEventHandlers();
