#include "confera_logic/MainDlgRules.h"

#include <QDateTime>
#include <QRegularExpression>

namespace confera {

bool HotkeyGate::accept(int id, int64_t nowMs) {
    if (id == m_lastId && nowMs - m_lastMs < kRepeatMs)
        return false;
    m_lastId = id;
    m_lastMs = nowMs;
    return true;
}

HotkeyAction hotkeyAction(int id) {
    switch (id) {
    case 1: return HotkeyAction::ScreenShare;
    case 3: return HotkeyAction::Microphone;
    default: return HotkeyAction::None;
    }
}

QString meetingFolderName(const QString& localScheduleTime, const QString& subject) {
    static const QRegularExpression forbiddenInFolderName(QStringLiteral("[\\\\/:*?\"<>|]"));
    QString name = localScheduleTime.left(10);
    name.remove(QLatin1Char('-'));
    name += QLatin1Char('_');
    name += QString(subject).remove(forbiddenInFolderName);
    name += QLatin1Char('/');
    return name;
}

QString localScheduleTime(const QString& utcText) {
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    QDateTime time = QDateTime::fromString(utcText, format);
    if (!time.isValid())
        return QString();
    time.setTimeSpec(Qt::UTC);
    return time.toLocalTime().toString(format);
}

QString saveKindFolder(int kind) {
    static const char* const kSaveKindFolders[] = {"Recording/",       "Chat/",    "Docs/", "Rollcall/",
                                                   "NetDiskDownload/", "Question/"};
    if (kind < 0 || kind >= int(sizeof(kSaveKindFolders) / sizeof(kSaveKindFolders[0])))
        return QString();
    return QString::fromLatin1(kSaveKindFolders[kind]);
}

bool machineTooWeak(int cpuCount, uint32_t totalPhysMB) { return cpuCount < 2 || totalPhysMB < 800; }

bool WifiWarningGuard::tryOpen() {
    if (m_open || m_shown >= kMaxWarnings)
        return false;
    ++m_shown;
    m_open = true;
    return true;
}

QString brandSettingsFile(const QString& programFolder, const QString& brand) {
    return programFolder + brand.toLower() + QStringLiteral(".ini");
}

bool maximisesToWholeScreen(const QString& typeSetting) {
    return typeSetting.compare(QLatin1String("atm"), Qt::CaseInsensitive) == 0;
}

int kickoutExitKind(const QString& reason) {
    if (reason == QLatin1String("extrude"))
        return 5;
    if (reason == QLatin1String("seat"))
        return 6;
    return 4;
}

bool openMicAfterLogin(int loginSuccessCount, bool presenter, bool host, bool option2Set, bool pressureTest) {
    bool open = false;
    if (loginSuccessCount <= 1) {
        open = presenter || host;
        if (option2Set && host)
            open = false;
    }
    return open && !pressureTest;
}

}  // namespace confera

namespace confera {

bool loginFailureRetries(int code, bool bridgeLogin) {
    switch (code) {
    case 3:
    case 4:
    case 6:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 25:
    case 28:
    case 29: return false;
    default: return !bridgeLogin;
    }
}

bool updateAtLogin(const QString& unupdateWhenLogin) { return unupdateWhenLogin.trimmed().toInt() <= 0; }

}  // namespace confera
