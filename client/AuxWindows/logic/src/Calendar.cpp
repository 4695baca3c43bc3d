#include "AuxWindowsLogic/Calendar.h"

#include <ctime>

#include "utilix/TimeUtil.h"

std::vector<stCalendarCell> FillMonth(stYearMonth shown, const std::map<int, int>& counts, int iy, int im,
                                      int id) {
    SYSTEMTIME first{};
    first.wYear = static_cast<WORD>(shown.year);
    first.wMonth = static_cast<WORD>(shown.month);
    first.wDay = 1;
    int firstWeekday = GetDayOfWeek(first);
    int days = GetMonthDays(shown.year, shown.month);
    std::vector<stCalendarCell> cells(kCalendarCells);
    for (int i = 0; i < kCalendarCells; ++i) {
        int day = i - firstWeekday + 1;
        if (firstWeekday < 0 || day < 1 || day > days)
            continue;
        stCalendarCell& c = cells[i];
        c.text = std::to_string(day);
        c.userData =
            std::to_string(shown.year) + "-" + std::to_string(shown.month) + "-" + std::to_string(day);
        c.enabled = counts.count(day) > 0;
        c.selected = day == id && shown.month == im && shown.year == iy;
    }
    return cells;
}

std::string CalendarTitle(stYearMonth m) {
    char buf[32];
    snprintf(buf, sizeof buf, "%04d年%d月", m.year, m.month);
    return buf;
}

std::pair<std::string, std::string> MonthRange(stYearMonth m) {
    auto text = [](int y, int mo) { return std::to_string(y) + "-" + std::to_string(mo) + "-1"; };
    if (m.month == 12)
        return {text(m.year, 12), text(m.year + 1, 1)};
    return {text(m.year, m.month), text(m.year, m.month + 1)};
}

stYearMonth PrevYear(stYearMonth m) {
    if (m.year > 2000)
        --m.year;
    return m;
}

stYearMonth NextYear(stYearMonth m) {
    ++m.year;
    return m;
}

stYearMonth PrevMonth(stYearMonth m) {
    m.month = m.month == 1 ? 12 : m.month - 1;
    return m;
}

stYearMonth NextMonth(stYearMonth m) {
    m.month = m.month == 12 ? 1 : m.month + 1;
    return m;
}

std::string CallDurationText(int64_t seconds) { return GetTimeSpanFormatStr(seconds & 0xFFFFFFFF); }

std::string CallTypeText(const stCallRecord& r, bool* missed) {
    *missed = r.direction == 1 && r.duration == 0;
    if (r.direction == 1)
        return r.duration ? "呼入电话" : "未接来电";
    return r.duration ? "呼出电话" : "已取消";
}

bool SameLocalDay(int64_t a, int64_t b) {
    time_t ta = a, tb = b;
    struct tm ma = {}, mb = {};
    localtime_r(&ta, &ma);
    localtime_r(&tb, &mb);
    return ma.tm_year == mb.tm_year && ma.tm_yday == mb.tm_yday;
}

std::string CallDayHeader(int64_t t, int64_t now) {
    if (SameLocalDay(t, now))
        return "今天";
    if ((now - t) / 86400 == 1)
        return "昨天";
    return GetTimeStr(t, "%m月%d日");
}
