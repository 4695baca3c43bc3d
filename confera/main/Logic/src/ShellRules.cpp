/*
 * Small rules that turn stored or received settings into usable values, mostly by replacing
 * missing or out-of-range input with a default. They keep no state; meetingRunInfo alone collects
 * live values, which it hands to runInfoText for formatting.
 */
#include "confera_logic/ShellRules.h"

#include "confera_logic/ShellKeys.h"
#include "qtutil/CAppParameterI.h"
#include "qtutil/HostAddress.h"
#include "qtutil/IniFile.h"

namespace confera {

int normalizeAutoExitSecs(int secs) {
    // A negative value becomes the maximum, not the default; the default is kept for exactly 0.
    if (secs < 0 || secs > kMaxAutoExitSecs)
        secs = kMaxAutoExitSecs;
    return secs == 0 ? kDefaultAutoExitSecs : secs;
}

QString bridgeWord(const QString& bridgeTypeText) {
    bool ok = false;
    int type = bridgeTypeText.trimmed().toInt(&ok);
    if (!ok)
        return QString();
    if (type == 2)
        return QString::fromStdString(BRIDGE_TYPE_MEETING);
    if (type == 3)
        return QString::fromStdString(BRIDGE_TYPE_MONITOR);
    return QString();
}

QString urlProtocolKey(const QString& protocol) {
    QString key = protocol;
    int colon = key.indexOf(QLatin1Char(':'));
    if (colon > 0)
        key.truncate(colon);
    int dot = key.indexOf(QLatin1Char('.'));
    if (dot > 0)
        key.truncate(dot);
    return key.toLower();
}

UrlProtocolCheck checkUrlProtocol(const QString& prefix, const QString& productProtocol) {
    // Only the prefix needs a colon with text before it; the product's protocol may come without
    // one.
    if (prefix.indexOf(QLatin1Char(':')) <= 0)
        return UrlProtocolCheck::NoPrefix;
    return urlProtocolKey(prefix) == urlProtocolKey(productProtocol) ? UrlProtocolCheck::Ok
                                                                     : UrlProtocolCheck::Mismatch;
}

QString effectiveLanguage(const QString& stored, bool* writeBack) {
    bool empty = stored.isEmpty();
    if (writeBack)
        *writeBack = empty;
    return empty ? QStringLiteral("zh_CN") : stored;
}

QStringList translatorFiles(const QString& language) {
    if (language == QLatin1String("en_US"))
        return {};
    return {QStringLiteral("./Res/qt_") + language + QStringLiteral(".qm"),
            QStringLiteral("./Res/NBLive_") + language + QStringLiteral(".qm")};
}

QString instanceBlockName(const QString& smName, const QString& skinKey) {
    return smName.isEmpty() ? QStringLiteral("NBLIVE_") + skinKey : smName;
}

QString runInfoText(const QString& version, const QString& pcId, const QString& ip, int meetId) {
    // The multi-argument arg() replaces the markers in one pass, so a "%2" inside a value stays as
    // it is.
    return QStringLiteral("version:%1;client:%2;clientIP:%3;module:confera;conferenceID:%4;termID:-1;")
        .arg(version, pcId, ip, QString::number(meetId));
}

QString meetingRunInfo() {
    char ip[16] = {};
    qtutil::getLocalIpText(ip);
    return runInfoText(qtutil::getUpdateInfoVer(), qtutil::getUsrId(), QString::fromLatin1(ip),
                       qtutil::CAppParameterI::instance().getMeetID());
}

QByteArray reportServers(const QString& logCfg) {
    const QStringList parts = logCfg.split(QLatin1Char(';'));
    // The second field is the one wanted: "a;b;c" gives "b". Without a semicolon the default
    // applies, but "a;" gives an empty result.
    if (parts.size() < 2)
        return QByteArray(kDefaultReportServers);
    return parts.at(1).toLocal8Bit();
}

}  // namespace confera
