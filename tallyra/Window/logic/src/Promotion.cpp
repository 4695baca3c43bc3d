#include "tallyra/windowlogic/Promotion.h"

#include <algorithm>

#include "utilix/TimeUtil.h"
#include "win/Text.h"

namespace Tallyra {

int64_t PromotionSeconds(const stGoods& goods) {
    if (!goods.promotion_flag)
        return 0;
    const char* format = "%d/%d/%d %d:%d:%d";
    const int64_t end = GetTimeStampByStr(format, goods.promotion_end_date.c_str());
    const int64_t now = GetTimeStampByStr(format, goods.current_date.c_str());
    if (end <= 0 || now <= 0 || end <= now)
        return 0;
    return end - now;
}

PromotionTick NextPromotionTick(int64_t shown) {
    if (shown <= 1)
        return {true, 0};
    return {false, shown - 1};
}

PayableTick NextPayableTick(int64_t shown) {
    const int64_t next = std::max<int64_t>(shown - 1, 0);
    return {next, next == 0};
}

std::u16string TimeLeftText(int64_t seconds) {
    return Utf8ToUtf16(GetTimeSpanStr(std::max<int64_t>(seconds, 0)));
}

}  // namespace Tallyra
