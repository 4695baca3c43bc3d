/*
 * Shows the meeting's questions in a table with four filter buttons, and follows the signals of
 * CQAMgr to keep rows, button counts and reminder counts in step. Requests and their effects are
 * separate: clearing the list only asks the manager, and the rows go when its notification
 * arrives. The current filter in m_filter decides whether a change adds, updates or removes a row.
 * One instance is shared through g_questionList, and closing merely hides it, so it keeps
 * following the engine. The chosen filter and the last seen question id are stored per meeting.
 */
#include "confera_answer_windows/nRealTimeComUI.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "confera_answer_logic/QaListRules.h"
#include "confera_answer_logic/ansExport.h"
#include "confera_answer_windows/ansTableWidget.h"
#include "confera_services/EngineTexts.h"
#include "confera_services/UIInterface.h"
#include "plenova/Plenova.h"
#include "qtutil/CAppParameterI.h"
#include "qtutil/NBIniDatFile.h"
#include "qtutil/ScreenHelpers.h"
#include "ui_controls/NBMsgBox.h"
#include "ui_controls/QDataRemindCtrl.h"
#include "ui_controls/StandardTitleBar.h"

using ui_controls::NBMsgBox;
using ui_controls::QDataRemindCtrl;
using ui_controls::RemindItemInfo;

namespace {

// Set by the constructor and cleared by the destructor, so it is null whenever no list window
// exists.
nRealTimeComUI* g_questionList = nullptr;

QString qaFormText(const char* text) { return QCoreApplication::translate("anserUI", text); }

// The filter buttons in the order of the title row, with the filter each stands for.
struct QaFilterButtonSpec {
    const char* name;
    const char* text;
    int filter;
};
const QaFilterButtonSpec kQaFilterButtons[] = {
    {"radio_nreply", QT_TRANSLATE_NOOP("anserUI", "Unanswered"), confera::QaFilterUnanswered},
    {"radio_npublic", QT_TRANSLATE_NOOP("anserUI", "Answered"), confera::QaFilterAnswered},
    {"radio_publied", QT_TRANSLATE_NOOP("anserUI", "Published"), confera::QaFilterPublished},
    {"radio_all", QT_TRANSLATE_NOOP("anserUI", "All"), confera::QaFilterAll}};

}  // namespace

// Creates the window on first use, with the main widget as parent when there is a UIInterface. The
// constructor already connects to the engine and fills the table, so the first call does real
// work.
nRealTimeComUI* nRealTimeComUI::instance() {
    if (!g_questionList) {
        UIInterface* ui = UIInterface::instance();
        g_questionList = new nRealTimeComUI(ui ? ui->mainWidget() : nullptr);
    }
    return g_questionList;
}

// May return null; it lets a caller look at the list window without creating one as a side effect.
nRealTimeComUI* nRealTimeComUI::existing() { return g_questionList; }

nRealTimeComUI::nRealTimeComUI(QWidget* parent)
    : QNoNCDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint) {
    // Registered before the rest of the construction, so that a call to instance() made meanwhile
    // returns this object and does not start a second one.
    g_questionList = this;
    buildForm();
    setTitleBar(new ui_controls::StandardTitleBar(this, 1), false);
    setClientWidget(m_client, true);
    setAttribute(Qt::WA_DeleteOnClose);
    const float scale = qtutil::getScreenScale();
    // The size is fixed after scaling; a scale of 1.5 gives 1470 by 720 pixels.
    setFixedSize(int(980 * scale), int(480 * scale));
    // Must come before initData(), which fills the table by the m_filter value set here.
    restoreFilter();
    for (QRadioButton* button : m_filterButtons)
        connect(button, &QRadioButton::clicked, this, &nRealTimeComUI::slot_stateChecked);
    connect(m_closeBtn, &QPushButton::clicked, this, &nRealTimeComUI::s_closeQuestion);
    connect(m_exportBtn, &QPushButton::clicked, this, &nRealTimeComUI::slot_exportQuesData);
    connect(m_clearBtn, &QPushButton::clicked, this, &nRealTimeComUI::slot_clearAllQuesData);
    connectEngine();
    initData();
    m_table->initHeader();
}

nRealTimeComUI::~nRealTimeComUI() {
    // The check leaves the shared pointer alone if it refers to another object.
    if (g_questionList == this)
        g_questionList = nullptr;
}

void nRealTimeComUI::buildForm() {
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("anserUI"));
    m_client->setWindowTitle(qaFormText("Questions and answers"));
    m_client->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* column = new QVBoxLayout(m_client);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    auto* title = new QWidget(m_client);
    title->setObjectName(QStringLiteral("AnsTableTitle"));
    auto* row = new QHBoxLayout(title);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(6);
    row->setContentsMargins(20, 0, 10, 0);
    for (const QaFilterButtonSpec& spec : kQaFilterButtons) {
        auto* button = new QRadioButton(qaFormText(spec.text), title);
        button->setObjectName(QLatin1String(spec.name));
        // Stored by filter value and not by position in the row, so the buttons can be reordered
        // in kQaFilterButtons without touching the code that indexes m_filterButtons. The filter
        // values must stay within 0 to 3.
        m_filterButtons[spec.filter] = button;
        row->addWidget(button);
    }
    m_filterButtons[confera::QaFilterAll]->setChecked(true);
    row->addStretch();
    m_closeBtn = new QPushButton(qaFormText("Close"), title);
    m_closeBtn->setObjectName(QStringLiteral("closeBtn"));
    m_exportBtn = new QPushButton(qaFormText("Export All"), title);
    m_exportBtn->setObjectName(QStringLiteral("exportBtn"));
    m_clearBtn = new QPushButton(qaFormText("Clear All"), title);
    m_clearBtn->setObjectName(QStringLiteral("clearBtn"));
    row->addWidget(m_closeBtn);
    row->addWidget(m_exportBtn);
    row->addWidget(m_clearBtn);
    column->addWidget(title);
    m_table = new ansTableWidget(m_client);
    column->addWidget(m_table);
}

// Returns null for a filter outside 0 to 3, so callers passing an unchecked value have to test the
// result.
QRadioButton* nRealTimeComUI::filterButton(int filter) const {
    return filter >= 0 && filter < 4 ? m_filterButtons[filter] : nullptr;
}

// The meeting id serves as the ini section name, which keeps the filter and the seen id of one
// meeting apart from those of another.
QString nRealTimeComUI::meetingSection() const {
    return QString::number(qtutil::CAppParameterI::instance().getMeetID());
}

void nRealTimeComUI::restoreFilter() {
    const int stored =
        qtutil::NBIniDatFile::instance().readInt(QStringLiteral("questionState"), 0, meetingSection());
    // The stored number goes through restoredQaFilter() because the result is used directly as an
    // index into m_filterButtons.
    m_filter = confera::restoredQaFilter(stored);
    m_filterButtons[m_filter]->setChecked(true);
}

void nRealTimeComUI::connectEngine() {
    CQAMgr* qa = getQAMgrInstance();
    connect(qa, &CQAMgr::s_askQuesNotify, this, &nRealTimeComUI::slot_addQues);
    connect(qa, &CQAMgr::s_lockQuesNotify, this, &nRealTimeComUI::slot_lockQues);
    connect(qa, &CQAMgr::s_lockQuesFail, this, &nRealTimeComUI::slot_lockQuesFail);
    connect(qa, &CQAMgr::s_replyQuesNotify, this, &nRealTimeComUI::slot_replyQuesNotify);
    connect(qa, &CQAMgr::s_replyQuesFail, this, &nRealTimeComUI::slot_replyQuesFail);
    connect(qa, &CQAMgr::s_modifyQuesNotify, this, &nRealTimeComUI::slot_modifyQues);
    connect(qa, &CQAMgr::s_modifyQuesFail, this, &nRealTimeComUI::slot_modifyQuesFail);
    connect(qa, &CQAMgr::s_delQuesNotify, this, &nRealTimeComUI::slot_delQues);
    connect(qa, &CQAMgr::s_delAllQuesNotify, this, &nRealTimeComUI::slot_delAllQues);
    connect(qa, &CQAMgr::s_delQuesFail, this, &nRealTimeComUI::slot_delQuesFail);
    connect(qa, &CQAMgr::s_publicQuesNotify, this, &nRealTimeComUI::slot_publicQues);
    connect(qa, &CQAMgr::s_publicQuesFail, this, &nRealTimeComUI::slot_publicQuesFail);
}

// Brings a new window up to date with questions that arrived before it existed: first the four
// counts, then the rows, then the number of new questions measured against the seen id stored for
// this meeting. The order of the last step matters little to the table, but it needs the complete
// id list from the manager.
void nRealTimeComUI::initData() {
    m_newCount = 0;
    updateCounts(confera::kQaAllCounts);
    fillTable(m_filter);
    const int seen =
        qtutil::NBIniDatFile::instance().readInt(QStringLiteral("quesRemindIndex"), 0, meetingSection());
    std::vector<int> ids;
    for (const auto& [id, info] : getQAMgrInstance()->getAllQues())
        ids.push_back(id);
    // Passes -1 because no particular question has been seen at this point; showEvent() is what
    // supplies a real id.
    setNewCount(confera::countNewQuestions(ids, seen), -1);
}

// Rebuilds the table from the manager's records and refreshes the count of that filter. A negative
// state from qaFilterState() means no restriction by state, so all questions are taken.
void nRealTimeComUI::fillTable(int filter) {
    m_table->clearRows();
    CQAMgr* qa = getQAMgrInstance();
    const int state = confera::qaFilterState(filter);
    const Plenova::QuesInfoMap records = state < 0 ? qa->getAllQues() : qa->getQuesByState(state);
    m_table->addQuestionRows(records);
    updateCounts(filter);
}

// Refreshes one button's text, or all four when given kQaAllCounts. The reminder for questions in
// state 0 is refreshed on each call, whichever filter was passed.
void nRealTimeComUI::updateCounts(int filter) {
    CQAMgr* qa = getQAMgrInstance();
    for (int f = 0; f < 4; ++f) {
        if (filter != confera::kQaAllCounts && filter != f)
            continue;
        const int state = confera::qaFilterState(f);
        const int count = int(state < 0 ? qa->getAllQues().size() : qa->getQuesByState(state).size());
        m_filterButtons[f]->setText(confera::qaFilterButtonText(f, count));
    }
    QDataRemindCtrl::instance()->setRemindCount(RemindItemInfo::RemindQaList,
                                                int(qa->getQuesByState(0).size()));
}

// Takes the new-question count as a proposal: qaNewCount() also looks at whether the window is
// visible and returns the count to keep and whether seenId should be stored. The kept count goes
// to the question panel reminder.
void nRealTimeComUI::setNewCount(int count, int seenId) {
    const confera::QaNewCount result = confera::qaNewCount(count, seenId, isVisible());
    m_newCount = result.count;
    if (result.storeSeen)
        qtutil::NBIniDatFile::instance().writeInt(QStringLiteral("quesRemindIndex"), seenId,
                                                  meetingSection());
    QDataRemindCtrl::instance()->setRemindCount(RemindItemInfo::RemindQuestionPanel, m_newCount);
}

void nRealTimeComUI::closeEvent(QCloseEvent* event) {
    // Ignoring the event stops the close, so WA_DeleteOnClose does not destroy the window. It is
    // hidden and goes on receiving engine signals.
    event->ignore();
    hide();
}

void nRealTimeComUI::showEvent(QShowEvent* event) {
    QNoNCDialog::showEvent(event);
    m_table->resizeColumns();
    const Plenova::QuesInfoMap all = getQAMgrInstance()->getAllQues();
    // Showing the window marks the questions as seen: the count drops to 0 and the last key of the
    // map is passed as the seen id. With ids 3, 7 and 12 that is 12. An empty list has no last key
    // and must not reach rbegin().
    if (!all.empty())
        setNewCount(0, all.rbegin()->first);
}

// One slot serves the four buttons, so the filter is found by comparing sender() with them. A
// direct call, or a signal from another object, matches none and changes nothing.
void nRealTimeComUI::slot_stateChecked() {
    int filter = -1;
    for (int f = 0; f < 4; ++f) {
        if (sender() == m_filterButtons[f])
            filter = f;
    }
    if (filter < 0) {
        qWarning("Assert: question filter from an unknown sender (%s)", __FILE__);
        return;
    }
    // Saved under the key that restoreFilter() reads, so the choice returns when the window is
    // next built for this meeting.
    qtutil::NBIniDatFile::instance().writeInt(QStringLiteral("questionState"), filter, meetingSection());
    m_filter = filter;
    fillTable(filter);
}

void nRealTimeComUI::slot_addQues(int id) {
    const Plenova::QuesInfo* info = getQAMgrInstance()->getQues(id);
    // If the manager no longer knows the id, neither the counts nor the new-question number
    // change.
    if (!info)
        return;
    if (confera::qaFilterAddsArrival(m_filter)) {
        m_table->addQuestionRow(*info);
        emit s_tableRowChange();
    }
    // An arrival affects the total and the unanswered questions, so just these two buttons are
    // refreshed, even when the current filter adds no row.
    updateCounts(confera::QaFilterAll);
    updateCounts(confera::QaFilterUnanswered);
    setNewCount(m_newCount + 1, id);
}

void nRealTimeComUI::slot_lockQues(int id, Plenova::QuesDeal deal) {
    const int row = m_table->findRow(id);
    // findRow() gives a negative row when the question is not listed under the current filter.
    // Otherwise state 1 in the deal marks the row as locked, and another state unlocks it.
    if (row >= 0)
        m_table->setRowLocked(row, deal.state == 1);
}

void nRealTimeComUI::slot_replyQuesNotify(int id) {
    // A reply can move a question out of the current filter. Depending on m_filter the row is
    // either updated in place from the manager's record or taken out of the table.
    if (confera::qaReplyRowEffect(m_filter) == confera::QaRowEffect::Update) {
        if (const Plenova::QuesInfo* info = getQAMgrInstance()->getQues(id))
            m_table->setRowReplied(*info);
    } else {
        m_table->removeQuestion(id, true);
    }
    updateCounts(confera::QaFilterAnswered);
    updateCounts(confera::QaFilterUnanswered);
}

void nRealTimeComUI::slot_modifyQues(int id) {
    if (const Plenova::QuesInfo* info = getQAMgrInstance()->getQues(id))
        m_table->updateRowAnswer(*info);
}

void nRealTimeComUI::slot_publicQues(int id, bool publish) {
    // Works like the reply case: the row stays and shows its new publish state, or leaves when it
    // no longer belongs under the filter.
    if (confera::qaPublishRowEffect(m_filter) == confera::QaRowEffect::Update)
        m_table->setRowPublished(id, publish);
    else
        m_table->removeQuestion(id, true);
    updateCounts(confera::QaFilterPublished);
}

void nRealTimeComUI::slot_delQues(int id) {
    // The deleted question may have been counted under several filters, so all four counts are
    // read again.
    updateCounts(confera::kQaAllCounts);
    if (confera::qaDeleteRowEffect(m_filter) == confera::QaRowEffect::MarkDeleted) {
        // Here the row is to be marked and not removed, so s_tableRowChange is not emitted; the
        // other branch emits it because the number of rows changes.
        m_table->removeQuestion(id, false);
    } else {
        m_table->removeQuestion(id, true);
        emit s_tableRowChange();
    }
}

void nRealTimeComUI::slot_delAllQues() {
    m_table->clearRows();
    updateCounts(confera::kQaAllCounts);
    setNewCount(0, -1);
}

// Only sends the request after a confirmation. The table is emptied by slot_delAllQues() when the
// manager reports the deletion, so a failed request leaves the rows in place.
void nRealTimeComUI::slot_clearAllQuesData() {
    if (getQAMgrInstance()->getAllQues().empty())
        return;
    if (NBMsgBox::question(this, tr("Tips"), tr("Are you sure you want to remove all questions?"),
                           NBMsgBox::Yes | NBMsgBox::No, NBMsgBox::Yes, -1) == NBMsgBox::Yes)
        getQAMgrInstance()->delAllQues();
}

void nRealTimeComUI::slot_exportQuesData() {
    UIInterface* ui = UIInterface::instance();
    const QString folder = ui ? ui->lastSavePath() : QString();
    const QString path = QFileDialog::getSaveFileName(this, tr("Export questions"),
                                                      folder + tr("AnswerQuestion") + QStringLiteral(".html"),
                                                      tr("Html (*.html)"));
    // An empty path means the file dialog was cancelled, which ends the export without a message.
    if (path.isEmpty())
        return;
    const bool written = ansExport::exportToHtml(path);
    NBMsgBox::information(this, tr("Export"), written ? tr("Data export success") : tr("Data export failed"),
                          NBMsgBox::Ok, 0, -1);
}

// Puts the engine's error text in parentheses behind the given sentence; the failure slots for
// reply, modify, delete and publish share it.
void nRealTimeComUI::showFailure(const QString& text, PLENOVA_ERR_DEF code) {
    NBMsgBox::information(this, tr("Sign"),
                          text + QLatin1Char('(') + confera::engineErrorText(code) + QLatin1Char(')'),
                          NBMsgBox::Ok, 0, -1);
}

// Leaves the table as it is, since a failed lock changes no row. The question page that asked for
// the lock shows the message itself.
void nRealTimeComUI::slot_lockQuesFail(int, bool, PLENOVA_ERR_DEF) {}

void nRealTimeComUI::slot_replyQuesFail(int, PLENOVA_ERR_DEF code) {
    showFailure(tr("You reply this question fails!"), code);
}

void nRealTimeComUI::slot_modifyQuesFail(int, PLENOVA_ERR_DEF code) {
    showFailure(tr("You modify this question fails!"), code);
}

void nRealTimeComUI::slot_delQuesFail(int, PLENOVA_ERR_DEF code) {
    showFailure(tr("Delete this question failed"), code);
}

void nRealTimeComUI::slot_publicQuesFail(int, bool publish, PLENOVA_ERR_DEF code) {
    showFailure(publish ? tr("Publish this question failed") : tr("UnPublish this question failed"), code);
}
