// What a chat page does with an arriving message, an own message's echo and the rows of its member
// strip: decisions without a window. Any thread.
#pragma once

#include <cstdint>
#include <string>

#include "Records/MessageStruct.h"

enum class ArrivalAction {
    Show,               // append the element
    Skip,               // already there, older, or the open history answer brings it
    AskHistory,         // ask the missing range (count = the gap) and show nothing now
    AskHistoryAndClear  // the same, and clear the list down to the older-messages row first
};

// The highest sequence shown before is maxShown (0: none yet); historyOpen: a range was asked and
// its answer has not come. A message below the shown ones is never asked for (the count would
// be below 1): it is shown only for an application (ContentType::Application) and otherwise skipped.
ArrivalAction DecideArrival(int64_t sequence, int64_t maxShown, ContentType contentType, bool historyOpen);

// The echo of an own message whose bubble exists: Show keeps and updates the bubble in place; a
// gap above 1 asks the range (the bubble comes back with the answer).
ArrivalAction DecideEcho(int64_t sequence, int64_t maxShown);

// A file offered (ContentType::File, ContentType::PeerFile) and not answered yet (MessageState::Unhandled):
// the file-transfer panel shows it, not the message list; its sequence still counts as shown.
bool LeftToTransferPanel(ContentType contentType, MessageState state);
// Whether the sequence of an arrival is compared with the shown ones: not for peer-to-peer files
// nor for messages being sent, cancelled, failed to open or hidden.
bool SequenceChecked(ContentType contentType, MessageState state);

// What an SMS's state does to its page's failure note.
enum class SmsNote {
    None,
    QuotaUsedUp,  // show the used-up text, the input gets the sent text back; nothing is appended
    Delivered     // hide the note unless it shows the used-up text
};
SmsNote SmsNoteOf(ContentType contentType, MessageState state);

// What a page does with a history answer (messages newest first) of a scene.
enum class HistoryScroll {
    KeepPlace,  // scene 0: what was shown stays where it was
    Top,        // scene 3
    Bottom
};
struct stHistoryPlan {
    bool prepend = false;     // scenes 0 and 3: each message not shown yet goes above the shown ones
    bool clearFirst = false;  // more than 15: the list is cleared down to the older-messages row
    bool askAgain = false;    // a gap below the answer: ask the range instead of showing it
    int64_t askSequence = 0;
    int64_t askCount = 0;
    HistoryScroll scroll = HistoryScroll::Bottom;
};
// maxShown: the highest sequence shown before. The oldest numbered message of an answer of at most
// 15 that is sequence-checked and more than one above maxShown (itself above 0) asks again.
stHistoryPlan PlanHistoryAnswer(const MessageList& newestFirst, int scene, int64_t maxShown);

// The mention tip of a room page opened with an unread mention at atSequence.
struct stMentionTip {
    bool show = false;          // six or more messages above the mention
    int64_t jumpSequence = -1;  // where its button jumps; -1 (the newest) when 100 or more above
};
stMentionTip MentionTipOf(int64_t maxShown, int64_t atSequence);

// True when every character is a tab, line feed, carriage return or space (also when empty).
bool IsBlankText(const std::string& text);

// The order of two member rows: -1 a first, 1 b first, 0 equal. Higher ranks first; then sort keys
// that begin with a digit 2 to 8 before the others; then keys compared without case.
int CompareMemberRows(int rankA, const std::string& keyA, int rankB, const std::string& keyB);
// A member row's rank: 3 the owner (flag tag 3), 2 an administrator (flag tag 4), 1 a member with an
// available resource, else 0 (also when the presence is known but nothing is available).
int MemberRowRank(bool anyAvailable, int ownerFlagTag);
