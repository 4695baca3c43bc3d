// The web pages the management client opens: every query value percent-encoded (UTF-8, all but
// the unreserved characters), and a form of the address fit for a log line.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace moderon {

using QueryItems = QList<QPair<QString, QString>>;

// base + "?" + name=value pairs joined by "&", each value percent-encoded.
QString webQueryUrl(const QString& base, const QueryItems& items);
// The address without its query and fragment: account and password hash stay out of logs.
QString urlForLog(const QString& url);

// The pages, given the site's page address (CProductInfo::webUrl of the path).
QString accountManagementUrl(const QString& page, const QString& account, const QString& passwordHash);
QString liveEditUrl(const QString& page, const QString& account, const QString& passwordHash, int liveId);
QString liveCreateUrl(const QString& page, const QString& account, const QString& passwordHash,
                      const QString& subject, const QString& description);

// The paths of the pages on the web site.
inline constexpr const char* kAccountManagementPath = "/account_management";
inline constexpr const char* kLiveCreatePath = "/weblive/createlive";

}  // namespace moderon
