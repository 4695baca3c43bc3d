/*
 * Builds the strings of a table row and reads the clicked link back. The label type travels as the
 * link's address: quesOperLinkHtml writes the number and quesOperLinkType parses it.
 */
#include "confera_answer_logic/QuestionCellText.h"

#include <QCoreApplication>

namespace confera {

// Works on a copy. With both parts flattened, the only line feed in the cell text is the one
// between question and answer.
QString flattenQuestionText(const QString& text) {
    QString flat = text;
    flat.replace(QLatin1Char('\n'), QLatin1Char('\t'));
    return flat;
}

QString questionCellText(const QString& question, const QString& answer) {
    return QCoreApplication::translate("ansTableWidget", "Question:") + flattenQuestionText(question) +
           QLatin1Char('\n') + QCoreApplication::translate("ansTableWidget", "Answer:") +
           flattenQuestionText(answer);
}

QString questionCellToolTip(const QString& question, const QString& answer) {
    return QCoreApplication::translate("ansTableWidget", "Question:") + question + QLatin1Char('\n') +
           QCoreApplication::translate("ansTableWidget", "Answer:") + answer;
}

bool quesOperLabelVisible(int labelType, int state) {
    switch (labelType) {
    case QuesLabelAnswer: return state == 0;
    case kQuesPlainAnswerLabel: return state == 1;
    case QuesLabelPublish: return state == 2;
    case QuesLabelUnpublish: return state == 3;
    case QuesLabelModify: return state == 2 || state == 3;
    case QuesLabelDetail: return true;
    default: return false;
    }
}

QString quesOperLinkHtml(int labelType, const QString& colour, const QString& text) {
    // All values go into one arg call, so a "%1" inside the text is not taken for a placeholder.
    return QStringLiteral("<a href=\"%1\"><span style=\" color:%2;\">%3</span></a>")
        .arg(QString::number(labelType), colour, text);
}

QString quesOperPlainHtml(const QString& colour, const QString& text) {
    return QStringLiteral("<span style=\" color:%1;\">%2</span>").arg(colour, text);
}

int quesOperLinkType(const QString& link) {
    bool ok = false;
    const int type = link.toInt(&ok);
    // The ok flag is needed because toInt gives 0 on failure, which is also the type of "Answer".
    // "3" gives 3; "7" and "abc" give -1.
    return ok && type >= 0 && type <= 5 ? type : -1;
}

}  // namespace confera
