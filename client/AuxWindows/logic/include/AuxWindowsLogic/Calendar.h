// The history calendar's month and the call-record popup's texts.
#pragma once

#include "Records/CallRecords.h"
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct stCalendarCell {
    std::string text;       // the day number, or "" outside the month
    std::string userData;   // "%d-%d-%d" of the day
    bool enabled = false;   // the conversation has records that day
    bool selected = false;  // the day the history page showed
};

struct stYearMonth {
    int year = 2000;
    int month = 1;
};

// Six weeks of seven days, Sunday first.
inline constexpr int kCalendarCells = 42;
std::vector<stCalendarCell> FillMonth(stYearMonth shown, const std::map<int, int>& countsByDay,
                                      int initialYear, int initialMonth, int initialDay);
std::string CalendarTitle(stYearMonth shown);  // "%04d年%d月"
// The day query's range: the month's first day and the next month's first day ("%d-%d-%d").
std::pair<std::string, std::string> MonthRange(stYearMonth shown);
// The buttons: the year goes back no further than 2000; the month buttons stay in their year.
stYearMonth PrevYear(stYearMonth m);
stYearMonth NextYear(stYearMonth m);
stYearMonth PrevMonth(stYearMonth m);
stYearMonth NextMonth(stYearMonth m);

// "1小时1分1秒": hours over 3600 s, minutes over 60 s, then seconds.
std::string CallDurationText(int64_t seconds);
// "呼入电话", "未接来电" (missed: red), "呼出电话" or "已取消".
std::string CallTypeText(const stCallRecord& r, bool* missed);
// The day header of a call at t: "今天", "昨天" (one whole day before now), else "%m月%d日" (local).
std::string CallDayHeader(int64_t t, int64_t now);
bool SameLocalDay(int64_t a, int64_t b);
