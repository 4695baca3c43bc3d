// The chat and session menus' commands: which command each message is, and what the client is
// asked and the pages are told for each, over fakes of the services.
#include <gtest/gtest.h>

#include "Common/MsgDefine.h"
#include "MainWndLogic/ChatMenuActions.h"
#include "testing/FakeServices.h"

namespace {

using A = ChatMenuAction;

TEST(ChatMenuActions, EachMenuMessageIsOneCommand) {
    const struct {
        UINT msg;
        WPARAM w;
        A action;
    } cases[] = {
        {MSG_MENU_RESEND_MESSAGE, 0, A::ResendMessage},
        {MSG_MENU_DELETE_MESSAGE, 0, A::DeleteMessage},
        {MSG_MENU_SAVE_PICTURE_AS, 0, A::SavePicture},
        {MSG_MENU_COPY_PICTURE, 0, A::CopyPicture},
        {MSG_MENU_PASTE, 0, A::Paste},
        {MSG_MENU_CUT, 0, A::Cut},
        {MSG_MENU_COPY, 0, A::Copy},
        {MSG_MENU_COPY_TEXT, 0, A::CopyText},
        {MSG_MENU_SELECT_ALL, 0, A::SelectAll},
        {MSG_MENU_RECALL, 0x1234, A::Recall},
        {MSG_MENU_RECALL, 0, A::RecallRefused},
        {MSG_MENU_REMOVE_SESSION, 0, A::RemoveSession},
        {MSG_MENU_SESSION_INFO, 0, A::SessionInfo},
        {MSG_MENU_IGNORE_SESSION, 0, A::IgnoreSession},
        {MSG_MENU_PIN_SESSION, 0, A::PinSession},
        {MSG_MENU_UNPIN_SESSION, 0, A::UnpinSession},
        {MSG_MENU_SEND_FILE, 0, A::SendLocalFile},
        {MSG_MENU_SEND_FILE, 1, A::SendCloudFile},
        {MSG_MENU_SEND_FILE, 2, A::None},
        {MSG_SHOW_MESSAGE, 0, A::None},
        {MSG_MENU_MAIN, 0, A::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChatMenuActionOf(c.msg, c.w), c.action) << std::hex << c.msg << " " << c.w;
}

TEST(ChatMenuActions, APictureCommandCutsTheImageAttributeOffItsPath) {
    EXPECT_EQ(PicturePathOf("/tmp/a b.png"), "/tmp/a b.png");
    EXPECT_EQ(PicturePathOf("/tmp/a.png' source='0,0,10,10'"), "/tmp/a.png");
    EXPECT_EQ(PicturePathOf(""), "");
}

// What one command asked of the fakes, in one line per request.
std::vector<std::string> Requests(const FakeChatService& chat, const FakeSessionService& sessions) {
    std::vector<std::string> out;
    for (const auto& id : chat.resent)
        out.push_back("resend " + id);
    for (const auto& [conversation, id] : chat.deletedMessages)
        out.push_back("delete " + conversation + " " + id);
    for (const auto& r : chat.recalls)
        out.push_back("recall " + r[0] + " " + r[1] + " " + r[2]);
    for (const auto& [path, to, type] : chat.files)
        out.push_back("file " + path + " " + to + " " + std::to_string(static_cast<int>(type)));
    for (const auto& jid : sessions.deleted)
        out.push_back("delete session " + jid);
    for (const auto& jid : sessions.ignored)
        out.push_back("ignore " + jid);
    for (const auto& jid : sessions.read)
        out.push_back("read " + jid);
    for (const auto& [jid, pinned] : sessions.pins)
        out.push_back(std::string(pinned ? "pin " : "unpin ") + jid);
    return out;
}

TEST(ChatMenuActions, EachCommandAsksTheClientAndTellsThePages) {
    stChatMenuTarget message;
    message.conversation = "2002@z";
    message.messageId = "m1";
    message.senderJid = "1001@z/pc";
    message.receiverJid = "2002@z";
    stChatMenuTarget pinned = message;
    pinned.pinned = true;
    const stChatMenuTarget none;

    struct Expect {
        bool removeMessage = false, removeSession = false, clearUnread = false, tip = false, info = false;
        int pin = -1;
    };
    const struct {
        A action;
        stChatMenuTarget target;
        std::vector<std::string> requests;
        Expect effect;
    } cases[] = {
        {A::ResendMessage, message, {"resend m1"}, {.removeMessage = true}},
        {A::ResendMessage, none, {}, {}},
        {A::DeleteMessage, message, {"delete 2002@z m1"}, {.removeMessage = true}},
        {A::DeleteMessage, none, {}, {}},
        {A::Recall, message, {"recall m1 1001@z/pc 2002@z"}, {}},
        {A::Recall, none, {}, {}},
        {A::RecallRefused, message, {}, {.tip = true}},
        {A::RemoveSession, message, {"delete session 2002@z"}, {.removeSession = true}},
        {A::RemoveSession, none, {}, {}},
        {A::SessionInfo, message, {}, {.info = true}},
        {A::IgnoreSession, message, {"ignore 2002@z", "read 2002@z"}, {.clearUnread = true}},
        {A::PinSession, message, {}, {.pin = 1}},
        {A::PinSession, pinned, {}, {}},
        {A::UnpinSession, pinned, {}, {.pin = 0}},
        {A::UnpinSession, message, {}, {}},
        {A::CopyPicture, message, {}, {}},
        {A::Paste, message, {}, {}},
    };
    for (const auto& c : cases) {
        FakeChatService chat;
        chat.pending = {"m1"};
        FakeSessionService sessions;
        ClientServices services;
        services.chat = &chat;
        services.sessions = &sessions;
        const stChatMenuEffect e = RunChatMenuAction(c.action, c.target, services);
        const std::string what =
            "action " + std::to_string(static_cast<int>(c.action)) + " on '" + c.target.messageId + "'";
        EXPECT_EQ(Requests(chat, sessions), c.requests) << what;
        EXPECT_EQ(e.removeMessageRow, c.effect.removeMessage) << what;
        EXPECT_EQ(e.removeSessionRow, c.effect.removeSession) << what;
        EXPECT_EQ(e.clearUnread, c.effect.clearUnread) << what;
        EXPECT_EQ(e.showRecallTip, c.effect.tip) << what;
        EXPECT_EQ(e.showSessionInfo, c.effect.info) << what;
        EXPECT_EQ(e.pin, c.effect.pin) << what;
        if (c.action == A::DeleteMessage && !c.target.messageId.empty()) {
            EXPECT_TRUE(chat.pending.empty()) << "a deleted message is no more waited on";
        }
    }
}

TEST(ChatMenuActions, WithoutServicesThePagesStillFollowTheCommand) {
    stChatMenuTarget target;
    target.conversation = "2002@z";
    target.messageId = "m1";
    const ClientServices none;
    EXPECT_TRUE(RunChatMenuAction(A::DeleteMessage, target, none).removeMessageRow);
    EXPECT_TRUE(RunChatMenuAction(A::RemoveSession, target, none).removeSessionRow);
    EXPECT_FALSE(RunChatMenuAction(A::ResendMessage, target, none).removeMessageRow);
}

}  // namespace
