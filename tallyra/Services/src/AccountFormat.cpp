/*
 * Converts texts to numbers and times and works out the time left to pay; unreadable input gives
 * zero or an empty string rather than an error.
 */
#include "tallyra/services/AccountFormat.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "utilix/TimeUtil.h"
#include "win/Text.h"

namespace Tallyra {

namespace {

// The local time stamp of a "%4d%2d%2d%2d%2d%2d" text; 0 when it cannot be read.
int64_t Stamp(const std::string& text) {
    if (text.size() < 14)
        return 0;
    int64_t stamp = GetTimeStampByStr("%4d%2d%2d%2d%2d%2d", text.c_str());
    return stamp > 0 ? stamp : 0;
}

}  // namespace

int64_t ToInt64(const std::string& text) {
    errno = 0;
    long long v = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int64_t>(v);  // strtoll clamps to its range on overflow
}

int ToInt(const std::string& text) {
    int64_t v = ToInt64(text);
    // Saturates before narrowing, so "3000000000" gives INT_MAX instead of a wrapped negative
    // number.
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

void PrependMoneySign(std::u16string& text) { text.insert(text.begin(), u'\uFFE5'); }

std::u16string FormatLocalTime(int64_t timeStamp) {
    if (!IsTimeValid(&timeStamp))
        return std::u16string();
    return Utf8ToUtf16(GetTimeStr(timeStamp, "%Y-%m-%d %H:%M:%S"));
}

int64_t RemainingPayableSeconds(const std::string& createData, const std::string& timeoutHours,
                                const std::string& currentDate) {
    const int64_t created = Stamp(createData), now = Stamp(currentDate);
    // Bounding the hours to 0 through 8760 keeps the multiplication by 3600 far from overflow and
    // turns a negative limit into 0.
    const int64_t hours = std::clamp<int64_t>(ToInt64(timeoutHours), 0, 24 * 365);
    if (created == 0 || now == 0)
        return 0;
    const int64_t whole = hours * 3600;
    // With a 24-hour limit, an order created an hour ago has 86400 - 3600 = 82800 seconds left; a
    // current time before creation gives 86400, a passed deadline 0.
    return std::clamp<int64_t>(created + whole - now, 0, whole);
}

}  // namespace Tallyra
