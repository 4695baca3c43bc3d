/*
 * Forwards the service account calls to the core's CServiceMgr, looked up for each call; without
 * one the call does nothing.
 */
#include "Logic/CoreServices.h"

#include "Logic/NimbrelPCClient.h"
#include "Logic/ServiceMgr.h"

void CCoreServiceAccountService::QueryAllServices(HWND hwnd) {
    if (std::shared_ptr<CServiceMgr> services = m_core.Managers().GetServiceMgr())
        services->QueryAllServices(hwnd);
}

void CCoreServiceAccountService::ResetServiceData() {
    if (std::shared_ptr<CServiceMgr> services = m_core.Managers().GetServiceMgr())
        services->ResetServiceData();
}
