// Whether a sent message may still be recalled, judged against the server's time.
#pragma once

#include <cstdint>
#include <string>

// The server's time text "%4d%2d%2d%2d%2d%2d" as seconds since 1970 (local time); 0 when unreadable.
int64_t ParseServerTime(const std::string& text);
// Allowed while the whole minutes between the server time and the send time (truncated toward
// zero) are at most 1 either way: up to 119 seconds.
bool IsRecallAllowed(int64_t serverTime, int64_t sendTime);
