#include "Account/PhoneStateNotifyWnd.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "Records/MemberRecords.h"
#include "Services/OrgService.h"
#include "dui/SelfDeletingWindow.h"

using namespace DuiLib;

namespace {

RECT RectOf(const QRect& r) { return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

}  // namespace

CPhoneStateNotifyWnd::CPhoneStateNotifyWnd(std::string userName, std::string text,
                                           const ClientServices& services)
    : CWindowWithShadow(kPhonePopupClass, "skin\\PhoneStateNotifyWnd.xml", true),
      m_text(std::move(text)),
      m_userName(std::move(userName)),
      m_services(services) {}

HWND CPhoneStateNotifyWnd::ShowOrUpdate(HWND owner, const std::string& userName, const std::string& text,
                                        const ClientServices& services) {
    if (HWND open = ::FindWindow(kPhonePopupClass, nullptr)) {
        if (auto notify = services.notify)
            notify->PostTo<MSG_CONTACT_PHONE_STATE>(open, std::make_unique<std::string>(text));
        return open;
    }
    if (!services.org || !services.org->FindMember(userName))
        return nullptr;  // the own record is not known yet: no popup for this event
    CPhoneStateNotifyWnd* wnd = Create(owner, userName, text, services);
    return wnd ? wnd->GetHWND() : nullptr;
}

CPhoneStateNotifyWnd* CPhoneStateNotifyWnd::Create(HWND owner, const std::string& userName,
                                                   const std::string& text, const ClientServices& services) {
    auto* wnd = new CPhoneStateNotifyWnd(userName, text, services);
    HWND hwnd = CreateSelfDeleting(wnd, owner, "CPhoneStateNotifyWnd", 0x40000, 0x8000088);
    if (!hwnd)
        return nullptr;
    RECT screen{0, 0, 1920, 1080}, available = screen;
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        screen = RectOf(primary->geometry());
        available = RectOf(primary->availableGeometry());
    }
    const POINT at = PlaceAboveTaskbar(screen, available);
    ::SetWindowPos(hwnd, HWND_TOPMOST, at.x, at.y, kPhonePopupWidth, kPhonePopupHeight, SWP_NOACTIVATE);
    wnd->ShowWindow(true, false);
    return wnd;
}

void CPhoneStateNotifyWnd::InitWindow() {
    if (auto notify = m_services.notify)
        notify->AddWnd(m_hWnd);
    if (CControlUI* label = m_PaintManager.FindControl("text"))
        label->SetText(m_text);
    if (m_services.org)
        if (std::shared_ptr<stMemberSummary> member = m_services.org->FindMember(m_userName))
            ShowMember(*member);
    StartCloseTimer();
}

void CPhoneStateNotifyWnd::OnFinalMessage(HWND hWnd) {
    if (auto notify = m_services.notify)
        notify->RemoveWnd(hWnd);
    CWindowWithShadow::OnFinalMessage(hWnd);
    delete this;
}

void CPhoneStateNotifyWnd::ShowMember(const stMemberSummary& member) {
    if (auto* avatar = static_cast<CButtonUI*>(m_PaintManager.FindControl("userAvatar")))
        if (m_services.org)
            avatar->SetNormalImage(m_services.org->MemberAvatarAttr(member, false));
    CControlUI* name = m_PaintManager.FindControl("usrName");
    if (name && name->GetText() != member.name)
        name->SetText(member.name);
}

void CPhoneStateNotifyWnd::StartCloseTimer() {
    ::SetTimer(m_hWnd, kCloseTimer, kPhonePopupCloseMs);
    m_timing = true;
}

void CPhoneStateNotifyWnd::StopCloseTimer() {
    ::KillTimer(m_hWnd, kCloseTimer);
    m_timing = false;
}

void CPhoneStateNotifyWnd::OnClick(TNotifyUI& msg) {
    if (msg.pSender->GetName() == "closeBtn")
        Close();
    else
        CWindowWithShadow::OnClick(msg);
}

LRESULT CPhoneStateNotifyWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    switch (uMsg) {
    case WM_TIMER:
        if (wParam != kCloseTimer)
            break;
        StopCloseTimer();
        Close();
        bHandled = TRUE;
        return 0;
    case WM_MOUSEHOVER:
    case WM_MOUSEMOVE:
        // the mouse rests on the popup: it stays
        if (m_timing)
            StopCloseTimer();
        break;
    case WM_MOUSELEAVE: StartCloseTimer(); break;
    case MSG_MEMBER_SUMMARY:
        if (std::unique_ptr<stMemberSummary> member = TakeMessagePayload<MSG_MEMBER_SUMMARY>(wParam))
            ShowMember(*member);
        bHandled = TRUE;
        return 0;
    case MSG_CONTACT_PHONE_STATE:
        if (std::unique_ptr<std::string> text = TakeMessagePayload<MSG_CONTACT_PHONE_STATE>(wParam)) {
            m_text = *text;
            if (CControlUI* label = m_PaintManager.FindControl("text"))
                label->SetText(m_text);
            StartCloseTimer();
        }
        bHandled = TRUE;
        return 0;
    default: break;
    }
    return CWindowWithShadow::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
}
