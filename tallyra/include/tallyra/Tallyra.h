// The account module's facade, exported to the client. The program creates it at sign-in with its two
// host facades, which the module owns from then on, and the account window's factory. All methods run on the
// client's UI thread; answers reach the client through IAccountClient and the account windows.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "tallyra/IAccountClient.h"
#include "tallyra/IAccountDatabase.h"
#include "tallyra/TallyraApi.h"

namespace Tallyra {
class CAccountMgr;
class IAccountService;  // tallyra/services/AccountService.h

// What the program hands the module when it makes it: how an account window is made over the
// module's service (its handle; null when none was made), how an open one is raised, and how the
// windows it opened (details, purchases) are closed with it.
struct AccountWindowFactory {
    std::function<HWND(std::shared_ptr<IAccountService>)> create;
    std::function<void(HWND)> raise;
    std::function<void()> closeOthers;
};
}  // namespace Tallyra
class CAccountDB;

class TALLYRA_API CTallyra {
public:
    CTallyra(IAccountClient* client, IAccountDatabase* database, Tallyra::AccountWindowFactory windows = {});
    CTallyra(const CTallyra& other);
    CTallyra& operator=(const CTallyra& other);
    ~CTallyra();

    // close: asks an open account window to close (WM_CLOSE, wParam 3) and closes the windows it
    // opened. Otherwise raises the open
    // window, or creates and shows one through the program's factory (nothing without one).
    void ShowAccountWnd(bool close);
    // Reads the default spending account into the host (IAccountClient::SetPhoneAccount).
    void QueryCurAccount();
    // Sets it; the host hears the outcome (BroadcastA118) and, on success, the account is read back.
    void SetCurAccount(const std::string& type, const std::string& value);
    // The current spending account's balances, to the host's main window (0xA122).
    void GetCurAccountConsume();
    // Call records, to the main window (0xA116) or every registered window
    // (Tallyra::MSG_ACCOUNT_VOICE_RECORDS).
    void QueryVoiceRecord(const std::string& myPhone, const std::string& end);
    void QueryVoiceRecordDetails(const std::string& first, const std::string& second, const std::string& end);

private:
    std::shared_ptr<Tallyra::CAccountMgr> m_manager;
    std::shared_ptr<CAccountDB> m_tables;
    std::shared_ptr<Tallyra::AccountWindowFactory> m_windows;
};
