#include "tallyra/window/PaymentHintWnd.h"

#include "dui/SelfDeletingWindow.h"
#include "dui/TabLayoutUI.h"
#include "dui/WindowApi.h"
#include "tallyra/services/AccountMessages.h"
#include "tallyra/windowlogic/DetailWindows.h"
#include "WindowText.h"

using namespace DuiLib;

namespace Tallyra {

CBgWnd::CBgWnd() : WindowImplBase("VeltisAccountHintBg", "skin\\AccountHintBgWnd.xml", false) {}

void CBgWnd::OnFinalMessage(HWND hwnd) {
    WindowImplBase::OnFinalMessage(hwnd);
    delete this;
}

CHintWnd::CHintWnd(HWND background, HWND owner, int page, std::string qrImage, std::u16string orderId)
    : WindowImplBase("VeltisAccountHint", "skin\\AccountHintWnd.xml", false),
      m_background(background),
      m_owner(owner),
      m_page(page),
      m_qrImage(std::move(qrImage)),
      m_orderId(std::move(orderId)) {}

void CHintWnd::OnFinalMessage(HWND hwnd) {
    WindowImplBase::OnFinalMessage(hwnd);
    delete this;
}

void CHintWnd::InitWindow() {
    if (CControlUI* c = m_PaintManager.FindControl("ContentPage"))
        if (auto* pages = static_cast<CTabLayoutUI*>(c->GetInterface("TabLayout")))
            pages->SelectItem(m_page);
    if (m_page == 0 && !m_qrImage.empty())
        if (CControlUI* image = m_PaintManager.FindControl("QRCodeImg"))
            image->SetBkImage(m_qrImage);
}

void CHintWnd::Place() {
    const bool qr = m_page == 0 && !m_qrImage.empty();
    RECT own{}, background{};
    GetWindowRect(GetHWND(), &own);
    GetWindowRect(m_background, &background);
    const RECT placed =
        PaymentHintRect(background, m_page, qr, SIZE{own.right - own.left, own.bottom - own.top});
    MoveWindow(GetHWND(), placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top,
               TRUE);
}

void CHintWnd::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender->GetName();
    if (name == "payEdBtn" || name == "unPayEdBtn") {
        if (IsWindow(m_owner))
            PostPayloadMessage<MSG_ACCOUNT_PAYMENT_REPORTED>(m_owner,
                                                             std::make_unique<std::u16string>(m_orderId));
        ::PostMessage(GetHWND(), WM_CLOSE, 0, 0);
    } else if (name == "IKonwnBtn") {
        if (IsWindow(m_owner))
            ::PostMessage(m_owner, WM_CLOSE, 0, 0);
        ::PostMessage(GetHWND(), WM_CLOSE, 0, 0);
    } else {
        WindowImplBase::OnClick(msg);
    }
}

LRESULT CHintWnd::OnClose(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) {
    if (IsWindow(m_background))
        ::PostMessage(m_background, WM_CLOSE, 0, 0);
    return WindowImplBase::OnClose(msg, wParam, lParam, handled);
}

HWND ShowPaymentHint(const std::string& qrImage, const std::u16string& orderId, HWND owner, int page) {
    HWND background = CreateSelfDeleting(new CBgWnd, owner, "AccountBgWnd", kDialogStyle, 0);
    if (!background)
        return nullptr;
    RECT covered{};
    GetWindowRect(owner, &covered);
    MoveWindow(background, covered.left, covered.top, covered.right - covered.left,
               covered.bottom - covered.top, TRUE);
    ShowWindow(background, SW_SHOW);
    auto* hint = new CHintWnd(background, owner, page, qrImage, orderId);
    HWND hwnd = CreateSelfDeleting(hint, background, "AccountHintWnd", kDialogStyle, 0);
    if (!hwnd) {
        ::PostMessage(background, WM_CLOSE, 0, 0);
        return nullptr;
    }
    hint->ShowWindow(true, true);
    hint->Place();  // showing centres a window at the default place
    return hwnd;
}

}  // namespace Tallyra
