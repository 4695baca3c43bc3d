// The account windows of the program's window factory (client/Account): registration, password
// reset, the phone binding and the own device's phone-state popup. UI thread.
#pragma once

#include <string>

#include "Services/AccountService.h"

struct ClientServices;

class CAccountOpeners : public virtual IAccountOpeners {
public:
    // services: what the windows are made with (null: none opens).
    explicit CAccountOpeners(const ClientServices* services) : m_services(services) {}

    void ShowRegister(HWND parent) override;
    void ShowPasswordReset(HWND parent) override;
    UINT ShowBindPhoneNumberWnd(HWND parent) override;
    void ShowOwnDevicePresence(HWND owner, const std::string& resource, int kind) override;

private:
    const ClientServices* m_services;
};
