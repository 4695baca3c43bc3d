// Message dates ("YYYY-MM-DD hh:mm:ss", local time) as seconds since the epoch.
#pragma once

#include <cstdint>

// Reads the six fields as GetTimeStampByStr does and gives the same results: 0 for a null or
// empty text, fields out of range, or a time the clock skips. A time the clock passes twice gives
// the earlier instant. Unlike mktime it does not read the time zone again on every call (the zone
// is the one of the last tzset, as for localtime_r), which matters when a sync reads thousands.
int64_t LocalDateTimeStamp(const char* text);
