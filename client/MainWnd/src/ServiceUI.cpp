#include "MainWnd/ServiceUI.h"

#include "Common/MsgDefine.h"
#include "Common/MsgPayloads.h"
#include "Services/ServiceAccountService.h"

LRESULT CServiceUI::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM, BOOL*) {
    switch (msg) {
    case MSG_SERVICE_ACCOUNTS_REFRESHED:
        if (m_onAccountsChanged)
            m_onAccountsChanged();
        break;
    case MSG_SERVICE_ACCOUNT_FOUND:
        if (std::unique_ptr<stAvatarRequest> icon = TakeMessagePayload<MSG_SERVICE_ACCOUNT_FOUND>(wParam))
            UpdateServiceIcon(*icon);
        break;
    case MSG_SERVICE_AVATAR: TakeMessagePayload<MSG_SERVICE_AVATAR>(wParam); break;
    default: break;
    }
    return 0;
}

void CServiceUI::UpdateServiceIcon(const stAvatarRequest&) {
    // The download stored the file in the core's service-icon table, where the sessions look for
    // an icon the record has no file of; the cached records are shared with the service manager's
    // thread and stay unchanged.
    if (m_onAccountsChanged)
        m_onAccountsChanged();
}

void CServiceUI::QueryServices() {
    if (m_services)
        m_services->QueryAllServices(m_hwnd);
}
