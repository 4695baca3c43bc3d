// Promotions and count-downs of the goods tiles, the purchase window and the order detail window.
// Never throw; a time that cannot be read counts as no time left.
#pragma once

#include <cstdint>
#include <string>

#include "tallyra/GoodsRecords.h"

namespace Tallyra {

// Seconds the goods' promotion still runs (its end minus the service's time, both
// "%d/%d/%d %d:%d:%d"); 0 when it has no promotion, when it ended at or before now, or when a date
// cannot be read: the goods then show their normal price and no timer runs.
int64_t PromotionSeconds(const stGoods& goods);

// One tick of a promotion's count-down that shows `shown` seconds: the seconds to show next, or
// ended (the goods revert to the normal price and the timer stops) when `shown` is 1 or less.
struct PromotionTick {
    bool ended = false;
    int64_t next = 0;
};
PromotionTick NextPromotionTick(int64_t shown);

// One tick of an unpaid order's count-down that shows `shown` seconds: the seconds to show next
// (never below 0) and whether the timer stops (nothing left).
struct PayableTick {
    int64_t next = 0;
    bool stop = false;
};
PayableTick NextPayableTick(int64_t shown);

// "剩余<d>天<h>时<m>分<s>秒" of the seconds, 0 for less.
std::u16string TimeLeftText(int64_t seconds);

}  // namespace Tallyra
