// The history panel of a chat page without a window: its kinds, the paging label and buttons, the
// category the options choose, and where a search or a cleared search leads. Any thread.
#pragma once

#include <string>

// The items of the panel's kind tab.
enum HistoryKind {
    kHistoryAll = 0,
    kHistoryFiles = 1,
    kHistorySms = 3,
    kHistorySearch = 4,
    kHistoryNoResult = 5,
    kHistoryEmpty = 6,
    kHistoryLoading = 7,
};
constexpr int kHistoryPageSize = 50;

// The label "number/count" (number counted from the oldest page) and the paging buttons.
struct stHistoryPageInfo {
    std::string label;
    bool firstAndPrev = false;  // "btnFirst", "btnPrev"
    bool nextAndLast = false;   // "btnNext", "btnLast"
};
stHistoryPageInfo HistoryPageInfo(int number, int count);
// The number of the page of index (0 the newest) among count pages.
inline int HistoryPageNumber(int index, int count) { return count - index; }
// Whether the calendar may be opened on the kind.
bool HistoryCalendarEnabled(int kind);
// Whether the kind's pages are read from the store (else it is only shown).
bool HistoryKindHasPages(int kind);
// The category of the store the options choose: -1 all, 3 files, 11 workshop.
int HistoryCategory(bool fileOption, bool workshopOption);
// The kind shown when the store answered nothing for the kind.
int HistoryKindWithoutRecords(int kind);
// The kind a search with an empty keyword returns to from the kind shown; -1: nothing changes.
int HistoryKindAfterClearedSearch(int shownKind, bool allOption, bool fileOption);
