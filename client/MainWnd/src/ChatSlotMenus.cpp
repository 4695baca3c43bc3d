// The chat slot's menu commands: the chat pages' message, picture, input and text menus, the
// send-file menu and the session list's menu. What the client does is decided in
// MainWndLogic/ChatMenuActions; here the pages follow and the toolkit-only commands run.
#include <QApplication>
#include <QClipboard>
#include <QWidget>

#include "ControlBox.h"
#include "Face/RichEditEx.h"
#include "ChatUI/OutputLayout.h"
#include "Common/MsgPayloads.h"
#include "WindowParts/SaveImageAs.h"
#include "MainWnd/ChatSlot.h"
#include "MainWndLogic/BubbleMenu.h"
#include "MainWndLogic/ChatMenuActions.h"
#include "Records/Jid.h"
#include "Records/MenuRecords.h"
#include "Services/AccountService.h"
#include "Services/ChatService.h"
#include "Services/ClientWindows.h"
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
    if (msg == MSG_MENU_FILE_ACTION) {
        // the row does what the bubble's button does, while the bubble still offers it
        std::unique_ptr<std::string> id = TakeMessagePayload<MSG_MENU_FILE_ACTION>(wParam);
        CControlUI* element = id ? FindMessageElement(*id, nullptr) : nullptr;
        CControlUI* button = SubOf(element, FileMenuButton(static_cast<int>(lParam)));
        if (button && button->IsVisible()) {
            TNotifyUI click;
            click.sType = DUI_MSGTYPE_CLICK;
            click.pSender = button;
            OnClick(click);
        }
        return true;
    }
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
    case A::SendCloudFile: ChooseCloudFilesToSend(); return true;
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
        if (ClientWindows* menus = m_services.windows)
            menus->ShowMemberCard(CJid(target.conversation).username(), true);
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
    ClientWindows* menus = m_services.windows;
    if (!menus)
        return;
    const POINT at = m_PaintManager.GetMousePos();
    const QPoint screen = GetWidget()->mapToGlobal(QPoint(at.x, at.y));
    menus->OpenSessionMenu(m_hWnd, screen.x(), screen.y(), m_sessions->IsPinnedIndex(index), service);
}

bool CChatSlot::OpenBubbleMenu(POINT at, bool rightButton) {
    ClientWindows* menus = m_services.windows;
    CControlUI* hit = m_PaintManager.FindControl(at);
    if (!menus || !hit)
        return false;
    // up from the control to its message element: which part of the message was hit
    CControlUI* element = nullptr;
    CControlUI* textView = nullptr;
    CTabLayoutUI* mark = nullptr;
    bool card = false;
    bool file = false;
    for (CControlUI* c = hit; c && c->GetParent(); c = c->GetParent()) {
        const std::string name = c->GetName();
        if (name == "chatcontent")
            textView = c;
        else if (name == "chatSendStatus")
            mark = dynamic_cast<CTabLayoutUI*>(c);
        else if (name == "RichtextView")
            card = true;
        else if (name == "fileBubble")
            file = true;
        if (dynamic_cast<COutputLayout*>(c->GetParent())) {
            element = c;
            break;
        }
    }
    if (!element)
        return false;
    auto* box = Box(element);
    CControlUI* avatar = box ? box->FindSubControl("avatar") : nullptr;
    std::string conversation;
    const bool onChatPage = FindMessageElement(element->GetName(), &conversation) == element;
    const std::string ownKey = CJid(OwnBareJid()).username();

    stBubbleFacts facts;
    facts.rightButton = rightButton;
    CTabLayoutUI* state = box ? dynamic_cast<CTabLayoutUI*>(box->FindSubControl("chatSendStatus")) : nullptr;
    // a message of a history page is shown as a peer's: no recall, no resend from there. A file
    // bubble holds its message id instead of the sender: only own messages have a send-state mark.
    const std::string holder = element->GetUserData();
    facts.own =
        onChatPage && !ownKey.empty() && (holder == ownKey || (state && holder == element->GetName()));
    if (state)
        facts.sendPage = state->GetCurSel();
    facts.delivered = avatar && avatar->GetTag() > 0;
    facts.online = m_services.account && m_services.account->IsOnline();
    std::string picture;
    if (mark)
        facts.part = BubblePart::SendState;
    else if (auto* text = dynamic_cast<CRichEditEx*>(textView)) {
        facts.part = text->GetOleObjectText(at.x, at.y, picture) && !picture.empty() ? BubblePart::Picture
                                                                                     : BubblePart::Text;
    } else if (card) {
        facts.part = BubblePart::Card;
    } else if (file && box) {
        facts.part = BubblePart::File;
        facts.fileActions = FileMenuActionsShown([box](const std::string& button) {
            CControlUI* b = box->FindSubControl(button);
            return b && b->IsVisible();
        });
    }
    const stBubbleMenuChoice choice = ChooseBubbleMenu(facts);
    if (!choice.open)
        return false;
    const std::string ownJid = m_services.account ? m_services.account->OwnJid() : std::string();
    stMessageMenuRequest request =
        BubbleMenuRequest(choice, element->GetName(), ownJid, conversation,
                          static_cast<int32_t>(static_cast<uint32_t>(element->GetTag())), picture);
    request.textControl = textView;
    const QPoint screen = GetWidget()->mapToGlobal(QPoint(at.x, at.y));
    menus->OpenMessageMenu(m_hWnd, screen.x(), screen.y(), request);
    return true;
}

void CChatSlot::OpenBubbleMenuAt(int screenX, int screenY) {
    const QPoint client = GetWidget()->mapFromGlobal(QPoint(screenX, screenY));
    OpenBubbleMenu(POINT{client.x(), client.y()}, true);
}
