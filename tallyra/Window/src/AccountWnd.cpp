#include "tallyra/window/AccountWnd.h"

#include <algorithm>

#include "dui/ButtonUI.h"
#include "dui/ComboUI.h"
#include "dui/ContainerUI.h"
#include "dui/ListUI.h"
#include "dui/OptionUI.h"
#include "dui/ScrollBarUI.h"
#include "dui/SelfDeletingWindow.h"
#include "dui/TabLayoutUI.h"
#include "dui/WindowApi.h"
#include "tallyra/services/AccountFormat.h"
#include "tallyra/windowlogic/Money.h"
#include "tallyra/windowlogic/Promotion.h"
#include "utilix/SysUtil.h"
#include "utilix/TimeUtil.h"
#include "utilix_ui/MessageBox.h"
#include "win/Text.h"
#include "WindowText.h"

using namespace DuiLib;

namespace Tallyra {

namespace {

void SelectTab(CControlUI* parent, const char* name, int page) {
    if (CControlUI* c = SubControlOf(parent, name))
        if (auto* tab = static_cast<CTabLayoutUI*>(c->GetInterface("TabLayout")))
            tab->SelectItem(page);
}

std::string U8(const std::u16string& text) { return Utf16ToUtf8(text); }

bool AtEnd(CScrollBarUI* bar) { return bar && bar->GetScrollPos() >= bar->GetScrollRange(); }

}  // namespace

CAccountWnd::CAccountWnd(std::shared_ptr<IAccountService> service, Tell tell, Confirm confirm,
                         AccountWindowsPtr windows)
    : WindowImplBase("VeltisAccount", "skin\\AccountWnd.xml", true),
      m_service(std::move(service)),
      m_tell(std::move(tell)),
      m_confirm(std::move(confirm)),
      m_windows(windows ? std::move(windows) : std::make_shared<CAccountWindows>()) {
    if (!m_tell)
        m_tell = [](const std::string& text, HWND parent) { NimbrelMessageBox(text, parent, "提示", 0); };
    if (!m_confirm)
        m_confirm = [](HWND parent) { return ShowCancelInvoiceTip(parent) == 1; };
    m_invoicablePage = std::make_shared<CInvoicableOrderPageUI>(
        *this, m_service, m_windows, [this](const std::string& text) { Say(text); },
        [this](const char* skin) { return Built(skin); });
}

void CAccountWnd::OnFinalMessage(HWND hwnd) {
    WindowImplBase::OnFinalMessage(hwnd);
    delete this;
}

bool CAccountWnd::Online() {
    if (g_bOnline)
        return true;
    Say(U8(kOfflineText));
    return false;
}

void CAccountWnd::Say(const std::string& text) { m_tell(text, GetHWND()); }

CControlUI* CAccountWnd::Built(const char* skin) {
    CControlUI* built = m_builder.Create(std::string("skin\\") + skin, nullptr, this, &m_PaintManager);
    return built;
}

void CAccountWnd::InitWindow() {
    m_service->SetAccountWindow(GetHWND());
    auto find = [this](const char* name) { return m_PaintManager.FindControl(name); };
    m_content = static_cast<CTabLayoutUI*>(find("ContentTabLayout")->GetInterface("TabLayout"));
    m_goodsList = ContainerOf(find("GoodsList"));
    m_orderList = static_cast<CListUI*>(find("accountOrderList")->GetInterface("List"));
    m_invoiceList = static_cast<CListUI*>(find("HistoryInvoiceList")->GetInterface("List"));
    m_telCombo = static_cast<CComboUI*>(find("tel_comboAccount")->GetInterface("Combo"));
    m_smsCombo = static_cast<CComboUI*>(find("sms_comboAccount")->GetInterface("Combo"));

    const IdNameList organisations = m_service->GetOrgIds();
    m_service->QueryAccounts(organisations);
    m_service->QueryOrderCount(0);
    m_service->QueryOrderCount(1);
    m_service->QueryInvoicableOrders(GetHWND(), -1);
    FillAccountCombos(organisations);
    m_invoicablePage->InitControls(m_PaintManager);
}

void CAccountWnd::FillAccountCombos(const IdNameList& organisations) {
    const std::string current = m_service->GetCurAccount().id;
    const std::string self = m_service->GetSelfId();
    int chosen = 0;
    for (CComboUI* combo : {m_telCombo, m_smsCombo}) {
        auto add = [&](const std::string& text, UINT_PTR tag, const std::string& id) {
            auto* item = new CListLabelElementUI;
            item->SetText(text);
            item->SetTag(tag);
            item->SetUserData(id);
            combo->Add(item);
            item->SetInternVisible(true);
        };
        add("个人账户", 0, self);
        for (size_t i = 0; i < organisations.size(); ++i) {
            add(organisations[i].first, 1, organisations[i].second);
            if (organisations[i].second == current)
                chosen = static_cast<int>(i + 1);
        }
    }
    m_fillingCombos = true;  // the pages ask for their records when they are shown
    m_telCombo->SelectItem(chosen, false);
    m_smsCombo->SelectItem(chosen, false);
    m_fillingCombos = false;
}

void CAccountWnd::ShowPage(int page) {
    m_content->SelectItem(page);
    switch (page) {
    case kBalances: m_service->QueryAccounts(m_service->GetOrgIds()); break;
    case kGoods:
        m_goodsList->RemoveAll();
        m_service->QueryGoods(0);
        break;
    case kOrders:
        m_service->QueryOrderCount(0);
        m_service->LoadOrderPage(m_orders.FirstCursor(), true);
        break;
    case kCalls:
        m_callPages = 0;
        RefreshRecords(true);
        break;
    case kSms:
        m_smsPages = 0;
        RefreshRecords(false);
        break;
    case kInvoicable: break;  // the page reloads itself when its row is chosen
    case kInvoices: m_service->LoadInvoicePage(m_invoices.FirstCursor(), true); break;
    default: break;
    }
}

// --- balances

void CAccountWnd::ShowBalances(std::unique_ptr<stAccountBalance> balances) {
    if (!balances)
        return;
    const IdNameList organisations = m_service->GetOrgIds();
    OwnAccountFirst(balances->accounts);
    CContainerUI* info = ContainerOf(m_PaintManager.FindControl("BalanceInfo"));
    if (!info)
        return;
    info->RemoveAll();
    for (const stAccountBalanceItem& account : balances->accounts) {
        CControlUI* item = Built("Account_Balance_Item.xml");
        if (!item)
            continue;
        if (account.accountType != "org") {
            SetSubText(item, "AccountName", "个人账户");
        } else {
            auto org = std::find_if(organisations.begin(), organisations.end(),
                                    [&](const auto& o) { return o.second == account.id; });
            SetSubText(item, "AccountName", org == organisations.end() ? std::string() : org->first);
            if (CControlUI* icon = SubControlOf(item, "AccountIcon"))
                icon->SetAttribute("bkcolor", "#FF3C8DDE");
            item->SetAttribute("bkcolor", "#FFEEF4FB");
            item->SetAttribute("bordercolor", "#FFD3E3F5");
        }
        SetSubText(item, "telvalue", account.call);
        SetSubText(item, "smsvalue", account.sms);
        info->Add(item);
    }
}

// --- goods

void CAccountWnd::AddGoods(const GoodsList& goods) {
    if (!goods.empty() && SubControlOf(m_goodsList, goods.front().product_id.c_str()))
        return;  // that page is shown already
    for (const stGoods& g : goods)
        AddGoodsTile(g);
    m_goodsList->SetFixedHeight(GoodsListHeight(static_cast<size_t>(m_goodsList->GetCount())));
}

void CAccountWnd::AddGoodsTile(const stGoods& goods) {
    CContainerUI* tile = ContainerOf(Built("Account_Goods_Item.xml"));
    if (!tile)
        return;
    tile->SetName(goods.product_id);
    tile->SetUserData(goods.product_id);
    SetSubText(tile, "ProductName", goods.product_name);
    SetSubText(tile, "ProductDetail", goods.content_abstract);
    const std::string normal = Money(goods.selling_price);
    SetSubText(tile, "SellingPrice", normal);
    CControlUI* view = SubControlOf(tile, "ViewProductBtn");
    if (view)
        view->SetUserData(goods.product_id);
    m_goodsList->Add(tile);
    if (const int64_t left = PromotionSeconds(goods); left > 0) {
        SetSubText(tile, "SellingPrice", Money(goods.promotion_price));
        SetSubText(tile, "OldPrice", normal);
        for (const char* shown : {"PriceContainer", "PromotionArea", "PromotionBanner"})
            if (CControlUI* c = SubControlOf(tile, shown))
                c->SetVisible(true);
        if (CControlUI* time = SubControlOf(tile, "PromotionTime")) {
            time->SetText(U8(TimeLeftText(left)));
            time->SetTag(static_cast<UINT_PTR>(left));
            time->SetUserData(goods.product_id);
            m_PaintManager.SetTimer(time, 0, 1000);
        }
    }
    if (goods.stock_quantity == 0) {
        if (view) {
            view->SetEnabled(false);
            view->SetMouseEnabled(false);
        }
        if (CControlUI* tip = SubControlOf(tile, "StockTip"))
            tip->SetVisible(true);
    }
}

void CAccountWnd::CountDownPromotion(CControlUI* label) {
    const PromotionTick tick = NextPromotionTick(static_cast<int64_t>(label->GetTag()));
    if (!tick.ended) {
        label->SetText(U8(TimeLeftText(tick.next)));
        label->SetTag(static_cast<UINT_PTR>(tick.next));
        return;
    }
    m_PaintManager.KillTimer(label);
    EndPromotion(ContainerOf(SubControlOf(m_goodsList, label->GetUserData().c_str())));
}

void CAccountWnd::EndPromotion(CContainerUI* tile) {
    if (!tile)
        return;
    for (const char* hidden : {"PromotionBanner", "PromotionArea", "PriceContainer"})
        if (CControlUI* c = SubControlOf(tile, hidden))
            c->SetVisible(false);
    if (CControlUI* old = SubControlOf(tile, "OldPrice"))
        SetSubText(tile, "SellingPrice", old->GetText());
}

// --- orders

void CAccountWnd::ShowUnpaidCount(int64_t count) {
    if (CControlUI* badge = m_PaintManager.FindControl("OrderRedPot")) {
        badge->SetText(U8(UnpaidBadgeText(count)));
        badge->SetVisible(count > 0);
    }
}

void CAccountWnd::SetOrderRow(CContainerUI* row, int payStatus) {
    const OrderRowLook look = OrderRowLookOf(payStatus);
    SelectTab(row, "orderStatus", look.statusPage);
    if (CControlUI* cancel = SubControlOf(row, "orderCancel"))
        cancel->SetVisible(look.cancelVisible);
    SetSubText(row, "orderBuy", U8(look.buyText));
}

void CAccountWnd::FillOrders(std::unique_ptr<OrderList> orders, LPARAM flags) {
    if (flags & 2)
        m_orderList->RemoveAll();
    if (!orders)
        return;
    m_orders.Apply(AccountRowList::EntriesOf(*orders), static_cast<long>(flags & 3));
    for (const auto& o : *orders) {
        if (!o || o->flag == -1)
            continue;
        CContainerUI* row = ContainerOf(SubControlOf(m_orderList, o->orderID.c_str()));
        if (!row) {
            row = ContainerOf(Built("Account_OderItem.xml"));
            if (!row)
                continue;
            row->SetName(o->orderID);
            row->SetUserData(o->createData);
            m_orderList->Add(row);
        }
        SetSubText(row, "orderName", o->orderName);
        SetSubText(row, "orderDetail", o->orderdetail);
        SetSubText(row, "orderPrice", Money(o->generalFee));
        SetSubText(row, "orderAmount", "X" + std::to_string(o->amount));
        if (const std::string created = LocalTimeOf(o->createData); !created.empty())
            SetSubText(row, "orderCreateData", created);
        if (CControlUI* buy = SubControlOf(row, "orderBuy")) {
            buy->SetUserData(o->productionID);
            buy->SetTag(o->payStatus == 1 ? static_cast<UINT_PTR>(o->amount) : 0);
            CControlUI* holder = buy->GetParent();
            if (holder && o->payStatus == 1) {
                holder->SetUserData(o->orderID);
                holder->SetTag(static_cast<UINT_PTR>(o->paidType));
                if (CControlUI* outer = holder->GetParent())
                    outer->SetUserData(o->generalFee);
            }
        }
        if (CControlUI* cancel = SubControlOf(row, "orderCancel"))
            cancel->SetUserData(o->orderID);
        SetOrderRow(row, o->payStatus);
    }
    SyncRows(m_orderList, m_orders);
}

void CAccountWnd::SyncRows(CListUI* list, const AccountRowList& rows) {
    for (int i = list->GetCount() - 1; i >= 0; --i) {
        CControlUI* item = list->GetItemAt(i);
        if (item && !rows.Contains(item->GetName()))
            list->RemoveAt(i);
    }
    int index = 0;
    for (const AccountRowList::Row& row : rows.Rows()) {
        if (CControlUI* item = SubControlOf(list, row.id.c_str()))
            list->SetItemIndex(item, index++);
    }
}

// --- invoices

void CAccountWnd::FillInvoices(std::unique_ptr<InvoiceList> invoices, LPARAM flags) {
    if (flags & 2)
        m_invoiceList->RemoveAll();
    if (!invoices)
        return;
    m_invoices.Apply(AccountRowList::EntriesOf(*invoices), static_cast<long>(flags & 3));
    for (const auto& v : *invoices) {
        if (!v || v->flag == -1)
            continue;
        CContainerUI* row = ContainerOf(SubControlOf(m_invoiceList, v->invoiceID.c_str()));
        if (!row) {
            row = ContainerOf(Built("InvoieItem.xml"));
            if (!row)
                continue;
            row->SetName(v->invoiceID);
            row->SetUserData(v->createDate);
            m_invoiceList->Add(row);
        }
        SetSubText(row, "money", Money(v->invoiceMoney));
        SetSubText(row, "createdate", U8(RecordTimeText(v->createDate)));
        SetSubText(row, "title", v->invoiceTitle);
        SetSubText(row, "status", U8(InvoiceStatusText(v->status)));
        for (const char* button : {"QueryInvoicedetailsBtn", "QueryInvoicedetails1Btn", "CancleInvoiceBtn"})
            if (CControlUI* b = SubControlOf(row, button))
                b->SetUserData(v->invoiceID);
        SelectTab(row, "InvoiceStatusTab", v->status == 1 ? 1 : 0);
    }
    SyncRows(m_invoiceList, m_invoices);
    m_invoiceList->SetFixedHeight(InvoiceListHeight(m_invoices.Rows().size()));
    if (auto* tab = static_cast<CTabLayoutUI*>(
            m_PaintManager.FindControl("HistoryInvoiceTab")->GetInterface("TabLayout")))
        tab->SelectItem(m_invoices.Rows().empty() ? 0 : 1);
}

// --- records

void CAccountWnd::RefreshRecords(bool calls) {
    CComboUI* combo = calls ? m_telCombo : m_smsCombo;
    CControlUI* item = combo->GetItemAt(combo->GetCurSel());
    if (!item)
        return;
    const std::string type = RecordAccountType(item->GetTag() == 1);
    const std::string id = item->GetUserData();
    if (calls) {
        m_calls.Forget(id);
        m_service->QueryBillCount("voice", type, id);
        m_service->QueryVoiceBills(type, id, "");
    } else {
        m_sms.Forget(id);
        m_service->QueryBillCount("sms", type, id);
        m_service->QuerySmsBills(type, id, "");
    }
}

void CAccountWnd::ShowRecordCount(const stBillCount& count) {
    const int pages = RecordPageCount(count.count.count);
    const bool calls = count.count.type == "voice";
    (calls ? m_callPages : m_smsPages) = pages;
    CControlUI* bar = m_PaintManager.FindControl(calls ? "TelRecordPage" : "SMSRecordPage");
    if (!bar)
        return;
    bar->SetVisible(RecordPagingBarVisible(pages));
    if (RecordPagingBarVisible(pages)) {
        m_PaintManager.FindControl(calls ? "TelTotalPage" : "SMSTotalPage")->SetText(std::to_string(pages));
        m_PaintManager.FindControl(calls ? "TelCurPage" : "SMSCurPage")->SetText("1");
    }
}

template <typename Record>
void CAccountWnd::ShowRecordRows(bool calls, const std::vector<Record>& records, size_t begin, size_t end) {
    CListUI* list = static_cast<CListUI*>(
        m_PaintManager.FindControl(calls ? "TelRecordList" : "SMSRecordList")->GetInterface("List"));
    list->RemoveAll();
    for (size_t i = begin; i < end && i < records.size(); ++i) {
        const Record& r = records[i];
        auto* row = new CListTextElementUI;
        row->SetFixedHeight(34);
        row->SetUserData(r.tag);
        list->Add(row);
        row->SetText(0, U8(RecordTimeText(r.time)));
        if constexpr (std::is_same_v<Record, stTelRecord>) {
            row->SetText(1, r.calledName);
            row->SetText(2, r.called);
            row->SetText(3, U8(CallDurationText(r.duration)));
        } else {
            row->SetText(1, r.receiverName);
            row->SetText(2, U8(SmsPhoneText(r)));
            row->SetText(3, U8(SmsKindText(r)));
            row->SetText(4, std::to_string(r.count));
        }
    }
}

void CAccountWnd::StepRecordPage(bool calls, int step) {
    CControlUI* current = m_PaintManager.FindControl(calls ? "TelCurPage" : "SMSCurPage");
    const std::optional<int> page =
        SteppedRecordPage(ToInt(current->GetText()), step, calls ? m_callPages : m_smsPages);
    CComboUI* combo = calls ? m_telCombo : m_smsCombo;
    CControlUI* account = combo->GetItemAt(combo->GetCurSel());
    if (!page || !account)
        return;
    current->SetText(std::to_string(*page));
    const std::string id = account->GetUserData();
    const size_t cached = calls ? m_calls.Of(id).size() : m_sms.Of(id).size();
    const RecordPageSource source = RecordPageOf(cached, *page);
    if (source.fromCache) {
        if (calls)
            ShowRecordRows(true, m_calls.Of(id), source.begin, source.end);
        else
            ShowRecordRows(false, m_sms.Of(id), source.begin, source.end);
        return;
    }
    CListUI* list = static_cast<CListUI*>(
        m_PaintManager.FindControl(calls ? "TelRecordList" : "SMSRecordList")->GetInterface("List"));
    CControlUI* last = list->GetCount() > 0 ? list->GetItemAt(list->GetCount() - 1) : nullptr;
    if (!last)
        return;
    const std::string type = RecordAccountType(account->GetTag() == 1);
    if (calls)
        m_service->QueryVoiceBills(type, id, last->GetUserData());
    else
        m_service->QuerySmsBills(type, id, last->GetUserData());
}

// --- notifications and messages

void CAccountWnd::Notify(TNotifyUI& msg) {
    if (m_invoicablePage->Notify(msg))
        return;
    CControlUI* sender = msg.pSender;
    const std::string name = sender ? sender->GetName() : std::string();
    if (msg.sType == DUI_MSGTYPE_TIMER) {
        if (name == "PromotionTime")
            CountDownPromotion(sender);
        return;
    }
    if (msg.sType == DUI_MSGTYPE_SCROLL) {
        auto* bar = static_cast<CScrollBarUI*>(sender->GetInterface("ScrollBar"));
        CControlUI* owner = bar ? bar->GetOwner() : nullptr;
        if (owner && owner->GetName().empty())
            owner = owner->GetParent();  // a list's rows scroll in its body
        if (!owner || !AtEnd(bar))
            return;
        const std::string of = owner->GetName();
        if (of == "GoodsLayout") {
            m_service->QueryGoods(m_goodsList->GetCount());
        } else if (of == "accountOrderList" && !m_orders.Rows().empty() && m_orderPaging.TryBegin()) {
            ::SetTimer(GetHWND(), kOrderPagingTimer, PagingGuard::kReleaseMs);
            m_service->LoadOrderPage(m_orders.LastCursor(), false);
        } else if (of == "HistoryInvoiceLayout" && !m_invoices.Rows().empty() && m_invoicePaging.TryBegin()) {
            ::SetTimer(GetHWND(), kInvoicePagingTimer, PagingGuard::kReleaseMs);
            m_service->LoadInvoicePage(m_invoices.LastCursor(), false);
        }
        return;
    }
    if (msg.sType == DUI_MSGTYPE_ITEMSELECT) {
        if (name == "AccountList")
            ShowPage(static_cast<CListUI*>(sender->GetInterface("List"))->GetCurSel());
        else if ((name == "tel_comboAccount" || name == "sms_comboAccount") && !m_fillingCombos)
            RefreshRecords(name == "tel_comboAccount");
        else if (name == "accountOrderList") {
            CControlUI* chosen = m_orderList->GetItemAt(m_orderList->GetCurSel());
            const std::string id = chosen ? chosen->GetName() : std::string();
            m_orderList->resetList();  // choosing the same order again opens it again
            if (!id.empty())
                OpenOrderDetail(id, m_service, m_windows);
        }
        return;
    }
    WindowImplBase::Notify(msg);
}

void CAccountWnd::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender->GetName();
    if (name == "ViewProductBtn") {
        if (!Online())
            return;
        const std::string id = msg.pSender->GetUserData();
        m_service->ViewProduct(id);
        if (std::any_of(m_goodsCache.begin(), m_goodsCache.end(),
                        [&](const stGoods& g) { return g.product_id == id; }))
            BuyProduct(id, m_service, m_windows);
    } else if (name == "orderBuy") {
        if (Online())
            BuyOrPay(msg.pSender);
    } else if (name == "QueryInvoicedetailsBtn" || name == "QueryInvoicedetails1Btn") {
        OpenInvoiceDetail(msg.pSender->GetUserData(), m_service, m_windows);
    } else if (name == "orderCancel") {
        if (Online())
            m_service->CancelOrder(msg.pSender->GetUserData());
    } else if (name == "CancleInvoiceBtn") {
        if (m_confirm && m_confirm(GetHWND()) && Online())
            m_service->CancelInvoice(msg.pSender->GetUserData());
    } else if (name == "toTelUpPage" || name == "toTelNextPage") {
        StepRecordPage(true, name == "toTelUpPage" ? -1 : 1);
    } else if (name == "toSMSUpPage" || name == "toSMSNextPage") {
        StepRecordPage(false, name == "toSMSUpPage" ? -1 : 1);
    } else {
        WindowImplBase::OnClick(msg);
    }
}

void CAccountWnd::BuyOrPay(CControlUI* button) {
    CControlUI* holder = button->GetParent();
    CControlUI* outer = holder ? holder->GetParent() : nullptr;
    if (button->GetText() != "支付" || !outer) {
        BuyProduct(button->GetUserData(), m_service, m_windows);
        return;
    }
    PayOrder(button->GetUserData(), holder->GetUserData(), static_cast<int>(button->GetTag()),
             outer->GetUserData(), static_cast<int>(holder->GetTag()), m_service, m_windows);
}

LRESULT CAccountWnd::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) {
    m_invoicablePage->HandleMessage(msg, wParam, lParam, handled);
    if (handled)
        return 0;
    handled = TRUE;
    switch (msg) {
    case WM_TIMER:
        handled = FALSE;  // the paint manager's control timers pass on
        if (wParam == kOrderPagingTimer || wParam == kInvoicePagingTimer || wParam == kForegroundTimer)
            ::KillTimer(GetHWND(), wParam);
        if (wParam == kOrderPagingTimer)
            m_orderPaging.Release();
        else if (wParam == kInvoicePagingTimer)
            m_invoicePaging.Release();
        else if (wParam == kForegroundTimer)
            SetForegroundWindow(GetHWND());
        return 0;
    case MSG_ACCOUNT_ORDER_LIST:
        FillOrders(TakeMessagePayload<MSG_ACCOUNT_ORDER_LIST>(wParam), lParam);
        return 0;
    case MSG_ACCOUNT_GOODS_LIST:
        if (auto goods = TakeMessagePayload<MSG_ACCOUNT_GOODS_LIST>(wParam)) {
            m_goodsCache.insert(m_goodsCache.end(), goods->begin(), goods->end());
            AddGoods(*goods);
        }
        return 0;
    case MSG_ACCOUNT_BALANCES: ShowBalances(TakeMessagePayload<MSG_ACCOUNT_BALANCES>(wParam)); return 0;
    case MSG_ACCOUNT_BILL_COUNT:
        if (auto count = TakeMessagePayload<MSG_ACCOUNT_BILL_COUNT>(wParam); count && count->ok)
            ShowRecordCount(*count);
        return 0;
    case MSG_ACCOUNT_VOICE_BILLS:
        if (auto calls = TakeMessagePayload<MSG_ACCOUNT_VOICE_BILLS>(wParam)) {
            ShowRecordRows(true, *calls, 0, calls->size());
            m_calls.Add(*calls);
        }
        return 0;
    case MSG_ACCOUNT_SMS_BILLS:
        if (auto sms = TakeMessagePayload<MSG_ACCOUNT_SMS_BILLS>(wParam)) {
            ShowRecordRows(false, *sms, 0, sms->size());
            m_sms.Add(*sms);
        }
        return 0;
    case MSG_ACCOUNT_ORDER_CANCELLED:
        if (auto id = TakeMessagePayload<MSG_ACCOUNT_ORDER_CANCELLED>(wParam))
            SetOrderRow(ContainerOf(SubControlOf(m_orderList, id->c_str())), 9);
        m_service->QueryOrderCount(0);
        return 0;
    case MSG_ACCOUNT_PAY_NOTICE:
        if (auto id = TakeMessagePayload<MSG_ACCOUNT_PAY_NOTICE>(wParam)) {
            if (lParam == 2)
                m_service->QueryAccounts(m_service->GetOrgIds());
            SetOrderRow(ContainerOf(SubControlOf(m_orderList, id->c_str())), static_cast<int>(lParam));
            if (lParam == 2)
                ForwardOrderPaid(*id, *m_windows);
        }
        m_service->QueryOrderCount(0);
        return 0;
    case MSG_ACCOUNT_ORDER_COUNT:
        if (lParam == 0)
            ShowUnpaidCount(static_cast<int64_t>(wParam));
        return 0;
    case MSG_ACCOUNT_ERROR:
        if (auto text = TakeMessagePayload<MSG_ACCOUNT_ERROR>(wParam))
            Say(U8(*text));
        return 0;
    case MSG_ACCOUNT_INVOICE_CANCELLED:
        if (auto id = TakeMessagePayload<MSG_ACCOUNT_INVOICE_CANCELLED>(wParam))
            if (CControlUI* row = SubControlOf(m_invoiceList, id->c_str())) {
                SetSubText(row, "status", U8(InvoiceStatusText(9)));
                SelectTab(row, "InvoiceStatusTab", 0);
            }
        return 0;
    case MSG_ACCOUNT_INVOICE_LIST:
        FillInvoices(TakeMessagePayload<MSG_ACCOUNT_INVOICE_LIST>(wParam), lParam);
        return 0;
    case MSG_ACCOUNT_ORDER_DETAIL:
        if (auto order = TakeMessagePayload<MSG_ACCOUNT_ORDER_DETAIL>(wParam))
            ForwardOrderDetail(*order, *m_windows);
        return 0;
    case MSG_ACCOUNT_INVOICE_DETAIL:
        if (auto invoice = TakeMessagePayload<MSG_ACCOUNT_INVOICE_DETAIL>(wParam))
            ForwardInvoiceDetail(*invoice, *m_windows);
        return 0;
    default: handled = FALSE; return 0;
    }
}

CCancleInvoiceTip::CCancleInvoiceTip()
    : WindowImplBase("VeltisCancleInvoiceTipWnd", "skin\\CancleInvoiceTip.xml", true) {}

void CCancleInvoiceTip::OnFinalMessage(HWND hwnd) {
    WindowImplBase::OnFinalMessage(hwnd);
    delete this;
}

void CCancleInvoiceTip::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
    if (name == "confirmBtn")
        ::PostMessage(GetHWND(), WM_CLOSE, 1, 0);
    else if (name == "cancelBtn")
        ::PostMessage(GetHWND(), WM_CLOSE, 0, 0);
    else
        WindowImplBase::OnClick(msg);
}

int ShowCancelInvoiceTip(HWND parent) {
    auto* tip = new CCancleInvoiceTip();
    if (!CreateSelfDeleting(tip, parent, "Veltis", kDialogStyle, 0))
        return 0;
    tip->CenterWindow();
    return static_cast<int>(tip->ShowModal());
}

HWND CreateAccountWindow(std::shared_ptr<IAccountService> service, AccountWindowsPtr windows) {
    auto* wnd = new CAccountWnd(std::move(service), {}, {}, std::move(windows));
    HWND hwnd = CreateSelfDeleting(wnd, nullptr, CAccountWnd::kCaption, kDialogStyle, kAppWindow);
    if (!hwnd)
        return nullptr;
    wnd->CenterWindow();
    wnd->ShowWindow(true, true);
    ::SetTimer(hwnd, CAccountWnd::kForegroundTimer, 100);
    return hwnd;
}

void RaiseAccountWindow(HWND hwnd) {
    ShowWindow(hwnd, SW_SHOWNORMAL);
    SetForegroundWindow(hwnd);
}

}  // namespace Tallyra
