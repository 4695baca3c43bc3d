/*
 * Ties the account module's lifetime to one sign-in. The constructor builds the module on the core
 * and lends plain pointers to it to the window factory and the calls. The destructor takes those
 * pointers back before the module goes, then closes the projection window and ends the account in
 * the core.
 */
#include "Wiring/AccountSession.h"

#include "Logic/HostFacades.h"
#include "Logic/NimbrelPCClient.h"
#include "Wiring/CoreCalls.h"
#include "Wiring/ProgramWindows.h"
#include "tallyra/Tallyra.h"
#include "tallyra/window/AccountWnd.h"

CAccountSession::CAccountSession(CNimbrelPCClient& core, CProgramWindows& windows, CCoreCalls* calls,
                                 HWND mainWnd, const std::string& webBase)
    : m_core(core), m_windows(windows), m_calls(calls) {
    if (mainWnd)
        m_windows.Projection().SetMainWnd(mainWnd);
    // Shared by the lambdas below, so the open account windows stay reachable for as long as the
    // module keeps its factory.
    auto accountWindows = std::make_shared<Tallyra::CAccountWindows>(webBase);
    m_account = std::make_unique<CTallyra>(
        new CAccountClient(&m_core), new CAccountDatabase(&m_core),
        Tallyra::AccountWindowFactory{
            [accountWindows](std::shared_ptr<Tallyra::IAccountService> service) {
                return Tallyra::CreateAccountWindow(std::move(service), accountWindows);
            },
            &Tallyra::RaiseAccountWindow, [accountWindows] { accountWindows->CloseAll(); }});
    m_windows.SetAccountModule(m_account.get());
    if (m_calls)
        m_calls->SetAccountModule(m_account.get());
    // calls need the paying account
    m_account->QueryCurAccount();
}

CAccountSession::~CAccountSession() {
    m_account->ShowAccountWnd(true);
    // Both borrowers are set to null before the reset, or a menu or call query could reach a
    // destroyed module.
    m_windows.SetAccountModule(nullptr);
    if (m_calls)
        m_calls->SetAccountModule(nullptr);
    m_account.reset();
    m_windows.Projection().CloseWindow();
    m_windows.Projection().SetMainWnd(nullptr);
    // Comes last because the module's client and database objects were built on this core and its
    // account.
    m_core.EndAccount();
}
