/*
 * Pure decisions for the question list: each function maps the current filter, ids or counts to a
 * result and keeps no state. The list asks for an effect or a count and carries it out itself.
 * Filter values outside 1 to 3 generally count as "All", except where a function compares with
 * "All" directly.
 */
#include "confera_answer_logic/QaListRules.h"

#include <QCoreApplication>

namespace confera {

int restoredQaFilter(int stored) {
    return stored == QaFilterUnanswered || stored == QaFilterAnswered || stored == QaFilterPublished
               ? stored
               : QaFilterAll;
}

int qaFilterState(int filter) {
    switch (filter) {
    case QaFilterUnanswered: return 0;
    case QaFilterAnswered: return 2;
    case QaFilterPublished: return 3;
    default: return -1;
    }
}

bool qaFilterAddsArrival(int filter) { return filter == QaFilterAll || filter == QaFilterUnanswered; }

QaRowEffect qaReplyRowEffect(int filter) {
    return filter == QaFilterAll ? QaRowEffect::Update : QaRowEffect::Remove;
}

QaRowEffect qaPublishRowEffect(int filter) {
    return filter == QaFilterAll || filter == QaFilterAnswered ? QaRowEffect::Update : QaRowEffect::Remove;
}

QaRowEffect qaDeleteRowEffect(int filter) {
    return filter == QaFilterAll ? QaRowEffect::MarkDeleted : QaRowEffect::Remove;
}

// The comparison is strict: ids 3, 5 and 7 with 5 seen give 1. No ids give 0.
int countNewQuestions(const std::vector<int>& ids, int seenId) {
    int count = 0;
    for (int id : ids)
        count += id > seenId ? 1 : 0;
    return count;
}

QaNewCount qaNewCount(int count, int seenId, bool visible) {
    QaNewCount result;
    result.count = visible ? 0 : count;
    // A negative seen id is not stored, even when the list is visible.
    result.storeSeen = visible && seenId >= 0;
    return result;
}

QString qaFilterButtonText(int filter, int count) {
    // The macro only marks the text for the translation tools; the lookup happens in the last
    // line, under the same context.
    const char* text = QT_TRANSLATE_NOOP("anserUI", "All(%1)");
    switch (filter) {
    case QaFilterUnanswered: text = QT_TRANSLATE_NOOP("anserUI", "Unanswered(%1)"); break;
    case QaFilterAnswered: text = QT_TRANSLATE_NOOP("anserUI", "Answered(%1)"); break;
    case QaFilterPublished: text = QT_TRANSLATE_NOOP("anserUI", "Published(%1)"); break;
    default: break;
    }
    return QCoreApplication::translate("anserUI", text).arg(count);
}

}  // namespace confera
