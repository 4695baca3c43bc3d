/*
 * Translates the chat menus' window messages into actions and runs those that concern messages and
 * sessions. RunChatMenuAction makes the service calls itself and returns in the effect what the
 * caller still has to change on screen. Actions without a case there, such as the clipboard ones,
 * come back with an untouched effect. Either service pointer may be null; its calls are then
 * skipped.
 */
#include "MainWndLogic/ChatMenuActions.h"

#include "Common/MsgDefine.h"
#include "Services/ChatService.h"
#include "Services/SessionService.h"

ChatMenuAction ChatMenuActionOf(UINT msg, WPARAM wParam) {
    using A = ChatMenuAction;
    switch (msg) {
    case MSG_MENU_RESEND_MESSAGE: return A::ResendMessage;
    case MSG_MENU_DELETE_MESSAGE: return A::DeleteMessage;
    case MSG_MENU_SAVE_PICTURE_AS: return A::SavePicture;
    case MSG_MENU_COPY_PICTURE: return A::CopyPicture;
    case MSG_MENU_PASTE: return A::Paste;
    case MSG_MENU_CUT: return A::Cut;
    case MSG_MENU_COPY: return A::Copy;
    case MSG_MENU_COPY_TEXT: return A::CopyText;
    case MSG_MENU_SELECT_ALL: return A::SelectAll;
    // the menu sends the message it checked only when the check allowed the recall
    case MSG_MENU_RECALL: return wParam != 0 ? A::Recall : A::RecallRefused;
    case MSG_MENU_REMOVE_SESSION: return A::RemoveSession;
    case MSG_MENU_SESSION_INFO: return A::SessionInfo;
    case MSG_MENU_IGNORE_SESSION: return A::IgnoreSession;
    case MSG_MENU_PIN_SESSION: return A::PinSession;
    case MSG_MENU_UNPIN_SESSION: return A::UnpinSession;
    // 0 picks a local file and 1 a cloud file; any other value is ignored.
    case MSG_MENU_SEND_FILE: return wParam == 0 ? A::SendLocalFile : wParam == 1 ? A::SendCloudFile : A::None;
    default: return A::None;
    }
}

std::string PicturePathOf(const std::string& text) {
    // "/tmp/a.png' source='x" gives "/tmp/a.png"; text without the mark is taken whole.
    const size_t cut = text.find("' source");
    return cut == std::string::npos ? text : text.substr(0, cut);
}

stChatMenuEffect RunChatMenuAction(ChatMenuAction action, const stChatMenuTarget& target,
                                   const ClientServices& services) {
    using A = ChatMenuAction;
    stChatMenuEffect effect;
    IChatService* chat = services.chat;
    ISessionService* sessions = services.sessions;
    switch (action) {
    case A::ResendMessage:
        // the store's row goes with the resend; the page shows the new message when it is stored
        if (chat && !target.messageId.empty() && chat->ResendMessage(target.messageId))
            effect.removeMessageRow = true;
        break;
    case A::DeleteMessage:
        if (target.messageId.empty())
            break;
        if (chat) {
            // The pending send is dropped first, then the stored row; both calls are made whether
            // or not the message was still waiting to be sent.
            chat->ForgetPendingSend(target.messageId);
            chat->DeleteMessage(target.conversation, target.messageId);
        }
        effect.removeMessageRow = true;  // a row the store never had goes from the page too
        break;
    case A::Recall:
        // The effect stays empty: the row is not changed from here when a recall is asked for.
        if (chat && !target.messageId.empty())
            chat->RecallMessage(target.messageId, target.senderJid, target.receiverJid);
        break;
    case A::RecallRefused: effect.showRecallTip = true; break;
    case A::RemoveSession:
        if (target.conversation.empty())
            break;
        if (sessions)
            sessions->DeleteSession(target.conversation);
        // Set even without a session service, so the row leaves the list in either case.
        effect.removeSessionRow = true;
        break;
    case A::SessionInfo: effect.showSessionInfo = !target.conversation.empty(); break;
    case A::IgnoreSession:
        if (target.conversation.empty())
            break;
        if (sessions) {
            // Ignoring also marks the conversation read, and clearUnread makes the shown count
            // follow the store.
            sessions->SetIgnored(target.conversation, true);
            sessions->MarkConversationRead(target.conversation);
        }
        effect.clearUnread = true;
        break;
    case A::PinSession:
    case A::UnpinSession: {
        const bool pin = action == A::PinSession;
        // the session list stores the pin as it moves the element
        if (!target.conversation.empty() && pin != target.pinned)
            effect.pin = pin ? 1 : 0;
        break;
    }
    default: break;
    }
    return effect;
}
