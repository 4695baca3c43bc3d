/*
 * Formats a directory and its parameters as text, passing each value through redaction, and maps
 * live definition codes to list indexes with the screen resolution entry as fallback.
 */
#include "confera_logic/SettingRules.h"

#include "qtutil/Redact.h"

namespace confera {

QString aboutStateText(const QString& appDir, const QMap<QString, QString>& parameters) {
    QString text = appDir + QStringLiteral("\n\n");
    for (auto it = parameters.constBegin(); it != parameters.constEnd(); ++it) {
        const std::string value = qtutil::redactValue(it.key().toStdString(), it.value().toStdString());
        text += it.key() + QLatin1Char('=') + QString::fromStdString(value) + QLatin1Char('\n');
    }
    return text;
}

QVector<LiveDefinition> liveDefinitions(const QString& screenText) {
    return {{8, QStringLiteral("360P(640*360)"), 0},
            {10, QStringLiteral("480P(848*480)"), 1},
            {12, QStringLiteral("720P(1280*720)"), 2},
            {13, QStringLiteral("1080P(1920*1080)"), 3},
            {kScreenResolutionDefinition, screenText, 4}};
}

// Returns the entry's own index field, not its position in the list. With the list above, code 10
// gives 1 and an unlisted code gives 4; without a screen resolution entry an unlisted code gives
// -1.
int liveDefinitionIndex(const QVector<LiveDefinition>& list, int code) {
    int fallback = -1;
    for (const LiveDefinition& entry : list) {
        if (entry.code == code)
            return entry.index;
        if (entry.code == kScreenResolutionDefinition)
            fallback = entry.index;
    }
    return fallback;
}

}  // namespace confera
