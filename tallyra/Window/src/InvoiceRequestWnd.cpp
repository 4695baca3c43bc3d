#include "tallyra/window/InvoiceRequestWnd.h"

#include "dui/ComboUI.h"
#include "dui/ListUI.h"
#include "tallyra/services/AccountMessages.h"
#include "tallyra/windowlogic/Invoicing.h"
#include "utilix/SysUtil.h"
#include "win/Text.h"

using namespace DuiLib;

namespace Tallyra {

namespace {

void FillCombo(CComboUI* combo, const std::vector<std::string>& names) {
    if (!combo)
        return;
    combo->RemoveAll();
    for (const std::string& name : names) {
        auto* item = new CListLabelElementUI;
        item->SetText(name);
        combo->Add(item);
    }
    if (!names.empty())
        combo->SelectItem(0);
}

// Selects the item showing text; false (nothing changed) when none does.
bool SelectText(CComboUI* combo, const std::u16string& text) {
    const std::string wanted = Utf16ToUtf8(text);
    for (int i = 0; combo && i < combo->GetCount(); ++i)
        if (combo->GetItemAt(i)->GetText() == wanted) {
            combo->SelectItem(i);
            return true;
        }
    return false;
}

std::u16string U16(const CControlUI* c) { return c ? Utf8ToUtf16(c->GetText()) : std::u16string(); }

}  // namespace

CGenerateInvoiceWnd::CGenerateInvoiceWnd(HWND owner, std::string orderIds, std::u16string shownFee,
                                         AccountServicePtr service, AccountWindowsPtr windows)
    : WindowImplBase("VeltisGENERATEINVOICEWND", "skin\\GenerateInvoiceWnd.xml", true),
      m_owner(owner),
      m_orderIds(std::move(orderIds)),
      m_fee(std::move(shownFee)),
      m_service(std::move(service)),
      m_windows(std::move(windows)) {}

void CGenerateInvoiceWnd::OnFinalMessage(HWND hwnd) {
    WindowImplBase::OnFinalMessage(hwnd);
    delete this;
}

void CGenerateInvoiceWnd::InitWindow() {
    auto find = [this](const char* name) { return m_PaintManager.FindControl(name); };
    auto combo = [&](const char* name) {
        CControlUI* c = find(name);
        return c ? static_cast<CComboUI*>(c->GetInterface("Combo")) : nullptr;
    };
    m_title = find("InvoiceTitle");
    m_recipient = find("InvoiceRecipient");
    m_mobile = find("InvoiceTelNum");
    m_province = combo("InvoiceprvnCmb");
    m_city = combo("Invoicecitycmb");
    m_district = combo("InvoiceareaCmb");
    m_address = find("InvoiceAddress");
    std::vector<std::string> provinces;
    for (const AreaProvince& p : m_windows->Areas())
        provinces.push_back(p.name);
    FillCombo(m_province, provinces);
    if (CControlUI* fee = find("InvoiceFee"))
        fee->SetText(Utf16ToUtf8(m_fee));
    m_service->QueryInvoiceMap(GetHWND());
}

void CGenerateInvoiceWnd::FillCities() {
    const AreaList& areas = m_windows->Areas();
    const int p = m_province ? m_province->GetCurSel() : -1;
    if (p < 0 || p >= static_cast<int>(areas.size()))
        return;
    std::vector<std::string> cities;
    for (const AreaCity& c : areas[static_cast<size_t>(p)].cities)
        cities.push_back(c.name);
    FillCombo(m_city, cities);
    FillDistricts();
}

void CGenerateInvoiceWnd::FillDistricts() {
    const AreaList& areas = m_windows->Areas();
    const int p = m_province ? m_province->GetCurSel() : -1;
    const int c = m_city ? m_city->GetCurSel() : -1;
    if (p < 0 || p >= static_cast<int>(areas.size()) || c < 0 ||
        c >= static_cast<int>(areas[static_cast<size_t>(p)].cities.size()))
        return;
    FillCombo(m_district, areas[static_cast<size_t>(p)].cities[static_cast<size_t>(c)].areas);
}

void CGenerateInvoiceWnd::ShowTip(const char* tip, const CControlUI* field) {
    if (CControlUI* label = m_PaintManager.FindControl(tip))
        label->SetVisible(!field || field->GetText().empty());
}

void CGenerateInvoiceWnd::Submit() {
    const InvoiceForm form{U16(m_title), U16(m_recipient), U16(m_mobile), U16(m_province),
                           U16(m_city),  U16(m_district),  U16(m_address)};
    if (const std::u16string refusal = InvoiceFormRefusal(g_bOnline, form); !refusal.empty()) {
        m_windows->Say(Utf16ToUtf8(refusal), GetHWND());
        return;
    }
    m_service->EditInvoiceMap(InvoiceInfoFrom(form, m_addressId, m_titleId), GetHWND());
}

void CGenerateInvoiceWnd::ShowStored(const stInvoiceBasicInfo& stored) {
    m_addressId = stored.addressid;
    m_titleId = stored.invoicesetid;
    const std::pair<CControlUI*, std::pair<const std::string*, const char*>> fields[] = {
        {m_title, {&stored.invoicetitle, "titleTips"}},
        {m_recipient, {&stored.recipients, "recipientTips"}},
        {m_mobile, {&stored.phone, "telNumTips"}},
        {m_address, {&stored.address, "addressTips"}},
    };
    for (const auto& [edit, value] : fields) {
        if (!edit || value.first->empty())
            continue;
        edit->SetText(*value.first);
        if (CControlUI* tip = m_PaintManager.FindControl(value.second))
            tip->SetVisible(false);
    }
    if (const std::optional<AreaSelection> area = StoredArea(stored.area)) {
        SelectText(m_province, area->province);
        SelectText(m_city, area->city);
        SelectText(m_district, area->district);
    }
}

void CGenerateInvoiceWnd::Notify(TNotifyUI& msg) {
    CControlUI* sender = msg.pSender;
    if (msg.sType == DUI_MSGTYPE_ITEMSELECT) {
        if (sender && sender == m_province)
            FillCities();
        else if (sender && sender == m_city)
            FillDistricts();
        return;
    }
    if (msg.sType == DUI_MSGTYPE_CLICK && sender) {
        if (sender->GetName() == "InvoiceSubmit") {
            Submit();
            return;
        }
        if (sender->GetName() == "CreateInvoiceIntro") {
            const std::string page = ServicePageUrl(m_windows->WebBase(), kIntroPath);
            if (!page.empty())
                m_windows->OpenTarget(page);
            return;
        }
    }
    if (msg.sType == DUI_MSGTYPE_TEXTCHANGED) {
        if (sender == m_title)
            ShowTip("titleTips", sender);
        else if (sender == m_recipient)
            ShowTip("recipientTips", sender);
        else if (sender == m_mobile)
            ShowTip("telNumTips", sender);
        return;
    }
    if (msg.sType == DUI_MSGTYPE_KILLFOCUS && sender == m_address) {
        ShowTip("addressTips", sender);
        return;
    }
    if (msg.sType == DUI_MSGTYPE_SETFOCUS && sender == m_address) {
        if (CControlUI* tip = m_PaintManager.FindControl("addressTips"))
            tip->SetVisible(false);
        return;
    }
    WindowImplBase::Notify(msg);
}

LRESULT CGenerateInvoiceWnd::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) {
    switch (msg) {
    case MSG_ACCOUNT_INVOICE_MAP:
        if (auto stored = TakeMessagePayload<MSG_ACCOUNT_INVOICE_MAP>(wParam))
            ShowStored(*stored);
        break;
    case MSG_ACCOUNT_INVOICE_MAP_EDITED:
        if (auto request = TakeMessagePayload<MSG_ACCOUNT_INVOICE_MAP_EDITED>(wParam)) {
            CompleteInvoiceRequest(*request, m_orderIds, m_fee);
            m_service->CreateInvoice(*request, GetHWND());
        }
        break;
    case MSG_ACCOUNT_INVOICE_CREATED:
        ::PostMessage(m_owner, MSG_ACCOUNT_INVOICE_CREATED, 0, 0);
        ::PostMessage(GetHWND(), WM_CLOSE, 0, 0);
        break;
    default: break;
    }
    return WindowImplBase::HandleCustomMessage(msg, wParam, lParam, handled);
}

}  // namespace Tallyra
