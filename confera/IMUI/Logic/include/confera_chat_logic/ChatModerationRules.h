// Moderation: the entries of the receive view's menu by the row under the click, the meeting
// options behind "All Mute" and "Need check", and the texts of forbid and allow.
#pragma once

#include <set>

#include <QString>

namespace confera_chat {

// Meeting options: members may chat; messages need approval.
constexpr unsigned char kChatOptionMayChat = 9;
constexpr unsigned char kChatOptionNeedCheck = 20;
using ChatOptions = std::set<unsigned char>;

struct ChatMenuEntries {
    bool pass = false;
    bool del = false;
    bool clear = true;
    bool exportIm = true;
};

// hasRow: a message row (or its separator) is under the click.
ChatMenuEntries chatMenuEntries(bool hasRow, int sn, bool passed);

bool chatAllMuteChecked(const ChatOptions& options);
bool chatNeedCheckChecked(const ChatOptions& options);
ChatOptions chatOptionsWithAllMute(ChatOptions options, bool on);
ChatOptions chatOptionsWithNeedCheck(ChatOptions options, bool on);

QString chatForbidResultText(bool forbid, int err, const QString& name, const QString& errorText);
QString chatForbidStatusText(bool forbidden);

}  // namespace confera_chat
