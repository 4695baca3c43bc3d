// The lucky draw's decisions without a window: the configuration the dialog sends, the draw's
// prize check, the count-down time, the member pages and the folders a list file may not go to.
#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QTime>

#include "plenova/CBroadCast.h"

namespace luckdraw {

inline constexpr int kListLocal = 1;
inline constexpr int kListLive = 2;
inline constexpr int kRowHeight = 40;
inline constexpr int kExportPageSize = 1000;
inline constexpr int kResultLifetimeMs = 5000;

// The prize count as typed: a decimal integer, 0 when it is none ("abc", "").
int prizeCountOf(const QString& text);

// The configuration "Save" sends, from the form alone; the count-down is today at the time shown.
Plenova::LuckyDrawCfg cfgFromForm(bool localList, bool liveList, const QTime& cdTime, const QDate& today,
                                  bool autoDraw, const QString& prizeName, const QString& prizeCount);

// What "Luck draw" sends before the draw: nothing when name and count are those last reported,
// else the last reported configuration with the typed prize and the automatic draw off.
std::optional<Plenova::LuckyDrawCfg> cfgBeforeDraw(const Plenova::LuckyDrawCfg& current,
                                                   const QString& prizeName, const QString& prizeCount);

// The local time of day of a count-down end (hours and minutes).
QTime timeOfDay(uint32_t cdTime);

// Rows of a table page: the table's inner height over the row height, at least one.
int pageSizeFor(int tableHeight, int headerHeight, int scrollBarHeight);
bool pageUpEnabled(int currentPage);
bool pageDownEnabled(int rowsOnPage, int pageSize);

// True when file lies directly in folder (letter case ignored): the program folder is refused as
// the target of a template or an export.
bool fileIsInFolder(const QString& file, const QString& folder);

}  // namespace luckdraw
