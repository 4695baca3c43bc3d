#include <gtest/gtest.h>

#include "ChatUILogic/TransferSpeeds.h"

// Each transfer's speed is measured from the last report whose speed showed, at most once a second.
TEST(TransferSpeedsTest, ASpeedShowsAtMostOnceASecondFromTheLastOneShown) {
    CTransferSpeeds speeds;
    const struct {
        const char* conversation;
        const char* transfer;
        int64_t done;
        uint32_t tick;
        int64_t shown;  // -1: the text stays
    } reports[] = {
        {"a@z", "f", 1000, 10000, 100},   // the first: since tick 0
        {"a@z", "f", 3000, 10500, -1},    // under a second
        {"a@z", "f", 5000, 11000, 4000},  // from the one shown at 10000
        {"a@z", "g", 512, 1000, 512},     // another transfer has its own
        {"b@z", "f", 512, 1000, 512},     // and the same file to another conversation
        {"a@z", "f", 4000, 13000, -1},    // fewer bytes than shown
        {"a@z", "f", 9000, 13000, 2000},  // still from the one shown at 11000
        {"a@z", "f", 9000, 12000, -1},    // a tick before it
    };
    for (const auto& r : reports)
        EXPECT_EQ(speeds.Report(r.conversation, r.transfer, r.done, r.tick), r.shown)
            << r.conversation << " " << r.transfer << " " << r.tick;
    // ended, the next transfer under the id starts afresh
    speeds.Forget("a@z", "f");
    EXPECT_EQ(speeds.Report("a@z", "f", 2000, 2000), 1000);
    EXPECT_EQ(speeds.Report("a@z", "g", 2560, 3000), 1024);
}
