// The chat slot's menu commands: the chat pages' message, picture, input and text menus, the
// send-file menu and the session list's menu. What the client does is decided in
// MainWndLogic/ChatMenuActions; here the pages follow and the toolkit-only commands run.
#include <QApplication>
#include <QClipboard>
#include <QWidget>

#include "ControlBox.h"
#include "ChatUI/OutputLayout.h"
#include "Common/MsgPayloads.h"
#include "WindowParts/SaveImageAs.h"
#include "MainWnd/ChatSlot.h"
#include "MainWndLogic/ChatMenuActions.h"
#include "Records/Jid.h"
#include "Records/MenuRecords.h"
#include "Services/ChatService.h"
#include "Services/MenuOpener.h"
#include "Services/SessionService.h"
#include "SessionList/SessionList.h"
#include "utilix/Clipboard.h"
#include "utilix_ui/MessageBox.h"

using namespace DuiLib;

namespace {

// Whether control is still in the window's tree: a menu's control may have gone with its page.
bool InTree(CControlUI* root, CControlUI* control) {
    if (!root || !control)
        return false;
    if (root == control)
        return true;
    if (CContainerUI* box = Box(root))
        for (int i = 0; i < box->GetCount(); ++i)
            if (InTree(box->GetItemAt(i), control))
                return true;
    return false;
}

CRichEditUI* RichEditOf(CControlUI* control) {
    return control ? static_cast<CRichEditUI*>(control->GetInterface("RichEdit")) : nullptr;
}

}  // namespace

bool CChatSlot::HandleMenuCommand(UINT msg, WPARAM wParam, LPARAM lParam) {
    const ChatMenuAction action = ChatMenuActionOf(msg, wParam);
    using A = ChatMenuAction;
    stChatMenuTarget target;
    CControlUI* control = nullptr;
    switch (action) {
    case A::None: return false;
    case A::ResendMessage:
    case A::DeleteMessage: {
        std::unique_ptr<std::string> id = msg == MSG_MENU_RESEND_MESSAGE
                                              ? TakeMessagePayload<MSG_MENU_RESEND_MESSAGE>(wParam)
                                              : TakeMessagePayload<MSG_MENU_DELETE_MESSAGE>(wParam);
        if (!id)
            return true;
        target.messageId = *id;
        FindMessageElement(*id, &target.conversation);
        break;
    }
    case A::SavePicture:
    case A::CopyPicture: {
        std::unique_ptr<std::string> text = msg == MSG_MENU_SAVE_PICTURE_AS
                                                ? TakeMessagePayload<MSG_MENU_SAVE_PICTURE_AS>(wParam)
                                                : TakeMessagePayload<MSG_MENU_COPY_PICTURE>(wParam);
        if (!text)
            return true;
        const std::string path = PicturePathOf(*text);
        if (action == A::SavePicture)
            SaveImageAs(path, m_hWnd);
        else
            CopyBitmapToClipBoard(path);
        return true;
    }
    case A::Paste:
    case A::Cut:
    case A::Copy:
    case A::CopyText:
    case A::SelectAll:
        control = reinterpret_cast<CControlUI*>(lParam);
        if (InTree(m_PaintManager.GetRoot(), control))
            RunEditCommand(action, control);
        return true;
    case A::Recall: {
        std::unique_ptr<stMenuMsgInfo> info = TakeMessagePayload<MSG_MENU_RECALL>(wParam);
        if (!info)
            return true;
        target.messageId = info->msgId;
        target.senderJid = info->senderJid;
        target.receiverJid = info->receiverJid;
        target.conversation = CJid(info->receiverJid).bare();
        break;
    }
    case A::RecallRefused: break;
    case A::RemoveSession:
    case A::SessionInfo:
    case A::IgnoreSession:
    case A::PinSession:
    case A::UnpinSession:
        target.conversation = MenuSessionId();
        m_menuSession.clear();
        if (m_sessions) {
            const int index = m_sessions->FindListIndexByUserData(target.conversation);
            target.pinned = index >= 0 && m_sessions->IsPinnedIndex(index);
        }
        break;
    case A::SendLocalFile:
        // the files chosen go out with the file rules of the pasted and dropped ones
        ChooseFilesToSend();
        return true;
    case A::SendCloudFile: return true;  // the document module's chooser is not in this window
    }
    ApplyMenuEffect(RunChatMenuAction(action, target, m_services), target);
    return true;
}

void CChatSlot::RunEditCommand(ChatMenuAction action, CControlUI* control) {
    CRichEditUI* edit = RichEditOf(control);
    switch (action) {
    case ChatMenuAction::Paste:
        if (edit)
            edit->Paste();
        break;
    case ChatMenuAction::Cut:
        if (edit)
            edit->Cut();
        break;
    case ChatMenuAction::Copy:
        if (edit)
            edit->Copy();
        break;
    case ChatMenuAction::CopyText:
        // a bubble without a selection copies its whole text
        if (edit && !edit->GetSelText().empty())
            edit->Copy();
        else if (QClipboard* clipboard = QApplication::clipboard())
            clipboard->setText(QString::fromStdString(control->GetText()));
        break;
    case ChatMenuAction::SelectAll:
        if (edit)
            edit->SetSelAll();
        break;
    default: break;
    }
}

void CChatSlot::ApplyMenuEffect(const stChatMenuEffect& effect, const stChatMenuTarget& target) {
    if (effect.removeMessageRow) {
        COutputLayout* list = nullptr;
        if (CControlUI* element = FindMessageElement(target.messageId, nullptr, &list))
            list->Remove(element);
    }
    if (effect.removeSessionRow)
        RemoveSessionItemHelper(target.conversation);
    if (m_sessions && effect.pin >= 0) {
        const int index = m_sessions->FindListIndexByUserData(target.conversation);
        if (index >= 0) {
            if (effect.pin == 1)
                m_sessions->PinSession(index);
            else
                m_sessions->UnpinSession(index);
        }
    }
    if (m_sessions && effect.clearUnread) {
        if (CControlUI* element = m_sessions->FindSessionItem(target.conversation))
            m_sessions->SetUnreadNum(element, 0);
        m_host.StopTrayFlash(target.conversation);
        SetUnreadBadge(m_sessions->GetTotalUnreadCount());
    }
    if (effect.showSessionInfo && target.conversation.find("@conference.") == std::string::npos)
        if (IMenuOpener* menus = m_host.MenuOpener())
            menus->ShowMemberCard(CJid(target.conversation).username(), target.conversation == OwnBareJid());
    if (effect.showRecallTip)
        NimbrelMessageBox(kRecallTooLateTip, m_hWnd, "提示");
}

CControlUI* CChatSlot::FindMessageElement(const std::string& messageId, std::string* conversation,
                                          COutputLayout** list) {
    auto* pages = static_cast<CContainerUI*>(m_PaintManager.FindControl("personChat"));
    if (!pages || messageId.empty())
        return nullptr;
    for (int i = 0; i < pages->GetCount(); ++i) {
        CContainerUI* page = Box(pages->GetItemAt(i));
        auto* output =
            dynamic_cast<COutputLayout*>(page ? page->FindSubControl("richeditOutputMsg") : nullptr);
        CControlUI* element = output ? output->FindSubControl(messageId) : nullptr;
        if (!element)
            continue;
        if (conversation)
            *conversation = pages->GetItemAt(i)->GetUserData();
        if (list)
            *list = output;
        return element;
    }
    return nullptr;
}

std::string CChatSlot::MenuSessionId() {
    if (!m_menuSession.empty())
        return m_menuSession;
    CControlUI* element = m_sessions ? m_sessions->GetItemAt(m_sessions->GetCurSel()) : nullptr;
    return element ? element->GetUserData() : std::string();
}

void CChatSlot::OpenSessionMenu(CControlUI* element) {
    if (!element || !m_sessions)
        return;
    m_menuSession = element->GetUserData();
    const int index = m_sessions->GetItemIndex(element);
    const bool service = m_menuSession.find("service.") != std::string::npos;
    IMenuOpener* menus = m_host.MenuOpener();
    if (!menus)
        return;
    const POINT at = m_PaintManager.GetMousePos();
    const QPoint screen = GetWidget()->mapToGlobal(QPoint(at.x, at.y));
    menus->OpenSessionMenu(m_hWnd, screen.x(), screen.y(), m_sessions->IsPinnedIndex(index), service);
}
