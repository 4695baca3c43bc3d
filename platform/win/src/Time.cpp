/*
 * Converts between the POSIX clocks, SYSTEMTIME fields and FILETIME, a 64-bit count of 100 ns
 * steps since 1601. Unix milliseconds are the common middle form, so a FILETIME turned into
 * SYSTEMTIME loses what is finer than a millisecond. The shifts between UTC and local time work on
 * the raw count instead and keep it whole, using milliseconds just to look up the offset.
 */
#include "win/Time.h"

#include <ctime>

#include <sys/time.h>

namespace {

constexpr int64_t kEpochDiff100ns = 116444736000000000LL;  // 1601-01-01 to 1970-01-01

uint64_t ToU64(const FILETIME& ft) { return (uint64_t(ft.dwHighDateTime) << 32) | ft.dwLowDateTime; }
FILETIME FromU64(uint64_t v) {
    FILETIME ft;
    ft.dwLowDateTime = DWORD(v & 0xFFFFFFFFu);
    ft.dwHighDateTime = DWORD(v >> 32);
    return ft;
}

// struct tm counts years from 1900 and months from 0, SYSTEMTIME from 0 and 1: tm_year 100 with
// tm_mon 1 becomes February 2000.
void Fill(SYSTEMTIME* st, const struct tm& tm, int ms) {
    st->wYear = WORD(tm.tm_year + 1900);
    st->wMonth = WORD(tm.tm_mon + 1);
    st->wDayOfWeek = WORD(tm.tm_wday);
    st->wDay = WORD(tm.tm_mday);
    st->wHour = WORD(tm.tm_hour);
    st->wMinute = WORD(tm.tm_min);
    st->wSecond = WORD(tm.tm_sec);
    st->wMilliseconds = WORD(ms);
}

int64_t NowUnixMs() {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Offset of local time from UTC at the given UTC second, in seconds.
long LocalOffset(time_t t) {
    struct tm tm;
    localtime_r(&t, &tm);
    return tm.tm_gmtoff;
}

}  // namespace

// Monotonic, so setting the wall clock doesn't move it; its values can't be compared with those of
// NowUnixMs.
ULONGLONG GetTickCount64() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ULONGLONG(ts.tv_sec) * 1000 + ULONGLONG(ts.tv_nsec) / 1000000;
}

// Wraps to 0 after 2^32 ms, about 49.7 days; the unsigned difference of two ticks stays right
// across one wrap.
DWORD GetTickCount() { return DWORD(GetTickCount64()); }

void GetLocalTime(SYSTEMTIME* st) {
    int64_t ms = NowUnixMs();
    time_t t = time_t(ms / 1000);
    struct tm tm;
    localtime_r(&t, &tm);
    Fill(st, tm, int(ms % 1000));
}

void GetSystemTime(SYSTEMTIME* st) {
    int64_t ms = NowUnixMs();
    time_t t = time_t(ms / 1000);
    struct tm tm;
    gmtime_r(&t, &tm);
    Fill(st, tm, int(ms % 1000));
}

void GetSystemTimeAsFileTime(FILETIME* ft) { *ft = UnixMsToFileTime(NowUnixMs()); }

BOOL SystemTimeToFileTime(const SYSTEMTIME* st, FILETIME* ft) {
    // The day is only checked against 31 here; the length of the month is checked below.
    // wDayOfWeek is not read.
    if (!st || !ft || st->wMonth < 1 || st->wMonth > 12 || st->wDay < 1 || st->wDay > 31 || st->wHour > 23 ||
        st->wMinute > 59 || st->wSecond > 59 || st->wMilliseconds > 999 || st->wYear < 1601) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    struct tm tm = {};
    tm.tm_year = st->wYear - 1900;
    tm.tm_mon = st->wMonth - 1;
    tm.tm_mday = st->wDay;
    tm.tm_hour = st->wHour;
    tm.tm_min = st->wMinute;
    tm.tm_sec = st->wSecond;
    // timegm normalises instead of failing: 31 February 2023 becomes 3 March, and the day read
    // back, 3, differs from 31.
    time_t t = timegm(&tm);
    struct tm back;
    gmtime_r(&t, &back);
    if (back.tm_mday != st->wDay) {  // e.g. 31 February
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *ft = UnixMsToFileTime(int64_t(t) * 1000 + st->wMilliseconds);
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* ft, SYSTEMTIME* st) {
    if (!ft || !st || (ToU64(*ft) >> 63)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    int64_t ms = FileTimeToUnixMs(*ft);
    // Rounds down, so that the remainder stays in 0 to 999 before 1970 too: ms = -1 gives sec = -1
    // and 999 ms.
    int64_t sec = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    time_t t = time_t(sec);
    struct tm tm;
    if (!gmtime_r(&t, &tm)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Fill(st, tm, int(ms - sec * 1000));
    return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local) {
    if (!utc || !local)
        return FALSE;
    int64_t ms = FileTimeToUnixMs(*utc);
    long off = LocalOffset(time_t(ms / 1000));
    *local = FromU64(ToU64(*utc) + int64_t(off) * 10000000);
    return TRUE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* local, FILETIME* utc) {
    if (!local || !utc)
        return FALSE;
    int64_t ms = FileTimeToUnixMs(*local);
    // The offset at the local instant read as UTC is right except within an hour of a change.
    long off = LocalOffset(time_t(ms / 1000));
    // Looks again at the better estimate. With a change from +1 h to +2 h at 01:00 UTC, local
    // 01:30 first finds 7200 s; the second look, at 23:30 UTC, finds the right 3600 s.
    off = LocalOffset(time_t(ms / 1000 - off));
    *utc = FromU64(ToU64(*local) - int64_t(off) * 10000000);
    return TRUE;
}

FILETIME UnixMsToFileTime(int64_t unixMs) { return FromU64(uint64_t(unixMs * 10000 + kEpochDiff100ns)); }

int64_t FileTimeToUnixMs(const FILETIME& ft) {
    int64_t v = int64_t(ToU64(ft)) - kEpochDiff100ns;
    // Division truncates towards zero, so negative values are shifted first to round down: v = -1
    // gives -1 ms, not 0.
    return v >= 0 ? v / 10000 : (v - 9999) / 10000;
}
