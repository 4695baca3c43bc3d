#include "confera_logic/NetStatusRules.h"

#include <QCoreApplication>
#include <QDateTime>

namespace confera {

namespace {
QString NetStatusText(const char* text) { return QCoreApplication::translate("DlgNet", text); }
}  // namespace

QString netVerdict(int stateValue) {
    switch (stateValue) {
    case 5:
    case 6: return NetStatusText("Network is poor");
    case 7:
    case 8: return NetStatusText("Network is midding");
    case 9: return NetStatusText("Network is good");
    case 10: return NetStatusText("Network is great");
    default: return NetStatusText("Network is unusable");
    }
}

QString netAdvice(int stateValue, bool wireless, const QString& liveWord) {
    if (stateValue == 7 || stateValue == 8)
        return NetStatusText("Please improve network bandwidth");
    if (stateValue == 9 || stateValue == 10)
        return NetStatusText("The %1 can be used normally").arg(liveWord);
    return wireless ? NetStatusText("Please connect net by wired,Don't use wireless WIFI")
                    : NetStatusText("Please check your network");
}

QString probeRowText(uint32_t secsSinceEpoch, int32_t delayMs) {
    const QString time = QDateTime::fromSecsSinceEpoch(qint64(secsSinceEpoch))
                             .toLocalTime()
                             .toString(QStringLiteral("hh:mm:ss"));
    if (delayMs < 0)
        return NetStatusText("%1 time out!").arg(time);
    if (delayMs <= kFastProbeMs)
        return NetStatusText("%1 delay <10ms").arg(time);
    return NetStatusText("%1 delay =%2ms").arg(time).arg(delayMs);
}

QString networkTypeLine(bool wireless, int connectionType, int accessId) {
    return NetStatusText("Networking:%1,%2,%3")
        .arg(wireless ? NetStatusText("WIFI") : NetStatusText("Wired"),
             connectionType == 2 ? NetStatusText("TCP") : NetStatusText("UDP"), QString::number(accessId));
}

QPoint netDialogPosition(QPoint iconBottomLeft, QSize icon, QSize dialog, QSize mainWindow) {
    QPoint p = iconBottomLeft;
    if (p.x() + dialog.width() > mainWindow.width())
        p.setX(p.x() + icon.width() - dialog.width());
    if (p.y() + dialog.height() > mainWindow.height()) {
        const int y = p.y() - dialog.height() - icon.height();
        if (y >= 0)
            p.setY(y);
    }
    return p;
}

}  // namespace confera
