// The messages sent and waiting for their result, and those that failed on the network and wait
// for "Resend". Results arrive in sending order, so a result settles the oldest waiting message.
#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QString>

#include "confera_chat_logic/ChatRecords.h"

namespace confera_chat {

// The prefix of a failed message's status picture name, which is also its link.
QString chatResendPrefix();
// The status picture name of a failed message: the prefix and the row's own number, so that every
// badge names its own message.
QString chatResendName(int rowId);
bool chatIsResendLink(const QString& url);
// The row number a resend link names; -1 when none.
int chatResendRowOf(const QString& url);

// Network errors after which a message can be sent again.
bool chatErrorAllowsResend(int err);

struct ChatPendingEntry {
    int rowId = 0;  // the page's handle of the drawn row
    ChatSentMsg msg;
};

enum class ChatSettle { Nothing, Settled, Resend, Dropped };

struct ChatSettleResult {
    ChatSettle kind = ChatSettle::Nothing;
    ChatPendingEntry entry;
    QString failureText;  // Dropped: the system line to add
};

class ChatSendQueue {
public:
    void addPending(const ChatPendingEntry& entry) { m_pending.append(entry); }
    // Settles the oldest waiting message; errorText gives the engine's text of err.
    ChatSettleResult settle(int err, const std::function<QString(int)>& errorText);
    // The failed message of rowId, moved back to the waiting ones (last); none when unknown.
    std::optional<ChatPendingEntry> resend(int rowId);
    void clear();

    const QList<ChatPendingEntry>& pending() const { return m_pending; }
    const QList<ChatPendingEntry>& failed() const { return m_failed; }

private:
    QList<ChatPendingEntry> m_pending;
    QList<ChatPendingEntry> m_failed;
};

}  // namespace confera_chat
