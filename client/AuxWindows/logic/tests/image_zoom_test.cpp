#include <gtest/gtest.h>

#include "AuxWindowsLogic/ImageZoom.h"

TEST(ImageZoom, FitStepsAndLimits) {
    struct Case {
        const char* name;
        stZoomInput in;
        bool apply;
        int w, h;
        bool origin;
    };
    const Case cases[] = {
        {"fits as it is", {400, 300, 1, 0, 0, 0, 1910, 1070}, true, 400, 300, false},
        {"larger than the screen", {3820, 1070, 1, 0, 0, 0, 1910, 1070}, true, 1910, 535, false},
        {"rotated swaps", {400, 300, 1, 90, 0, 0, 1910, 1070}, true, 300, 400, false},
        {"one step in", {400, 300, 1.2, 0, 400, 300, 1910, 1070}, true, 480, 360, true},
        {"one step out", {400, 300, 1 / 1.2, 0, 400, 300, 1910, 1070}, true, 333, 250, true},
        {"no further than 5 %", {400, 300, 1 / 1.2, 0, 20, 15, 1910, 1070}, false, 0, 0, false},
        {"zooming in has no limit", {400, 300, 1.2, 0, 5000, 3750, 1910, 1070}, true, 6000, 4500, true},
    };
    for (const auto& c : cases) {
        stZoomResult r = ComputeZoom(c.in);
        EXPECT_EQ(r.apply, c.apply) << c.name;
        if (!c.apply)
            continue;
        EXPECT_EQ(r.width, c.w) << c.name;
        EXPECT_EQ(r.height, c.h) << c.name;
        EXPECT_EQ(r.originSizeEnabled, c.origin) << c.name;
    }
}

TEST(ImageZoom, Stepping) {
    EXPECT_FALSE(CanStepBack(0, 1));
    EXPECT_FALSE(CanStepForward(0, 1));
    EXPECT_FALSE(CanStepBack(0, 3));
    EXPECT_TRUE(CanStepForward(0, 3));
    EXPECT_TRUE(CanStepBack(2, 3));
    EXPECT_FALSE(CanStepForward(2, 3));
}
