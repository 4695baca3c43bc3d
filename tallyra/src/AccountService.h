// The module's side of the account windows' service: each request forwards to the account manager
// of the moment, through the module's weak references, so a window that outlives the facade asks
// nothing.
#pragma once

#include "tallyra/services/AccountService.h"

namespace Tallyra {

class CAccountService : public IAccountService {
public:
    void SetAccountWindow(HWND window) override;
    IdNameList GetOrgIds() override;
    std::string GetSelfId() override;
    stPhoneAccount GetCurAccount() override;
    void QueryAccounts(const IdNameList& organisations) override;
    void QueryOrderCount(int kind) override;
    void QueryGoods(int startIndex) override;
    void QueryProduct(HWND window, const std::string& productId) override;
    void ViewProduct(const std::string& productId) override;
    void CreateOrder(const stOrderDetail& order, HWND window) override;
    void CallPay(const stPayInfo& payment, HWND window) override;
    void CancelOrder(const std::string& orderId) override;
    void QueryInvoicableOrders(HWND window, int page) override;
    void QueryBillCount(const std::string& kind, const std::string& accountType,
                        const std::string& accountId) override;
    void QueryVoiceBills(const std::string& accountType, const std::string& accountId,
                         const std::string& end) override;
    void QuerySmsBills(const std::string& accountType, const std::string& accountId,
                       const std::string& end) override;
    void QueryInvoiceMap(HWND window) override;
    void EditInvoiceMap(const stInvoiceBasicInfo& info, HWND window) override;
    void CreateInvoice(const CreateInvoiceStruct& request, HWND window) override;
    void CancelInvoice(const std::string& invoiceId) override;
    void LoadOrderPage(const std::string& cursor, bool refresh) override;
    void LoadInvoicePage(const std::string& cursor, bool refresh) override;
    void LoadOrderDetail(const std::string& orderId) override;
    void LoadInvoiceDetail(const std::string& invoiceId) override;
};

}  // namespace Tallyra
