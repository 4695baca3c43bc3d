// Time stamps (seconds since 1970 UTC), date texts, durations and byte counts as display texts.
// Texts use local time and strftime formats; a time the local-time conversion refuses (before
// 1970 or after the year 3000) gives an empty text.
#pragma once

#include <cstdint>
#include <string>

#include "utilix_export.h"
#include "win/WinDef.h"

UTILIX_API std::string GetCurTime();  // "%Y-%m-%d %H:%M:%S"
UTILIX_API std::string GetCurTimeByFormat(const std::string& format);
// The moment months * 30 days before now.
UTILIX_API std::string GetBeforeTime(const std::string& format, int months);
UTILIX_API std::string GetTimeStr(int64_t timeStamp, const std::string& format);
UTILIX_API std::string GetCurTimeForFilename();  // "YYYYMMDDhhmmss"

// "%H:%M:%S" for today, else "%Y-%m-%d %H:%M:%S".
UTILIX_API std::string TransDateTime(int64_t timeStamp);
// "%H:%M" for today, "%m-%d" for another day of this year, else "%Y-%m".
UTILIX_API std::string TransShortDateTime(int64_t timeStamp);
// "1023B", "1.50K", "1.00M", "5.00G" (binary units).
UTILIX_API std::string TransFileSize(int64_t bytes);
// "剩余<d>天<h>时<m>分<s>秒", every part shown.
UTILIX_API std::string GetTimeSpanStr(int64_t seconds);
// "<h>小时<m>分<s>秒"; hours only above 3600 s and minutes only above 60 s.
UTILIX_API std::string GetTimeSpanFormatStr(int64_t seconds);

// Scans year, month, day, hour, minute, second (in that order) with a scanf format of %d
// conversions (ScanInts) and converts the local time. 0 for a null or empty text, fields out of
// range (a number past the range of int included) or a time that does not exist.
UTILIX_API int64_t GetTimeStampByStr(const char* format, const char* text);
UTILIX_API int64_t GetTimeStampByStr(const char* text);  // "%d-%d-%d %d:%d:%d"
// As above without range checks (fields roll over as mktime does); 0 when either is null, -1 when
// the time cannot be represented or a number is past the range of int.
UTILIX_API int64_t StringToTimeStamp(const char* format, const char* text);
UTILIX_API bool IsTimeValid(const int64_t* timeStamp);

UTILIX_API void FileTimeToTime_t(FILETIME fileTime, int64_t* timeStamp);
// The file time's UTC fields as six integers in a printf format (default "%04d%02d%02d%02d%02d%02d").
UTILIX_API std::string FileTimeToString(FILETIME fileTime, const char* format);
UTILIX_API int GetMonthDays(int year, int month);
// 0 = Sunday ... 6 = Saturday; -2 for an invalid date.
UTILIX_API int GetDayOfWeek(SYSTEMTIME date);
