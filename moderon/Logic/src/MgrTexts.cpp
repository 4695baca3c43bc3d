#include "moderon_logic/MgrTexts.h"

#include <QCoreApplication>

#include "qtutil/CustomTextTable.h"

namespace moderon {

namespace {

struct MgrErrText {
    int code;
    const char* text;
};

// QT_TRANSLATE_NOOP keeps the texts visible to the translation tools under the context "QObject".
const MgrErrText kMgrErrTexts[] = {
    {1, QT_TRANSLATE_NOOP("QObject", "unsupported client version")},
    {2, QT_TRANSLATE_NOOP("QObject", "account not exist")},
    {3, QT_TRANSLATE_NOOP("QObject", "account password is incorrect")},
    {4, QT_TRANSLATE_NOOP("QObject", "%1 password is incorrect")},
    {5, QT_TRANSLATE_NOOP("QObject", "unknown error")},
    {6, QT_TRANSLATE_NOOP("QObject", "the %1 has ended or id error")},
    {7, QT_TRANSLATE_NOOP("QObject", "start %1 failed")},
    {8, QT_TRANSLATE_NOOP("QObject", "create %1 failed")},
    {9, QT_TRANSLATE_NOOP("QObject", "the %1 subject can not be empty")},
    {10, QT_TRANSLATE_NOOP("QObject", "no used")},
    {11, QT_TRANSLATE_NOOP("QObject", "no permission to create %1")},
    {12, QT_TRANSLATE_NOOP("QObject", "no top-off companies can not create persistent %1")},
    {13, QT_TRANSLATE_NOOP("QObject", "too many persistent %1")},
    {14, QT_TRANSLATE_NOOP("QObject", "the %1 url error")},
    {15, QT_TRANSLATE_NOOP("QObject", "the name of join %1 can not be empty")},
    {16, QT_TRANSLATE_NOOP("QObject", "continuous try join %1 failed")},
    {17, QT_TRANSLATE_NOOP("QObject", "the %1 did not start")},
    {18, QT_TRANSLATE_NOOP("QObject", "the %1 ended")},
    {19, QT_TRANSLATE_NOOP("QObject", "the %1 not exist(invalid %1 id)")},
    {21, QT_TRANSLATE_NOOP("QObject", "This account can not be used in this product")},
    {22, QT_TRANSLATE_NOOP("QObject", "The current %1 only allows business users")},
    {23, QT_TRANSLATE_NOOP("QObject", "No access to the interface")},
    {27, QT_TRANSLATE_NOOP("QObject", "agents incorrect")},
    {30,
     QT_TRANSLATE_NOOP(
         "QObject", "Version is not correct, please download the latest version from the official website.")},
    {11000, QT_TRANSLATE_NOOP("QObject", "network communication error")},
    {11001, QT_TRANSLATE_NOOP("QObject", "abnormal message data")},
    {20001, QT_TRANSLATE_NOOP("QObject", "unknown error")},
    {20002, QT_TRANSLATE_NOOP("QObject", "call information could not be found.")},
    {20003, QT_TRANSLATE_NOOP("QObject",
                              "the other party has a call, please invite other users or try again later.")},
    {20004,
     QT_TRANSLATE_NOOP("QObject", "the other party is busy, please invite other users or try again later.")},
    {20005,
     QT_TRANSLATE_NOOP("QObject", "the user is offline, please invite other users or try again later.")},
    {20006, QT_TRANSLATE_NOOP("QObject", "invitation no answer")},
    {20007, QT_TRANSLATE_NOOP("QObject", "parameter error")},
    {20008, QT_TRANSLATE_NOOP("QObject", "user not exist")},
    {20009, QT_TRANSLATE_NOOP("QObject", "password error")},
    {20010, QT_TRANSLATE_NOOP("QObject", "the user is busy")},
    {20011, QT_TRANSLATE_NOOP("QObject", "the user rejects the call")},
    {20012, QT_TRANSLATE_NOOP("QObject", "network communication error")},
    {20013, QT_TRANSLATE_NOOP("QObject", "rsp data error")},
};

const char* const kMgrSkinPictures[] = {
    "mainTitleBk.png",
    "mainTitleBk_active.png",
    "status_online.png",
    "status_meeting.png",
    "status_leave.png",
    "status_busy.png",
    "status_online_act.png",
    "status_meeting_act.png",
    "status_leave_act.png",
    "status_busy_act.png",
    "userpic.png",
    "user_pic_online.png",
    "user_pic_offline.png",
    "loginBk.png",
    "action_userchange.png",
    "action_userchange_selected.png",
    "action_about.png",
    "action_about_selected.png",
    "action_exit.png",
    "action_exit_selected.png",
    "action_setting.png",
    "action_setting_selected.png",
    "qtabbutton_bottom.png",
    "qtabbutton_bottom_selected.png",
    "meetinglist.png",
    "meetinglist_hover.png",
    "meetinglist_pressed.png",
    "setting_pressed.png",
    "logo.png",
    "NoLive.png",
};

}  // namespace

QString getMgrErrDesc(int code) {
    for (const MgrErrText& entry : kMgrErrTexts) {
        if (entry.code != code)
            continue;
        QString text = QCoreApplication::translate("QObject", entry.text);
        if (text.contains(QLatin1String("%1")))
            text.replace(QLatin1String("%1"), qtutil::getLiveRoleName());
        return text;
    }
    return QCoreApplication::translate("QObject", "undefined error(%1)").arg(code);
}

QString getSkinPicPath(int number) {
    constexpr int count = int(sizeof(kMgrSkinPictures) / sizeof(kMgrSkinPictures[0]));
    if (number < 0 || number >= count)
        return QString();
    return QStringLiteral(":/Res/") + QLatin1String(kMgrSkinPictures[number]);
}

}  // namespace moderon
