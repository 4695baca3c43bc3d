#include "tallyra/window/InvoiceDetailWnd.h"

#include "dui/ContainerUI.h"
#include "dui/ListUI.h"
#include "dui/TabLayoutUI.h"
#include "tallyra/services/AccountFormat.h"
#include "tallyra/services/AccountMessages.h"
#include "tallyra/windowlogic/AccountLists.h"
#include "tallyra/windowlogic/RecordPages.h"
#include "win/Text.h"
#include "WindowText.h"

using namespace DuiLib;

namespace Tallyra {

namespace {

const std::string& Field(const std::map<std::string, std::string>& order, const char* key) {
    static const std::string kNone;
    auto found = order.find(key);
    return found == order.end() ? kNone : found->second;
}

int RowsNewestFirst(UINT_PTR first, UINT_PTR second, UINT_PTR) {
    const std::u16string a = Utf8ToUtf16(reinterpret_cast<CControlUI*>(first)->GetUserData());
    const std::u16string b = Utf8ToUtf16(reinterpret_cast<CControlUI*>(second)->GetUserData());
    return CompareUserDataDesc(&a, &b);
}

}  // namespace

CInvoiceDetailWnd::CInvoiceDetailWnd(std::string invoiceId, AccountServicePtr service,
                                     AccountWindowsPtr windows)
    : WindowImplBase("VeltisInvoiceDetailWnd", "skin\\InvoiceDetailWnd.xml", true),
      m_invoiceId(std::move(invoiceId)),
      m_service(std::move(service)),
      m_windows(std::move(windows)) {}

void CInvoiceDetailWnd::OnFinalMessage(HWND hwnd) {
    m_windows->invoiceDetails.Remove(m_invoiceId, hwnd);
    WindowImplBase::OnFinalMessage(hwnd);
    delete this;
}

void CInvoiceDetailWnd::InitWindow() {
    if (!m_invoiceId.empty())
        m_service->LoadInvoiceDetail(m_invoiceId);
}

void CInvoiceDetailWnd::Show(const stInvoiceDetail& invoice) {
    CControlUI* areaLayout = m_PaintManager.FindControl("areaLayout");
    if (auto* area =
            areaLayout ? static_cast<CContainerUI*>(areaLayout->GetInterface("Container")) : nullptr) {
        auto set = [area](const char* name, const std::string& text) {
            if (CControlUI* c = area->FindSubControl(name))
                c->SetText(text);
        };
        set("type", invoice.invoiceTypeName);
        set("recieverName", invoice.recipients);
        set("companyName", invoice.invoiceTitle);
        set("recieverTel", invoice.phone);
        set("money", Money(invoice.invoiceMoney));
        set("area", invoice.area);
        if (const std::u16string issued = RecordTimeText(invoice.createDate); !issued.empty())
            set("issuratime", Utf16ToUtf8(issued));
        set("address", invoice.address);
        area->SetFixedHeight(invoice.status == 3 ? 192 : 155);
    }
    if (CControlUI* c = m_PaintManager.FindControl("tab")) {
        auto* tab = static_cast<CTabLayoutUI*>(c->GetInterface("TabLayout"));
        auto sub = [tab](const char* name) { return tab ? tab->FindSubControl(name) : nullptr; };
        if (invoice.status == 3) {
            tab->SelectItem(1);
            if (CControlUI* s = sub("status"))
                s->SetText(Utf16ToUtf8(InvoiceStatusText(3)));
            if (CControlUI* s = sub("sendCompany"))
                s->SetText(invoice.logCompany);
            if (CControlUI* s = sub("trackNo"))
                s->SetText(invoice.trackingNo);
        } else if (tab) {
            tab->SelectItem(0);
            if (CControlUI* s = sub("status1")) {
                s->SetText(Utf16ToUtf8(InvoiceStatusText(invoice.status)));
                if (invoice.status == 2)
                    s->SetAttribute("textcolor", "#FF22D0B4");
                else if (invoice.status == 1)
                    s->SetAttribute("textcolor", "#FFFF0000");
            }
        }
    }
    CControlUI* c = m_PaintManager.FindControl("InvoiceAndOrderList");
    auto* list = c ? static_cast<CListUI*>(c->GetInterface("List")) : nullptr;
    if (!list)
        return;
    list->RemoveAll();
    for (const auto& order : invoice.orders) {
        auto* row = new CListTextElementUI;
        row->SetFixedHeight(35);
        list->Add(row);
        row->SetText(0, Field(order, "orderid"));
        row->SetText(1, Field(order, "ordername"));
        row->SetText(2, Money(Field(order, "gernalfee")));
        row->SetText(3, Utf16ToUtf8(RecordTimeText(Field(order, "cdate"))));
        row->SetUserData(Field(order, "cdate"));
    }
    list->SetFixedHeight(35 * (list->GetCount() + 1));
    list->SortItems(&RowsNewestFirst, 0);
}

LRESULT CInvoiceDetailWnd::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) {
    if (msg == MSG_ACCOUNT_INVOICE_DETAIL) {
        if (auto invoice = TakeMessagePayload<MSG_ACCOUNT_INVOICE_DETAIL>(wParam))
            Show(*invoice);
        handled = TRUE;
        return 0;
    }
    return WindowImplBase::HandleCustomMessage(msg, wParam, lParam, handled);
}

}  // namespace Tallyra
