// The payment hint: a small window over a background that covers the purchase window while the
// user pays. Page 0 shows the QR image to scan, page 1 that the payment page opened in the browser,
// page 2 that the goods cannot be bought. Its buttons tell the purchase window the user says the
// order was paid (MSG_ACCOUNT_PAYMENT_REPORTED) or close it. Both windows delete themselves.
#pragma once

#include <string>

#include "dui/WindowImplBase.h"

namespace Tallyra {

class CBgWnd : public DuiLib::WindowImplBase {
public:
    CBgWnd();

protected:
    void OnFinalMessage(HWND hwnd) override;
    DuiLib::CControlUI* CreateControl(const std::string&) override { return nullptr; }
};

class CHintWnd : public DuiLib::WindowImplBase {
public:
    CHintWnd(HWND background, HWND owner, int page, std::string qrImage, std::u16string orderId);
    // Sizes the hint for its page and centres it on the background (a QR page 10 px lower).
    void Place();

protected:
    void OnFinalMessage(HWND hwnd) override;
    void InitWindow() override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    LRESULT OnClose(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
    DuiLib::CControlUI* CreateControl(const std::string&) override { return nullptr; }

private:
    HWND m_background;
    HWND m_owner;
    int m_page;
    std::string m_qrImage;
    std::u16string m_orderId;
};

// Shows the hint on a page over owner (the purchase window); the hint's handle, or null.
HWND ShowPaymentHint(const std::string& qrImage, const std::u16string& orderId, HWND owner, int page);

}  // namespace Tallyra
