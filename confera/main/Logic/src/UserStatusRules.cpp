/*
 * Turns a user's status record, a map from keys to UTF-8 strings, into the translated texts shown
 * for it, and parses the list of delays that comes as JSON. The line builders fetch their fields
 * through userStatusText and userStatusInt, so a missing field shows as an empty text or 0 and
 * never stops a line from being built.
 */
#include "confera_logic/UserStatusRules.h"

#include <QCoreApplication>
#include <QVariant>

#include "qtutil/MapJson.h"

namespace confera {

namespace {
// The context name is part of the lookup key, so changing it or a source text loses the
// translation.
QString StatusWidgetText(const char* text) { return QCoreApplication::translate("userStatusWidget", text); }
QString UpingPageText(const char* text) { return QCoreApplication::translate("userUpingPage", text); }
}  // namespace

QString userStatusText(const UserStatusRecord& record, const char* key) {
    auto it = record.find(key);
    return it == record.end() ? QString() : QString::fromUtf8(it->second.c_str());
}

int userStatusInt(const UserStatusRecord& record, const char* key) {
    bool ok = false;
    // Missing, empty and non-numeric fields all end up as 0, which callers cannot tell from a real
    // 0.
    const int value = userStatusText(record, key).trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

QString userStatusTitle(const QString& nickname) {
    return StatusWidgetText("%1's system status").arg(nickname);
}

QString userStatusCpuLine(const UserStatusRecord& record) {
    bool ok = false;
    double mhz = userStatusText(record, "cpuMHzSpeed").trimmed().toDouble(&ok);
    if (!ok)
        mhz = 0;
    // With "8" for cpuNuclear and "2400" for cpuMHzSpeed this gives "8*2.40GHz"; an unreadable
    // speed shows as 0.00.
    QString line = QStringLiteral("%1*%2GHz")
                       .arg(userStatusText(record, "cpuNuclear"), QString::number(mhz / 1000.0, 'f', 2));
    const QString temperature = userStatusText(record, "cpuTemperature");
    if (!temperature.isEmpty())
        line += QStringLiteral(" %1%2").arg(temperature, StatusWidgetText("centigrade"));
    return line;
}

QString userStatusNetworkLine(const UserStatusRecord& record) {
    QString type = userStatusText(record, "networkType");
    if (type == QLatin1String("WIRED"))
        type = StatusWidgetText("wired");
    // 2 alone means TCP; a missing or unreadable type is shown as UDP.
    const bool tcp = userStatusInt(record, "connectionType") == 2;
    return StatusWidgetText("Networking:%1,%2,%3")
        .arg(type, tcp ? StatusWidgetText("TCP") : StatusWidgetText("UDP"),
             userStatusText(record, "accessid"));
}

QString userStatusPercent(const UserStatusRecord& record, const char* key) {
    return userStatusText(record, key) + QLatin1Char('%');
}

// Scores outside 5 to 10, including 0, negative ones and 11, fall through to the last text.
QString netQualityText(int score) {
    if (score == 5 || score == 6)
        return UpingPageText("Network is poor");
    if (score == 7 || score == 8)
        return UpingPageText("Network is not good");
    if (score == 9)
        return UpingPageText("Network is good");
    if (score == 10)
        return UpingPageText("Network is very good");
    return UpingPageText("Oops, Network is very poor");
}

QString netQualityStyle(int score) {
    QString colour;
    if (score <= 6)
        colour = QStringLiteral("color: rgb(255,0,0);");
    else if (score <= 8)
        colour = QStringLiteral("color: rgb(255,85,0);");
    else
        colour = QStringLiteral("color: rgb(255,61,51);");
    return colour + QStringLiteral("font: bold 14px;");
}

// Input that is not a JSON array gives an empty list.
std::vector<StatusDelay> parseStatusDelays(const QByteArray& json) {
    std::vector<StatusDelay> delays;
    const QVariant parsed = qtutil::parseJson(json);
    if (!parsed.isValid() || parsed.type() != QVariant::List)
        return delays;
    for (const QVariant& entry : parsed.toList()) {
        const QVariantMap object = entry.toMap();
        // An entry that is no object still adds an element, with both numbers 0, so the list keeps
        // the array's length. The time is read as 64 bits because an unsigned value such as
        // 4000000000 does not fit an int.
        delays.push_back({uint32_t(object.value(QStringLiteral("time")).toLongLong()),
                          int32_t(object.value(QStringLiteral("delay")).toInt())});
    }
    return delays;
}

QString userStatusFailedText() { return UpingPageText("Failed to get the system status!"); }

QString userStatusLeftText(const QString& nickname, const QString& liveWord) {
    return StatusWidgetText("\"%1\" left this %2.").arg(nickname, liveWord);
}

}  // namespace confera
