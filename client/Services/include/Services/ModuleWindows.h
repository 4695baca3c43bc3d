// The windows of the program's modules that the main window's menus open (the documents, the
// projection, the live-class home page, the account module), the browser window and the upgrade
// window; the program's window factory makes them. UI thread.
#pragma once

#include <string>

#include "win/WinDef.h"

struct stUpgradeInfo;

class IModuleOpeners {
public:
    virtual ~IModuleOpeners() = default;
    virtual void OpenDocuments(HWND owner) = 0;
    virtual void OpenSchoolCreation(HWND owner) = 0;
    virtual void OpenProjection(HWND owner) = 0;
    // The account module's window ("我的账户"), or the open one raised.
    virtual void OpenAccount(HWND owner) = 0;
    // Whether the document module has transfers running (the exit asks first).
    virtual bool DocumentTasksRunning() = 0;
    // The exit's module step: the document module's work stopped and its windows, the account
    // window and the projection windows closed.
    virtual void CloseModuleWindows(HWND owner) = 0;
    // The browser window (one at most) on the address: made, or the open one loads it and comes
    // forward.
    virtual void OpenPage(const std::string& url) = 0;
    // The upgrade window for an offer of the upgrade check, over the window that asked: a mandatory
    // offer closes the other windows first, an optional one asks modally and returns when it closes.
    virtual void ShowUpgrade(const stUpgradeInfo& offer, HWND parent) = 0;
};
