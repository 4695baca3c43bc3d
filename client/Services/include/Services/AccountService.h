// The signed-in account as the login window works with it: signing in and the server lookup
// before it. UI thread.
#pragma once

#include <string>

class IAccountService {
public:
    virtual ~IAccountService() = default;
    // Signs in with the account and password; kind is the login kind of the login window.
    virtual void LoginWithAccount(const std::string& account, const std::string& password, int kind) = 0;
    // Signs in again with the remembered account; false when it cannot start.
    virtual bool Login() = 0;
    // Looks up the login server; false when the lookup cannot start.
    virtual bool ApplyLoginServer() = 0;
    // Another program on this computer is signed in with the account.
    virtual bool IsAccountLoggedIn(const std::string& account) = 0;
};
