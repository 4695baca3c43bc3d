/*
 * Passes the login flow's requests on to the account service unchanged and returns its answers;
 * the upgrade check goes to a callback instead.
 */
#include "Login/LoginWnd.h"

#include <utility>

#include "Services/AccountService.h"

CClientLoginCore::CClientLoginCore(IAccountService& account, std::function<void()> checkUpgrade)
    : m_account(account), m_checkUpgrade(std::move(checkUpgrade)) {}

void CClientLoginCore::LoginWithAccount(const std::string& account, const std::string& password, int kind) {
    m_account.LoginWithAccount(account, password, kind);
}

bool CClientLoginCore::Login() { return m_account.Login(); }

bool CClientLoginCore::ApplyLoginServer() { return m_account.ApplyLoginServer(); }

bool CClientLoginCore::IsAccountLoggedIn(const std::string& account) {
    return m_account.IsAccountLoggedIn(account);
}

void CClientLoginCore::CheckUpgrade() {
    // An empty std::function would throw when called, so without a callback the check does
    // nothing.
    if (m_checkUpgrade)
        m_checkUpgrade();
}
