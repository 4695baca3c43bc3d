#include "Codec/LocalDate.h"

#include <ctime>

#include "utilix/StringUtil.h"

namespace {

struct LocalDateFields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The form the service writes, "YYYY-MM-DD hh:mm:ss" with no digit after it, read as sscanf reads
// it; false for any other text.
bool ReadPlainFields(const char* text, LocalDateFields& f) {
    static constexpr char kForm[] = "0000-00-00 00:00:00";
    for (size_t i = 0; i + 1 < sizeof kForm; ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kForm[i] == '0' ? !digit : text[i] != kForm[i])
            return false;
    }
    if (text[sizeof kForm - 1] >= '0' && text[sizeof kForm - 1] <= '9')
        return false;
    auto number = [&](size_t at, size_t digits) {
        int n = 0;
        for (size_t i = at; i < at + digits; ++i)
            n = n * 10 + (text[i] - '0');
        return n;
    };
    f.year = number(0, 4);
    f.month = number(5, 2);
    f.day = number(8, 2);
    f.hour = number(11, 2);
    f.minute = number(14, 2);
    f.second = number(17, 2);
    return true;
}

bool LocalAt(int64_t t, struct tm& out) {
    const time_t tt = static_cast<time_t>(t);
    return localtime_r(&tt, &out) != nullptr;
}

bool ShowsFields(int64_t t, const LocalDateFields& f) {
    struct tm tm {};
    return LocalAt(t, tm) && tm.tm_year == f.year - 1900 && tm.tm_mon == f.month - 1 && tm.tm_mday == f.day &&
           tm.tm_hour == f.hour && tm.tm_min == f.minute && tm.tm_sec == f.second;
}

}  // namespace

int64_t LocalDateTimeStamp(const char* text) {
    if (!text || !*text)
        return 0;
    LocalDateFields f;
    if (!ReadPlainFields(text, f)) {
        int* const fields[] = {&f.year, &f.month, &f.day, &f.hour, &f.minute, &f.second};
        bool overflow = false;
        ScanInts("%d-%d-%d %d:%d:%d", text, fields, 6, &overflow);
        if (overflow)
            return 0;
    }
    if (f.year < 1900 || f.month < 1 || f.month > 12 || f.day < 1 || f.day > 31 || f.hour < 0 ||
        f.hour > 23 || f.minute < 0 || f.minute > 59 || f.second < 0 || f.second > 59)
        return 0;
    // The fields read as UTC; the local instant lies one of the zone's offsets around it away.
    const int64_t asUtc =
        DaysFromCivil(f.year, f.month, f.day) * 86400 + f.hour * 3600 + f.minute * 60 + f.second;
    struct tm before {
    }, after{};
    if (!LocalAt(asUtc - 86400, before) || !LocalAt(asUtc + 86400, after))
        return 0;
    const int64_t earlier = asUtc - before.tm_gmtoff;
    const int64_t later = asUtc - after.tm_gmtoff;
    int64_t found = 0;
    if (ShowsFields(earlier, f))
        found = earlier;
    else if (later != earlier && ShowsFields(later, f))
        found = later;
    else
        return 0;  // a day the month lacks, or a time the clock skips
    if (later != earlier && later < found && ShowsFields(later, f))
        found = later;
    // mktime's error value, which the reading this replaces also turned into 0
    return found == -1 ? 0 : found;
}
