// Promotions and count-downs: a promotion that ended or cannot be read shows the normal price; the
// count-downs end on the tick the windows expect.
#include <gtest/gtest.h>

#include "tallyra/windowlogic/Promotion.h"
#include "testing/TempEnv.h"
#include "win/Text.h"

using namespace Tallyra;

namespace {

struct PromotionCase {
    bool flag;
    const char* end;
    const char* now;
    int64_t seconds;
};

TEST(PromotionTest, OnlyAPromotionStillRunningCountsDown) {
    vt::test::TempEnv env;
    for (const PromotionCase& c : {
             PromotionCase{true, "2026/3/1 10:00:03", "2026/3/1 10:00:00", 3},
             PromotionCase{true, "2026/3/2 10:00:00", "2026/3/1 10:00:00", 86400},
             PromotionCase{true, "2026/3/1 10:00:00", "2026/3/1 10:00:00", 0},  // ends now
             PromotionCase{true, "2026/3/1 09:00:00", "2026/3/1 10:00:00", 0},  // ended
             PromotionCase{true, "2026/13/1 10:00:00", "2026/3/1 10:00:00", 0},
             PromotionCase{true, "2026/3/1 10:00:03", "", 0},
             PromotionCase{true, "garbage", "2026/3/1 10:00:00", 0},
             PromotionCase{false, "2026/3/2 10:00:00", "2026/3/1 10:00:00", 0},
         }) {
        SCOPED_TRACE(std::string(c.end) + " / " + c.now);
        stGoods goods;
        goods.promotion_flag = c.flag;
        goods.promotion_end_date = c.end;
        goods.current_date = c.now;
        EXPECT_EQ(PromotionSeconds(goods), c.seconds);
    }
}

TEST(PromotionTest, AThreeSecondPromotionRevertsOnItsThirdTick) {
    int64_t shown = 3;
    std::vector<int64_t> seen;
    int ticks = 0;
    for (;;) {
        ++ticks;
        const PromotionTick tick = NextPromotionTick(shown);
        if (tick.ended)
            break;
        seen.push_back(shown = tick.next);
    }
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(seen, (std::vector<int64_t>{2, 1}));
    // A count-down that started without time left ends at once instead of running below zero.
    EXPECT_TRUE(NextPromotionTick(0).ended);
    EXPECT_TRUE(NextPromotionTick(-5).ended);
}

TEST(PromotionTest, AnUnpaidOrderCountsTwoOneZeroAndStops) {
    std::vector<int64_t> shown{2};
    for (PayableTick tick{2, false}; !tick.stop;) {
        tick = NextPayableTick(shown.back());
        shown.push_back(tick.next);
    }
    EXPECT_EQ(shown, (std::vector<int64_t>{2, 1, 0}));
    EXPECT_TRUE(NextPayableTick(-3).stop);
    EXPECT_EQ(NextPayableTick(-3).next, 0);
}

TEST(PromotionTest, TimeLeftIsNeverNegative) {
    EXPECT_EQ(Utf16ToUtf8(TimeLeftText(90061)), "剩余1天1时1分1秒");
    EXPECT_EQ(TimeLeftText(-1), TimeLeftText(0));
    EXPECT_FALSE(TimeLeftText(INT64_MAX).empty());
}

}  // namespace
