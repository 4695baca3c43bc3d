// The meeting's share link comes from the service: whatever it holds, the live link is the address
// with "/live" put in once (or the address unchanged), and a link that may be opened reaches the
// desktop's opener as an http, https or ftp address.
#include <QString>

#include "FuzzSupport.h"
#include "confera_share_logic/ShareLinkRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString meetingUrl = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    const QString live = confera::liveUrlOf(meetingUrl);
    if (live != meetingUrl) {
        const int at = live.indexOf(QLatin1String("/live"), meetingUrl.indexOf(QLatin1String("://")) + 3);
        fuzz::Check(at >= 0 && live.size() == meetingUrl.size() + 5,
                    "the live link is not the address plus /live");
        fuzz::Check(QString(live).remove(at, 5) == meetingUrl, "the live link changed more than one place");
    }
    for (const QString& link : {meetingUrl, live}) {
        if (!confera::shareLinkMayOpen(link))
            continue;
        // What the opener hands to the desktop (qtutil::openUrl).
        const QString target = link.contains(QLatin1String("://")) ? link : QStringLiteral("http://") + link;
        const QString scheme = target.section(QLatin1String("://"), 0, 0).toLower();
        fuzz::Check(scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                        scheme == QLatin1String("ftp"),
                    "a link of another kind would be opened");
    }
    return 0;
}
