// Draws the question and operation cells of the question table: the question as a plain-text label
// draws it (two lines, indented), the operation cell's links as its cell widget shows them in the
// row's state, drawn from one such widget kept hidden. GUI thread only.
#pragma once

#include <QStyledItemDelegate>

class answerOperCell;
class ansTableWidget;

class ansCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The item data roles of the operation cell's state and the question cell's text (the items'
    // own texts stay empty: the columns sort nothing).
    static constexpr int StateRole = Qt::UserRole + 1;
    static constexpr int QuestionRole = Qt::UserRole + 2;

    explicit ansCellDelegate(ansTableWidget* table);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    answerOperCell* m_stamp;  // drawn into each operation cell
};
