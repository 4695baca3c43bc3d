// Start-up decisions of the meeting shell, made from settings and texts alone. Plain functions,
// callable from any thread.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "confera_shared/UrlProtocol.h"

namespace confera {

// Seconds without user activity before the auto-exit signal: negative or above 30 days gives
// 30 days, 0 gives 6 hours.
constexpr int kMaxAutoExitSecs = 2592000;
constexpr int kDefaultAutoExitSecs = 21600;
int normalizeAutoExitSecs(int secs);

// The engine's bridge word for CFG/bridgeType read as a number: 2 "meeting", 3 "monitor", else "".
QString bridgeWord(const QString& bridgeTypeText);

// The comparable part of a URL protocol: the text before its first ':' and before its first '.'
// (each only when found after the first character), lower-cased.
QString urlProtocolKey(const QString& protocol);

enum class UrlProtocolCheck { Ok, NoPrefix, Mismatch };
// The command's prefix against the product's protocol. NoPrefix: the prefix has no ':' or starts
// with one (failed without a message).
UrlProtocolCheck checkUrlProtocol(const QString& prefix, const QString& productProtocol);

// CFG/Language as used: empty gives "zh_CN", which the caller writes back (writeBack set).
QString effectiveLanguage(const QString& stored, bool* writeBack);

// The translation files to load for a language, relative to the application folder: Qt's own and
// the meeting texts; none for "en_US", whose texts are the source texts.
QStringList translatorFiles(const QString& language);

// The single-instance block's name: the -SMNAME parameter, else "NBLIVE_" and the skin key.
QString instanceBlockName(const QString& smName, const QString& skinKey);

// Whether CFG/mgrExistWhenUpdate asks for the management client on start (exactly 1).
inline bool startsManagerOnStart(int mgrExistWhenUpdate) { return mgrExistWhenUpdate == 1; }

// The run-information line logged after start and after each login.
QString runInfoText(const QString& version, const QString& pcId, const QString& ip, int meetId);
// That line for this run: the installed version, the PC id, the local IP and the meeting id.
QString meetingRunInfo();

// The log report's name and its servers: the second ';'-part of -LOGCFG (empty parts kept) in the
// local 8-bit code page, else the built-in pair.
inline const char* const kReportName = "net_win32";
inline const char* const kDefaultReportServers = "log1.tavlo.example:12005;log2.tavlo.example:12005";
QByteArray reportServers(const QString& logCfg);

}  // namespace confera
