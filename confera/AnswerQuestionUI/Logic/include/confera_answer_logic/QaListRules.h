// What the question list does without painting: its filters and what each shows, which rows an
// engine notice adds, updates or removes under the current filter, the new-question count and the
// filter buttons' texts. GUI thread (the texts are translated in the context "anserUI").
#pragma once

#include <vector>

#include <QString>

namespace confera {

// Also the values kept under "questionState".
enum QaFilter { QaFilterAll = 0, QaFilterUnanswered = 1, QaFilterAnswered = 2, QaFilterPublished = 3 };
// updateCounts' argument for all four filters.
constexpr int kQaAllCounts = 5;

// The stored filter as the list restores it: 1 to 3 stay, anything else is "All".
int restoredQaFilter(int stored);
// The question state a filter shows; -1 for "All".
int qaFilterState(int filter);
// Whether a question that arrives gets a row under the filter.
bool qaFilterAddsArrival(int filter);

enum class QaRowEffect { Update, Remove, MarkDeleted };
QaRowEffect qaReplyRowEffect(int filter);
QaRowEffect qaPublishRowEffect(int filter);
QaRowEffect qaDeleteRowEffect(int filter);

// How many of the ids are above the id the user last saw.
int countNewQuestions(const std::vector<int>& ids, int seenId);

struct QaNewCount {
    int count = 0;           // the count to publish (remind type 2)
    bool storeSeen = false;  // write the seen id to "quesRemindIndex"
};
// A visible list has no new questions; it stores a seen id of 0 or more.
QaNewCount qaNewCount(int count, int seenId, bool visible);

// "All(%1)", "Unanswered(%1)", "Answered(%1)", "Published(%1)".
QString qaFilterButtonText(int filter, int count);

}  // namespace confera
