/*
 * Derives a meeting's live address by inserting "/live" before a slash, and decides from scheme
 * and host whether a link may be opened.
 */
#include "confera_share_logic/ShareLinkRules.h"

#include <QUrl>

namespace confera {

QString liveUrlOf(const QString& meetingUrl) {
    const int scheme = meetingUrl.indexOf(QLatin1String("://"));
    const int slash = meetingUrl.indexOf(QLatin1Char('/'), scheme + 3);
    if (slash < 0)
        return meetingUrl;
    QString live = meetingUrl;
    live.insert(slash, QLatin1String("/live"));
    return live;
}

bool shareLinkMayOpen(const QString& link) {
    if (link.trimmed().isEmpty())
        return false;
    const QString target = link.contains(QLatin1String("://")) ? link : QStringLiteral("http://") + link;
    const QUrl url(target, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("ftp");
}

}  // namespace confera
