// The invoice request form ("发票索取"), modal over the account window: the amount of the ticked
// orders, the invoice title and the delivery address (recipient, mobile number, province, city and
// district from the area list, street address). It loads the stored address and title, checks the
// form, saves it on the service, then requests the invoice, tells the account window and closes.
#pragma once

#include <string>

#include "dui/WindowImplBase.h"
#include "tallyra/window/AccountWindows.h"

namespace DuiLib {
class CComboUI;
}

namespace Tallyra {

class CGenerateInvoiceWnd : public DuiLib::WindowImplBase {
public:
    // orderIds: the ticked orders joined with ","; shownFee: their total as shown ("￥500.00").
    CGenerateInvoiceWnd(HWND owner, std::string orderIds, std::u16string shownFee, AccountServicePtr service,
                        AccountWindowsPtr windows);

    static constexpr const char* kCaption = "发票索取";
    static constexpr const char* kIntroPath = "/invoiceDesc.do";

protected:
    void OnFinalMessage(HWND hwnd) override;
    void InitWindow() override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
    DuiLib::CControlUI* CreateControl(const std::string&) override { return nullptr; }

private:
    void FillCities();
    void FillDistricts();
    void Submit();
    void ShowStored(const stInvoiceBasicInfo& stored);
    void ShowTip(const char* tip, const DuiLib::CControlUI* field);

    HWND m_owner;
    std::string m_orderIds;
    std::u16string m_fee;
    AccountServicePtr m_service;
    AccountWindowsPtr m_windows;
    std::string m_addressId, m_titleId;
    DuiLib::CControlUI *m_title = nullptr, *m_recipient = nullptr, *m_mobile = nullptr, *m_address = nullptr;
    DuiLib::CComboUI *m_province = nullptr, *m_city = nullptr, *m_district = nullptr;
};

}  // namespace Tallyra
