#include "confera_shared/ProductTexts.h"

#include <QStringList>

namespace confera {

QString chooseLanguageText(const QString& text, const QString& key) {
    if (!text.startsWith(QLatin1String("@:")))
        return text;
    const QStringList parts = text.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    const QString wanted = key + QLatin1Char(':');
    for (const QString& part : parts) {
        if (part.startsWith(wanted))
            return part.mid(wanted.size());
    }
    return parts.first().mid(2);
}

QString joinWebUrl(const QString& base, const QString& path) {
    if (path.startsWith(QLatin1Char('/')))
        return base + path;
    return base + QLatin1Char('/') + path;
}

}  // namespace confera
