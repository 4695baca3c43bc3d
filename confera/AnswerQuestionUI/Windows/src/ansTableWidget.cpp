#include "confera_answer_windows/ansTableWidget.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>

#include "confera_answer_logic/QuestionCellText.h"
#include "confera_answer_windows/commonTableItem.h"
#include "confera_answer_windows/quesOpeUi.h"
#include "confera_services/EngineTexts.h"
#include "plenova/Plenova.h"
#include "qtutil/ScreenHelpers.h"
#include "ui_controls/NBMsgBox.h"

namespace {

constexpr int kAnsColumns = 6;
constexpr int kAnsQuestionColumn = 4;
constexpr int kAnsOperColumn = 5;
const int kAnsColumnWidths[kAnsColumns] = {124, 180, 90, 110, 0, 170};

// Turns sorting off for a change of rows and on again after the outermost change, which sorts the
// table again.
class AnsSortPause {
public:
    explicit AnsSortPause(ansTableWidget* table) : m_table(table) { m_table->pauseSorting(); }
    ~AnsSortPause() { m_table->resumeSorting(); }

private:
    ansTableWidget* m_table;
};

void ansMissingCell(const char* what, int row) {
    qWarning("Assert: %s of row %d missing (%s)", what, row, __FILE__);
}

}  // namespace

ansTableWidget::ansTableWidget(QWidget* parent) : QTableWidget(parent) {
    setObjectName(QStringLiteral("AnsTableWidget"));
    setColumnCount(kAnsColumns);
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setShowGrid(false);
    setWordWrap(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setVisible(false);
    setSortingEnabled(true);
    connect(this, &QTableWidget::cellDoubleClicked, this, &ansTableWidget::slot_cellDoubleClicked);
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            &ansTableWidget::slot_sortIndicatorChanged, Qt::UniqueConnection);
}

QString ansTableWidget::headerText(int column) {
    switch (column) {
    case 0: return tr("Questioner");
    case 1: return tr("Question Time");
    case 2: return tr("Answerer");
    case 3: return tr("State");
    case 4: return tr("Question");
    case 5: return tr("Operation");
    default: return QString();
    }
}

QString ansTableWidget::flattenText(const QString& text) { return confera::flattenQuestionText(text); }

void ansTableWidget::initHeader() {
    setColumnCount(kAnsColumns);
    for (int column = 0; column < kAnsColumns; ++column) {
        auto* item = new QTableWidgetItem(headerText(column));
        if (column < kAnsQuestionColumn)
            item->setToolTip(tr("Click to sort"));
        setHorizontalHeaderItem(column, item);
    }
    verticalHeader()->setDefaultSectionSize(int(45 * qtutil::getScreenScale()));
    verticalHeader()->setStretchLastSection(false);
    sortItems(1, Qt::AscendingOrder);
}

void ansTableWidget::resizeColumns() {
    int rest = width() - 4;
    for (int column = 0; column < kAnsColumns; ++column)
        rest -= kAnsColumnWidths[column];
    if (verticalScrollBar()->isVisible())
        rest -= verticalScrollBar()->width();
    for (int column = 0; column < kAnsColumns; ++column)
        setColumnWidth(column, column == kAnsQuestionColumn ? rest : kAnsColumnWidths[column]);
}

void ansTableWidget::addQuestionRow(const Plenova::QuesInfo& info) {
    AnsSortPause pause(this);
    const int row = rowCount();
    insertRow(row);
    fillQuestionRow(row, info);
}

void ansTableWidget::fillQuestionRow(int row, const Plenova::QuesInfo& info) {
    auto* asker = new commonTableItem;
    asker->setData(Qt::UserRole, info.id);
    asker->setText(QString::fromStdString(info.asker));
    setItem(row, 0, asker);
    auto* time = new commonTableItem;
    time->setText(getQAMgrInstance()->getTimeText(info.time));
    setItem(row, 1, time);
    setItem(row, 2, new commonTableItem);
    if (info.deal.state != 0)
        setAnswererText(row, info);
    setItem(row, 3, new commonTableItem);
    setStateText(row, info.deal.state);
    auto* cell = new QLabel(this);
    cell->setTextFormat(Qt::PlainText);
    cell->setWordWrap(false);
    cell->setMargin(5);
    cell->setIndent(20);
    setCellWidget(row, kAnsQuestionColumn, cell);
    setItem(row, kAnsQuestionColumn, new commonTableItem);
    fillQuestionCell(row, info);
    auto* oper = new answerOperCell(this, info.id);
    connect(oper, &answerOperCell::s_lableClicked, this, &ansTableWidget::slot_lableClicked);
    oper->setState(info.deal.state);
    setCellWidget(row, kAnsOperColumn, oper);
}

// The rows are inserted at once: each insertion into a shown view places every cell widget again.
void ansTableWidget::addQuestionRows(const Plenova::QuesInfoMap& records) {
    AnsSortPause pause(this);
    int row = rowCount();
    setRowCount(row + static_cast<int>(records.size()));
    for (const auto& [id, info] : records)
        fillQuestionRow(row++, info);
}

void ansTableWidget::pauseSorting() {
    if (m_sortPauses++ == 0)
        setSortingEnabled(false);
}

void ansTableWidget::resumeSorting() {
    if (--m_sortPauses == 0)
        setSortingEnabled(true);
}

int ansTableWidget::findRow(int questionId) const {
    for (int row = 0; row < rowCount(); ++row) {
        const QTableWidgetItem* first = item(row, 0);
        if (first && first->data(Qt::UserRole).toInt() == questionId)
            return row;
    }
    return -1;
}

void ansTableWidget::clearRows() {
    AnsSortPause pause(this);
    setRowCount(0);
}

QLabel* ansTableWidget::questionCell(int row) const {
    return qobject_cast<QLabel*>(cellWidget(row, kAnsQuestionColumn));
}

answerOperCell* ansTableWidget::operCell(int row) const {
    return qobject_cast<answerOperCell*>(cellWidget(row, kAnsOperColumn));
}

void ansTableWidget::setStateText(int row, int state) {
    if (QTableWidgetItem* stateItem = item(row, 3))
        stateItem->setText(confera::questionStateText(state));
    else
        ansMissingCell("state item", row);
}

void ansTableWidget::setAnswererText(int row, const Plenova::QuesInfo& info) {
    if (QTableWidgetItem* answerer = item(row, 2))
        answerer->setText(getMemberInstance()->getNicknameByIDIncludeHistory(info.deal.termId));
    else
        ansMissingCell("answerer item", row);
}

void ansTableWidget::fillQuestionCell(int row, const Plenova::QuesInfo& info) {
    QLabel* cell = questionCell(row);
    if (!cell) {
        ansMissingCell("question cell", row);
        return;
    }
    const QString question = QString::fromStdString(info.question);
    const QString answer = QString::fromStdString(info.deal.answer);
    cell->setText(confera::questionCellText(question, answer));
    cell->setToolTip(confera::questionCellToolTip(question, answer));
}

void ansTableWidget::setRowLocked(int row, bool locked) {
    if (row < 0 || !item(row, 3) || !operCell(row))
        return;
    AnsSortPause pause(this);
    setStateText(row, locked ? 1 : 0);
    operCell(row)->setState(locked ? 1 : 0);
}

void ansTableWidget::setRowReplied(const Plenova::QuesInfo& info) {
    const int row = findRow(info.id);
    if (row < 0)
        return;
    AnsSortPause pause(this);
    setAnswererText(row, info);
    setStateText(row, 2);
    fillQuestionCell(row, info);
    if (answerOperCell* oper = operCell(row))
        oper->setState(2);
    else
        ansMissingCell("operation cell", row);
}

void ansTableWidget::updateRowAnswer(const Plenova::QuesInfo& info) {
    const int row = findRow(info.id);
    if (row < 0)
        return;
    AnsSortPause pause(this);
    setAnswererText(row, info);
    fillQuestionCell(row, info);
}

void ansTableWidget::setRowPublished(int questionId, bool published) {
    const int row = findRow(questionId);
    if (row < 0)
        return;
    AnsSortPause pause(this);
    setStateText(row, published ? 3 : 2);
    if (answerOperCell* oper = operCell(row))
        oper->setState(published ? 3 : 2);
    else
        ansMissingCell("operation cell", row);
}

void ansTableWidget::markRowDeleted(int row) {
    AnsSortPause pause(this);
    setStateText(row, 4);
    if (answerOperCell* oper = operCell(row))
        oper->setState(4);
    else
        ansMissingCell("operation cell", row);
}

void ansTableWidget::removeQuestion(int questionId, bool removeRow) {
    const int row = findRow(questionId);
    if (row < 0)
        return;
    markRowDeleted(row);
    if (removeRow) {
        AnsSortPause pause(this);
        QTableWidget::removeRow(row);
    }
}

void ansTableWidget::openOperationPage(int questionId, int mode) {
    if (quesOpeUi* page = quesOpeUi::create(questionId, mode, this))
        page->show();
}

void ansTableWidget::slot_lableClicked(int questionId, answerOperCell::labelType type) {
    if (quesOpeUi* open = quesOpeUi::instance()) {
        open->raise();
        open->activateWindow();
        return;
    }
    switch (int(type)) {
    case answerOperCell::LabelAnswer: openOperationPage(questionId, 0); break;
    case answerOperCell::LabelPublish: getQAMgrInstance()->publicQues(questionId, true); break;
    case answerOperCell::LabelUnpublish:
        if (ui_controls::NBMsgBox::question(this, tr("Tips"),
                                            tr("Are you sure you want to unpublish this question?"),
                                            ui_controls::NBMsgBox::Yes | ui_controls::NBMsgBox::No,
                                            ui_controls::NBMsgBox::Yes, -1) == ui_controls::NBMsgBox::Yes)
            getQAMgrInstance()->publicQues(questionId, false);
        break;
    case answerOperCell::LabelModify: openOperationPage(questionId, 4); break;
    case answerOperCell::LabelDetail: openOperationPage(questionId, 6); break;
    default: break;
    }
}

void ansTableWidget::slot_cellDoubleClicked(int row, int) {
    if (const QTableWidgetItem* first = item(row, 0))
        slot_lableClicked(first->data(Qt::UserRole).toInt(), answerOperCell::LabelDetail);
}

void ansTableWidget::slot_sortIndicatorChanged(int column, Qt::SortOrder order) {
    if (column == kAnsQuestionColumn || column == kAnsOperColumn) {
        if (m_sortColumn >= 0)
            sortItems(m_sortColumn, m_sortOrder);
        return;
    }
    m_sortColumn = column;
    m_sortOrder = order;
}
