// Tick counts, local and system time, and FILETIME conversions.
#pragma once

#include <cstdint>

#include "win/WinDef.h"

// Milliseconds of a monotonic clock; the 32-bit form wraps like Windows' (about every 49.7 days).
VTWIN_API DWORD GetTickCount();
VTWIN_API ULONGLONG GetTickCount64();

VTWIN_API void GetLocalTime(SYSTEMTIME* st);   // local time (TZ), with milliseconds
VTWIN_API void GetSystemTime(SYSTEMTIME* st);  // UTC
VTWIN_API void GetSystemTimeAsFileTime(FILETIME* ft);

VTWIN_API BOOL SystemTimeToFileTime(const SYSTEMTIME* st, FILETIME* ft);  // no zone shift
VTWIN_API BOOL FileTimeToSystemTime(const FILETIME* ft, SYSTEMTIME* st);
VTWIN_API BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local);
VTWIN_API BOOL LocalFileTimeToFileTime(const FILETIME* local, FILETIME* utc);

// Unix time (milliseconds since 1970-01-01 UTC) and FILETIME.
VTWIN_API FILETIME UnixMsToFileTime(int64_t unixMs);
VTWIN_API int64_t FileTimeToUnixMs(const FILETIME& ft);
