/*
 * Fills the question table and keeps its rows in step with the questions. The first item of a row
 * carries the question id, and the operation and question items carry state and text as data, so
 * all of it moves with the row when the table sorts. Row changes run under a sort pause; when the
 * last pause ends, the table sorts and the shared link widget moves after its question. Clicks on
 * the links lead to a request to the engine or to the operation page.
 */
#include "confera_answer_windows/ansTableWidget.h"

#include <QCursor>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

#include "confera_answer_logic/QuestionCellText.h"
#include "confera_answer_windows/ansCellDelegate.h"
#include "confera_answer_windows/commonTableItem.h"
#include "confera_answer_windows/quesOpeUi.h"
#include "confera_services/EngineTexts.h"
#include "plenova/Plenova.h"
#include "qtutil/ScreenHelpers.h"
#include "ui_controls/NBMsgBox.h"

namespace {

// Must match the columns of headerText and the width list; the 0 in that list belongs to the
// question column, which gets the width left over.
constexpr int kAnsColumns = 6;
constexpr int kAnsQuestionColumn = ansTableWidget::QuestionColumn;
constexpr int kAnsOperColumn = ansTableWidget::OperationColumn;
const int kAnsColumnWidths[kAnsColumns] = {124, 180, 90, 110, 0, 170};

// Turns sorting off for a change of rows and on again after the outermost change, which sorts the
// table again.
class AnsSortPause {
public:
    // Holding the pause by scope ends it on early returns too. Row numbers found before or during
    // the pause are good until it ends, since the sort at its end may move the rows.
    explicit AnsSortPause(ansTableWidget* table) : m_table(table) { m_table->pauseSorting(); }
    ~AnsSortPause() { m_table->resumeSorting(); }

private:
    ansTableWidget* m_table;
};

// Logs and lets the caller go on, so a missing item costs one cell's update and not the whole
// row's.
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
    // One delegate serves both columns and tells them apart by the index it paints.
    auto* cells = new ansCellDelegate(this);
    setItemDelegateForColumn(kAnsQuestionColumn, cells);
    setItemDelegateForColumn(kAnsOperColumn, cells);
    // A child of the viewport, so it shares the coordinates of the item rectangles. The functions
    // that set states, scroll or follow rows use it without a null check, so it must exist before
    // rows are added.
    m_operCell = new answerOperCell(viewport(), 0);
    m_operCell->hide();
    connect(m_operCell, &answerOperCell::s_lableClicked, this, &ansTableWidget::slot_lableClicked);
    // Without tracking, mouse moves would arrive only while a button is down, and the links would
    // not come up under a hovering mouse.
    viewport()->setMouseTracking(true);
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
        // The question and operation columns get no hint, as slot_sortIndicatorChanged turns
        // sorting by them back.
        if (column < kAnsQuestionColumn)
            item->setToolTip(tr("Click to sort"));
        setHorizontalHeaderItem(column, item);
    }
    verticalHeader()->setDefaultSectionSize(int(45 * qtutil::getScreenScale()));
    verticalHeader()->setStretchLastSection(false);
    // The header reports this column to slot_sortIndicatorChanged, which gives that slot a column
    // to return to.
    sortItems(1, Qt::AscendingOrder);
}

// The fixed columns take 674 pixels, so a table 1000 wide leaves 1000 - 4 - 674 = 322 for the
// question, less the vertical scroll bar's width while that is visible.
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
    // With sorting on, setting the item of the sorted column could move the new row, and the items
    // after it would land in another row.
    AnsSortPause pause(this);
    const int row = rowCount();
    insertRow(row);
    fillQuestionRow(row, info);
}

// Needs sorting paused by the caller. Each item is put in place before the helper that fills it,
// because the helpers look it up by row and column and only log when it is missing.
void ansTableWidget::fillQuestionRow(int row, const Plenova::QuesInfo& info) {
    auto* asker = new commonTableItem;
    // The key by which findRow, the link widget and double clicks get from a row to its question.
    asker->setData(Qt::UserRole, info.id);
    asker->setText(QString::fromStdString(info.asker));
    setItem(row, 0, asker);
    auto* time = new commonTableItem;
    time->setText(getQAMgrInstance()->getTimeText(info.time));
    setItem(row, 1, time);
    setItem(row, 2, new commonTableItem);
    // In state 0 nobody has taken the question, so the answerer stays empty.
    if (info.deal.state != 0)
        setAnswererText(row, info);
    setItem(row, 3, new commonTableItem);
    setStateText(row, info.deal.state);
    setItem(row, kAnsQuestionColumn, new commonTableItem);
    fillQuestionCell(row, info);
    setItem(row, kAnsOperColumn, new commonTableItem);
    setOperState(row, info.deal.state);
}

// The rows are inserted at once.
void ansTableWidget::addQuestionRows(const Plenova::QuesInfoMap& records) {
    AnsSortPause pause(this);
    int row = rowCount();
    // With 5 rows and 3 records the table grows to 8, and rows 5, 6 and 7 are filled. Ids already
    // in the table are not looked for, so such a record would get a second row.
    setRowCount(row + static_cast<int>(records.size()));
    for (const auto& [id, info] : records)
        fillQuestionRow(row++, info);
}

// Pauses are counted, so a nested one changes nothing: the count goes 0, 1, 2, 1, 0, and sorting
// goes off at the first step and on at the last. Each pause needs exactly one resume.
void ansTableWidget::pauseSorting() {
    if (m_sortPauses++ == 0)
        setSortingEnabled(false);
}

void ansTableWidget::resumeSorting() {
    if (--m_sortPauses == 0) {
        // Turning sorting on sorts at once, so the widget has to follow after it, when the rows
        // have their final places.
        setSortingEnabled(true);
        followOperCell();
    }
}

// Scans the rows each time, because sorting changes row numbers and no index is kept. With
// duplicate ids the topmost row wins.
int ansTableWidget::findRow(int questionId) const {
    for (int row = 0; row < rowCount(); ++row) {
        const QTableWidgetItem* first = item(row, 0);
        if (first && first->data(Qt::UserRole).toInt() == questionId)
            return row;
    }
    return -1;
}

// The header stays. The link widget hides when the pause ends, as its question is no longer found.
void ansTableWidget::clearRows() {
    AnsSortPause pause(this);
    setRowCount(0);
}

// Read from the data role, as the item's own text is empty; a missing row gives an empty string.
QString ansTableWidget::questionText(int row) const {
    const QTableWidgetItem* cell = item(row, kAnsQuestionColumn);
    return cell ? cell->data(ansCellDelegate::QuestionRole).toString() : QString();
}

QString ansTableWidget::questionToolTip(int row) const {
    const QTableWidgetItem* cell = item(row, kAnsQuestionColumn);
    return cell ? cell->toolTip() : QString();
}

// Moves the one shared widget: after operCell(2) and then operCell(5), both pointers are the same
// widget, now showing the question of row 5.
answerOperCell* ansTableWidget::operCell(int row) {
    if (!item(row, kAnsOperColumn))
        return nullptr;
    placeOperCell(row);
    return m_operCell;
}

// The item's data is what the delegate paints and what the widget is loaded from. A widget already
// standing over this question holds its own copy of the state and is updated as well.
void ansTableWidget::setOperState(int row, int state) {
    if (QTableWidgetItem* oper = item(row, kAnsOperColumn))
        oper->setData(ansCellDelegate::StateRole, state);
    else
        ansMissingCell("operation cell", row);
    const QTableWidgetItem* first = item(row, 0);
    // isHidden tells whether the widget itself was hidden, so the test also works while the whole
    // table is not on screen.
    if (first && !m_operCell->isHidden() && m_operCell->questionId() == first->data(Qt::UserRole).toInt())
        m_operCell->setState(state);
}

void ansTableWidget::placeOperCell(int row) {
    const QTableWidgetItem* first = row >= 0 ? item(row, 0) : nullptr;
    const QTableWidgetItem* oper = row >= 0 ? item(row, kAnsOperColumn) : nullptr;
    // Row -1, a row out of range and a row without its items all end in a hidden widget.
    if (!first || !oper) {
        m_operCell->hide();
        return;
    }
    // Id and state are loaded before the widget shows, so a click can't carry the id of the row it
    // stood over before.
    m_operCell->setQuestionId(first->data(Qt::UserRole).toInt());
    m_operCell->setState(oper->data(ansCellDelegate::StateRole).toInt());
    m_operCell->setGeometry(visualItemRect(oper));
    m_operCell->show();
}

// Goes by question id and not by row, since the row number may be stale after a sort; a removed
// question gives -1 and hides the widget.
void ansTableWidget::followOperCell() {
    if (!m_operCell->isHidden())
        placeOperCell(findRow(m_operCell->questionId()));
}

// Asks for the global cursor position, because scrolling moves the rows under a resting mouse
// without a mouse event. Outside the viewport the index is invalid and the widget hides.
void ansTableWidget::placeOperCellAtMouse() {
    const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
    const QModelIndex index = viewport()->rect().contains(at) ? indexAt(at) : QModelIndex();
    placeOperCell(index.isValid() && index.column() == kAnsOperColumn ? index.row() : -1);
}

void ansTableWidget::mouseMoveEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->pos());
    placeOperCell(index.isValid() && index.column() == kAnsOperColumn ? index.row() : -1);
    QTableWidget::mouseMoveEvent(event);
}

bool ansTableWidget::viewportEvent(QEvent* event) {
    // Moving onto the link widget sends no Leave, since it is a child of the viewport; only
    // leaving the viewport itself hides it.
    if (event->type() == QEvent::Leave)
        m_operCell->hide();
    return QTableWidget::viewportEvent(event);
}

void ansTableWidget::scrollContentsBy(int dx, int dy) {
    // The base class scrolls first, so that the row looked up under the mouse is the one now shown
    // there.
    QTableWidget::scrollContentsBy(dx, dy);
    if (!m_operCell->isHidden())
        placeOperCellAtMouse();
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
    QTableWidgetItem* cell = item(row, kAnsQuestionColumn);
    if (!cell) {
        ansMissingCell("question cell", row);
        return;
    }
    const QString question = QString::fromStdString(info.question);
    const QString answer = QString::fromStdString(info.deal.answer);
    cell->setData(ansCellDelegate::QuestionRole, confera::questionCellText(question, answer));
    cell->setToolTip(confera::questionCellToolTip(question, answer));
}

// Takes the -1 of a failed findRow and does nothing. Locked means state 1, released means back to
// 0; the answerer's name stays as it is.
void ansTableWidget::setRowLocked(int row, bool locked) {
    if (row < 0 || !item(row, 3) || !item(row, kAnsOperColumn))
        return;
    AnsSortPause pause(this);
    setStateText(row, locked ? 1 : 0);
    setOperState(row, locked ? 1 : 0);
}

// Sets state 2 whatever state the record holds. An unknown question returns before the pause and
// so costs no sort.
void ansTableWidget::setRowReplied(const Plenova::QuesInfo& info) {
    const int row = findRow(info.id);
    if (row < 0)
        return;
    AnsSortPause pause(this);
    setAnswererText(row, info);
    setStateText(row, 2);
    fillQuestionCell(row, info);
    setOperState(row, 2);
}

// Changes name and text but leaves the state, so an edited answer stays published if it was.
void ansTableWidget::updateRowAnswer(const Plenova::QuesInfo& info) {
    const int row = findRow(info.id);
    if (row < 0)
        return;
    AnsSortPause pause(this);
    setAnswererText(row, info);
    fillQuestionCell(row, info);
}

// Withdrawing leads back to state 2, answered, and not to 0, as the answer still exists.
void ansTableWidget::setRowPublished(int questionId, bool published) {
    const int row = findRow(questionId);
    if (row < 0)
        return;
    AnsSortPause pause(this);
    setStateText(row, published ? 3 : 2);
    setOperState(row, published ? 3 : 2);
}

// The row stays in the table with state 4, for lists that keep deleted questions in view.
void ansTableWidget::markRowDeleted(int row) {
    AnsSortPause pause(this);
    setStateText(row, 4);
    setOperState(row, 4);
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
    // create gives null while another page is open, and then nothing is shown.
    if (quesOpeUi* page = quesOpeUi::create(questionId, mode, this))
        page->show();
}

void ansTableWidget::slot_lableClicked(int questionId, answerOperCell::labelType type) {
    // While a page is open, every link and double click only brings that page to the front, so
    // publishing from the table waits until it is closed.
    if (quesOpeUi* open = quesOpeUi::instance()) {
        open->raise();
        open->activateWindow();
        return;
    }
    switch (int(type)) {
    case answerOperCell::LabelAnswer: openOperationPage(questionId, 0); break;
    // Only sends the request; the row keeps its state here until setRowPublished is called.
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
    // Goes through the link handler as a click on the details link would, so the rule of one open
    // page holds here too.
    if (const QTableWidgetItem* first = item(row, 0))
        slot_lableClicked(first->data(Qt::UserRole).toInt(), answerOperCell::LabelDetail);
}

void ansTableWidget::slot_sortIndicatorChanged(int column, Qt::SortOrder order) {
    // These two columns sort nothing, so a click on their headers sorts by the last good column
    // again. That moves the indicator and calls this slot once more, now with the good column,
    // which is merely stored.
    if (column == kAnsQuestionColumn || column == kAnsOperColumn) {
        if (m_sortColumn >= 0)
            sortItems(m_sortColumn, m_sortOrder);
        return;
    }
    m_sortColumn = column;
    m_sortOrder = order;
}
