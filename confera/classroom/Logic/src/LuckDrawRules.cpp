#include "confera_classroom_logic/LuckDrawRules.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace luckdraw {

int prizeCountOf(const QString& text) {
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    return ok ? n : 0;
}

Plenova::LuckyDrawCfg cfgFromForm(bool localList, bool liveList, const QTime& cdTime, const QDate& today,
                                  bool autoDraw, const QString& prizeName, const QString& prizeCount) {
    Plenova::LuckyDrawCfg cfg;
    cfg.listFlags = (localList ? 1u : 0u) | (liveList ? 2u : 0u);
    const QTime time = cdTime.isValid() ? QTime(cdTime.hour(), cdTime.minute()) : QTime(0, 0);
    cfg.cdTime = uint32_t(QDateTime(today, time, Qt::LocalTime).toSecsSinceEpoch());
    cfg.autoDraw = autoDraw;
    cfg.prizeName = prizeName.toStdString();
    cfg.prizeCount = prizeCountOf(prizeCount);
    return cfg;
}

std::optional<Plenova::LuckyDrawCfg> cfgBeforeDraw(const Plenova::LuckyDrawCfg& current,
                                                   const QString& prizeName, const QString& prizeCount) {
    const std::string name = prizeName.toStdString();
    const int count = prizeCountOf(prizeCount);
    if (name == current.prizeName && count == current.prizeCount)
        return std::nullopt;
    Plenova::LuckyDrawCfg cfg = current;
    cfg.prizeName = name;
    cfg.prizeCount = count;
    cfg.autoDraw = false;
    return cfg;
}

QTime timeOfDay(uint32_t cdTime) {
    const QTime t = QDateTime::fromSecsSinceEpoch(qint64(cdTime), Qt::LocalTime).time();
    return QTime(t.hour(), t.minute());
}

int pageSizeFor(int tableHeight, int headerHeight, int scrollBarHeight) {
    return qMax(1, (tableHeight - headerHeight - scrollBarHeight) / kRowHeight);
}

bool pageUpEnabled(int currentPage) { return currentPage > 1; }

bool pageDownEnabled(int rowsOnPage, int pageSize) { return rowsOnPage >= pageSize; }

bool fileIsInFolder(const QString& file, const QString& folder) {
    const auto cleanFolder = [](const QString& path) {
        QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        const QString canonical = QFileInfo(p).canonicalFilePath();
        return canonical.isEmpty() ? p : canonical;
    };
    if (folder.isEmpty())
        return false;
    return cleanFolder(QFileInfo(file).absolutePath()).compare(cleanFolder(folder), Qt::CaseInsensitive) == 0;
}

}  // namespace luckdraw
