/*
 * Popup that shows a page address as a QR code. Its button only posts MSG_SHARE_TO_MOMENTS to the
 * owner window, which does the sharing. The popup closes on that button or on losing focus, and
 * OnFinalMessage deletes it, so it must be created with new.
 */
#include "MainWnd/BrowserWnd.h"

#include "MainWnd/BrowserPayloads.h"
#include "utilix/QRCode.h"

using namespace DuiLib;

CBrowserShareWnd::CBrowserShareWnd(HWND owner, std::string url)
    : WindowImplBase("VeltisBrowserShareWnd", "skin\\BrowserShareWnd.xml", owner != nullptr),
      m_owner(owner),
      m_url(std::move(url)) {}

void CBrowserShareWnd::InitWindow() {
    std::string picture = GenerateQRcode(m_url);
    if (CControlUI* qr = m_PaintManager.FindControl("QRCode"))
        if (!picture.empty())
            qr->SetBkImage(picture);
}

void CBrowserShareWnd::OnClick(TNotifyUI& msg) {
    if (msg.pSender->GetName() == "shareToMomentBtn") {
        ::PostMessage(m_owner, MSG_SHARE_TO_MOMENTS, 0, 0);
        Close(1);
        return;
    }
    WindowImplBase::OnClick(msg);
}

void CBrowserShareWnd::OnFinalMessage(HWND hWnd) {
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
}

LRESULT CBrowserShareWnd::OnKillFocus(UINT, WPARAM, LPARAM, BOOL& bHandled) {
    Close(1);
    // FALSE leaves the message open to further processing after the close.
    bHandled = FALSE;
    return 0;
}
