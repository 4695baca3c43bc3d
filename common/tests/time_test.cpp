// Time and size texts, in a pinned time zone.
#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "testing/TempEnv.h"
#include "utilix/TimeUtil.h"

namespace {

class TimeTest : public vt::test::TempEnvTest {};  // TZ=Asia/Shanghai

int64_t LocalStamp(int y, int mo, int d, int h = 12, int mi = 0, int s = 0) {
    struct tm tm = {};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    tm.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&tm));
}

struct tm LocalNow() {
    time_t now = time(nullptr);
    struct tm tm;
    localtime_r(&now, &tm);
    return tm;
}

FILETIME FromUnix(int64_t seconds) {
    uint64_t v = static_cast<uint64_t>(seconds * 10000000 + 116444736000000000LL);
    FILETIME ft;
    ft.dwLowDateTime = static_cast<DWORD>(v);
    ft.dwHighDateTime = static_cast<DWORD>(v >> 32);
    return ft;
}

// "d" stands for a digit, anything else for itself.
bool Matches(const std::string& text, const std::string& shape) {
    if (text.size() != shape.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (shape[i] == 'd' ? !isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i])
            return false;
    return true;
}

}  // namespace

TEST(TransFileSize, Table) {
    const struct {
        int64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0B"},
        {1023, "1023B"},
        {1024, "1.00K"},
        {1536, "1.50K"},
        {1048575, "1024.00K"},
        {1048576, "1.00M"},
        {1073741824, "1.00G"},
        {5368709120LL, "5.00G"},
        {-1, "-1B"},
        {1100, "1.07K"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TransFileSize(c.bytes), c.text) << c.bytes;
}

TEST(TimeSpan, Texts) {
    const struct {
        int64_t seconds;
        const char* text;
    } formatCases[] = {
        {3600, "60分0秒"},  {59, "59秒"},        {60, "60秒"},          {61, "1分1秒"}, {3661, "1小时1分1秒"},
        {7200, "2小时0秒"}, {3660, "1小时60秒"}, {3720, "1小时2分0秒"}, {0, "0秒"},
    };
    for (const auto& c : formatCases)
        EXPECT_EQ(GetTimeSpanFormatStr(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(GetTimeSpanStr(86400 + 3600 + 60 + 1), "剩余1天1时1分1秒");
    EXPECT_EQ(GetTimeSpanStr(0), "剩余0天0时0分0秒");
    EXPECT_EQ(GetTimeSpanStr(100LL * 86400 + 59), "剩余100天0时0分59秒");
}

TEST(Calendar, MonthDaysAndWeekDays) {
    EXPECT_EQ(GetMonthDays(2000, 2), 29);
    EXPECT_EQ(GetMonthDays(1900, 2), 28);
    EXPECT_EQ(GetMonthDays(2024, 2), 29);
    EXPECT_EQ(GetMonthDays(2015, 13), 31);
    EXPECT_EQ(GetMonthDays(2015, 4), 30);

    const struct {
        WORD y, m, d;
        int expected;
    } days[] = {{2024, 1, 1, 1},   {2000, 2, 29, 2},  {1970, 1, 1, 4},
                {2023, 2, 29, -2}, {2023, 13, 1, -2}, {2023, 1, 0, -2}};
    for (const auto& c : days) {
        SYSTEMTIME st;
        st.wYear = c.y;
        st.wMonth = c.m;
        st.wDay = c.d;
        st.wHour = 99;  // time fields are not looked at
        EXPECT_EQ(GetDayOfWeek(st), c.expected) << c.y << "-" << c.m << "-" << c.d;
    }
}

TEST_F(TimeTest, FormatsInLocalTime) {
    EXPECT_EQ(GetTimeStr(0, "%Y-%m-%d %H:%M:%S"), "1970-01-01 08:00:00");
    EXPECT_EQ(GetTimeStr(1577836800, "%Y年%m月%d日"), "2020年01月01日");
    EXPECT_EQ(GetTimeStr(-1, "%Y"), "");
    EXPECT_EQ(GetTimeStr(40000000000LL, "%Y"), "");       // after the year 3000
    EXPECT_EQ(GetTimeStr(0, std::string(200, 'x')), "");  // longer than 127 characters
    EXPECT_EQ(GetTimeStr(0, std::string(127, 'x')), std::string(127, 'x'));

    EXPECT_TRUE(Matches(GetCurTime(), "dddd-dd-dd dd:dd:dd"));
    EXPECT_TRUE(Matches(GetCurTimeForFilename(), "dddddddddddddd"));
    time_t before = time(nullptr) - 30 * 86400;
    struct tm b;
    localtime_r(&before, &b);
    char expected[16];
    strftime(expected, sizeof expected, "%Y-%m-%d", &b);
    EXPECT_EQ(GetBeforeTime("%Y-%m-%d", 1), expected);
}

TEST_F(TimeTest, DateTimeTextsRelativeToToday) {
    struct tm now = LocalNow();
    const int y = now.tm_year + 1900, m = now.tm_mon + 1, d = now.tm_mday;
    const int64_t todayEarly = LocalStamp(y, m, d, 0, 0, 5);
    EXPECT_EQ(TransDateTime(todayEarly), "00:00:05");
    EXPECT_EQ(TransShortDateTime(todayEarly), "00:00");

    // The same day of last month (or of last year's December) shows the full date.
    int pm = m == 1 ? 12 : m - 1, py = m == 1 ? y - 1 : y;
    int64_t lastMonth = LocalStamp(py, pm, std::min(d, 28), 9, 8, 7);
    char full[32];
    snprintf(full, sizeof full, "%04d-%02d-%02d 09:08:07", py, pm, std::min(d, 28));
    EXPECT_EQ(TransDateTime(lastMonth), full);

    // New Year's Day of last year: year and month.
    char ym[16];
    snprintf(ym, sizeof ym, "%04d-01", y - 1);
    EXPECT_EQ(TransShortDateTime(LocalStamp(y - 1, 1, 1)), ym);

    // Another day of this year: month and day.
    int od = (m == 1 && d == 1) ? 2 : 1;
    char md[16];
    snprintf(md, sizeof md, "01-%02d", od);
    EXPECT_EQ(TransShortDateTime(LocalStamp(y, 1, od)), md);
}

TEST_F(TimeTest, ParsesTimeStamps) {
    EXPECT_EQ(GetTimeStampByStr("2020-01-01 08:00:00"), 1577836800);
    EXPECT_EQ(GetTimeStampByStr("%d/%d/%d", "2020/1/1"), 1577808000);  // unset fields are 0
    const char* invalid[] = {"", "1899-12-31 00:00:00", "2020-13-01 00:00:00", "2020-02-30 00:00:00",
                             "2020-01-01 24:00:00", "2020-01-01 00:60:00", "garbage",
                             // past the range of int: no wrapped value is taken for a time
                             "2020-01-01 08:00:4294967296", "4294969316-01-01 08:00:00"};
    for (const char* text : invalid)
        EXPECT_EQ(GetTimeStampByStr(text), 0) << text;
    EXPECT_EQ(GetTimeStampByStr(nullptr), 0);

    EXPECT_EQ(StringToTimeStamp(nullptr, "2020-01-01"), 0);
    EXPECT_EQ(StringToTimeStamp("%d-%d-%d", nullptr), 0);
    EXPECT_EQ(StringToTimeStamp("%d-%d-%d %d:%d:%d", "2020-13-01 00:00:00"),
              LocalStamp(2021, 1, 1, 0, 0, 0));  // rolls over
    EXPECT_EQ(StringToTimeStamp("%d-%d-%d", "2020-01-4294967297"), -1);
    EXPECT_EQ(StringToTimeStamp("%4d%2d%2d%2d%2d%2d", "20200101080000"), LocalStamp(2020, 1, 1, 8, 0, 0));
}

TEST(TimeZones, ClockChangeGapDoesNotExist) {
    vt::test::TempEnv env("Europe/Berlin");
    EXPECT_EQ(GetTimeStampByStr("2021-03-28 02:30:00"), 0);
    EXPECT_EQ(GetTimeStampByStr("2021-03-28 03:30:00"), 1616895000);
}

TEST(FileTimes, Conversions) {
    int64_t t = -7;
    FileTimeToTime_t(FromUnix(1577836800), &t);
    EXPECT_EQ(t, 1577836800);
    FILETIME early;  // 1601-01-01 + 1 s, before 1970: negative, truncated
    early.dwLowDateTime = 10000000;
    FileTimeToTime_t(early, &t);
    EXPECT_EQ(t, -11644473599LL);

    EXPECT_EQ(FileTimeToString(FromUnix(1577836800 + 3723), nullptr), "20200101010203");
    EXPECT_EQ(FileTimeToString(FromUnix(1577836800), "%d/%d/%d %d-%d-%d"), "2020/1/1 0-0-0");
    FILETIME bad;
    bad.dwHighDateTime = 0x80000000u;
    EXPECT_EQ(FileTimeToString(bad, nullptr), "");

    int64_t valid = 0, negative = -5;
    EXPECT_TRUE(IsTimeValid(&valid));
    EXPECT_FALSE(IsTimeValid(&negative));
    EXPECT_FALSE(IsTimeValid(nullptr));
}
