/*
 * Turns sequence numbers, content types and message states into decisions for the chat page,
 * keeping no state of its own, so each result follows from the arguments alone. Arrivals, echoes
 * and history answers share one measure, the distance from the highest sequence shown, and one
 * limit of 15 that separates filling a gap from clearing the list first. The caller supplies that
 * highest sequence and carries out the returned action. The member row rank computed here is the
 * first key of the row comparison.
 */
#include "ChatUILogic/ChatArrivalRules.h"

#include <strings.h>

namespace {

constexpr int64_t kClearAbove = 15;

ArrivalAction AskFor(int64_t diff) {
    return diff > kClearAbove ? ArrivalAction::AskHistoryAndClear : ArrivalAction::AskHistory;
}

// An empty key, or one starting with 0, 1 or 9, counts as having no such digit.
bool StartsWithTwoToEight(const std::string& key) { return !key.empty() && key[0] >= '2' && key[0] <= '8'; }

}  // namespace

// With 40 shown, 41 is shown, 43 asks for history, and 56 (a gap of 16) also clears the list. An
// open history request holds back only gaps of 0 and 1; a larger gap asks again regardless.
ArrivalAction DecideArrival(int64_t sequence, int64_t maxShown, ContentType contentType, bool historyOpen) {
    const int64_t diff = sequence - maxShown;
    if (diff < 0)
        return contentType == ContentType::Application ? ArrivalAction::Show : ArrivalAction::Skip;
    // The maxShown test lets a message with sequence 0 through while nothing has been shown yet.
    if (diff == 0 && maxShown > 0 && contentType != ContentType::Application)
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

bool LeftToTransferPanel(ContentType contentType, MessageState state) {
    return (contentType == ContentType::File || contentType == ContentType::PeerFile) &&
           state == MessageState::Unhandled;
}

bool SequenceChecked(ContentType contentType, MessageState state) {
    return contentType != ContentType::PeerFile && state != MessageState::Sending &&
           state != MessageState::SendCancelled && state != MessageState::FileOpenFailed &&
           state != MessageState::Hidden && state != MessageState::ReceiveCancelled;
}

SmsNote SmsNoteOf(ContentType contentType, MessageState state) {
    if (contentType != ContentType::Sms)
        return SmsNote::None;
    if (state == MessageState::SmsQuotaUsedUp)
        return SmsNote::QuotaUsedUp;
    return state == MessageState::Sent ? SmsNote::Delivered : SmsNote::None;
}

stHistoryPlan PlanHistoryAnswer(const MessageList& newestFirst, int scene, int64_t maxShown) {
    stHistoryPlan plan;
    plan.scroll =
        scene == 3 ? HistoryScroll::Top : (scene == 0 ? HistoryScroll::KeepPlace : HistoryScroll::Bottom);
    if (scene == 0 || scene == 3) {
        plan.prepend = true;
        return plan;
    }
    const auto count = static_cast<int64_t>(newestFirst.size());
    plan.clearFirst = count > kClearAbove;
    std::shared_ptr<CMessageStruct> oldest;
    // Walks from the oldest end, passing over null entries and messages without a positive
    // sequence.
    for (auto it = newestFirst.rbegin(); it != newestFirst.rend() && !oldest; ++it)
        if (*it && (*it)->sequence > 0)
            oldest = *it;
    if (!oldest || !SequenceChecked(oldest->contentType, oldest->state))
        return plan;
    const int64_t diff = oldest->sequence - maxShown;
    // With 40 shown and ten messages whose oldest is 44, this asks for 4 messages at sequence 44.
    // Longer answers clear the list instead, so clearFirst and askAgain are never both set.
    if (maxShown > 0 && diff > 1 && count <= kClearAbove) {
        plan.askAgain = true;
        plan.askSequence = oldest->sequence;
        plan.askCount = diff;
    }
    return plan;
}

stMentionTip MentionTipOf(int64_t maxShown, int64_t atSequence) {
    stMentionTip tip;
    const int64_t back = maxShown - atSequence;
    tip.show = back >= 6;
    // With 120 shown, a mention at 21 is 99 back and keeps its own sequence, while one at 20 gives
    // -1.
    tip.jumpSequence = back < 100 ? atSequence : -1;
    return tip;
}

bool IsBlankText(const std::string& text) {
    for (char c : text)
        if (c != '\t' && c != '\n' && c != '\r' && c != ' ')
            return false;
    return true;
}

int MemberRowRank(bool anyAvailable, int ownerFlagTag) {
    // The affiliation is tested before presence, so an owner or administrator who is offline keeps
    // the higher rank.
    if (ownerFlagTag == 3)
        return 3;
    if (ownerFlagTag == 4)
        return 2;
    return anyAvailable ? 1 : 0;
}

int CompareMemberRows(int rankA, const std::string& keyA, int rankB, const std::string& keyB) {
    if (rankA != rankB)
        return rankA > rankB ? -1 : 1;
    const bool digitA = StartsWithTwoToEight(keyA), digitB = StartsWithTwoToEight(keyB);
    if (digitA != digitB)
        return digitA ? -1 : 1;
    // strcasecmp promises only the sign of its result, so it is reduced to -1, 0 or 1.
    const int c = strcasecmp(keyA.c_str(), keyB.c_str());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
