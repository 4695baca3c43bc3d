/*
 * Tracks sent messages through two lists. An entry enters the waiting list, and settle takes it
 * out and either finishes it, moves it to the failed list or drops it with a text. resend moves a
 * failed entry back to waiting, so it is never in both lists.
 */
#include "confera_chat_logic/ChatSendQueue.h"

#include <QCoreApplication>

namespace confera_chat {

QString chatResendPrefix() { return QStringLiteral("npic_resend_"); }

QString chatResendName(int rowId) { return chatResendPrefix() + QString::number(rowId); }

bool chatIsResendLink(const QString& url) { return url.startsWith(chatResendPrefix()); }

// "npic_resend_12" gives 12; a link without the prefix or with no valid number after it gives -1.
int chatResendRowOf(const QString& url) {
    if (!chatIsResendLink(url))
        return -1;
    bool ok = false;
    const int row = url.mid(chatResendPrefix().size()).toInt(&ok);
    return ok ? row : -1;
}

bool chatErrorAllowsResend(int err) { return err >= 6 && err <= 14; }

ChatSettleResult ChatSendQueue::settle(int err, const std::function<QString(int)>& errorText) {
    ChatSettleResult result;
    if (m_pending.isEmpty())
        return result;
    result.entry = m_pending.takeFirst();
    if (err == 0) {
        result.kind = ChatSettle::Settled;
    } else if (chatErrorAllowsResend(err)) {
        result.kind = ChatSettle::Resend;
        m_failed.append(result.entry);
    } else {
        result.kind = ChatSettle::Dropped;
        // Both arguments are filled in one pass, so a "%2" typed in the message stays as it is.
        result.failureText =
            QCoreApplication::translate("IMUI", "Failed to send msg(%1)\nreason:%2")
                .arg(result.entry.msg.content, errorText ? errorText(err) : QString::number(err));
    }
    return result;
}

std::optional<ChatPendingEntry> ChatSendQueue::resend(int rowId) {
    for (int i = 0; i < m_failed.size(); ++i) {
        if (m_failed[i].rowId == rowId) {
            ChatPendingEntry entry = m_failed.takeAt(i);
            // Goes to the end because its new result will come after those already awaited.
            m_pending.append(entry);
            return entry;
        }
    }
    return std::nullopt;
}

void ChatSendQueue::clear() {
    m_pending.clear();
    m_failed.clear();
}

}  // namespace confera_chat
