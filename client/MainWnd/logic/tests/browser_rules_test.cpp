#include <gtest/gtest.h>

#include "MainWndLogic/BrowserRules.h"

TEST(BrowserRules, ProgressClimbsAndWaitsAt99) {
    std::vector<int> seen;
    int v = 60;
    bool stop = false;
    for (int i = 0; i < 20 && !stop; ++i) {
        seen.push_back(v);
        v = NextProgress(v, &stop);
    }
    EXPECT_EQ(seen, (std::vector<int>{60, 70, 80, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99}));
    EXPECT_EQ(v, 99);
}
