// Time texts. Times are seconds since 1970-01-01 UTC; texts are in local time.
#pragma once

#include <QDateTime>
#include <QString>

#include "qtutil/Namespace.h"

namespace QTUTIL_HIDDEN qtutil {

QDateTime secsToLocalDateTime(int secs);
// "yyyy-MM-dd hh:mm:ss" in UTC (date from the first 10 characters, time from index 11) to the
// same form in local time.
QString utcToLocalTimeText(const QString& utc);
inline QString utcTextToLocalText(const QString& utc) { return utcToLocalTimeText(utc); }
// "hh:mm:ss" when the local date is today, else "hh:mm:ss (yyyy-MM-dd)".
QString secsToTimeText(int secs);
// "hh:mm" when today, else "hh:mm (yyyy-MM-dd)".
QString secsToShortTimeText(int secs);
// A duration: "hh:" only when there are hours, then "mm:ss".
QString secsToTimeStr(int secs);
// A duration as "hh:mm:ss" (hours not limited to two digits).
QString secsToHmsStr(int secs);

}  // namespace qtutil
