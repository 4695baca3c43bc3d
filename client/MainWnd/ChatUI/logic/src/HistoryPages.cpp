/*
 * Decides the page label and buttons of the message history, and which kind of view follows from
 * the options, an empty result or a cleared search.
 */
#include "ChatUILogic/HistoryPages.h"

stHistoryPageInfo HistoryPageInfo(int number, int count) {
    stHistoryPageInfo info;
    info.label = std::to_string(number) + "/" + std::to_string(count);
    // Page 2 of 3 can go both ways, page 1 of 3 only forward, and a single page neither way.
    info.firstAndPrev = count >= 2 && number >= 2;
    info.nextAndLast = count >= 2 && number < count;
    return info;
}

bool HistoryCalendarEnabled(int kind) {
    return kind == kHistoryAll || kind == kHistoryFiles || kind == kHistorySms;
}

// This range test relies on every value between the two constants being a kind with pages.
bool HistoryKindHasPages(int kind) { return kind >= kHistoryAll && kind <= kHistorySearch; }

int HistoryCategory(bool fileOption, bool workshopOption) {
    // The file option wins if both are set; -1 stands for no category.
    if (fileOption)
        return 3;
    return workshopOption ? 11 : -1;
}

int HistoryKindWithoutRecords(int kind) { return kind == kHistorySearch ? kHistoryNoResult : kHistoryEmpty; }

int HistoryKindAfterClearedSearch(int shownKind, bool allOption, bool fileOption) {
    // No search view is shown, so -1 tells the caller that there is no kind to switch to.
    if (shownKind != kHistorySearch && shownKind != kHistoryNoResult)
        return -1;
    if (allOption)
        return kHistoryAll;
    return fileOption ? kHistoryFiles : kHistoryAll;
}
