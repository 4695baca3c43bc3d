/*
 * Derives menu entries, option sets and status texts from their arguments alone. The option
 * functions take the set by value and return the changed copy, so the caller must apply the result
 * itself; options other than the one concerned pass through unchanged.
 */
#include "confera_chat_logic/ChatModerationRules.h"

#include <QCoreApplication>

namespace confera_chat {

ChatMenuEntries chatMenuEntries(bool hasRow, int sn, bool passed) {
    ChatMenuEntries entries;
    // A row still waiting for its result has no serial number, so it gets the same entries as a
    // click beside the rows.
    if (!hasRow || sn == -1)
        return entries;
    entries.del = true;
    entries.pass = !passed;
    return entries;
}

bool chatAllMuteChecked(const ChatOptions& options) { return options.count(kChatOptionMayChat) == 0; }

bool chatNeedCheckChecked(const ChatOptions& options) { return options.count(kChatOptionNeedCheck) != 0; }

// The option means "may chat", so muting removes it and unmuting adds it. An empty set therefore
// reads as muted.
ChatOptions chatOptionsWithAllMute(ChatOptions options, bool on) {
    if (on)
        options.erase(kChatOptionMayChat);
    else
        options.insert(kChatOptionMayChat);
    return options;
}

ChatOptions chatOptionsWithNeedCheck(ChatOptions options, bool on) {
    if (on)
        options.insert(kChatOptionNeedCheck);
    else
        options.erase(kChatOptionNeedCheck);
    return options;
}

QString chatForbidResultText(bool forbid, int err, const QString& name, const QString& errorText) {
    if (forbid) {
        if (err == 0)
            return QCoreApplication::translate("IMUI", "Forbid \"%1\" chat success!").arg(name);
        return QCoreApplication::translate("IMUI", "Forbid \"%1\" chat failed! (%2)").arg(name, errorText);
    }
    if (err == 0)
        return QCoreApplication::translate("IMUI", "Allow \"%1\" to chat success!").arg(name);
    return QCoreApplication::translate("IMUI", "Allow \"%1\" to chat failed! (%2)").arg(name, errorText);
}

QString chatForbidStatusText(bool forbidden) {
    return forbidden ? QCoreApplication::translate("IMUI", "You have been forbidden chat.")
                     : QCoreApplication::translate("IMUI", "You have been allowed to chat.");
}

}  // namespace confera_chat
