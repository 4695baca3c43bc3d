/*
 * Opens the account windows over their parent, each built with the client services. Without
 * services nothing opens, so the wiring can exist before there is a core.
 */
#include "Wiring/AccountOpeners.h"

#include <optional>

#include "Account/BindPhoneNumberWnd.h"
#include "Account/PhoneStateNotifyWnd.h"
#include "Account/RegisterWnd.h"
#include "Account/VertifyWnd.h"
#include "Common/ConfigMgr.h"
#include "Services/ClientServices.h"

void CAccountOpeners::ShowRegister(HWND parent) {
    if (m_services)
        CRegisterWnd::ShowModalOver(parent, *m_services);
}

void CAccountOpeners::ShowPasswordReset(HWND parent) {
    if (m_services)
        CVertifyWnd::ShowModalOver(parent, *m_services);
}

// Without services the caller gets kBindCancelled, so it needs no separate case for a window that
// never opened.
UINT CAccountOpeners::ShowBindPhoneNumberWnd(HWND parent) {
    return m_services ? CBindPhoneNumberWnd::ShowModalOver(parent, *m_services) : kBindCancelled;
}

void CAccountOpeners::ShowOwnDevicePresence(HWND owner, const std::string& resource, int kind) {
    IConfigMgr* config = GetConfigMgr();
    if (!m_services || !m_services->account || !config)
        return;
    const std::optional<std::string> text =
        PhoneStateText(resource, kind, config->GetPhoneLoginTip(), config->GetPhoneLogoutTip());
    // No text means that this resource and kind call for no notice, so no window is shown or
    // updated.
    if (!text)
        return;
    // The window is given the part before the '@': "anna@host/pc" gives "anna". A jid without '@'
    // is passed whole, since find then returns npos.
    const std::string jid = m_services->account->OwnJid();
    CPhoneStateNotifyWnd::ShowOrUpdate(owner, jid.substr(0, jid.find('@')), *text, *m_services);
}
