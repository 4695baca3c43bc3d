// The texts of a question table row: the question cell (question and answer on one line, in full
// in its tool tip) and the operation cell's links and when each shows. GUI thread (translated in
// the contexts "ansTableWidget" and "answerOperCell").
#pragma once

#include <QString>

namespace confera {

// The operation cell's labels; the plain "Answer" has no type.
enum QuesOperLabel {
    QuesLabelAnswer = 0,
    QuesLabelPublish = 2,
    QuesLabelUnpublish = 3,
    QuesLabelModify = 4,
    QuesLabelDetail = 5
};
constexpr int kQuesPlainAnswerLabel = -1;

// Every line feed becomes a tab.
QString flattenQuestionText(const QString& text);
QString questionCellText(const QString& question, const QString& answer);
QString questionCellToolTip(const QString& question, const QString& answer);
// Whether the label of that type (kQuesPlainAnswerLabel for the plain one) shows in the state.
bool quesOperLabelVisible(int labelType, int state);
// A link's text, clicked with the label type as its address.
QString quesOperLinkHtml(int labelType, const QString& colour, const QString& text);
QString quesOperPlainHtml(const QString& colour, const QString& text);
// The label type a clicked link names; -1 when it names none.
int quesOperLinkType(const QString& link);

}  // namespace confera
