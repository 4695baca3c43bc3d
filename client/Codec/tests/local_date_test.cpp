#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "Codec/LocalDate.h"
#include "testing/TempEnv.h"
#include "utilix/TimeUtil.h"

namespace {

std::string LocalDateText(const struct tm& f) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", f.tm_year + 1900, f.tm_mon + 1,
                  f.tm_mday, f.tm_hour, f.tm_min, f.tm_sec);
    return text;
}

// Both readings of one text agree, or the text names a time the clock passes twice and the new
// reading gives the earlier of the two instants.
void ExpectSameInstant(const std::string& text) {
    const int64_t byMktime = GetTimeStampByStr(text.c_str());
    const int64_t read = LocalDateTimeStamp(text.c_str());
    if (read == byMktime)
        return;
    ASSERT_NE(read, 0) << text;
    ASSERT_NE(byMktime, 0) << text;
    EXPECT_LT(read, byMktime) << text;
    struct tm a {
    }, b{};
    const time_t ta = static_cast<time_t>(read), tb = static_cast<time_t>(byMktime);
    ASSERT_TRUE(localtime_r(&ta, &a) && localtime_r(&tb, &b));
    EXPECT_EQ(LocalDateText(a), text);
    EXPECT_EQ(LocalDateText(b), text);
}

}  // namespace

// Every 20 minutes of a year (with changing seconds) in zones with and without clock changes,
// half-hour changes and changes at midnight: the times a clock skips read as 0, as before.
TEST(LocalDateTest, AgreesWithMktimeAcrossClockChanges) {
    for (const char* zone : {"Asia/Shanghai", "Europe/Berlin", "America/New_York", "Australia/Lord_Howe",
                             "America/Sao_Paulo", "UTC"}) {
        SCOPED_TRACE(zone);
        vt::test::TempEnv env(zone);
        int skipped = 0;
        for (int64_t u = 1735689600; u < 1735689600 + 366LL * 86400; u += 20 * 60 + 7) {
            const time_t fieldsAt = static_cast<time_t>(u);
            struct tm f {};
            ASSERT_TRUE(gmtime_r(&fieldsAt, &f));
            const std::string text = LocalDateText(f);
            ExpectSameInstant(text);
            skipped += LocalDateTimeStamp(text.c_str()) == 0;
        }
        if (std::string(zone) == "Europe/Berlin" || std::string(zone) == "America/New_York")
            EXPECT_GT(skipped, 0);
    }
}

TEST(LocalDateTest, Table) {
    vt::test::TempEnv env("Europe/Berlin");
    struct Case {
        const char* text;
        int64_t expected;
    };
    const Case cases[] = {
        {"2026-12-14 10:00:00", 1797238800},
        {"2026-07-01 12:30:15", 1782901815},
        {"2026-03-29 02:30:00", 0},           // skipped by the clock
        {"2026-10-25 02:30:00", 1792888200},  // passed twice: the earlier, summer time
        {"2024-02-29 00:00:00", 1709161200},
        {"2026-02-29 00:00:00", 0},
        {"2026-04-31 08:00:00", 0},
        {"2026-13-01 00:00:00", 0},
        {"2026-01-01 24:00:00", 0},
        {"1899-12-31 23:00:00", 0},
        {"2026-1-2 3:4:5", 1767319445},
        {"2026-01-02", 1767308400},
        // near the service's form, read as the general reading reads them
        {"2026-12-14 10:00:005", 1797238805},
        {"2026-12-14 10:00:00.9", 1797238800},
        {" 2026-12-14 10:00:00", 1797238800},
        {"2026-12-14T10:00:00", 1797202800},
        {"02026-12-14 10:00:00", 1797238800},
        {"", 0},
        {"date", 0},
        // a number past the range of int names no time (the overflow wraps to a valid one)
        {"2026-12-14 10:00:4294967296", 0},
        {"4294969322-12-14 10:00:00", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalDateTimeStamp(c.text), c.expected) << c.text;
        ExpectSameInstant(c.text);
    }
    EXPECT_EQ(LocalDateTimeStamp(nullptr), 0);
    vt::test::TempEnv shanghai;
    EXPECT_EQ(LocalDateTimeStamp("2026-12-14 10:00:00"), 1797213600);
}
