// The account window ("我的账户"): a navigation list over seven pages (balances, goods, orders, call
// and SMS records, invoicable orders, invoices). It asks the module through its service and fills
// its pages from the answers, the messages of tallyra/services/AccountMessages.h; its decisions
// live in tallyra_window_logic. At most one is open; it deletes itself when it ends.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "dui/DialogBuilder.h"
#include "dui/WindowImplBase.h"
#include "tallyra/services/AccountMessages.h"
#include "tallyra/services/AccountService.h"
#include "tallyra/window/AccountWindows.h"
#include "tallyra/window/InvoicableOrderPageUI.h"
#include "tallyra/windowlogic/AccountLists.h"
#include "tallyra/windowlogic/Invoicing.h"
#include "tallyra/windowlogic/RecordPages.h"

namespace DuiLib {
class CContainerUI;
class CComboUI;
class CListUI;
class CTabLayoutUI;
}  // namespace DuiLib

namespace Tallyra {

class CAccountWnd : public DuiLib::WindowImplBase {
public:
    // Tells the user something (a message box over the window); asks whether an invoice is to be
    // cancelled (true: confirmed; the confirmation CCancleInvoiceTip when none is given). Tests
    // hand their own.
    using Tell = std::function<void(const std::string& text, HWND parent)>;
    using Confirm = std::function<bool(HWND parent)>;

    // windows: what the account windows of the module share (a fresh one when none is given).
    explicit CAccountWnd(std::shared_ptr<IAccountService> service, Tell tell = {}, Confirm confirm = {},
                         AccountWindowsPtr windows = {});

    static constexpr const char* kCaption = "我的账户";
    enum Page { kBalances, kGoods, kOrders, kCalls, kSms, kInvoicable, kInvoices };
    enum : UINT_PTR {
        kOrderPagingTimer = 0x2015,
        kInvoicablePagingTimer = CInvoicableOrderPageUI::kPagingTimer,
        kInvoicePagingTimer = 0x2017,
        kForegroundTimer = 0x2018
    };

    // What the window shows, for its tests.
    const AccountRowList& Orders() const { return m_orders; }
    const AccountRowList& Invoices() const { return m_invoices; }
    const InvoicableSelection& Selection() const { return m_invoicablePage->Selection(); }

protected:
    void OnFinalMessage(HWND hwnd) override;
    void InitWindow() override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
    DuiLib::CControlUI* CreateControl(const std::string&) override { return nullptr; }

private:
    bool Online();
    void Say(const std::string& text);
    DuiLib::CControlUI* Built(const char* skin);

    void ShowPage(int page);
    void ShowBalances(std::unique_ptr<stAccountBalance> balances);
    void AddGoods(const GoodsList& goods);
    void AddGoodsTile(const stGoods& goods);
    void CountDownPromotion(DuiLib::CControlUI* label);
    void EndPromotion(DuiLib::CContainerUI* tile);
    void ShowUnpaidCount(int64_t count);
    void FillOrders(std::unique_ptr<OrderList> orders, LPARAM flags);
    void SetOrderRow(DuiLib::CContainerUI* row, int payStatus);
    void FillInvoices(std::unique_ptr<InvoiceList> invoices, LPARAM flags);
    void SyncRows(DuiLib::CListUI* list, const AccountRowList& rows);
    void RefreshRecords(bool calls);
    void ShowRecordCount(const stBillCount& count);
    template <typename Record>
    void ShowRecordRows(bool calls, const std::vector<Record>& records, size_t begin, size_t end);
    void StepRecordPage(bool calls, int step);
    void BuyOrPay(DuiLib::CControlUI* button);
    void FillAccountCombos(const IdNameList& organisations);

    std::shared_ptr<IAccountService> m_service;
    Tell m_tell;
    Confirm m_confirm;
    AccountWindowsPtr m_windows;
    DuiLib::CDialogBuilder m_builder;
    DuiLib::CTabLayoutUI* m_content = nullptr;
    DuiLib::CContainerUI* m_goodsList = nullptr;
    GoodsList m_goodsCache;
    DuiLib::CListUI* m_orderList = nullptr;
    DuiLib::CListUI* m_invoiceList = nullptr;
    DuiLib::CComboUI* m_telCombo = nullptr;
    DuiLib::CComboUI* m_smsCombo = nullptr;
    AccountRowList m_orders, m_invoices;
    PagingGuard m_orderPaging, m_invoicePaging;
    RecordCache<stTelRecord> m_calls;
    RecordCache<stSMSRecord> m_sms;
    int m_callPages = 0, m_smsPages = 0;
    bool m_fillingCombos = false;
    std::shared_ptr<CInvoicableOrderPageUI> m_invoicablePage;
};

// The invoice-cancel confirmation ("Veltis", skin "CancleInvoiceTip.xml"), modal: "confirmBtn" ends
// it with 1, "cancelBtn" with 0. The object deletes itself when its window ends.
class CCancleInvoiceTip : public DuiLib::WindowImplBase {
public:
    CCancleInvoiceTip();
    ~CCancleInvoiceTip() override = default;

protected:
    void OnFinalMessage(HWND hwnd) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
};
// Asks over parent whether the invoice is to be cancelled: the modal result (1 confirmed, 0 not).
int ShowCancelInvoiceTip(HWND parent);

// Creates, centres and shows an account window over the service and brings it to the front; its
// handle, or null.
HWND CreateAccountWindow(std::shared_ptr<IAccountService> service, AccountWindowsPtr windows = {});
// Shows an open account window normally and brings it to the front.
void RaiseAccountWindow(HWND hwnd);

}  // namespace Tallyra
