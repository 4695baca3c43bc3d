#include <gtest/gtest.h>

#include "AuxWindowsLogic/Calendar.h"
#include "testing/TempEnv.h"

TEST(Calendar, MonthCells) {
    // September 2019 starts on a Sunday: day 1 in cell 0
    auto cells = FillMonth({2019, 9}, {{3, 2}}, 2019, 9, 3);
    EXPECT_EQ(cells[0].text, "1");
    EXPECT_EQ(cells[29].text, "30");
    EXPECT_EQ(cells[30].text, "");
    EXPECT_EQ(cells[2].userData, "2019-9-3");
    EXPECT_TRUE(cells[2].enabled);
    EXPECT_TRUE(cells[2].selected);
    EXPECT_FALSE(cells[3].enabled);  // shown, but no records
    // February of a leap year: 29 days; the initial day only in its own month and year
    auto feb = FillMonth({2020, 2}, {}, 2019, 2, 3);
    int days = 0;
    for (const auto& c : feb) {
        days += !c.text.empty();
        EXPECT_FALSE(c.selected);
    }
    EXPECT_EQ(days, 29);
    EXPECT_EQ(feb[6].text, "1");  // 2020-02-01 was a Saturday
}

TEST(Calendar, TitleRangeAndButtons) {
    EXPECT_EQ(CalendarTitle({2019, 9}), "2019年9月");
    EXPECT_EQ(MonthRange({2019, 12}), std::make_pair(std::string("2019-12-1"), std::string("2020-1-1")));
    EXPECT_EQ(MonthRange({2019, 3}), std::make_pair(std::string("2019-3-1"), std::string("2019-4-1")));
    EXPECT_EQ(PrevYear({2000, 1}).year, 2000);
    EXPECT_EQ(PrevYear({2001, 5}).year, 2000);
    EXPECT_EQ(NextYear({2019, 5}).year, 2020);
    stYearMonth dec = PrevMonth({2019, 1});
    EXPECT_EQ(dec.year, 2019);
    EXPECT_EQ(dec.month, 12);
    stYearMonth jan = NextMonth({2019, 12});
    EXPECT_EQ(jan.year, 2019);
    EXPECT_EQ(jan.month, 1);
}

TEST(Calendar, CallTexts) {
    const struct {
        int64_t s;
        const char* text;
    } durations[] = {{3600, "60分0秒"}, {60, "60秒"}, {3661, "1小时1分1秒"}, {59, "59秒"}};
    for (const auto& d : durations)
        EXPECT_EQ(CallDurationText(d.s), d.text);
    bool missed = false;
    EXPECT_EQ(CallTypeText({"1", "", 0, 1}, &missed), "未接来电");
    EXPECT_TRUE(missed);
    EXPECT_EQ(CallTypeText({"1", "", 5, 1}, &missed), "呼入电话");
    EXPECT_FALSE(missed);
    EXPECT_EQ(CallTypeText({"1", "", 5, 0}, &missed), "呼出电话");
    EXPECT_EQ(CallTypeText({"1", "", 0, 0}, &missed), "已取消");
}

TEST(Calendar, DayHeaders) {
    vt::test::TempEnv env("UTC");
    const int64_t now = 1704196800;  // 2024-01-02 12:00 UTC
    EXPECT_EQ(CallDayHeader(now - 3600, now), "今天");
    EXPECT_EQ(CallDayHeader(now - 30 * 3600, now), "昨天");      // 30 hours before, the day before
    EXPECT_EQ(CallDayHeader(now - 20 * 3600, now), "01月01日");  // the day before, less than a day ago
    EXPECT_EQ(CallDayHeader(now - 5 * 86400, now), "12月28日");
}
