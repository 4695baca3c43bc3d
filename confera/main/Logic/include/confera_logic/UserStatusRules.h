// What the member system status window shows of the engine's status record, decided without
// windows: reading keys (missing reads empty, numbers decimal, unreadable 0), the CPU and network
// lines, the quality line by score and the delay list. Texts are translated in the contexts
// "userStatusWidget" and "userUpingPage".
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>

namespace confera {

using UserStatusRecord = std::map<std::string, std::string>;

QString userStatusText(const UserStatusRecord& record, const char* key);
int userStatusInt(const UserStatusRecord& record, const char* key);

// "%1's system status"
QString userStatusTitle(const QString& nickname);
// "<cores>*<GHz, two decimals>GHz", then " <temperature>centigrade" when a temperature is given.
QString userStatusCpuLine(const UserStatusRecord& record);
// "Networking:<type>,<TCP|UDP>,<access id>"; "WIRED" reads "wired", connection type 2 is TCP.
QString userStatusNetworkLine(const UserStatusRecord& record);
// A usage field followed by "%".
QString userStatusPercent(const UserStatusRecord& record, const char* key);

// The quality line of a network score and its style sheet (colour, then "font: bold 14px;").
QString netQualityText(int score);
QString netQualityStyle(int score);

struct StatusDelay {
    uint32_t time = 0;  // seconds since 1970-01-01 UTC
    int32_t delay = 0;  // ms, negative: timed out
};
// The "delayInfo" array; anything that is not a JSON list gives no entries.
std::vector<StatusDelay> parseStatusDelays(const QByteArray& json);

QString userStatusFailedText();  // "Failed to get the system status!"
// "\"%1\" left this %2." with the member's nickname and the meeting word.
QString userStatusLeftText(const QString& nickname, const QString& liveWord);

}  // namespace confera
