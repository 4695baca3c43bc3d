// The invoice detail window ("发票详情"): one invoice with its type, title, amount, receiver and
// address, its state (with carrier and tracking number once sent) and the orders it covers, newest
// first. Filled from the local copy, then from the service's answer. Kept in the module's registry
// by invoice id.
#pragma once

#include <string>

#include "dui/WindowImplBase.h"
#include "tallyra/window/AccountWindows.h"

namespace Tallyra {

class CInvoiceDetailWnd : public DuiLib::WindowImplBase {
public:
    CInvoiceDetailWnd(std::string invoiceId, AccountServicePtr service, AccountWindowsPtr windows);

    static constexpr const char* kCaption = "发票详情";

protected:
    void OnFinalMessage(HWND hwnd) override;
    void InitWindow() override;
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
    DuiLib::CControlUI* CreateControl(const std::string&) override { return nullptr; }

private:
    void Show(const stInvoiceDetail& invoice);

    std::string m_invoiceId;
    AccountServicePtr m_service;
    AccountWindowsPtr m_windows;
};

}  // namespace Tallyra
