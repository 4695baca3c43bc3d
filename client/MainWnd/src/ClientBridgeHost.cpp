/*
 * Passes account, window and member requests on to the services. With a service missing the answer
 * is false, an empty name or nothing done, except that OpenWebWindow hands m_windows on as it
 * stands.
 */
#include "MainWnd/JsBridgeHandlers.h"

#include "Services/ClientWindows.h"

bool CClientBridgeHost::IsGuestAccount() { return m_account && m_account->IsGuest(); }

bool CClientBridgeHost::BindMobile(HWND over) {
    return m_windows && m_windows->ShowBindPhoneNumberWnd(over) == 1;
}

void CClientBridgeHost::OpenAddWindow(HWND over, int selected, const std::string& url) {
    if (m_windows)
        m_windows->ShowAddWnd(over, url, selected == 1 ? 1 : 0);
}

void CClientBridgeHost::OpenWebWindow(const std::string& url, const stWebWndOptions& options) {
    m_webWindows.Open(url, options, m_windows);
}

std::string CClientBridgeHost::GetLoginUserName() {
    return m_account ? m_account->LoginUserName() : std::string();
}

// On false the caller's string is left untouched, so it may still hold an earlier value.
bool CClientBridgeHost::FindMemberMobile(const std::string& userPart, std::string* mobile) {
    std::shared_ptr<stMemberSummary> member = m_org ? m_org->FindMember(userPart) : nullptr;
    if (!member)
        return false;
    *mobile = member->mobile;
    return true;
}
