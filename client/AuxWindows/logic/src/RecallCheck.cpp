#include "AuxWindowsLogic/RecallCheck.h"

#include <cstdlib>

#include "utilix/TimeUtil.h"

int64_t ParseServerTime(const std::string& text) {
    return StringToTimeStamp("%4d%2d%2d%2d%2d%2d", text.c_str());
}

bool IsRecallAllowed(int64_t serverTime, int64_t sendTime) {
    int64_t minutes = (serverTime - sendTime) / 60;
    return std::llabs(minutes) <= 1;
}
