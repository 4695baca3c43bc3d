/*
 * Carries out the clicks and changes made in the chat pages and their history panel. A click on a
 * message's button is traced from the control to the element holding it, and that element's name
 * finds the stored details that say which page, room or application it stands for. History
 * buttons, options and the keyword box are passed on to the history layout, which is asked for
 * from the host each time. The boolean results tell the caller whether the notification was used
 * up here.
 */
#include "ChatPageClicks.h"

#include "ChatUI/ChatUI.h"
#include "ChatUI/HistoryRecordLayout.h"
#include "ChatUI/OutputLayout.h"
#include "Services/ChatService.h"
#include "Services/ClientWindows.h"
#include "WindowParts/WebAddress.h"
#include "dui/WindowApi.h"
#include "LogFile/LogLine.h"
#include "utilix/SysUtil.h"
#include "utilix_ui/MessageBox.h"

using namespace DuiLib;

namespace {

constexpr char kClickOfflineText[] = "您的Veltis处于离线状态，无法使用该功能，请检查网络后重新登录";

}  // namespace

// Card and application buttons return false even after acting; the history, close and forward
// buttons return true, also when there was nothing to act on.
bool CChatPageClicks::OnChatPageClick(TNotifyUI& msg) {
    CControlUI* sender = msg.pSender;
    if (!sender)
        return false;
    const std::string name = sender->GetName();
    // the message whose button it is
    CControlUI* element = COutputLayout::ElementHolding(sender);
    // Stands in when the sender is in no message element or the message has no details, so that
    // the branches can read shown without a null test.
    static const stChatItemDetail kNone;
    const stChatItemDetail* found = element ? m_details.Find(element->GetName()) : nullptr;
    const stChatItemDetail& shown = found ? *found : kNone;
    ClientWindows* windows = m_services.windows;
    auto openLink = [&](const std::string& url) {
        // a card from another may name any address: only web pages open
        if (!IsOpenableWebAddress(url)) {
            VT_LOG_WARN("a card's address is no web address");
            return;
        }
        if (windows)
            windows->OpenPage(url);
    };
    // Both buttons open a link, but only richtext_viewdetail opens a room.
    if (name == "richtext_viewdetail" || name == "richtextContentBtn") {
        if (shown.card == CardTarget::Link)
            openLink(shown.cardTarget);
        else if (name == "richtext_viewdetail" && shown.card == CardTarget::Room && windows &&
                 !shown.cardTarget.empty())
            windows->ShowSelfGroupDetailWnd(shown.cardTarget);
        return false;
    }
    // The values come from what InitBubble_Apply stored for this message, not from the controls'
    // texts.
    if (name == "apply_btnaccept" || name == "apply_btnreject") {
        stApplicationAnswer answer;
        answer.kind = shown.applyKind;
        answer.accept = name == "apply_btnaccept";
        answer.thread = shown.applyThread;
        // Only this kind carries a room and its people in the answer; for the others the fields
        // stay as constructed.
        if (answer.kind == CApplyBody::kConference) {
            answer.roomJid = shown.applyRoom;
            answer.invitedJid = shown.applyJid;
            answer.manager = shown.applyManager;
            answer.inviterJid = shown.applyInviter;
        }
        // A kind outside 1 to 5, such as one from a message without details, is not sent.
        if (answer.kind >= 1 && answer.kind <= 5 && m_services.chat)
            m_services.chat->AnswerApplication(answer);
        return false;
    }
    CHistoryRecordLayout* history = m_host ? m_host->GetHistoryRecordLayout() : nullptr;
    if (name == "btnPrev" || name == "btnFirst" || name == "btnLast" || name == "btnNext") {
        if (history) {
            if (name == "btnPrev")
                history->ShowPrevPage();
            else if (name == "btnFirst")
                history->ShowFirstPage();
            else if (name == "btnLast")
                history->ShowLastPage();
            else
                history->ShowNextPage();
        }
        return true;
    }
    if (name == "btnSearchHistoryRecord") {
        if (history)
            history->Search(history->KeywordText());
        return true;
    }
    if (name == "btnCalendar") {
        if (history)
            history->OpenCalendar();
        return true;
    }
    if (name == "closeHistoryRecord") {
        // The panel belongs to the page now selected, so the option is looked up there.
        // Deselecting it is all that is done here.
        auto* pages = m_manager ? dynamic_cast<CTabLayoutUI*>(m_manager->FindControl("personChat")) : nullptr;
        CControlUI* page = pages ? pages->GetItemAt(pages->GetCurSel()) : nullptr;
        if (auto* option = dynamic_cast<COptionUI*>(SubControlOf(page, "HistoricRecordsOpt")))
            option->Selected(false);
        return true;
    }
    if (name == "richtext_transmitBtn") {
        // Checked before the menu opens, so that nobody picks a target for a forward that cannot
        // be sent.
        if (!g_bOnline) {
            if (m_messageBox)
                m_messageBox(kClickOfflineText, "提示");
            else
                NimbrelMessageBox(kClickOfflineText, m_hwnd, "提示");
            return true;
        }
        if (windows) {
            // The menu opens just under the button: a button with left 100 and bottom 40 gives the
            // client point (105, 41), which is then turned into screen coordinates.
            const RECT rc = sender->GetPos();
            POINT at{rc.left + 5, rc.bottom + 1};
            ClientToScreen(m_hwnd, &at);
            stMessageMenuRequest request;
            request.menu = MessageMenu::Forward;
            // The forwarded content was stored when the bubble was filled; it is not read back
            // from the card.
            request.forwarded = shown.forwarded;
            windows->OpenMessageMenu(m_hwnd, at.x, at.y, request);
        }
        return true;
    }
    return false;
}

bool CChatPageClicks::OnHistoryOptionChanged(TNotifyUI& msg) {
    CControlUI* sender = msg.pSender;
    const std::string name = sender ? sender->GetName() : std::string();
    // A match implies a sender, because a missing one leaves the name empty.
    if (name == "optionHistoryRecord" || name == "optionFileTrans") {
        CControlUI* p = sender->GetParent();
        // The tab lies beside the options' box, so the search starts three levels above the
        // option, and only if all those parents exist.
        CControlUI* x = p && p->GetParent() ? p->GetParent()->GetParent() : nullptr;
        if (auto* tabs = dynamic_cast<CTabLayoutUI*>(SubControlOf(x, "tabHistoryAndFile")))
            tabs->SelectItem(name == "optionHistoryRecord" ? 0 : 1);
        return true;
    }
    if (name == "optionAllRecord" || name == "optionFileRecord" || name == "optionSMSRecord") {
        // The record kinds are 0 for all, 1 for files and 3 for SMS.
        ShowHistoryRecordsOfKind(sender, name == "optionAllRecord" ? 0 : name == "optionFileRecord" ? 1 : 3);
        return true;
    }
    // the workshop category only changes what later pages load
    return name == "optionWorkshopRecord";
}

void CChatPageClicks::ShowHistoryRecordsOfKind(CControlUI* option, int kind) {
    auto* opt = dynamic_cast<COptionUI*>(option);
    CHistoryRecordLayout* history = m_host ? m_host->GetHistoryRecordLayout() : nullptr;
    // Choosing one option of a group also changes the one it replaces. Only the option now
    // selected may load a page, or the old kind could be loaded as well.
    if (opt && opt->IsSelected() && history)
        history->CreatePage(kind, -1);
}

bool CChatPageClicks::OnHistoryPanelNotify(TNotifyUI& msg) {
    const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
    if (msg.sType == "tabselect")
        return name == "HistoryRecordTab";
    if (name != "editRecordKeyword")
        return false;
    // Each edit of the keyword starts a search, and so does the return key.
    if (msg.sType == "textchanged" || msg.sType == DUI_MSGTYPE_RETURN) {
        if (CHistoryRecordLayout* history = m_host ? m_host->GetHistoryRecordLayout() : nullptr)
            history->Search(msg.pSender->GetText());
        return true;
    }
    // Focus on the keyword box is reported as handled although nothing is done for it.
    return msg.sType == "setfocus";
}
