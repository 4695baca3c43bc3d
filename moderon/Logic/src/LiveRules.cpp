#include "moderon_logic/LiveRules.h"

#include <algorithm>

#include <QCoreApplication>

namespace moderon {

bool liveMatchesSearch(const LiveSearchText& live, const QString& text) {
    return text.isEmpty() || live.subject.contains(text, Qt::CaseInsensitive) ||
           live.creator.contains(text, Qt::CaseInsensitive);
}

QVector<int> matchingLives(const QVector<LiveSearchText>& lives, const QString& text) {
    QVector<int> out;
    out.reserve(lives.size());
    for (int i = 0; i < lives.size(); ++i)
        if (liveMatchesSearch(lives.at(i), text))
            out.append(i);
    return out;
}

bool canEditLive(int userType, const QString& userId, int creatorId) {
    if (userType == 1)
        return true;
    bool ok = false;
    const int own = userId.trimmed().toInt(&ok);
    return ok && own == creatorId;
}

LiveStatusLook liveStatusLook(int status) {
    static const LiveStatusLook kLiveStatusLooks[] = {
        {QT_TRANSLATE_NOOP("moderon::MeetingInfo", "not start"), "lbNotStart"},
        {QT_TRANSLATE_NOOP("moderon::MeetingInfo", "has started"), "lbHasStart"},
        {QT_TRANSLATE_NOOP("moderon::MeetingInfo", "has ended"), "lbHasEnded"},
        {QT_TRANSLATE_NOOP("moderon::MeetingInfo", "playback"), "lbPlayback"},
        {QT_TRANSLATE_NOOP("moderon::MeetingInfo", "record"), "lbRecord"}};
    if (status >= 0 && status < 5)
        return kLiveStatusLooks[status];
    return {QT_TRANSLATE_NOOP("moderon::MeetingInfo", "unkown status"), "lbUnkwonStatus"};
}

LiveRowPlan planLiveRows(int existingRows, int shownLives) {
    LiveRowPlan plan;
    plan.reuse = std::min(existingRows, shownLives);
    plan.create = std::max(0, shownLives - existingRows);
    plan.hideFrom = shownLives;
    plan.listFace = shownLives > 0;
    return plan;
}

QString liveRowSuffix(int index) { return QStringLiteral("_%1").arg(index % 2); }

}  // namespace moderon
