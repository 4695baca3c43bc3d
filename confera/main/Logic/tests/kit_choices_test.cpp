/*
 * Checks that frames are translucent only for a testing value of 0; 1, 2 and -1 all turn that off.
 */
#include "confera_logic/KitChoices.h"

#include <gtest/gtest.h>

namespace {

TEST(KitChoices, TranslucentFramesOnlyOutsideThePressureTest) {
    const struct {
        int testing;
        bool translucent;
    } cases[] = {{0, true}, {1, false}, {-1, false}, {2, false}};
    for (const auto& c : cases)
        EXPECT_EQ(confera::kitFrameTranslucent(c.testing), c.translucent) << c.testing;
}

}  // namespace
