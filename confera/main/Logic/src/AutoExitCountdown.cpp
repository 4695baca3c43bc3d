#include "confera_logic/AutoExitCountdown.h"

#include <QCoreApplication>

namespace confera {

namespace {
QString AutoExitText(const char* text) { return QCoreApplication::translate("AutoExitMeetConfirmDlg", text); }
}  // namespace

QString AutoExitCountdown::timeText(int seconds) {
    const int m = seconds / 60;
    const int s = seconds % 60;
    const QString minutes = m > 0 ? AutoExitText("%1 minutes").arg(m) : QString();
    return minutes + AutoExitText("%2 seconds").arg(s);
}

QString AutoExitCountdown::sentence(int seconds, const QString& meetingWord) {
    return AutoExitText("As a long time with no operation,\"%1\" later the %2 will exit automatically!")
        .arg(timeText(seconds), meetingWord);
}

bool AutoExitCountdown::tick(const QString& meetingWord, QString* text) {
    *text = sentence(m_remaining, meetingWord);
    --m_remaining;
    return m_remaining < 0;
}

}  // namespace confera
