// The service accounts (official accounts) the windows list. UI thread.
#pragma once

#include "win/WinDef.h"

class IServiceAccountService {
public:
    virtual ~IServiceAccountService() = default;
    // Asks the service for every service account; the answer is posted to the window.
    virtual void QueryAllServices(HWND hwnd) = 0;
    // Forgets the stored service accounts and advertisements, so the next query fetches them whole.
    virtual void ResetServiceData() {}
};
