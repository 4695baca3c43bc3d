// The detail windows' registry and the payment hint's place.
#include <gtest/gtest.h>

#include "tallyra/windowlogic/DetailWindows.h"

using namespace Tallyra;

namespace {

HWND Handle(uintptr_t n) { return reinterpret_cast<HWND>(n); }

TEST(DetailWindowsTest, AClosingWindowRemovesOnlyItsOwnEntry) {
    DetailWindowRegistry registry;
    registry.Set("p1", Handle(1));
    EXPECT_EQ(registry.Find("p1"), Handle(1));
    registry.Set("p1", Handle(2));  // a newer purchase window for the same goods
    EXPECT_FALSE(registry.Remove("p1", Handle(1)));
    EXPECT_EQ(registry.Find("p1"), Handle(2));
    EXPECT_TRUE(registry.Remove("p1", Handle(2)));
    EXPECT_EQ(registry.Find("p1"), nullptr);
    EXPECT_FALSE(registry.Remove("p1", Handle(2)));

    registry.Set("p9", Handle(3));  // the new order moves the window to the order's id
    registry.Move("p9", "order-1", Handle(3));
    EXPECT_EQ(registry.Find("p9"), nullptr);
    EXPECT_EQ(registry.Find("order-1"), Handle(3));
    EXPECT_EQ(registry.Size(), 1u);
}

struct HintCase {
    int page;
    bool qr;
    RECT placed;
};

TEST(DetailWindowsTest, ThePaymentHintSitsOverItsOwner) {
    const RECT owner{100, 50, 700, 550};  // 600 x 500
    for (const HintCase& c : {
             HintCase{0, true, {242, 142 + 10, 557, 142 + 315}},  // 315 x 305, its top 10 px below centre
             HintCase{1, false, {260, 210, 540, 390}}, HintCase{2, true, {260, 210, 540, 390}},
             HintCase{0, false, {300, 200, 500, 400}},  // the skin's size
         }) {
        SCOPED_TRACE(c.page);
        const RECT r = PaymentHintRect(owner, c.page, c.qr, SIZE{200, 200});
        EXPECT_EQ(r.left, c.placed.left);
        EXPECT_EQ(r.top, c.placed.top);
        EXPECT_EQ(r.right, c.placed.right);
        EXPECT_EQ(r.bottom, c.placed.bottom);
    }
    const RECT qr = PaymentHintRect(owner, 0, true, SIZE{1, 1});
    EXPECT_EQ(qr.right - qr.left, 315);
    EXPECT_EQ(qr.bottom - qr.top, 305);
}

}  // namespace
