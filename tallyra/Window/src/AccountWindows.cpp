#include "tallyra/window/AccountWindows.h"

#include "dui/SelfDeletingWindow.h"
#include "dui/WindowApi.h"
#include "tallyra/services/AccountMessages.h"
#include "tallyra/window/InvoiceDetailWnd.h"
#include "tallyra/window/InvoiceRequestWnd.h"
#include "tallyra/window/OrderDetailWnd.h"
#include "tallyra/window/PurchaseWnd.h"
#include "tallyra/windowlogic/Invoicing.h"
#include "utilix/SysUtil.h"
#include "utilix_ui/MessageBox.h"
#include "win/Shell.h"
#include "win/Text.h"
#include "WindowText.h"

using namespace DuiLib;

namespace Tallyra {

namespace {

// The live window the registry names for id, or null.
HWND LiveWindow(const DetailWindowRegistry& registry, const std::string& id) {
    HWND hwnd = registry.Find(id);
    return hwnd && IsWindow(hwnd) ? hwnd : nullptr;
}

void Raise(HWND hwnd) {
    ShowWindow(hwnd, SW_SHOWNORMAL);
    SetForegroundWindow(hwnd);
}

}  // namespace

CAccountWindows::CAccountWindows(std::string webBase, AccountWindowHooks hooks)
    : m_webBase(std::move(webBase)), m_hooks(std::move(hooks)) {
    if (!m_hooks.tell)
        m_hooks.tell = [](const std::string& text, HWND parent) {
            NimbrelMessageBox(text, parent, "提示", 0);
        };
    if (!m_hooks.open)
        m_hooks.open = [](const std::string& target) { return ShellOpen(target) != FALSE; };
}

void CAccountWindows::Say(const std::string& text, HWND parent) const { m_hooks.tell(text, parent); }

bool CAccountWindows::Online(HWND parent) const {
    if (g_bOnline)
        return true;
    Say(Utf16ToUtf8(kOfflineText), parent);
    return false;
}

bool CAccountWindows::OpenTarget(const std::string& fileOrUrl) const { return m_hooks.open(fileOrUrl); }

const AreaList& CAccountWindows::Areas() const { return m_hooks.areas ? *m_hooks.areas : ProgramAreaList(); }

void CAccountWindows::CloseAll() {
    for (const DetailWindowRegistry* registry :
         {&orderDetails, &invoiceDetails, &productPurchases, &orderPurchases})
        for (HWND hwnd : registry->Windows())
            if (IsWindow(hwnd))
                ::PostMessage(hwnd, WM_CLOSE, 0, 0);
}

void OpenOrderDetail(const std::string& orderId, const AccountServicePtr& service,
                     const AccountWindowsPtr& windows) {
    if (HWND open = LiveWindow(windows->orderDetails, orderId)) {
        Raise(open);
        return;
    }
    auto* wnd = new COrderDetailWnd(orderId, service, windows);
    HWND hwnd = CreateSelfDeleting(wnd, nullptr, COrderDetailWnd::kCaption, 0x10080000, 0x60000);
    if (!hwnd)
        return;
    wnd->CenterWindow();
    windows->orderDetails.Set(orderId, hwnd);
    Raise(hwnd);
}

void BuyProduct(const std::string& productId, const AccountServicePtr& service,
                const AccountWindowsPtr& windows) {
    if (HWND open = LiveWindow(windows->productPurchases, productId)) {
        Raise(open);
        return;
    }
    auto* wnd = new CPurchaseDetailsWnd(productId, {}, service, windows);
    HWND hwnd = CreateSelfDeleting(wnd, nullptr, CPurchaseDetailsWnd::kCaption, kDialogStyle, kAppWindow);
    if (!hwnd)
        return;
    windows->productPurchases.Set(productId, hwnd);
    wnd->CenterWindow();
    Raise(hwnd);
}

HWND PayOrder(const std::string& productId, const std::string& orderId, int amount, const std::string& fee,
              int method, const AccountServicePtr& service, const AccountWindowsPtr& windows) {
    return OpenPurchaseWindow(
        new CPurchaseDetailsWnd(productId, {orderId, amount, fee, method}, service, windows));
}

void OpenInvoiceDetail(const std::string& invoiceId, const AccountServicePtr& service,
                       const AccountWindowsPtr& windows) {
    HWND hwnd = LiveWindow(windows->invoiceDetails, invoiceId);
    if (!hwnd) {
        auto* wnd = new CInvoiceDetailWnd(invoiceId, service, windows);
        hwnd = CreateSelfDeleting(wnd, nullptr, CInvoiceDetailWnd::kCaption, kDialogStyle, kAppWindow);
        if (!hwnd)
            return;
        windows->invoiceDetails.Set(invoiceId, hwnd);
        wnd->CenterWindow();
    }
    Raise(hwnd);
}

void RequestInvoice(HWND owner, const std::string& orderIds, const std::u16string& shownFee,
                    const AccountServicePtr& service, const AccountWindowsPtr& windows) {
    auto* wnd = new CGenerateInvoiceWnd(owner, orderIds, shownFee, service, windows);
    if (!CreateSelfDeleting(wnd, owner, CGenerateInvoiceWnd::kCaption, kDialogStyle, kAppWindow))
        return;
    wnd->CenterWindow();
    SetForegroundWindow(wnd->GetHWND());
    wnd->ShowModal();
}

void ForwardOrderDetail(const stOrderDetail& order, const CAccountWindows& windows) {
    for (const DetailWindowRegistry* registry : {&windows.orderDetails, &windows.orderPurchases})
        if (HWND hwnd = LiveWindow(*registry, order.orderID))
            PostPayloadMessage<MSG_ACCOUNT_ORDER_DETAIL>(hwnd, std::make_unique<stOrderDetail>(order));
}

void ForwardInvoiceDetail(const stInvoiceDetail& invoice, const CAccountWindows& windows) {
    if (HWND hwnd = LiveWindow(windows.invoiceDetails, invoice.invoiceID))
        PostPayloadMessage<MSG_ACCOUNT_INVOICE_DETAIL>(hwnd, std::make_unique<stInvoiceDetail>(invoice));
}

void ForwardOrderPaid(const std::string& orderId, const CAccountWindows& windows) {
    if (HWND hwnd = LiveWindow(windows.orderPurchases, orderId))
        ::PostMessage(hwnd, MSG_ACCOUNT_ORDER_PAID, 0, 0);
}

}  // namespace Tallyra
