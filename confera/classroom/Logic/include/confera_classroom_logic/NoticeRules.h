// What the announcement dialog decides without widgets: the 150-character limit (UTF-16 units) and
// where the cursor goes after a cut, the counter text, the play times, what may be published and
// when a received announcement may fill the dialog. Texts are translated in the context "NoticeUI".
#pragma once

#include <QString>

namespace confera {

constexpr int kNoticeMaxChars = 150;

struct NoticeCut {
    QString text;
    int cursor = 0;
    bool cut = false;  // false: text and cursor are the input's
};

// A text over the limit loses the characters that end at the cursor (the ones just typed or pasted);
// the cursor moves back by as many.
NoticeCut cutNoticeText(const QString& text, int cursor);
// "You can still enter %1 words!"
QString noticeCharsLeftText(int length);
// The play-times box: decimal digits; empty or unreadable gives 0 (loops without end).
int noticePlayTimes(const QString& text);
// Content of only white space is not published.
inline bool noticeContentPublishable(const QString& text) { return !text.trimmed().isEmpty(); }
// A received announcement never overwrites text being written.
inline bool noticeTakesReceived(const QString& editText) { return editText.isEmpty(); }
QString noticeEmptyContentText();  // "Please enter valid information!"

}  // namespace confera
