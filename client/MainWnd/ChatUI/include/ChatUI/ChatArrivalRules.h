// What a chat page does with an arriving message, an own message's echo and the rows of its member
// strip: decisions without a window. Any thread.
#pragma once

#include <cstdint>
#include <string>

enum class ArrivalAction {
    Show,               // append the element
    Skip,               // already there, older, or the open history answer brings it
    AskHistory,         // ask the missing range (count = the gap) and show nothing now
    AskHistoryAndClear  // the same, and clear the list down to the older-messages row first
};

// The highest sequence shown before is maxShown (0: none yet); historyOpen: a range was asked and
// its answer has not come. A message below the shown ones is never asked for (the count would
// be below 1): it is shown only for content type 15 and otherwise skipped.
ArrivalAction DecideArrival(int64_t sequence, int64_t maxShown, int contentType, bool historyOpen);

// The echo of an own message whose bubble exists: Show keeps and updates the bubble in place; a
// gap above 1 asks the range (the bubble comes back with the answer).
ArrivalAction DecideEcho(int64_t sequence, int64_t maxShown);

// True when every character is a tab, line feed, carriage return or space (also when empty).
bool IsBlankText(const std::string& text);

// The order of two member rows: -1 a first, 1 b first, 0 equal. Higher ranks first; then sort keys
// that begin with a digit 2 to 8 before the others; then keys compared without case.
int CompareMemberRows(int rankA, const std::string& keyA, int rankB, const std::string& keyB);
// A member row's rank: 3 the owner (flag tag 3), 2 an administrator (flag tag 4), 1 a member with an
// available resource, else 0 (also when the presence is known but nothing is available).
int MemberRowRank(bool anyAvailable, int ownerFlagTag);
