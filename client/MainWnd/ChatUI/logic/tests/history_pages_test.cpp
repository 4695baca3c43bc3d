// The history panel's paging label and buttons, its calendar, categories and searches.
#include <gtest/gtest.h>

#include "ChatUILogic/HistoryPages.h"

// The index counts back from the newest page while the label counts from the oldest, so index 0 of
// 3 reads "3/3" and index 2 reads "1/3". With no pages the label is "0/0" and both directions stay
// off.
TEST(HistoryPagesTest, ThePageInfoEnablesThePagingButtonsTowardsOtherPages) {
    const struct {
        int index, count;
        const char* label;
        bool back, forward;
    } cases[] = {
        {0, 3, "3/3", true, false},  // the newest of three: older pages only
        {1, 3, "2/3", true, true},   {2, 3, "1/3", false, true},
        {0, 1, "1/1", false, false},  // one page: no paging
        {0, 0, "0/0", false, false},
    };
    for (const auto& c : cases) {
        const stHistoryPageInfo info = HistoryPageInfo(HistoryPageNumber(c.index, c.count), c.count);
        EXPECT_EQ(info.label, c.label);
        EXPECT_EQ(info.firstAndPrev, c.back) << c.label;
        EXPECT_EQ(info.nextAndLast, c.forward) << c.label;
    }
}

TEST(HistoryPagesTest, KindsCategoriesAndSearches) {
    // Kind 4 is the last one with pages, and the only one whose lack of records leads to view 5
    // instead of 6.
    for (int kind = 0; kind <= 7; ++kind) {
        EXPECT_EQ(HistoryCalendarEnabled(kind), kind == 0 || kind == 1 || kind == 3) << kind;
        EXPECT_EQ(HistoryKindHasPages(kind), kind <= 4) << kind;
        EXPECT_EQ(HistoryKindWithoutRecords(kind), kind == 4 ? 5 : 6) << kind;
    }
    EXPECT_EQ(HistoryCategory(false, false), -1);
    EXPECT_EQ(HistoryCategory(true, false), 3);
    EXPECT_EQ(HistoryCategory(false, true), 11);

    // Clearing the search box leaves only the search and no-result views. They go back to the
    // files when the file flag is set, otherwise to all records, even with neither flag set; -1
    // keeps the shown view.
    const struct {
        int shown;
        bool all, file;
        int next;
    } cleared[] = {
        {kHistorySearch, true, false, kHistoryAll},
        {kHistoryNoResult, false, true, kHistoryFiles},
        {kHistoryNoResult, false, false, kHistoryAll},
        {kHistoryAll, true, false, -1},
        {kHistoryFiles, false, true, -1},
        {kHistoryEmpty, true, false, -1},
    };
    for (const auto& c : cleared)
        EXPECT_EQ(HistoryKindAfterClearedSearch(c.shown, c.all, c.file), c.next) << c.shown;
}
