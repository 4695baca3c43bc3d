#include "confera_logic/ErrorTexts.h"

#include <QCoreApplication>

#include "qtutil/CustomTextTable.h"

namespace confera {

namespace {

enum ErrTextWord { kErrNoWord, kErrMeetingWord, kErrHostWord, kErrMeetingAndHost };

struct SdkErrText {
    const char* text;
    ErrTextWord words;
};

const SdkErrText kSdkErrTexts[] = {
    {QT_TRANSLATE_NOOP("QObject", "No error"), kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "Unknow error"), kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "Not enough memory"), kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "Application err"), kErrNoWord},
    {QT_TRANSLATE_NOOP(
         "QObject", "Version does not match, please download the latest version from the official website."),
     kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "The %1 parameter error"), kErrMeetingWord},
    {QT_TRANSLATE_NOOP("QObject", "Network initialization failed"), kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject",
                       "Voice engine initialization failed, please restart the computer and try again."),
     kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "No server information"), kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "Server not responding"), kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "Create a connection failure"), kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "Socket exception"), kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "Network communication timeout"), kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "The connection was closed"), kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "The connection was lost"), kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "Server exception"), kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "%1 number is incorrect"), kErrMeetingWord},
    {QT_TRANSLATE_NOOP("QObject", "%1 does not exist or has ended"), kErrMeetingWord},
    {QT_TRANSLATE_NOOP("QObject", "User does not exist or the password is incorrect"), kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "The %1 has been lock, please contact the %2"), kErrMeetingAndHost},
    {QT_TRANSLATE_NOOP("QObject", "Nickname format error"), kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "Nickname reduplicate"), kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "Do not have permission"), kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "There is not enough balance"), kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "There is not enough seats"), kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "PIN code error"), kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "Field reduplicate"), kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "Can't repeat the invitation"), kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "No invitation information"), kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "Invalid term type"), kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "No pstn %1"), kErrHostWord},
    {QT_TRANSLATE_NOOP("QObject", "The %1 required resource allocation failure"), kErrMeetingWord},
    {QT_TRANSLATE_NOOP("QObject", "Only invitees can join the %1"), kErrMeetingWord},
    {QT_TRANSLATE_NOOP("QObject", "This account has been attending the %1"), kErrMeetingWord},
    {QT_TRANSLATE_NOOP("QObject", "Too many members opened microphone"), kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "Operation failure"), kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "No permission to start broadcast, Please contact us!"), kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "There are sensitive terms in your chat. Please edit and send again."),
     kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "Luck draw not exists."), kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "Failed to configure luck draw."), kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "Failed to join luck draw."), kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "Failed to annouce lucky draw."), kErrNoWord},
    {QT_TRANSLATE_NOOP("QObject", "Third party liveison."), kErrNoWord},
};

QString errTextTr(const char* text) { return QCoreApplication::translate("QObject", text); }

}  // namespace

QString getSDKErrDesc(int code) {
    constexpr int count = int(sizeof(kSdkErrTexts) / sizeof(kSdkErrTexts[0]));
    if (code < 0 || code >= count)
        return errTextTr("ErrCode:%1").arg(code);
    const SdkErrText& entry = kSdkErrTexts[code];
    QString text = errTextTr(entry.text);
    switch (entry.words) {
    case kErrMeetingWord: return text.arg(qtutil::getLiveRoleName());
    case kErrHostWord: return text.arg(qtutil::getHostRoleName());
    case kErrMeetingAndHost: return text.arg(qtutil::getLiveRoleName(), qtutil::getHostRoleName());
    case kErrNoWord: break;
    }
    return text;
}

QString getQuesStateText(int state) {
    switch (state) {
    case 0: return errTextTr("Not replay");
    case 1: return errTextTr("Replying...");
    case 2: return errTextTr("Not public");
    case 3: return errTextTr("Published");
    case 4: return errTextTr("Deleted");
    default: return QString();
    }
}

QString getRoleName(int role) {
    switch (role) {
    case 0: return qtutil::getNormalRoleName();
    case 1: return qtutil::getDemoRoleName();
    case 2: return qtutil::getHostRoleName();
    case 4: return errTextTr("Telephone %1").arg(qtutil::getHostRoleName());
    case 8: return qtutil::getAssistantRoleName();
    default: return QString();
    }
}

QString getRolesText(int roles, const QString& separator) {
    QString text;
    if (roles & 2)
        text += getRoleName(2) + separator;
    if (roles & 1)
        text += getRoleName(1) + separator;
    if (roles & 4)
        text += getRoleName(4) + separator;
    if ((roles & 8) && !(roles & 3))
        text += getRoleName(8) + separator;
    if (!separator.isEmpty() && text.endsWith(separator))
        text.chop(separator.size());
    return text;
}

}  // namespace confera
