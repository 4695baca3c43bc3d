// The question table of the question list: one row per question (asker, time, answerer, state,
// question with answer, operation links), sorted by the header's sortable columns. The list page
// changes the rows; the table opens the operation page from the links and from double clicks.
// The question and operation cells are drawn (ansCellDelegate); one operation cell widget stands
// over the cell under the mouse and takes the clicks on its links. GUI thread only.
#pragma once

#include <QTableWidget>

#include "confera_answer_windows/answerOperCell.h"
#include "plenova/CQAMgr.h"

class ansTableWidget : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int QuestionColumn = 4;
    static constexpr int OperationColumn = 5;

    explicit ansTableWidget(QWidget* parent);

    static QString headerText(int column);
    static QString flattenText(const QString& text);

    void initHeader();
    void resizeColumns();
    void addQuestionRow(const Plenova::QuesInfo& info);
    // The rows of the records, sorted once at the end.
    void addQuestionRows(const Plenova::QuesInfoMap& records);
    // The row of the question, or -1.
    int findRow(int questionId) const;
    void clearRows();
    void setRowLocked(int row, bool locked);
    void setRowReplied(const Plenova::QuesInfo& info);
    void updateRowAnswer(const Plenova::QuesInfo& info);
    void setRowPublished(int questionId, bool published);
    void removeQuestion(int questionId, bool removeRow);
    void markRowDeleted(int row);

    // The question cell's text and tool tip.
    QString questionText(int row) const;
    QString questionToolTip(int row) const;
    // The operation cell widget, put over the row's operation cell (null for no such row).
    answerOperCell* operCell(int row);
    // Sorting is off from the first pause to the last resume; the last resume sorts again.
    void pauseSorting();
    void resumeSorting();
    int storedSortColumn() const { return m_sortColumn; }
    Qt::SortOrder storedSortOrder() const { return m_sortOrder; }

public slots:
    void slot_lableClicked(int questionId, answerOperCell::labelType type);
    void slot_cellDoubleClicked(int row, int column);
    void slot_sortIndicatorChanged(int column, Qt::SortOrder order);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // The state the row's operation cell shows.
    void setOperState(int row, int state);
    // Puts the operation cell widget over the row's operation cell, or hides it (row -1).
    void placeOperCell(int row);
    // The widget follows its question after the rows changed.
    void followOperCell();
    // The widget stands over the operation cell under the mouse, if any.
    void placeOperCellAtMouse();
    void fillQuestionRow(int row, const Plenova::QuesInfo& info);
    void fillQuestionCell(int row, const Plenova::QuesInfo& info);
    void setStateText(int row, int state);
    void setAnswererText(int row, const Plenova::QuesInfo& info);
    void openOperationPage(int questionId, int mode);

    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_sortPauses = 0;
    answerOperCell* m_operCell = nullptr;  // over one row's operation cell while shown
};
