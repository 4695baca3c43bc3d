/*
 * Decides from sequence numbers whether a message is shown, skipped or fetched through history,
 * and orders the member rows. Arrivals and echoes both work on the distance to the highest
 * sequence shown, and a gap above 1 goes through one shared helper. Member rows compare by rank
 * first, then by key. The functions keep no state, so a result depends on the arguments alone.
 */
#include "ChatUI/ChatArrivalRules.h"

#include <strings.h>

namespace {

constexpr int64_t kClearAbove = 15;

ArrivalAction AskFor(int64_t diff) {
    return diff > kClearAbove ? ArrivalAction::AskHistoryAndClear : ArrivalAction::AskHistory;
}

bool StartsWithTwoToEight(const std::string& key) { return !key.empty() && key[0] >= '2' && key[0] <= '8'; }

}  // namespace

// With 10 as the highest shown, 11 is shown unless the history is open, 25 asks for history and 26
// (a gap of 16) also clears. Repeats and older numbers are skipped, except content type 15, which
// may reuse a number.
ArrivalAction DecideArrival(int64_t sequence, int64_t maxShown, int contentType, bool historyOpen) {
    const int64_t diff = sequence - maxShown;
    if (diff < 0)
        return contentType == 15 ? ArrivalAction::Show : ArrivalAction::Skip;
    if (diff == 0 && maxShown > 0 && contentType != 15)
        return ArrivalAction::Skip;
    if (diff == 0 || diff == 1)
        return historyOpen ? ArrivalAction::Skip : ArrivalAction::Show;
    return AskFor(diff);
}

ArrivalAction DecideEcho(int64_t sequence, int64_t maxShown) {
    const int64_t diff = sequence - maxShown;
    if (diff <= 1)
        return ArrivalAction::Show;
    return AskFor(diff);
}

bool IsBlankText(const std::string& text) {
    for (char c : text)
        if (c != '\t' && c != '\n' && c != '\r' && c != ' ')
            return false;
    return true;
}

int MemberRowRank(bool anyAvailable, int ownerFlagTag) {
    if (ownerFlagTag == 3)
        return 3;
    if (ownerFlagTag == 4)
        return 2;
    return anyAvailable ? 1 : 0;
}

// The higher rank comes first; within a rank, keys starting with 2 to 8 precede the others, and
// the rest is compared without regard to case.
int CompareMemberRows(int rankA, const std::string& keyA, int rankB, const std::string& keyB) {
    if (rankA != rankB)
        return rankA > rankB ? -1 : 1;
    const bool digitA = StartsWithTwoToEight(keyA), digitB = StartsWithTwoToEight(keyB);
    if (digitA != digitB)
        return digitA ? -1 : 1;
    const int c = strcasecmp(keyA.c_str(), keyB.c_str());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
