#include "tallyra/window/PurchaseWnd.h"

#include "dui/ContainerUI.h"
#include "dui/OptionUI.h"
#include "dui/SelfDeletingWindow.h"
#include "dui/TabLayoutUI.h"
#include "dui/WindowApi.h"
#include "tallyra/services/AccountFormat.h"
#include "tallyra/services/AccountMessages.h"
#include "tallyra/window/PaymentHintWnd.h"
#include "tallyra/windowlogic/Promotion.h"
#include "tallyra/windowlogic/Purchase.h"
#include "win/Text.h"
#include "WindowText.h"

using namespace DuiLib;

namespace Tallyra {

namespace {

void CloseIfOpen(HWND hwnd) {
    if (hwnd && IsWindow(hwnd))
        ::PostMessage(hwnd, WM_CLOSE, 0, 0);
}

}  // namespace

CPurchaseDetailsWnd::CPurchaseDetailsWnd(std::string productId, Order order, AccountServicePtr service,
                                         AccountWindowsPtr windows)
    : WindowImplBase("VeltisAccountDetails", "skin\\AccountDetailsWnd.xml", true),
      m_productId(std::move(productId)),
      m_orderId(std::move(order.id)),
      m_amount(order.amount),
      m_fee(Utf8ToUtf16(order.fee)),
      m_method(order.method),
      m_service(std::move(service)),
      m_windows(std::move(windows)) {}

void CPurchaseDetailsWnd::OnFinalMessage(HWND hwnd) {
    m_windows->productPurchases.Remove(m_productId, hwnd);
    if (!m_orderId.empty())
        m_windows->orderPurchases.Remove(m_orderId, hwnd);
    CloseIfOpen(m_hint);
    CloseIfOpen(m_refusal);
    WindowImplBase::OnFinalMessage(hwnd);
    delete this;
}

void CPurchaseDetailsWnd::InitWindow() {
    if (!m_orderId.empty())
        m_windows->orderPurchases.Set(m_orderId, GetHWND());
    m_service->QueryProduct(GetHWND(), m_productId);
    if (m_amount > 0)
        FixCount();
    const char* option = m_method == kUnionPay    ? "OPT_UniPay"
                         : m_method == kWeChatPay ? "OPT_Wechat"
                         : m_method == kAliPay    ? "OPT_AliPay"
                                                  : nullptr;
    if (option)
        if (CControlUI* c = m_PaintManager.FindControl(option))
            static_cast<COptionUI*>(c->GetInterface("Option"))->Selected(true, false);
}

void CPurchaseDetailsWnd::FixCount() {
    if (CControlUI* c = m_PaintManager.FindControl("CountTabLayout"))
        static_cast<CTabLayoutUI*>(c->GetInterface("TabLayout"))->SelectItem(1);
    if (CControlUI* fixed = m_PaintManager.FindControl("paycountEdit1")) {
        fixed->SetText(std::to_string(m_amount));
        fixed->SetEnabled(false);
        fixed->SetBkImage("");
    }
    for (const char* hidden : {"subBtn", "addBtn"})
        if (CControlUI* c = m_PaintManager.FindControl(hidden))
            c->SetVisible(false);
}

void CPurchaseDetailsWnd::ShowGoods(std::unique_ptr<stGoodsDetail> goods) {
    if (!goods)
        return;
    m_goods = std::move(goods);
    const stGoodsDetail& g = *m_goods;
    if (g.status == 0 && m_orderId.empty())
        m_refusal = ShowPaymentHint("", u"", GetHWND(), 2);
    auto set = [this](const char* name, const std::string& text) {
        if (CControlUI* c = m_PaintManager.FindControl(name))
            c->SetText(text);
    };
    set("ProductName", g.product_name);
    set("ProductContent", g.content);
    CControlUI* pay = m_PaintManager.FindControl("payBtn");
    if (pay)
        pay->SetUserData(g.product_id);
    set("SellingPrice", Money(g.selling_price));
    if (CControlUI* tip = m_PaintManager.FindControl("limitTip"); tip && g.account_limit_quantity > 0) {
        tip->SetVisible(true);
        tip->SetText(Utf16ToUtf8(LimitTipText(g.account_limit_quantity)));
    }
    CControlUI* time = m_PaintManager.FindControl("PromotionTime");
    if (time)
        m_PaintManager.KillTimer(time);
    const int64_t left = PromotionSeconds(g);
    m_promotionRuns = left > 0;
    if (m_promotionRuns) {
        set("SellingPrice", Money(g.promotion_price));
        if (CControlUI* area = m_PaintManager.FindControl("PromotionArea"))
            area->SetVisible(true);
        if (CControlUI* old = m_PaintManager.FindControl("OldPrice")) {
            old->SetVisible(true);
            old->SetText(Money(g.selling_price));
        }
        if (time) {
            time->SetText(Utf16ToUtf8(TimeLeftText(left)));
            time->SetTag(static_cast<UINT_PTR>(left));
            m_PaintManager.SetTimer(time, kPromotionTimer, 1000);
        }
    }
    if (pay && g.stock_quantity == 0)
        pay->SetEnabled(false);
    if (m_amount < 1) {
        UpdateTotal(1);
    } else {
        UpdateTotal(m_amount);
        FixCount();
    }
}

void CPurchaseDetailsWnd::EndPromotion() {
    m_promotionRuns = false;
    if (CControlUI* area = m_PaintManager.FindControl("PromotionArea"))
        area->SetVisible(false);
    if (CControlUI* price = m_PaintManager.FindControl("SellingPrice"))
        price->SetText(Money(m_goods->selling_price));
    UpdateTotal(m_amount > 0 ? m_amount : Count());
}

void CPurchaseDetailsWnd::UpdateTotal(int count) {
    if (!m_goods)
        return;
    const std::string total = Utf16ToUtf8(PurchaseTotalText(*m_goods, count, m_promotionRuns, m_fee));
    if (CControlUI* c = m_PaintManager.FindControl("payTotalMoney")) {
        c->SetUserData(total);
        c->SetText(total);
    }
}

int CPurchaseDetailsWnd::Count() {
    CControlUI* edit = m_PaintManager.FindControl("paycountEdit");
    return edit ? ToInt(edit->GetText()) : 0;
}

void CPurchaseDetailsWnd::SetCount(int count) {
    CControlUI* edit = m_PaintManager.FindControl("paycountEdit");
    if (!edit)
        return;
    m_settingCount = true;  // the edit reports its own change
    edit->SetText(std::to_string(count));
    m_settingCount = false;
}

int CPurchaseDetailsWnd::ChosenMethod() {
    auto chosen = [this](const char* name) {
        CControlUI* c = m_PaintManager.FindControl(name);
        auto* option = c ? static_cast<COptionUI*>(c->GetInterface("Option")) : nullptr;
        return option && option->IsSelected();
    };
    if (chosen("OPT_AliPay"))
        return kAliPay;
    if (chosen("OPT_UniPay"))
        return kUnionPay;
    if (chosen("OPT_Wechat"))
        return kWeChatPay;
    return kNoMethod;
}

void CPurchaseDetailsWnd::Pay() {
    if (!m_windows->Online(GetHWND()) || !m_goods)
        return;
    const int method = ChosenMethod();
    if (!m_orderId.empty()) {
        m_service->CallPay(PaymentRequest(m_orderId, method), GetHWND());
        return;
    }
    const int count = Count();
    if (count < 1) {
        m_windows->Say("请先选择购买数量。", GetHWND());
        return;
    }
    const std::optional<stOrderDetail> order = NewOrderRequest(*m_goods, count, method, m_promotionRuns);
    if (order && method != kNoMethod)
        m_service->CreateOrder(*order, GetHWND());
}

void CPurchaseDetailsWnd::TakeOrder(const std::string& orderId) {
    m_windows->productPurchases.Remove(m_productId, GetHWND());
    if (!m_orderId.empty())
        m_windows->orderPurchases.Remove(m_orderId, GetHWND());
    m_orderId = orderId;
    m_windows->orderPurchases.Set(m_orderId, GetHWND());
}

void CPurchaseDetailsWnd::ShowResult(const stOrderDetail& order) {
    auto set = [this](const char* name, const std::string& text) {
        if (CControlUI* c = m_PaintManager.FindControl(name))
            c->SetText(text);
    };
    if (order.payStatus == 2)
        if (CControlUI* badge = m_PaintManager.FindControl("orderStatusImage")) {
            badge->SetFixedWidth(160);
            badge->SetFixedHeight(30);
            badge->SetBkImage("Account\\OrderPaied.png");
        }
    set("orderPayMethod", Utf16ToUtf8(PurchaseMethodText(order.paidType)));
    set("orderID", order.orderID);
    set("orderName", order.orderName);
    set("orderDetail", order.orderdetail);
    set("orderAmount", std::to_string(order.amount));
    set("orderGenerateFee", order.generalFee);
    if (CControlUI* look = m_PaintManager.FindControl("LookOrderDetailsBtn"))
        look->SetUserData(order.orderID);
}

void CPurchaseDetailsWnd::Notify(TNotifyUI& msg) {
    const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
    if (msg.sType == DUI_MSGTYPE_TIMER && name == "PromotionTime") {
        const PromotionTick tick = NextPromotionTick(static_cast<int64_t>(msg.pSender->GetTag()));
        if (tick.ended) {
            m_PaintManager.KillTimer(msg.pSender);
            if (m_goods)
                EndPromotion();
        } else {
            msg.pSender->SetText(Utf16ToUtf8(TimeLeftText(tick.next)));
            msg.pSender->SetTag(static_cast<UINT_PTR>(tick.next));
        }
        return;
    }
    if (msg.sType == DUI_MSGTYPE_TEXTCHANGED && name == "paycountEdit") {
        if (m_settingCount)
            return;
        const int count = Count();
        if (m_goods && !CountAllowed(count, m_goods->account_limit_quantity))
            SetCount(0);
        else
            UpdateTotal(count);
        return;
    }
    WindowImplBase::Notify(msg);
}

void CPurchaseDetailsWnd::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender->GetName();
    if (name == "payBtn") {
        Pay();
    } else if (name == "subBtn") {
        const int count = Count() - 1;
        if (count >= 0) {
            SetCount(count);
            UpdateTotal(count);
        }
    } else if (name == "addBtn") {
        const int count = Count() + 1;
        if (!m_goods || CountAllowed(count, m_goods->account_limit_quantity)) {
            SetCount(count);
            UpdateTotal(count);
        }
    } else if (name == "LookOrderDetailsBtn") {
        OpenOrderDetail(msg.pSender->GetUserData(), m_service, m_windows);
        ::PostMessage(GetHWND(), WM_CLOSE, 0, 0);
    } else {
        WindowImplBase::OnClick(msg);
    }
}

LRESULT CPurchaseDetailsWnd::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM, BOOL& handled) {
    handled = TRUE;
    auto showResultPage = [this] {
        if (CControlUI* c = m_PaintManager.FindControl("ContentTabLayout"))
            static_cast<CTabLayoutUI*>(c->GetInterface("TabLayout"))->SelectItem(1);
    };
    switch (msg) {
    case MSG_ACCOUNT_GOODS_DETAIL: ShowGoods(TakeMessagePayload<MSG_ACCOUNT_GOODS_DETAIL>(wParam)); return 0;
    case MSG_ACCOUNT_ORDER_CREATED:
        if (const std::string* id = SentMessagePayload<MSG_ACCOUNT_ORDER_CREATED>(wParam); id && !id->empty())
            TakeOrder(*id);
        return 0;
    case MSG_ACCOUNT_PAY_PAGE: {
        auto page = TakeMessagePayload<MSG_ACCOUNT_PAY_PAGE>(wParam);
        const std::optional<PayAnswer> answer = page ? ReadPayAnswer(page->orderFlag) : std::nullopt;
        if (!answer || page->path.empty())
            return 0;
        if (!answer->qrImage)
            m_windows->OpenTarget(page->path);
        m_hint = ShowPaymentHint(answer->qrImage ? page->path : std::string(), Utf8ToUtf16(answer->orderId),
                                 GetHWND(), answer->qrImage ? 0 : 1);
        return 0;
    }
    case MSG_ACCOUNT_PAYMENT_REPORTED: {
        auto id = TakeMessagePayload<MSG_ACCOUNT_PAYMENT_REPORTED>(wParam);
        showResultPage();
        if (id && !id->empty()) {
            TakeOrder(Utf16ToUtf8(*id));
            m_service->LoadOrderDetail(m_orderId);
        }
        return 0;
    }
    case MSG_ACCOUNT_ORDER_PAID:
        CloseIfOpen(m_hint);
        showResultPage();
        if (!m_orderId.empty())
            m_service->LoadOrderDetail(m_orderId);
        return 0;
    case MSG_ACCOUNT_ORDER_DETAIL:
        if (auto order = TakeMessagePayload<MSG_ACCOUNT_ORDER_DETAIL>(wParam))
            ShowResult(*order);
        return 0;
    default: handled = FALSE; return 0;
    }
}

HWND OpenPurchaseWindow(CPurchaseDetailsWnd* wnd) {
    HWND hwnd = CreateSelfDeleting(wnd, nullptr, CPurchaseDetailsWnd::kCaption, kDialogStyle, kAppWindow);
    if (!hwnd)
        return nullptr;
    ShowWindow(hwnd, SW_SHOWNORMAL);
    SetForegroundWindow(hwnd);
    wnd->CenterWindow();
    return hwnd;
}

}  // namespace Tallyra
