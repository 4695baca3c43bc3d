#include "utilix/TimeUtil.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <ctime>

#include "utilix/StringUtil.h"
#include "win/Text.h"
#include "win/Time.h"

namespace {

constexpr int64_t kLastTime = 32535215999LL;  // 3000-12-31 23:59:59 UTC
constexpr size_t kTextLimit = 127;            // UTF-16 units that fit the original's buffer

bool ToLocal(int64_t t, struct tm* out) {
    if (t < 0 || t > kLastTime)
        return false;
    time_t tt = static_cast<time_t>(t);
    return localtime_r(&tt, out) != nullptr;
}

std::string Format(const struct tm& tm, const std::string& format) {
    if (format.empty())
        return std::string();
    std::string buffer(format.size() * 8 + 256, '\0');
    size_t n = strftime(buffer.data(), buffer.size(), format.c_str(), &tm);
    buffer.resize(n);
    if (Utf8ToUtf16(buffer).size() > kTextLimit)
        return std::string();
    return buffer;
}

std::string FormatTime(int64_t t, const std::string& format) {
    struct tm tm;
    if (!ToLocal(t, &tm))
        return std::string();
    return Format(tm, format);
}

int64_t Now() { return static_cast<int64_t>(time(nullptr)); }

std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printf(const char* format, ...) {
    char buffer[256];
    va_list ap;
    va_start(ap, format);
    int n = vsnprintf(buffer, sizeof buffer, format, ap);
    va_end(ap);
    if (n < 0)
        return std::string();
    return std::string(buffer, std::min<size_t>(static_cast<size_t>(n), sizeof buffer - 1));
}

// Locale-independent "%.2f" followed by a unit letter.
std::string Fixed2(double value, char unit) {
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::fixed, 2);
    if (r.ec != std::errc())
        return std::string();
    *r.ptr++ = unit;
    return std::string(buffer, r.ptr);
}

struct Fields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// False when a number of the text is past the range of int: the text names no time.
bool Scan(const char* format, const char* text, Fields& f) {
    int* const fields[] = {&f.year, &f.month, &f.day, &f.hour, &f.minute, &f.second};
    bool overflow = false;
    ScanInts(format, text, fields, 6, &overflow);
    return !overflow;
}

struct tm ToTm(const Fields& f) {
    struct tm tm = {};
    tm.tm_year = f.year - 1900;
    tm.tm_mon = f.month - 1;
    tm.tm_mday = f.day;
    tm.tm_hour = f.hour;
    tm.tm_min = f.minute;
    tm.tm_sec = f.second;
    tm.tm_isdst = -1;
    return tm;
}

}  // namespace

std::string GetCurTime() {
    try {
        return FormatTime(Now(), "%Y-%m-%d %H:%M:%S");
    } catch (...) {
        return std::string();
    }
}

std::string GetCurTimeByFormat(const std::string& format) {
    try {
        return FormatTime(Now(), format);
    } catch (...) {
        return std::string();
    }
}

std::string GetBeforeTime(const std::string& format, int months) {
    try {
        int32_t days = static_cast<int32_t>(static_cast<uint32_t>(months) * 30u);
        return FormatTime(Now() - static_cast<int64_t>(days) * 86400, format);
    } catch (...) {
        return std::string();
    }
}

std::string GetTimeStr(int64_t timeStamp, const std::string& format) {
    try {
        return FormatTime(timeStamp, format);
    } catch (...) {
        return std::string();
    }
}

std::string GetCurTimeForFilename() {
    try {
        struct tm tm;
        if (!ToLocal(Now(), &tm))
            return std::string();
        return Printf("%04d%02d%02d%02d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                      tm.tm_min, tm.tm_sec);
    } catch (...) {
        return std::string();
    }
}

std::string TransDateTime(int64_t timeStamp) {
    try {
        struct tm now, then;
        bool today = ToLocal(Now(), &now) && ToLocal(timeStamp, &then) && now.tm_year == then.tm_year &&
                     now.tm_mon == then.tm_mon && now.tm_mday == then.tm_mday;
        return FormatTime(timeStamp, today ? "%H:%M:%S" : "%Y-%m-%d %H:%M:%S");
    } catch (...) {
        return std::string();
    }
}

std::string TransShortDateTime(int64_t timeStamp) {
    try {
        struct tm now = {}, then = {};
        if (!ToLocal(Now(), &now))
            now = tm{};
        if (!ToLocal(timeStamp, &then))
            then = tm{};
        const char* format = "%H:%M";
        if (now.tm_year != then.tm_year)
            format = "%Y-%m";
        else if (now.tm_mon != then.tm_mon || now.tm_mday != then.tm_mday)
            format = "%m-%d";
        return FormatTime(timeStamp, format);
    } catch (...) {
        return std::string();
    }
}

std::string TransFileSize(int64_t bytes) {
    try {
        if (bytes < 1024)
            return Printf("%dB", static_cast<int32_t>(bytes));
        if (bytes < 1048576)
            return Fixed2(static_cast<double>(bytes) / 1024.0, 'K');
        if (bytes < 1073741824)
            return Fixed2(static_cast<double>(bytes) / 1048576.0, 'M');
        return Fixed2(static_cast<double>(bytes) / 1073741824.0, 'G');
    } catch (...) {
        return std::string();
    }
}

std::string GetTimeSpanStr(int64_t s) {
    try {
        int64_t days = s / 86400;
        int hours = static_cast<int>(s / 3600 - days * 24);
        int minutes = static_cast<int>(s / 60 - (s / 3600) * 60);
        int seconds = static_cast<int>(s - (s / 60) * 60);
        return Printf("剩余%lld天%d时%d分%d秒", static_cast<long long>(days), hours, minutes, seconds);
    } catch (...) {
        return std::string();
    }
}

std::string GetTimeSpanFormatStr(int64_t seconds) {
    try {
        int32_t s = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(seconds)));
        std::string out;
        if (s > 3600) {
            out += Printf("%d小时", s / 3600);
            s %= 3600;
        }
        if (s > 60) {
            out += Printf("%d分", s / 60);
            s %= 60;
        }
        out += Printf("%d秒", s);
        return out;
    } catch (...) {
        return std::string();
    }
}

int64_t GetTimeStampByStr(const char* format, const char* text) {
    if (!format || !text || !*text)
        return 0;
    Fields f;
    if (!Scan(format, text, f))
        return 0;
    if (f.year < 1900 || f.month < 1 || f.month > 12 || f.day < 1 || f.day > 31 || f.hour < 0 ||
        f.hour > 23 || f.minute < 0 || f.minute > 59 || f.second < 0 || f.second > 59)
        return 0;
    struct tm tm = ToTm(f);
    time_t t = mktime(&tm);
    // mktime moves a day that the month lacks or a time in a clock change: such times do not exist.
    if (t == static_cast<time_t>(-1) || tm.tm_year != f.year - 1900 || tm.tm_mon != f.month - 1 ||
        tm.tm_mday != f.day || tm.tm_hour != f.hour || tm.tm_min != f.minute)
        return 0;
    return static_cast<int64_t>(t);
}

int64_t GetTimeStampByStr(const char* text) { return GetTimeStampByStr("%d-%d-%d %d:%d:%d", text); }

int64_t StringToTimeStamp(const char* format, const char* text) {
    if (!format || !text)
        return 0;
    Fields f;
    if (!Scan(format, text, f))
        return -1;
    struct tm tm = ToTm(f);
    return static_cast<int64_t>(mktime(&tm));
}

bool IsTimeValid(const int64_t* timeStamp) {
    struct tm tm;
    return timeStamp && ToLocal(*timeStamp, &tm);
}

void FileTimeToTime_t(FILETIME fileTime, int64_t* timeStamp) {
    if (!timeStamp)
        return;
    uint64_t v = (static_cast<uint64_t>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime;
    *timeStamp = static_cast<int64_t>(v - 116444736000000000ULL) / 10000000;
}

std::string FileTimeToString(FILETIME fileTime, const char* format) {
    try {
        SYSTEMTIME st;
        if (!FileTimeToSystemTime(&fileTime, &st))
            return std::string();
        if (!format)
            format = "%04d%02d%02d%02d%02d%02d";
        char buffer[512];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        int n = snprintf(buffer, sizeof buffer, format, int(st.wYear), int(st.wMonth), int(st.wDay),
                         int(st.wHour), int(st.wMinute), int(st.wSecond));
#pragma GCC diagnostic pop
        if (n < 0)
            return std::string();
        return std::string(buffer, std::min<size_t>(static_cast<size_t>(n), sizeof buffer - 1));
    } catch (...) {
        return std::string();
    }
}

int GetMonthDays(int year, int month) {
    if (month == 2)
        return ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) ? 29 : 28;
    if (month == 4 || month == 6 || month == 9 || month == 11)
        return 30;
    return 31;
}

int GetDayOfWeek(SYSTEMTIME date) {
    SYSTEMTIME day;
    day.wYear = date.wYear;
    day.wMonth = date.wMonth;
    day.wDay = date.wDay;
    FILETIME ft;
    SYSTEMTIME back;
    if (!SystemTimeToFileTime(&day, &ft) || !FileTimeToSystemTime(&ft, &back))
        return -2;
    return back.wDayOfWeek;
}
