#include "Notices/SendNoticeWnd.h"

#include <cstdio>
#include <memory>

#include <QPoint>
#include <QToolTip>
#include <QWidget>

#include "Common/Constants.h"
#include "Common/NotifyUI.h"
#include "LogFile/LogLine.h"
#include "NoticesLogic/NoticeText.h"
#include "NoticesLogic/SendNoticeForm.h"
#include "Services/AccountService.h"
#include "Services/ClientWindows.h"
#include "Services/NoticeService.h"
#include "Services/OrgService.h"
#include "utilix_ui/MessageBox.h"

using namespace DuiLib;

namespace {

constexpr char kCaption[] = "提示";
constexpr UINT kSelectOptions = 0x16;

void SetTextColour(CControlUI* control, DWORD colour) {
    if (auto* edit = dynamic_cast<CEditUI*>(control)) {
        edit->SetTextColor(colour);
    } else {
        char text[16];
        std::snprintf(text, sizeof text, "#%08X", static_cast<unsigned>(colour));
        control->SetAttribute("textcolor", text);
    }
}

}  // namespace

CSendNoticeWnd::CSendNoticeWnd(const ClientServices& services, std::vector<std::string> noticeOrgs,
                               const std::string& roomJid)
    : WindowImplBase(kSendNoticeWndClass, "skin\\SendNoticeWnd.xml"),
      m_services(services),
      m_roomJid(roomJid),
      m_noticeOrgs(std::move(noticeOrgs)),
      m_timeoutMs(kNoticeSendTimeoutMs) {}

UINT CSendNoticeWnd::Show(HWND owner, const ClientServices& services, const std::string& roomJid) {
    if (!services.account || !services.account->IsOnline()) {
        NimbrelMessageBox(NoticeSendRefusal(NoticeSendCheck::Offline), owner, kCaption);
        return 0;
    }
    std::vector<std::string> orgs =
        services.org ? services.org->GetNoticeOrgIds() : std::vector<std::string>{};
    auto wnd = std::make_shared<CSendNoticeWnd>(services, std::move(orgs), roomJid);
    if (!wnd->Create(owner, "新建通知", UI_WNDSTYLE_DIALOG, WS_EX_APPWINDOW))
        return 0;
    wnd->CenterWindow();
    return wnd->ShowModal();
}

void CSendNoticeWnd::InitWindow() {
    m_title = m_PaintManager.FindControl("editTitle");
    m_body = m_PaintManager.FindControl("richEditContent");
    m_receiversText = m_PaintManager.FindControl("textRecievers");
    if (!m_roomJid.empty()) {
        const std::string dept = PresetDepartment(m_roomJid, SERVICE_DOMAIN);
        m_receivers.clear();
        if (!dept.empty()) {
            m_receivers[dept] = NoticeReceiver::Department;
            if (auto room = m_services.org ? m_services.org->FindRoom(m_roomJid) : nullptr) {
                m_deptNames[dept] = room->name;
                if (m_receiversText)
                    m_receiversText->SetText(
                        ReceiversSummary(static_cast<int>(room->membercount), {room->name}));
            }
        }
    }
    if (auto notify = m_services.notify)
        notify->AddWnd(m_hWnd);
}

void CSendNoticeWnd::Notify(TNotifyUI& msg) {
    CControlUI* sender = msg.pSender;
    if (msg.sType == "killfocus" || msg.sType == "setfocus") {
        const bool title = sender && sender == m_title;
        const bool body = sender && sender == m_body;
        if (!title && !body)
            return;
        const char* hint = title ? kNoticeTitleHint : kNoticeBodyHint;
        if (msg.sType == "killfocus" && sender->GetText().empty()) {
            sender->SetText(hint);
            SetTextColour(sender, 0xFFBBBBBB);
        } else if (msg.sType == "setfocus" && sender->GetText() == hint) {
            sender->SetText("");
            SetTextColour(sender, 0xFF333333);
        }
        return;
    }
    if (msg.sType == "mouseenter" || msg.sType == "mouseleave")
        return;
    WindowImplBase::Notify(msg);
}

void CSendNoticeWnd::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
    if (name == "btnSendNotice") {
        Send();
        return;
    }
    if (name == "btnSelectRecvers") {
        SelectReceivers();
        return;
    }
    if (name == "btnCancel") {
        Close(1);
        return;
    }
    WindowImplBase::OnClick(msg);
}

void CSendNoticeWnd::Tip(const char* control, bool below, const char* text) {
    CControlUI* c = m_PaintManager.FindControl(control);
    const RECT rc = c ? c->GetPos() : RECT{};
    QWidget* widget = GetWidget();
    const QPoint at(rc.left + 60, below ? rc.bottom - 5 : rc.top + 10);
    QToolTip::showText(widget ? widget->mapToGlobal(at) : at, QString::fromStdString(text), widget);
}

void CSendNoticeWnd::Send() {
    const bool online = m_services.account && m_services.account->IsOnline();
    const std::string title = m_title ? m_title->GetText() : std::string();
    const std::string body = m_body ? m_body->GetText() : std::string();
    switch (CheckNoticeSend(online, !m_receivers.empty(), title, body)) {
    case NoticeSendCheck::Offline:
        NimbrelMessageBox(NoticeSendRefusal(NoticeSendCheck::Offline), GetActiveWindow(), kCaption);
        return;
    case NoticeSendCheck::NoReceivers: Tip("textRecievers", true, "请选择接收人"); return;
    case NoticeSendCheck::NoTitle: Tip("editTitle", true, "请先输入标题"); return;
    case NoticeSendCheck::NoBody: Tip("richEditContent", false, "请先输入内容"); return;
    case NoticeSendCheck::Send: break;
    }
    if (!m_services.notices || !m_services.notices->SendNotice(m_receivers, title, body)) {
        VT_LOG_WARN("notice not sent");
        return;
    }
    if (CControlUI* button = m_PaintManager.FindControl("btnSendNotice"))
        button->SetEnabled(false);
    SetTimer(m_hWnd, kSendTimer, m_timeoutMs);
}

void CSendNoticeWnd::SelectReceivers() {
    if (!m_services.windows)
        return;
    auto param = std::make_shared<stSelectUserParam>();
    param->optionBits = kSelectOptions;
    param->minPeople = 1;
    param->maxPeople = -1;
    param->chosenNames = std::make_shared<stChosenMap>();
    param->selection = std::make_shared<stSelection>(
        PreselectionOf(m_receivers, m_deptNames, SERVICE_DOMAIN, param->chosenNames.get()));
    for (const std::string& org : m_noticeOrgs)
        param->filterNames.push_back(org);
    m_services.windows->ShowSelectUserWnd(m_hWnd, param, [this, param](int result) {
        if (result != 6 || !param->selection)
            return;
        IOrgService* org = m_services.org;
        stNoticeReceiverChoice choice = ReceiversOfChoice(
            *param->selection, param->chosenNames.get(),
            [org](const std::string& id) {
                auto member = org ? org->FindMember(id) : nullptr;
                return member ? member->name : std::string();
            },
            &m_deptNames);
        m_receivers = std::move(choice.receivers);
        if (m_receiversText)
            m_receiversText->SetText(ReceiversSummary(param->chosen, choice.names));
    });
}

LRESULT CSendNoticeWnd::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL&) {
    if (msg == WM_TIMER && wParam == kSendTimer) {
        KillTimer(m_hWnd, kSendTimer);
        NimbrelMessageBox("发送超时，请检查网络", m_hWnd, kCaption);
        if (CControlUI* button = m_PaintManager.FindControl("btnSendNotice"))
            button->SetEnabled(true);
        return 0;
    }
    if (msg == MSG_RELNOTICE_SENT) {
        KillTimer(m_hWnd, kSendTimer);
        // the main window, disabled under this modal window, gets the confirmation from here
        if (auto confirmed = TakeMessagePayload<MSG_RELNOTICE_SENT>(wParam))
            if (auto notify = m_services.notify)
                notify->PostToMainWnd<MSG_RELNOTICE_SENT>(std::move(confirmed), lParam);
        Close(1);
        return 0;
    }
    return 0;
}
