// What the account windows ask of the module. The facade implements it over the account manager and
// the tables; every request does nothing once the module is gone, and answers reach the window named
// (else the account window) as the messages of AccountMessages.h. Called on the UI thread.
#pragma once

#include <string>

#include "tallyra/AccountRecords.h"
#include "tallyra/IAccountClient.h"
#include "tallyra/InvoiceRecords.h"
#include "tallyra/OrderRecords.h"
#include "win/WinDef.h"

namespace Tallyra {

class IAccountService {
public:
    virtual ~IAccountService() = default;

    // Where the answers that name no window go: the account window names itself before it asks
    // anything, so an answer that comes before its creation has returned still reaches it.
    virtual void SetAccountWindow(HWND window) = 0;

    // The host's (organisation name, organisation id) pairs, the user's own account id and the
    // current spending account.
    virtual IdNameList GetOrgIds() = 0;
    virtual std::string GetSelfId() = 0;
    virtual stPhoneAccount GetCurAccount() = 0;

    virtual void QueryAccounts(const IdNameList& organisations) = 0;
    virtual void QueryOrderCount(int kind) = 0;  // 0 unpaid, 1 invoicable
    virtual void QueryGoods(int startIndex) = 0;
    virtual void QueryProduct(HWND window, const std::string& productId) = 0;
    virtual void ViewProduct(const std::string& productId) = 0;
    virtual void CreateOrder(const stOrderDetail& order, HWND window) = 0;
    virtual void CallPay(const stPayInfo& payment, HWND window) = 0;
    virtual void CancelOrder(const std::string& orderId) = 0;
    virtual void QueryInvoicableOrders(HWND window, int page) = 0;
    // kind "voice" or "sms"; accountType "org" or "private".
    virtual void QueryBillCount(const std::string& kind, const std::string& accountType,
                                const std::string& accountId) = 0;
    virtual void QueryVoiceBills(const std::string& accountType, const std::string& accountId,
                                 const std::string& end) = 0;
    virtual void QuerySmsBills(const std::string& accountType, const std::string& accountId,
                               const std::string& end) = 0;
    virtual void QueryInvoiceMap(HWND window) = 0;
    virtual void EditInvoiceMap(const stInvoiceBasicInfo& info, HWND window) = 0;
    virtual void CreateInvoice(const CreateInvoiceStruct& request, HWND window) = 0;
    virtual void CancelInvoice(const std::string& invoiceId) = 0;

    // The stored page or detail at once, then the service's changes (AccountEntry's loaders).
    virtual void LoadOrderPage(const std::string& cursor, bool refresh) = 0;
    virtual void LoadInvoicePage(const std::string& cursor, bool refresh) = 0;
    virtual void LoadOrderDetail(const std::string& orderId) = 0;
    virtual void LoadInvoiceDetail(const std::string& invoiceId) = 0;
};

}  // namespace Tallyra
