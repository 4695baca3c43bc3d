#include <gtest/gtest.h>

#include "ChatUILogic/FileTransRows.h"
#include "ChatUILogic/MemberStrip.h"

// The strip orders the owner, then administrators, then members online, then the rest; within a
// rank by phonetic key, else by the shown name; an administrator is one whatever his presence.
TEST(MemberStripOrderTest, RowsGoByRankThenPhoneticKeyElseName) {
    CMemberStrip strip;
    strip.Add("owner@z", 3, "zz");
    strip.Add("admin@z", 4, "yy");
    strip.Add("on@z", 2, "xx");
    strip.Add("bob@z", 2, "bob");
    strip.Add("alan@z", 2, "");
    strip.SetAvailable("owner@z", false);
    strip.SetAvailable("admin@z", false);
    strip.SetAvailable("on@z", true);
    strip.SetAvailable("bob@z", false);
    strip.SetAvailable("alan@z", false);
    strip.SetAvailable("stranger@z", true);  // not in the strip: nothing changes
    const struct {
        const char* a;
        const char* nameA;
        const char* b;
        const char* nameB;
        int order;
    } pairs[] = {
        {"owner@z", "Z", "admin@z", "A", -1},    // the owner first
        {"admin@z", "A", "on@z", "A", -1},       // an administrator, offline, before one online
        {"on@z", "X", "bob@z", "A", -1},         // online before offline
        {"alan@z", "Alan", "bob@z", "Bob", -1},  // no key: the name
        {"bob@z", "阿", "alan@z", "Alan", 1},    // the key, not the name
        {"stranger@z", "a", "bob@z", "z", -1},   // unknown: rank 0, its name "a" before "bob"
    };
    for (const auto& p : pairs)
        EXPECT_EQ(strip.Compare(p.a, p.nameA, p.b, p.nameB), p.order) << p.a << " " << p.b;
    EXPECT_EQ(strip.Find("admin@z")->rank, 2);
    EXPECT_EQ(strip.Find("on@z")->rank, 1);
    EXPECT_EQ(strip.Find("stranger@z"), nullptr);
    strip.Clear();
    EXPECT_EQ(strip.Find("owner@z"), nullptr);
}

// A row's file follows the row through a new key (a peer send gone offline) and goes with it; rows
// of two conversations under the same key are apart.
TEST(FileTransRowsTest, ARowsFileFollowsItsKey) {
    CFileTransRows rows;
    rows.Add("a@z", "sid", stFileTransRow{"plan.txt", "/home/u/plan.txt"});
    rows.Add("b@z", "sid", stFileTransRow{"other.txt", ""});
    rows.Rekey("a@z", "sid", "/home/u/plan.txt");
    EXPECT_EQ(rows.Find("a@z", "sid"), nullptr);
    ASSERT_NE(rows.Find("a@z", "/home/u/plan.txt"), nullptr);
    EXPECT_EQ(rows.Find("a@z", "/home/u/plan.txt")->fileName, "plan.txt");
    EXPECT_EQ(rows.Find("b@z", "sid")->fileName, "other.txt");
    rows.Forget("a@z", "/home/u/plan.txt");
    EXPECT_EQ(rows.Find("a@z", "/home/u/plan.txt"), nullptr);
    EXPECT_NE(rows.Find("b@z", "sid"), nullptr);
}
