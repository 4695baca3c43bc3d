/*
 * Opens the menus of messages and sessions and carries out the commands that come back from them.
 * Opening gathers facts about the control under the cursor, and the chosen row arrives later as a
 * window message in HandleMenuCommand. File, picture and edit commands run directly; the others
 * fill a target for RunChatMenuAction, whose effect ApplyMenuEffect puts on the pages and the
 * session list. Pages can change between opening and command, so messages are looked up again by
 * id and control pointers checked against the tree. m_menuSession carries the session across that
 * gap.
 */
#include "ChatMenus.h"

#include <QApplication>
#include <QClipboard>
#include <QWidget>

#include "ChatFileSends.h"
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
    // Only compares the address of control and never reads through it, so a pointer to a control
    // already destroyed may be passed in. The search goes depth first through the containers below
    // root.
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

CChatMenus::CChatMenus(CChatSlot& slot, IChatSlotHost& host, CPaintManagerUI& manager, HWND hwnd,
                       const ClientServices& services, CChatFileSends& fileSends)
    : m_slot(slot),
      m_host(host),
      m_PaintManager(manager),
      m_hWnd(hwnd),
      m_services(services),
      m_fileSends(fileSends) {}

CSessionList* CChatMenus::Sessions() const { return m_slot.GetSessionList(); }

// Empty without an account service; OpenBubbleMenu then treats no message as the user's own.
std::string CChatMenus::OwnBareJid() const {
    return m_services.account ? CJid(m_services.account->OwnJid()).bare() : std::string();
}

bool CChatMenus::HandleMenuCommand(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == MSG_MENU_FILE_ACTION) {
        // the row does what the bubble's button does, while the bubble still offers it
        std::unique_ptr<std::string> id = TakeMessagePayload<MSG_MENU_FILE_ACTION>(wParam);
        CControlUI* element = id ? FindMessageElement(*id, nullptr) : nullptr;
        CControlUI* button = SubOf(element, FileMenuButton(static_cast<int>(lParam)));
        if (button && button->IsVisible()) {
            // A click is made up for the button and passed to the slot, so the menu row and the
            // button run the same code.
            TNotifyUI click;
            click.sType = DUI_MSGTYPE_CLICK;
            click.pSender = button;
            m_slot.OnClick(click);
        }
        // Handled even when nothing was clicked: the payload has been taken and the message has no
        // further use.
        return true;
    }
    // Each case below either finishes its command and returns, or fills target and breaks to reach
    // RunChatMenuAction at the end.
    const ChatMenuAction action = ChatMenuActionOf(msg, wParam);
    using A = ChatMenuAction;
    stChatMenuTarget target;
    CControlUI* control = nullptr;
    switch (action) {
    case A::None: return false;
    case A::ResendMessage:
    case A::DeleteMessage: {
        // The payload type is tied to the message constant at compile time, so msg has to pick the
        // matching call, although action already tells the two cases apart.
        std::unique_ptr<std::string> id = msg == MSG_MENU_RESEND_MESSAGE
                                              ? TakeMessagePayload<MSG_MENU_RESEND_MESSAGE>(wParam)
                                              : TakeMessagePayload<MSG_MENU_DELETE_MESSAGE>(wParam);
        if (!id)
            return true;
        target.messageId = *id;
        // Called for the conversation alone. It stays empty when no open page shows the message,
        // and the action still goes ahead with the id.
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
        // lParam brings back a raw control pointer that may be stale by now, so InTree must
        // confirm it before RunEditCommand uses it.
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
        // The conversation is the receiver without its resource: "ann@host/pc" becomes "ann@host".
        target.conversation = CJid(info->receiverJid).bare();
        break;
    }
    // Goes on with an empty target.
    case A::RecallRefused: break;
    case A::RemoveSession:
    case A::SessionInfo:
    case A::IgnoreSession:
    case A::PinSession:
    case A::UnpinSession:
        // Read before the clear, since MenuSessionId prefers the remembered session. Clearing
        // makes it serve one command only, so a later one without a menu of its own falls back to
        // the selected session.
        target.conversation = MenuSessionId();
        m_menuSession.clear();
        if (Sessions()) {
            const int index = Sessions()->FindListIndexByUserData(target.conversation);
            // A session no longer in the list has a negative index and counts as not pinned.
            target.pinned = index >= 0 && Sessions()->IsPinnedIndex(index);
        }
        break;
    case A::SendLocalFile:
        // the files chosen go out with the file rules of the pasted and dropped ones
        m_fileSends.ChooseFilesToSend();
        return true;
    case A::SendCloudFile: m_fileSends.ChooseCloudFilesToSend(); return true;
    }
    ApplyMenuEffect(RunChatMenuAction(action, target, m_services), target);
    return true;
}

// Paste, cut, copy and select all do nothing on a control that is not a rich edit. CopyText also
// works there, taking the control's text to the clipboard.
void CChatMenus::RunEditCommand(ChatMenuAction action, CControlUI* control) {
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

// Applies each part of the effect on its own, so several can be set at once. Rows and indexes are
// looked up here again rather than taken from the time the menu opened.
void CChatMenus::ApplyMenuEffect(const stChatMenuEffect& effect, const stChatMenuTarget& target) {
    if (effect.removeMessageRow) {
        std::string conversation;
        COutputLayout* list = nullptr;
        // The lookup comes first because removal needs the conversation and list it returns.
        // FindMessage then asks the list again, since the element found before may have gone with
        // the model's entry and must not be used.
        if (FindMessageElement(target.messageId, &conversation, &list))
            m_slot.Conversations().Pages().Remove(conversation, target.messageId);  // its element goes
        if (CControlUI* element = list ? list->FindMessage(target.messageId) : nullptr)
            list->Remove(element);  // one the model did not know
    }
    if (effect.removeSessionRow)
        m_slot.RemoveSessionItemHelper(target.conversation);
    // A negative pin leaves the session as it is, 1 pins it, and any other value unpins it.
    if (Sessions() && effect.pin >= 0) {
        const int index = Sessions()->FindListIndexByUserData(target.conversation);
        if (index >= 0) {
            if (effect.pin == 1)
                Sessions()->PinSession(index);
            else
                Sessions()->UnpinSession(index);
        }
    }
    if (Sessions() && effect.clearUnread) {
        if (CControlUI* element = Sessions()->FindSessionItem(target.conversation))
            Sessions()->SetUnreadNum(element, 0);
        m_host.StopTrayFlash(target.conversation);
        // The total is read after this session was set to 0: with 5 unread in all and 3 of them
        // here, the badge gets 2.
        m_slot.SetUnreadBadge(Sessions()->GetTotalUnreadCount());
    }
    if (effect.showSessionInfo && target.conversation.find("@conference.") == std::string::npos)
        if (ClientWindows* menus = m_services.windows)
            menus->ShowMemberCard(CJid(target.conversation).username(), true);
    if (effect.showRecallTip)
        NimbrelMessageBox(kRecallTooLateTip, m_hWnd, "提示");
}

// Searches the open chat pages in order and stops at the first that shows the id. The outputs are
// written only on a find, so callers see their own initial values otherwise; either pointer may be
// null.
CControlUI* CChatMenus::FindMessageElement(const std::string& messageId, std::string* conversation,
                                           COutputLayout** list) {
    auto* pages = static_cast<CContainerUI*>(m_PaintManager.FindControl("personChat"));
    if (!pages || messageId.empty())
        return nullptr;
    for (int i = 0; i < pages->GetCount(); ++i) {
        CContainerUI* page = Box(pages->GetItemAt(i));
        // Children without a message list, such as other kinds of page, give null here and are
        // passed over.
        auto* output =
            dynamic_cast<COutputLayout*>(page ? page->FindSubControl("richeditOutputMsg") : nullptr);
        CControlUI* element = output ? output->FindSubControl(messageId) : nullptr;
        if (!element)
            continue;
        if (conversation)
            *conversation = CChatSlot::ConversationOf(pages->GetItemAt(i));
        if (list)
            *list = output;
        return element;
    }
    return nullptr;
}

std::string CChatMenus::MenuSessionId() {
    if (!m_menuSession.empty())
        return m_menuSession;
    // With no menu session the selected row decides; no list or no selected element gives an empty
    // id.
    CControlUI* element = Sessions() ? Sessions()->GetItemAt(Sessions()->GetCurSel()) : nullptr;
    return element ? element->GetUserData() : std::string();
}

void CChatMenus::OpenSessionMenu(CControlUI* element) {
    if (!element || !Sessions())
        return;
    // Remembered now because the menu's command arrives later, when the selection may be on
    // another row.
    m_menuSession = element->GetUserData();
    const int index = Sessions()->GetItemIndex(element);
    const bool service = m_menuSession.find("service.") != std::string::npos;
    ClientWindows* menus = m_services.windows;
    if (!menus)
        return;
    const POINT at = m_PaintManager.GetMousePos();
    const QPoint screen = m_host.HostWidget()->mapToGlobal(QPoint(at.x, at.y));
    menus->OpenSessionMenu(m_hWnd, screen.x(), screen.y(), Sessions()->IsPinnedIndex(index), service);
}

bool CChatMenus::OpenBubbleMenu(POINT at, bool rightButton) {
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
    // Climbs until the parent is the message list, which makes c the message element itself. Names
    // are tested before the parent, so the element's own name counts too. Several flags can be set
    // on one climb; the order of the tests further down decides between them.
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
    // The point was outside any message list.
    if (!element)
        return false;
    auto* box = Box(element);
    std::string conversation;
    // The lookup by id must return this very element, not just one with the same id. Otherwise
    // shown stays null, and the message is treated as neither own nor delivered.
    const bool onChatPage = FindMessageElement(element->GetName(), &conversation) == element;
    // a message of a history page is shown as a peer's: no recall, no resend from there
    const CChatPageModel& pages = m_slot.Conversations().Pages();
    const stShownMessage* shown = onChatPage ? pages.Find(conversation, element->GetName()) : nullptr;

    stBubbleFacts facts;
    facts.rightButton = rightButton;
    // Without a known account address no message counts as own, even one the model marks so.
    facts.own = shown && shown->own && !OwnBareJid().empty();
    // Only messages with a send status control get a send page; the others keep the default of the
    // facts.
    if (box && box->FindSubControl("chatSendStatus"))
        facts.sendPage = SendMarkPage(shown ? shown->send : SendState::None);
    facts.delivered = shown && pages.Delivered(conversation, shown->id);
    facts.online = m_services.account && m_services.account->IsOnline();
    std::string picture;
    // The status mark is tested first, so a click on it wins over the text or card around it.
    if (mark)
        facts.part = BubblePart::SendState;
    else if (auto* text = dynamic_cast<CRichEditEx*>(textView)) {
        // A point on an embedded object with a non-empty text counts as a picture, and that text
        // goes into the menu request; any other point in the text view is plain text.
        facts.part = text->GetOleObjectText(at.x, at.y, picture) && !picture.empty() ? BubblePart::Picture
                                                                                     : BubblePart::Text;
    } else if (card) {
        facts.part = BubblePart::Card;
    } else if (file && box) {
        facts.part = BubblePart::File;
        // Offers just the actions whose buttons are visible in the bubble now. HandleMenuCommand
        // tests the button again when the command arrives, as the transfer may have moved on
        // meanwhile.
        facts.fileActions = FileMenuActionsShown([box](const std::string& button) {
            CControlUI* b = box->FindSubControl(button);
            return b && b->IsVisible();
        });
    }
    const stBubbleMenuChoice choice = ChooseBubbleMenu(facts);
    if (!choice.open)
        return false;
    const std::string ownJid = m_services.account ? m_services.account->OwnJid() : std::string();
    // The time is cut to its low 32 bits, so 4294967301 would become 5, and it is 0 when the
    // message is not on an open chat page.
    stMessageMenuRequest request =
        BubbleMenuRequest(choice, element->GetName(), ownJid, conversation,
                          static_cast<int32_t>(static_cast<uint32_t>(shown ? shown->time : 0)), picture);
    request.textControl = textView;
    // The hit tests above need client coordinates; only the menu is placed in screen coordinates.
    const QPoint screen = m_host.HostWidget()->mapToGlobal(QPoint(at.x, at.y));
    menus->OpenMessageMenu(m_hWnd, screen.x(), screen.y(), request);
    return true;
}

// OpenBubbleMenu expects client coordinates, so the screen point is mapped back first. The request
// counts as a right click, and nothing happens if no menu fits the point.
void CChatMenus::OpenBubbleMenuAt(int screenX, int screenY) {
    const QPoint client = m_host.HostWidget()->mapFromGlobal(QPoint(screenX, screenY));
    OpenBubbleMenu(POINT{client.x(), client.y()}, true);
}
