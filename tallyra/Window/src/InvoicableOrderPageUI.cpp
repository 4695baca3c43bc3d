#include "tallyra/window/InvoicableOrderPageUI.h"

#include "WindowText.h"
#include "dui/ListUI.h"
#include "dui/OptionUI.h"
#include "dui/ScrollBarUI.h"
#include "tallyra/windowlogic/AccountLists.h"
#include "utilix/SysUtil.h"

using namespace DuiLib;

namespace Tallyra {

namespace {

COptionUI* OptionOf(CControlUI* control) {
    return control ? static_cast<COptionUI*>(control->GetInterface("Option")) : nullptr;
}

}  // namespace

CInvoicableOrderPageUI::CInvoicableOrderPageUI(CWindowWnd& owner, std::shared_ptr<IAccountService> service,
                                               AccountWindowsPtr windows, Tell tell, BuildRow build)
    : m_owner(owner),
      m_service(std::move(service)),
      m_windows(std::move(windows)),
      m_tell(std::move(tell)),
      m_build(std::move(build)) {}

void CInvoicableOrderPageUI::InitControls(CPaintManagerUI& manager) {
    m_manager = &manager;
    CControlUI* list = manager.FindControl("InvoicableOrderList");
    m_list = list ? static_cast<CListUI*>(list->GetInterface("List")) : nullptr;
    m_container = m_list ? ContainerOf(m_list->GetParent()) : nullptr;
    m_selectedLabel = manager.FindControl("IOL_SelectedCount");
    m_totalLabel = manager.FindControl("IOL_TotalFee");
    UpdateTotals();
}

void CInvoicableOrderPageUI::Reload() {
    Clear();
    m_service->QueryOrderCount(1);
    m_service->QueryInvoicableOrders(Owner(), -1);
}

void CInvoicableOrderPageUI::Clear() {
    if (m_list)
        m_list->RemoveAll();
    m_selection.Clear();
    if (COptionUI* all = OptionOf(m_manager ? m_manager->FindControl("IOL_SelAll") : nullptr))
        all->Selected(false, false);
    UpdateTotals();
}

void CInvoicableOrderPageUI::AddRows(const OrderList& orders) {
    if (!m_list)
        return;
    for (const auto& o : orders) {
        CControlUI* row = o && m_build ? m_build("InvoicableOrderItem.xml") : nullptr;
        if (!row)
            continue;
        m_list->Add(row);
        SetSubText(row, "ItemOrderIDLab", o->orderID);
        SetSubText(row, "ItemOrderNameLab", o->orderName);
        if (CControlUI* fee = SubControlOf(row, "ItemOrderFeeLab")) {
            fee->SetUserData(o->generalFee);
            fee->SetText(Money(o->generalFee));
        }
        if (const std::string paid = LocalTimeOf(o->paidData); !paid.empty())
            SetSubText(row, "ItemOrderPaidDateLab", paid);
    }
    m_list->SetFixedHeight(InvoicableListHeight(static_cast<size_t>(m_list->GetCount())));
}

void CInvoicableOrderPageUI::UpdateTotals() {
    if (m_selectedLabel)
        m_selectedLabel->SetText(Utf16ToUtf8(SelectedCountText(m_selection.Count(), m_invoicableCount)));
    if (m_totalLabel)
        m_totalLabel->SetText(Utf16ToUtf8(m_selection.TotalText()));
}

void CInvoicableOrderPageUI::RequestInvoice() {
    if (const std::u16string refusal = m_selection.RequestRefusal(g_bOnline); !refusal.empty()) {
        if (m_tell)
            m_tell(Utf16ToUtf8(refusal));
        return;
    }
    Tallyra::RequestInvoice(Owner(), m_selection.JoinedIds(), m_selection.TotalText(), m_service, m_windows);
}

bool CInvoicableOrderPageUI::Notify(TNotifyUI& msg) {
    CControlUI* sender = msg.pSender;
    if (!sender)
        return false;
    const std::string name = sender->GetName();
    if (msg.sType == DUI_MSGTYPE_ITEMCLICK && name == "InvoicableOrdertem") {
        if (COptionUI* tick = OptionOf(SubControlOf(sender, "ItemSelOpt")))
            tick->Selected(!tick->IsSelected());
        return true;
    }
    if (msg.sType == DUI_MSGTYPE_ITEMSELECT && name == "AccountList") {
        // the window still shows the page
        if (auto* nav = static_cast<CListUI*>(sender->GetInterface("List"));
            nav && nav->GetCurSel() == kNavigationRow)
            Reload();
        return false;
    }
    if (msg.sType == DUI_MSGTYPE_CLICK && name == "IOL_CommitBtn") {
        RequestInvoice();
        return true;
    }
    if (msg.sType == DUI_MSGTYPE_SELECTCHANGED && name == "IOL_SelAll") {
        const bool all = OptionOf(sender) && OptionOf(sender)->IsSelected();
        for (int i = 0; m_list && i < m_list->GetCount(); ++i)
            if (COptionUI* tick = OptionOf(SubControlOf(m_list->GetItemAt(i), "ItemSelOpt")))
                tick->Selected(all);
        return true;
    }
    if (msg.sType == DUI_MSGTYPE_SELECTCHANGED && name == "ItemSelOpt") {
        CControlUI* row = sender->GetParent() ? sender->GetParent()->GetParent() : nullptr;
        CControlUI* id = SubControlOf(row, "ItemOrderIDLab");
        CControlUI* fee = SubControlOf(row, "ItemOrderFeeLab");
        if (id && fee) {
            if (OptionOf(sender)->IsSelected())
                m_selection.Tick(id->GetText(), fee->GetUserData());
            else
                m_selection.Untick(id->GetText());
            UpdateTotals();
        }
        return true;
    }
    if (msg.sType == DUI_MSGTYPE_SCROLL && m_container) {
        auto* bar = static_cast<CScrollBarUI*>(sender->GetInterface("ScrollBar"));
        if (!bar || bar != m_container->GetVerticalScrollBar())
            return false;
        if (bar->GetScrollPos() >= bar->GetScrollRange() && !m_loading) {
            m_loading = true;
            ::SetTimer(Owner(), kPagingTimer, 500);
            m_service->QueryInvoicableOrders(Owner(), m_page + 1);
        }
        return true;
    }
    return false;
}

void CInvoicableOrderPageUI::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) {
    handled = FALSE;
    switch (msg) {
    case WM_TIMER:
        if (wParam == kPagingTimer) {
            m_loading = false;
            ::KillTimer(Owner(), kPagingTimer);
        }
        return;
    case MSG_ACCOUNT_ORDER_COUNT:
        if (lParam != 1)
            return;
        handled = TRUE;
        m_invoicableCount = static_cast<int64_t>(wParam);
        UpdateTotals();
        if (CControlUI* empty = m_manager ? m_manager->FindControl("InvoicableOrderList_Empty") : nullptr)
            empty->SetVisible(m_invoicableCount <= 0);
        return;
    case MSG_ACCOUNT_INVOICE_CREATED:
        handled = TRUE;
        Reload();
        return;
    case MSG_ACCOUNT_INVOICABLE_ORDERS: {
        handled = TRUE;
        auto orders = TakeMessagePayload<MSG_ACCOUNT_INVOICABLE_ORDERS>(wParam);
        m_page = static_cast<int>(lParam < 0 ? -lParam : lParam);
        if (lParam == -1)
            Clear();
        if (orders && !orders->empty())
            AddRows(*orders);
        return;
    }
    default: return;
    }
}

}  // namespace Tallyra
