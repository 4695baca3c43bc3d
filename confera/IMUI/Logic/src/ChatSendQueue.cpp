#include "confera_chat_logic/ChatSendQueue.h"

#include <QCoreApplication>

namespace confera_chat {

QString chatResendPrefix() { return QStringLiteral("[Resend]"); }

QString chatResendName(const QString& waitingName, int rowId) {
    return chatResendPrefix() + waitingName + QLatin1Char('#') + QString::number(rowId);
}

QString chatWaitingNameOf(const QString& resendName) {
    QString name = resendName;
    if (name.startsWith(chatResendPrefix()))
        name.remove(0, chatResendPrefix().size());
    const int hash = name.lastIndexOf(QLatin1Char('#'));
    if (hash >= 0)
        name.truncate(hash);
    return name;
}

bool chatIsResendLink(const QString& url) { return url.contains(chatResendPrefix()); }

int chatResendRowOf(const QString& url) {
    if (!url.startsWith(chatResendPrefix()))
        return -1;
    const int hash = url.lastIndexOf(QLatin1Char('#'));
    bool ok = false;
    const int row = hash < 0 ? -1 : url.mid(hash + 1).toInt(&ok);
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
