// What the account windows share while the module lives: the detail windows (order, invoice,
// purchase) by their object's id, so that opening an object twice raises one window; the web
// service's base address; how a window tells the user something and opens a file or an address.
// The program makes one with the module and hands it to every account window. UI thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "tallyra/InvoiceRecords.h"
#include "tallyra/OrderRecords.h"
#include "tallyra/services/AccountService.h"
#include "tallyra/windowlogic/DetailWindows.h"
#include "utilix/AreaList.h"

namespace Tallyra {

// How the account windows tell the user something and open a file or an address, and the area list
// they offer. Tests hand their own; by default a message box, the desktop's opener and the program's
// area list.
struct AccountWindowHooks {
    std::function<void(const std::string& text, HWND parent)> tell;
    std::function<bool(const std::string& fileOrUrl)> open;
    const AreaList* areas = nullptr;
};

class CAccountWindows {
public:
    explicit CAccountWindows(std::string webBase = {}, AccountWindowHooks hooks = {});

    void Say(const std::string& text, HWND parent) const;
    // The host is online; otherwise tells the offline text and returns false.
    bool Online(HWND parent) const;
    bool OpenTarget(const std::string& fileOrUrl) const;
    const std::string& WebBase() const { return m_webBase; }
    const AreaList& Areas() const;

    // Closes every detail window and payment hint (the module signs out).
    void CloseAll();

    DetailWindowRegistry orderDetails;      // order id
    DetailWindowRegistry invoiceDetails;    // invoice id
    DetailWindowRegistry productPurchases;  // product id: a new purchase without an order yet
    DetailWindowRegistry orderPurchases;    // order id: the purchase window paying it

private:
    std::string m_webBase;
    AccountWindowHooks m_hooks;
};

using AccountWindowsPtr = std::shared_ptr<CAccountWindows>;
using AccountServicePtr = std::shared_ptr<IAccountService>;

// The order's detail window, raised when it is open.
void OpenOrderDetail(const std::string& orderId, const AccountServicePtr& service,
                     const AccountWindowsPtr& windows);
// The purchase window of a product without an order, raised when it is open.
void BuyProduct(const std::string& productId, const AccountServicePtr& service,
                const AccountWindowsPtr& windows);
// A new purchase window paying an existing order (fee: the order's fee text; method 0-3).
HWND PayOrder(const std::string& productId, const std::string& orderId, int amount, const std::string& fee,
              int method, const AccountServicePtr& service, const AccountWindowsPtr& windows);
// The invoice's detail window, raised when it is open.
void OpenInvoiceDetail(const std::string& invoiceId, const AccountServicePtr& service,
                       const AccountWindowsPtr& windows);
// The invoice request form over the ticked orders, modal over owner (the account window).
void RequestInvoice(HWND owner, const std::string& orderIds, const std::u16string& shownFee,
                    const AccountServicePtr& service, const AccountWindowsPtr& windows);

// An order's detail to the detail and purchase windows showing that order (a copy each).
void ForwardOrderDetail(const stOrderDetail& order, const CAccountWindows& windows);
// An invoice's detail to its detail window.
void ForwardInvoiceDetail(const stInvoiceDetail& invoice, const CAccountWindows& windows);
// The payment service reported the order paid: the purchase window paying it shows its result.
void ForwardOrderPaid(const std::string& orderId, const CAccountWindows& windows);

}  // namespace Tallyra
