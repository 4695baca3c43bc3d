// The chat messages as the page keeps them: what is sent and what is shown. Texts are Qt strings
// here; the engine's UTF-8 texts are converted where the page meets the engine.
#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

namespace confera_chat {

// Everybody in the meeting.
constexpr short kChatToEveryone = 0x7fff;
// Role bits of a sender.
constexpr int kChatActorHost = 0x02;
constexpr int kChatActorAssistant = 0x08;
// Bit of the flags: approved by a moderator.
constexpr int kChatFlagPassed = 0x01;

struct ChatSentMsg {
    short toTermId = kChatToEveryone;
    QString toNickname;
    int textColor = 255;
    int fontSize = 9;
    QString content;
    int sendTime = 0;  // seconds since 1970, server time
};

struct ChatShownMsg {
    int sn = -1;           // -1: drawn locally, waiting for its result
    short fromTermId = 0;  // 0: a system line
    QString fromNickname;
    int actor = 0;
    int flags = 0;
    ChatSentMsg msgInfo;
};

using ChatShownList = QVector<ChatShownMsg>;

inline bool chatSenderIsHost(int actor) { return (actor & (kChatActorHost | kChatActorAssistant)) != 0; }
inline bool chatMsgPassed(const ChatShownMsg& msg) { return (msg.flags & kChatFlagPassed) != 0; }

}  // namespace confera_chat

Q_DECLARE_METATYPE(confera_chat::ChatShownMsg)
Q_DECLARE_METATYPE(confera_chat::ChatSentMsg)
Q_DECLARE_METATYPE(confera_chat::ChatShownList)
