// The invoicable-order page of the account window: the paid orders without an invoice, page by page
// as the list is scrolled down, their ticks with the count and the total, and the invoice request
// over the ticked orders (allowed from 500 yuan). Not a control: the account window owns it and
// hands it every notification and custom message first. UI thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "dui/UIlib.h"
#include "tallyra/services/AccountMessages.h"
#include "tallyra/services/AccountService.h"
#include "tallyra/window/AccountWindows.h"
#include "tallyra/windowlogic/Invoicing.h"

namespace Tallyra {

class CInvoicableOrderPageUI {
public:
    // The timer (on the owner's window) that spaces the next-page requests.
    static constexpr UINT_PTR kPagingTimer = 0x2016;
    // The account window's navigation row of this page.
    static constexpr int kNavigationRow = 5;
    // Tells the user something over the owner.
    using Tell = std::function<void(const std::string& text)>;
    // Builds a row from its skin with the owner's paint manager.
    using BuildRow = std::function<DuiLib::CControlUI*(const char* skin)>;

    // owner: the account window, whose handle receives the timer and the answers.
    CInvoicableOrderPageUI(DuiLib::CWindowWnd& owner, std::shared_ptr<IAccountService> service,
                           AccountWindowsPtr windows, Tell tell, BuildRow build);

    // The skin's controls ("InvoicableOrderList", "IOL_SelectedCount", "IOL_TotalFee", "IOL_SelAll",
    // "InvoicableOrderList_Empty"), found in the owner's paint manager; the totals shown.
    void InitControls(DuiLib::CPaintManagerUI& manager);
    // True when the page took the notification.
    bool Notify(DuiLib::TNotifyUI& msg);
    // Sets handled when the page took the message.
    void HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled);
    // The count and the first page asked again, the list and the ticks emptied.
    void Reload();

    const InvoicableSelection& Selection() const { return m_selection; }

private:
    void Clear();
    void AddRows(const OrderList& orders);
    void UpdateTotals();
    void RequestInvoice();

    HWND Owner() const { return m_owner.GetHWND(); }

    DuiLib::CWindowWnd& m_owner;
    std::shared_ptr<IAccountService> m_service;
    AccountWindowsPtr m_windows;
    Tell m_tell;
    BuildRow m_build;
    DuiLib::CPaintManagerUI* m_manager = nullptr;
    DuiLib::CContainerUI* m_container = nullptr;
    DuiLib::CListUI* m_list = nullptr;
    DuiLib::CControlUI* m_selectedLabel = nullptr;
    DuiLib::CControlUI* m_totalLabel = nullptr;
    bool m_loading = false;
    int m_page = 0;
    int64_t m_invoicableCount = 0;
    InvoicableSelection m_selection;
};

}  // namespace Tallyra
