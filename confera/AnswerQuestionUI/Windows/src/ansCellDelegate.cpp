/*
 * Paints the question and operation cells without a widget per row. The style first draws the bare
 * cell, then either the question text from its data role or the links of one hidden operation cell
 * widget go on top. That widget is set anew to the state of each cell it is drawn for, so it holds
 * nothing that lasts between cells.
 */
#include "confera_answer_windows/ansCellDelegate.h"

#include <QApplication>
#include <QLayout>
#include <QPainter>

#include "confera_answer_windows/ansTableWidget.h"
#include "confera_answer_windows/answerOperCell.h"

namespace {

// The question label's margin and indent.
constexpr int kQuestionMargin = 5;
// Added to the margin on the left: in a 400 by 45 cell the text starts at x 25 and has 370 by 35
// pixels.
constexpr int kQuestionIndent = 20;

}  // namespace

ansCellDelegate::ansCellDelegate(ansTableWidget* table)
    : QStyledItemDelegate(table), m_stamp(new answerOperCell(table->viewport(), 0)) {
    m_stamp->hide();
}

void ansCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    // the cell itself as the table draws it (selection, focus), without a text of its own
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.text.clear();
    QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);

    painter->save();
    painter->setClipRect(option.rect, Qt::IntersectClip);
    if (index.column() == ansTableWidget::OperationColumn) {
        // The state decides which links show, so it is set before the layout is activated; a
        // hidden widget would not get its layout done by itself in time for the drawing.
        m_stamp->setState(index.data(StateRole).toInt());
        m_stamp->resize(option.rect.size());
        m_stamp->layout()->activate();
        // Drawing the children without the widget's own background leaves the selection painted
        // above visible.
        m_stamp->render(painter, option.rect.topLeft(), QRegion(), QWidget::DrawChildren);
    } else {
        const QRect label = option.rect.adjusted(kQuestionMargin + kQuestionIndent, kQuestionMargin,
                                                 -kQuestionMargin, -kQuestionMargin);
        painter->setFont(option.font);
        style->drawItemText(painter, label, Qt::AlignLeft | Qt::AlignVCenter, option.palette,
                            option.state & QStyle::State_Enabled, index.data(QuestionRole).toString(),
                            QPalette::WindowText);
    }
    painter->restore();
}
