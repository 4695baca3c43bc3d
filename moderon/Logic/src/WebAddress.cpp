#include "moderon_logic/WebAddress.h"

#include <QUrl>

namespace moderon {

QString webQueryUrl(const QString& base, const QueryItems& items) {
    QString url = base;
    QChar separator = QLatin1Char('?');
    for (const auto& item : items) {
        url += separator + item.first + QLatin1Char('=') +
               QString::fromLatin1(QUrl::toPercentEncoding(item.second));
        separator = QLatin1Char('&');
    }
    return url;
}

QString urlForLog(const QString& url) {
    int cut = url.indexOf(QLatin1Char('?'));
    const int hash = url.indexOf(QLatin1Char('#'));
    if (cut < 0 || (hash >= 0 && hash < cut))
        cut = hash;
    return cut < 0 ? url : url.left(cut);
}

QString accountManagementUrl(const QString& page, const QString& account, const QString& passwordHash) {
    return webQueryUrl(page,
                       {{QStringLiteral("name"), account}, {QStringLiteral("accesskey"), passwordHash}});
}

QString liveEditUrl(const QString& page, const QString& account, const QString& passwordHash, int liveId) {
    return webQueryUrl(page, {{QStringLiteral("UserName"), account},
                              {QStringLiteral("UserPswd"), passwordHash},
                              {QStringLiteral("Confid"), QString::number(liveId)}});
}

QString liveCreateUrl(const QString& page, const QString& account, const QString& passwordHash,
                      const QString& subject, const QString& description) {
    return webQueryUrl(page, {{QStringLiteral("UserName"), account},
                              {QStringLiteral("UserPswd"), passwordHash},
                              {QStringLiteral("LiveName"), subject},
                              {QStringLiteral("MeetDescrip"), description}});
}

}  // namespace moderon
