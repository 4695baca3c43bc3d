// What the chat slot does with the commands of the chat pages' and the session list's menus: which
// command a message is, and the part of each that goes to the client (through the services). The
// slot applies the returned effect to its pages and keeps the toolkit-only parts (clipboard, input
// box, file dialogs). UI thread only.
#pragma once

#include <string>

#include "Services/ClientServices.h"
#include "win/WinDef.h"

enum class ChatMenuAction {
    None,
    ResendMessage,  // the failed-message menu
    DeleteMessage,
    SavePicture,  // the picture and input menus
    CopyPicture,
    Paste,  // the input menu, on its input box
    Cut,
    Copy,
    CopyText,  // the text menu, on its text control
    SelectAll,
    Recall,         // the recall check allowed it
    RecallRefused,  // the recall check refused it
    RemoveSession,  // the session menu, on the selected session
    SessionInfo,
    IgnoreSession,
    PinSession,
    UnpinSession,
    SendLocalFile,  // the send-file menu's rows: the chat page's file dialog, with the file rules
    SendCloudFile,
};

// msg with its wParam (the menus' index or recall answer) -> the command; None for other messages.
ChatMenuAction ChatMenuActionOf(UINT msg, WPARAM wParam);

// The picture file of a picture command's text: the text up to "' source" when an image attribute
// follows the path.
std::string PicturePathOf(const std::string& text);

// What a command acts on.
struct stChatMenuTarget {
    std::string conversation;  // the open page's conversation, or the selected session
    std::string messageId;
    std::string senderJid;  // a recall's sender and receiver
    std::string receiverJid;
    bool pinned = false;  // the session is pinned now
};

// What the pages show after the client acted.
struct stChatMenuEffect {
    bool removeMessageRow = false;  // the message's element leaves its page
    bool removeSessionRow = false;  // the session's element and page leave the list
    int pin = -1;                   // 1 pin the session, 0 unpin, -1 leave
    bool clearUnread = false;       // the session's unread count goes
    bool showRecallTip = false;     // the message can no longer be recalled
    bool showSessionInfo = false;   // the session's profile or room settings open
};

// Runs the client's part of the command; an action without one (clipboard, input box) returns no
// effect and is the window's.
stChatMenuEffect RunChatMenuAction(ChatMenuAction action, const stChatMenuTarget& target,
                                   const ClientServices& services);

// The recall tip's text.
inline constexpr char kRecallTooLateTip[] = "发送时间超过2分钟的消息，不能撤回";
