// What the program keeps for the signed-in account from the sign-in to the sign-out: the account
// module (made over the core's facades, with its windows), which the window factory and the calls
// are handed while it lives, and the main window the projection module is told of. Made by the
// program's wiring when the main window opens for the account, gone with the sign-out or the core;
// its end closes the account and projection windows and has the core forget the account
// (`EndAccount`: its organisation cache, account values and what it was sending), so the next
// sign-in starts with none of it. UI thread.
#pragma once

#include <memory>
#include <string>

#include "win/WinDef.h"

class CCoreCalls;
class CNimbrelPCClient;
class CProgramWindows;
class CTallyra;

class CAccountSession {
public:
    // core, windows and calls (null: no calls) outlive the session.
    CAccountSession(CNimbrelPCClient& core, CProgramWindows& windows, CCoreCalls* calls, HWND mainWnd,
                    const std::string& webBase);
    ~CAccountSession();
    CAccountSession(const CAccountSession&) = delete;
    CAccountSession& operator=(const CAccountSession&) = delete;

    CTallyra& AccountModule() { return *m_account; }

private:
    CNimbrelPCClient& m_core;
    CProgramWindows& m_windows;
    CCoreCalls* m_calls;
    std::unique_ptr<CTallyra> m_account;
};
