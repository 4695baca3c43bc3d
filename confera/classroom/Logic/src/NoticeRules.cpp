/*
 * Cuts announcement text to its character limit and turns the text length and the typed play count
 * into the values the form works with.
 */
#include "confera_classroom_logic/NoticeRules.h"

#include <algorithm>

#include <QCoreApplication>

namespace confera {

NoticeCut cutNoticeText(const QString& text, int cursor) {
    NoticeCut result{text, cursor, false};
    const int excess = int(text.size()) - kNoticeMaxChars;
    if (excess <= 0)
        return result;
    // The cut ends at the cursor, where the newest input sits. The lower bound keeps start from
    // going negative: 152 characters with the cursor at 0 lose the first two.
    const int end = std::clamp(cursor, excess, int(text.size()));
    const int start = end - excess;
    result.text.remove(start, excess);
    result.cursor = start;
    result.cut = true;
    return result;
}

QString noticeCharsLeftText(int length) {
    return QCoreApplication::translate("NoticeUI", "You can still enter %1 words!")
        .arg(std::max(0, kNoticeMaxChars - length));
}

int noticePlayTimes(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok && value >= 0 ? value : 0;
}

QString noticeEmptyContentText() {
    return QCoreApplication::translate("NoticeUI", "Please enter valid information!");
}

}  // namespace confera
