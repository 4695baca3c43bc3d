#include "tallyra/window/OrderDetailWnd.h"

#include "dui/WindowApi.h"
#include "tallyra/services/AccountFormat.h"
#include "tallyra/services/AccountMessages.h"
#include "tallyra/window/PurchaseWnd.h"
#include "tallyra/windowlogic/OrderDetail.h"
#include "tallyra/windowlogic/Promotion.h"
#include "utilix/TimeUtil.h"
#include "win/Text.h"
#include "WindowText.h"

using namespace DuiLib;

namespace Tallyra {

COrderDetailWnd::COrderDetailWnd(std::string orderId, AccountServicePtr service, AccountWindowsPtr windows)
    : WindowImplBase("VeltisOrderDetails", "skin\\Account_OrderDetailWnd.xml", true),
      m_orderId(std::move(orderId)),
      m_service(std::move(service)),
      m_windows(std::move(windows)) {}

void COrderDetailWnd::OnFinalMessage(HWND hwnd) {
    m_windows->orderDetails.Remove(m_orderId, hwnd);
    WindowImplBase::OnFinalMessage(hwnd);
    delete this;
}

void COrderDetailWnd::InitWindow() {
    if (!m_orderId.empty())
        m_service->LoadOrderDetail(m_orderId);
    m_countDown = m_PaintManager.FindControl("paymentCountDown");
}

void COrderDetailWnd::StopCountDown() {
    ::KillTimer(GetHWND(), kCountDownTimer);
    m_countingDown = false;
}

void COrderDetailWnd::ShowState(int payStatus) {
    const OrderDetailLook look = OrderDetailLookOf(payStatus);
    if (look.known) {
        if (CControlUI* image = m_PaintManager.FindControl("orderStatusImage"))
            image->SetBkImage(look.statusImage);
        for (const char* area : {"paidTimeArea", "paidMethodArea"})
            if (CControlUI* c = m_PaintManager.FindControl(area); c && look.paidAreas)
                c->SetVisible(true);
        for (const char* area : {"orderCancelBtn", "timeRemainingArea"})
            if (CControlUI* c = m_PaintManager.FindControl(area))
                c->SetVisible(look.unpaidAreas);
        if (!look.unpaidAreas)
            StopCountDown();
    }
    if (CControlUI* pay = m_PaintManager.FindControl("orderPayBtn"))
        pay->SetText(Utf16ToUtf8(look.payButton));
}

void COrderDetailWnd::Show(const stOrderDetail& order) {
    m_productId = order.productionID;
    m_amount = order.amount;
    auto set = [this](const char* name, const std::string& text, bool tip) {
        if (CControlUI* c = m_PaintManager.FindControl(name)) {
            c->SetText(text);
            if (tip)
                c->SetToolTip(text);
        }
    };
    if (const std::string created = LocalTimeOf(order.createData); !created.empty())
        set("orderCreateTime", created, false);
    set("orderID", order.orderID, true);
    set("orderName", order.orderName, true);
    set("orderDetail", order.orderContent, true);
    set("orderAmount", std::to_string(order.amount), true);
    std::u16string fee = Utf8ToUtf16(order.generalFee);
    PrependMoneySign(fee);
    set("orderGenerateFee", Utf16ToUtf8(fee), false);
    ShowState(order.payStatus);
    if (order.payStatus == 2) {
        if (const std::string paid = LocalTimeOf(order.paidData); !paid.empty())
            set("orderPaidTime", paid, false);
        set("orderPayMethod", Utf16ToUtf8(OrderPayMethodText(order.paidType)), true);
    } else if (order.payStatus == 1) {
        if (const int64_t left = PayableSecondsOf(order); left > 0 && m_countDown) {
            m_countDown->SetText(Utf16ToUtf8(TimeLeftText(left)));
            m_countDown->SetTag(static_cast<UINT_PTR>(left));
            ::SetTimer(GetHWND(), kCountDownTimer, 1000);
            m_countingDown = true;
        }
    }
    if (CControlUI* pay = m_PaintManager.FindControl("orderPayBtn"))
        pay->SetTag(static_cast<UINT_PTR>(order.paidType));
}

void COrderDetailWnd::Tick() {
    if (!m_countDown) {
        StopCountDown();
        return;
    }
    const PayableTick tick = NextPayableTick(static_cast<int64_t>(m_countDown->GetTag()));
    m_countDown->SetText(Utf16ToUtf8(TimeLeftText(tick.next)));
    m_countDown->SetTag(static_cast<UINT_PTR>(tick.next));
    if (tick.stop)
        StopCountDown();
}

void COrderDetailWnd::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender->GetName();
    if (name == "orderCancelBtn") {
        if (!m_windows->Online(GetHWND()))
            return;
        m_service->CancelOrder(m_orderId);
        ShowState(9);
    } else if (name == "orderPayBtn") {
        if (!m_windows->Online(GetHWND()))
            return;
        if (msg.pSender->GetText() == "去支付") {
            CControlUI* fee = m_PaintManager.FindControl("orderGenerateFee");
            PayOrder(m_productId, m_orderId, m_amount, fee ? fee->GetText() : std::string(),
                     static_cast<int>(msg.pSender->GetTag()), m_service, m_windows);
        } else {
            BuyProduct(m_productId, m_service, m_windows);
        }
    } else {
        WindowImplBase::OnClick(msg);
    }
}

LRESULT COrderDetailWnd::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) {
    if (msg == WM_TIMER && wParam == kCountDownTimer) {
        Tick();
        handled = TRUE;
        return 0;
    }
    if (msg == MSG_ACCOUNT_ORDER_DETAIL) {
        if (auto order = TakeMessagePayload<MSG_ACCOUNT_ORDER_DETAIL>(wParam))
            Show(*order);
        handled = TRUE;
        return 0;
    }
    return WindowImplBase::HandleCustomMessage(msg, wParam, lParam, handled);
}

}  // namespace Tallyra
