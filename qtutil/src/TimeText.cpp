/*
 * Formats points in time as local text and durations as clock text. Points in time get their date
 * added when it is not today's.
 */
#include "qtutil/TimeText.h"

#include <QDate>
#include <QTime>

namespace QTUTIL_HIDDEN qtutil {

namespace {

QString withDateWhenNotToday(const QDateTime& t, const QString& timeFormat) {
    QString text = t.toString(timeFormat);
    // Today is taken at the time of the call, so the same moment can give a longer text after
    // midnight.
    if (t.date() != QDate::currentDate())
        text += t.toString(" (yyyy-MM-dd)");
    return text;
}

}  // namespace

QDateTime secsToLocalDateTime(int secs) { return QDateTime::fromSecsSinceEpoch(secs, Qt::LocalTime); }

QString utcToLocalTimeText(const QString& utc) {
    QDate date = QDate::fromString(utc.left(10), Qt::ISODate);
    // Starts at 11 to skip the single character between date and time, whether a space or a 'T'.
    QTime time = QTime::fromString(utc.mid(11), "hh:mm:ss");
    return QDateTime(date, time, Qt::UTC).toLocalTime().toString("yyyy-MM-dd hh:mm:ss");
}

QString secsToTimeText(int secs) { return withDateWhenNotToday(secsToLocalDateTime(secs), "hh:mm:ss"); }

QString secsToShortTimeText(int secs) { return withDateWhenNotToday(secsToLocalDateTime(secs), "hh:mm"); }

QString secsToTimeStr(int secs) {
    int hours = secs / 3600;
    QString text;
    if (hours > 0)
        text = QString::asprintf("%02d:", hours);
    // 3725 seconds give 01:02:05, while 65 give 01:05 because the hours are left out when 0.
    return text + QString::asprintf("%02d:%02d", secs % 3600 / 60, secs % 60);
}

QString secsToHmsStr(int secs) {
    // Hours are kept here, so 65 gives 00:01:05.
    return QString::asprintf("%02d:%02d:%02d", secs / 3600, secs % 3600 / 60, secs % 60);
}

}  // namespace qtutil
