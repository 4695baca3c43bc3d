// The settings dialog's decisions: the About page's diagnostic text and the live page's
// definition list. Plain code, GUI thread.
#pragma once

#include <QMap>
#include <QString>
#include <QVector>

namespace confera {

// The About page's diagnostic text: the application folder, a blank line, then one "key=value"
// line per start-up parameter in key order, secrets (passwords, tokens, the account, the meeting
// password) replaced by "***".
QString aboutStateText(const QString& appDir, const QMap<QString, QString>& parameters);

// One entry of the live definition list.
struct LiveDefinition {
    int code = 0;
    QString text;
    int index = 0;
};
// The code of the screen-resolution entry; a code outside the list counts as it.
inline constexpr int kScreenResolutionDefinition = 14;
// The list in code order: 8 360P, 10 480P, 12 720P, 13 1080P, 14 the screen's resolution (its
// text is screenText, made by the caller from the primary screen).
QVector<LiveDefinition> liveDefinitions(const QString& screenText);
// The list index the engine's code selects.
int liveDefinitionIndex(const QVector<LiveDefinition>& list, int code);

}  // namespace confera
