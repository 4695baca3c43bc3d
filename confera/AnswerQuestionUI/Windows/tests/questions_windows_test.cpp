// The question windows over the engine stand-in's question manager: the list page with its filters
// and reminders, the open/close dialog, the table's links and sorting, and the operation page.
#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QSignalSpy>
#include <QTimer>

#include "MeetingWindowsFixture.h"
#include "confera_answer_windows/ansCombox.h"
#include "confera_answer_windows/ansTableWidget.h"
#include "confera_answer_windows/nRealTimeComUI.h"
#include "confera_answer_windows/openQA.h"
#include "confera_answer_windows/quesOpeUi.h"
#include "confera_logic/ErrorTexts.h"
#include "confera_services/EngineTexts.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"
#include "qtutil/NBIniDatFile.h"
#include "testing/EventLoop.h"
#include "testing/WindowWaits.h"
#include "ui_controls/CToolTip.h"
#include "ui_controls/NBMsgBox.h"
#include "ui_controls/QDataRemindCtrl.h"

using meetingwindowstest::MeetingWindowsTest;
using ui_controls::NBMsgBox;
using ui_controls::QDataRemindCtrl;
using ui_controls::RemindItemInfo;

namespace {

// Term ids of the two meeting members that SetUp makes. The local one is the host, and its 7 shows
// up again inside the expected replyQues call text.
constexpr short kQaLocalTerm = 7;
constexpr short kQaOtherTerm = 9;

// Fixture that gives each case a started engine, two members, three question types and no
// questions. Cases seed questions with put, drive the windows through their buttons and links, and
// then check widget texts, recorded engine calls or stored settings. Changes made by the engine
// reach the windows through the event loop, so a case has to wait with pumpUntil before it reads
// their effect.
class QuestionsWindowsTest : public MeetingWindowsTest {
protected:
    // A fatal assert here skips the case body, but TearDown still runs, so TearDown has to cope
    // with windows that were never made.
    void SetUp() override {
        MeetingWindowsTest::SetUp();
        ASSERT_EQ(getPlenova()->init(Plenova::SDKInitDat(), nullptr), PLENOVA_OK);
        confera::setEngineTexts(confera::getSDKErrDesc, confera::getQuesStateText);
        makeLocalMember(kQaLocalTerm, CMemberMgr::kHost);
        MemberLocalData other;
        other.member.termID = kQaOtherTerm;
        other.member.name = "Other Presenter";
        getMemberInstance()->addMember(other, CMemberMgr::kAssistant);
        // The question manager, the remind counts and the windows are reached through static
        // accessors and outlive a case, so they are reset here instead of being taken as fresh.
        qa()->clearQuestions();
        // The third value marks a type as hidden when it is 1. Of these three the answer page
        // offers only Maths and Physics.
        qa()->setQuesTypes({{"t1", "Maths", 0}, {"t2", "Hidden", 1}, {"t3", "Physics", 0}});
        QDataRemindCtrl::instance()->setRemindCount(RemindItemInfo::RemindQuestionPanel, 0);
        QDataRemindCtrl::instance()->setRemindCount(RemindItemInfo::RemindQaList, 0);
    }
    // Windows go first, while the manager they show still holds its data and the engine is still
    // up. The existing() calls avoid making a window just to delete it, and deleting a null
    // pointer does nothing.
    void TearDown() override {
        delete quesOpeUi::instance();
        delete openQA::existing();
        delete nRealTimeComUI::existing();
        vt::test::PumpFor(std::chrono::milliseconds(0));
        qa()->clearQuestions();
        qa()->setQuesTypes({});
        confera::setEngineTexts(nullptr, nullptr);
        getPlenova()->uninit();
        MeetingWindowsTest::TearDown();
    }
    static CQAMgr* qa() { return getQAMgrInstance(); }
    // A question the engine holds already.
    static void put(int id, int state, const std::string& asker, const std::string& question = "q",
                    short answerer = 0) {
        // Higher ids get later times. put(2, 2, "Bob") gives time 1700000002, the local term 7 as
        // answerer, the text "an answer" and a deal time of 1700000032.
        Plenova::QuesInfo info;
        info.id = id;
        info.typeKey = "t1";
        info.time = 1700000000 + id;
        info.asker = asker;
        info.question = question;
        info.deal.state = state;
        // An explicit answerer wins. Without one, an untouched question (state 0) has no term, and
        // any other state belongs to the local member.
        info.deal.termId = answerer ? answerer : (state == 0 ? 0 : kQaLocalTerm);
        info.deal.answer = state >= 2 ? "an answer" : "";
        info.deal.time = state == 0 ? 0 : info.time + 30;
        qa()->putQuestion(info);
    }
    static int remind(RemindItemInfo::REMIND_TYPE type) {
        return QDataRemindCtrl::instance()->remindCount(type);
    }
    static int storedInt(const char* key) { return qtutil::NBIniDatFile::instance().readInt(key, -1, "0"); }
    // Reads the asker column from top to bottom, so the result shows both which rows passed the
    // filter and how they are sorted.
    static QStringList rowAskers(ansTableWidget* table) {
        QStringList askers;
        for (int row = 0; row < table->rowCount(); ++row)
            askers << table->item(row, 0)->text();
        return askers;
    }
    // Runs act on the next message box once it shows, from a timer, so that a box opened from an
    // engine notice while a case waits is answered as well.
    static void onNextBox(std::function<void(QWidget*)> act) {
        // A box that is already open is remembered, so that a call made while it shows waits for
        // the following one. The pointer is only compared, never followed.
        QWidget* before = QApplication::activeModalWidget();
        auto* poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [poll, before, act = std::move(act)] {
            QWidget* modal = QApplication::activeModalWidget();
            // With no modal widget the cast gives null and the timer keeps polling. A box that
            // exists but is not yet visible is left for a later tick.
            if (!qobject_cast<NBMsgBox*>(modal) || modal == before || !modal->isVisible())
                return;
            // Stopped before act runs, because act may spin the event loop and the timer would
            // fire into it again. deleteLater is needed since this lambda belongs to the timer's
            // own connection and must not be destroyed while it runs.
            poll->stop();
            poll->deleteLater();
            act(modal);
        });
        poll->start();
    }
    // Must be called before the action that opens the box, as that action does not return until
    // the box is answered. One call answers one box.
    static void answerNextBox(int button) {
        onNextBox([button](QWidget* modal) {
            auto* box = qobject_cast<NBMsgBox*>(modal);
            ASSERT_NE(box, nullptr);
            box->button(button)->click();
        });
    }
    // Returns whether the condition came true, so callers wrap it in ASSERT_TRUE to stop the case
    // on a timeout.
    static bool pumpUntil(const std::function<bool()>& done) { return vt::test::PumpUntil(done); }
};

// No box answer is armed here, so the clear button has to return by itself when the list is empty,
// without a delete call reaching the engine.
TEST_F(QuestionsWindowsTest, NoQuestionsGiveZeroCountsAndClearAllAsksNothing) {
    nRealTimeComUI* list = nRealTimeComUI::instance();
    EXPECT_EQ(list->filterButton(0)->text(), "All(0)");
    EXPECT_EQ(list->filterButton(1)->text(), "Unanswered(0)");
    EXPECT_EQ(list->filterButton(2)->text(), "Answered(0)");
    EXPECT_EQ(list->filterButton(3)->text(), "Published(0)");
    EXPECT_EQ(remind(RemindItemInfo::RemindQuestionPanel), 0);
    EXPECT_EQ(remind(RemindItemInfo::RemindQaList), 0);
    list->clearButton()->click();  // a question box would block here
    EXPECT_EQ(engineCalls("CQAMgr::delAllQues"), 0);
}

TEST_F(QuestionsWindowsTest, StoredFilterSevenShowsAllAndSavesNothing) {
    // Written before instance() makes the list, which takes its filter from this key. The filter
    // buttons run from 0 to 3, so 7 names none of them and the list falls back to 0.
    qtutil::NBIniDatFile::instance().writeInt("questionState", 7, "0");
    put(1, 0, "Ann");
    put(2, 2, "Bob");
    nRealTimeComUI* list = nRealTimeComUI::instance();
    EXPECT_EQ(list->filter(), 0);
    EXPECT_TRUE(list->filterButton(0)->isChecked());
    EXPECT_EQ(list->table()->rowCount(), 2);
    // The fallback is not written back. The stored value changes only with the click below, which
    // saves 2.
    EXPECT_EQ(storedInt("questionState"), 7);
    list->filterButton(2)->click();
    EXPECT_EQ(storedInt("questionState"), 2);
    EXPECT_EQ(rowAskers(list->table()), QStringList{"Bob"});
}

TEST_F(QuestionsWindowsTest, ArrivalsWhileHiddenRaiseTheRemindAndShowingStoresTheNewestId) {
    // Id 1 counts as already seen, so the panel reminder starts from the ids above it.
    qtutil::NBIniDatFile::instance().writeInt("quesRemindIndex", 1, "0");
    put(1, 0, "Ann");
    put(2, 0, "Bob");
    nRealTimeComUI* list = nRealTimeComUI::instance();
    EXPECT_EQ(remind(RemindItemInfo::RemindQuestionPanel), 1);  // only id 2 is above the seen one
    // This reminder ignores the seen id and counts both questions. All questions in this case are
    // unanswered, so it does not tell a total from an unanswered count.
    EXPECT_EQ(remind(RemindItemInfo::RemindQaList), 2);
    // The id is passed as 0 and the engine gives the next free one: this question becomes 3 and
    // the later one 4, as the stored ids below show.
    qa()->askQuestion({0, "t1", 1700000100, 0, "new one", "Cid", {}});
    ASSERT_TRUE(pumpUntil([&] { return list->table()->rowCount() == 3; }));
    EXPECT_EQ(remind(RemindItemInfo::RemindQuestionPanel), 2);
    EXPECT_EQ(remind(RemindItemInfo::RemindQaList), 3);
    // An arrival while the window is hidden raises the counts but leaves the seen id alone.
    EXPECT_EQ(storedInt("quesRemindIndex"), 1);
    list->show();
    EXPECT_EQ(remind(RemindItemInfo::RemindQuestionPanel), 0);
    // Showing the window marks everything up to the newest id as seen, which is why the panel
    // reminder drops to 0 at the same moment.
    EXPECT_EQ(storedInt("quesRemindIndex"), 3);
    qa()->askQuestion({0, "t1", 1700000200, 0, "while shown", "Dee", {}});
    ASSERT_TRUE(pumpUntil([&] { return list->table()->rowCount() == 4; }));
    EXPECT_EQ(remind(RemindItemInfo::RemindQuestionPanel), 0);
    // While the window is visible an arrival is seen at once, so the stored id follows without the
    // reminder rising.
    EXPECT_EQ(storedInt("quesRemindIndex"), 4);
}

TEST_F(QuestionsWindowsTest, AnsweredFilterAddsNoRowForANewQuestionButCountsGrow) {
    put(1, 2, "Ann");
    nRealTimeComUI* list = nRealTimeComUI::instance();
    list->filterButton(2)->click();
    ASSERT_EQ(list->table()->rowCount(), 1);
    qa()->askQuestion({0, "t1", 1700000100, 0, "new", "Bob", {}});
    // Waits on the button text, since the row count is expected to stay the same and could not
    // signal that the notice has arrived.
    ASSERT_TRUE(pumpUntil([&] { return list->filterButton(0)->text() == "All(2)"; }));
    EXPECT_EQ(list->filterButton(1)->text(), "Unanswered(1)");
    EXPECT_EQ(list->table()->rowCount(), 1);
}

TEST_F(QuestionsWindowsTest, ADeletedQuestionUnderAllShowsDeletedAndOnlyDetail) {
    put(1, 2, "Ann");
    put(2, 0, "Bob");
    nRealTimeComUI* list = nRealTimeComUI::instance();
    ansTableWidget* table = list->table();
    qa()->deleteQuestion(1);
    // The row number can be kept from here on, because under the All filter a deleted question
    // keeps its row.
    const int row = table->findRow(1);
    ASSERT_TRUE(pumpUntil([&] { return table->item(row, 3)->text() == "Deleted"; }));
    EXPECT_EQ(table->rowCount(), 2);
    answerOperCell* cell = table->operCell(row);
    // Labels 0 to 4 are the links that act on a question. Only label 5, the detail link, is left
    // for a deleted one.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(cell->label(i)->isHidden()) << i;
    EXPECT_FALSE(cell->label(5)->isHidden());
    // The question was answered before, and deleting it takes it out of that count although its
    // row is still listed.
    EXPECT_EQ(list->filterButton(2)->text(), "Answered(0)");
    // Under another filter the row goes.
    list->filterButton(1)->click();
    qa()->deleteQuestion(2);
    ASSERT_TRUE(pumpUntil([&] { return table->rowCount() == 0; }));
}

TEST_F(QuestionsWindowsTest, CloseTurnsQuestionsOffAndBringsTheOpenDialog) {
    openQA* entry = openQA::instance();
    entry->showQA();
    EXPECT_TRUE(entry->dialog()->isVisible());
    EXPECT_EQ(entry->openCloseButton()->text(), "Open Questions");
    // One click turns questions on in the engine, brings up the list and hides the dialog, all
    // before click() returns, so no waiting is needed.
    entry->openCloseButton()->click();
    EXPECT_TRUE(qa()->isQAVisible());
    nRealTimeComUI* list = nRealTimeComUI::existing();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(entry->dialog()->isVisible());
    list->closeButton()->click();
    EXPECT_FALSE(qa()->isQAVisible());
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(entry->dialog()->isVisible());
    EXPECT_EQ(entry->openCloseButton()->text(), "Open Questions");
    // The button must be back in its unchecked state, or the next click would toggle the wrong
    // way.
    EXPECT_FALSE(entry->openCloseButton()->isChecked());
    // Another presenter opening questions switches the shown window; with none shown nothing opens.
    qa()->setQAVisible(true);
    ASSERT_TRUE(pumpUntil([&] { return list->isVisible(); }));
    EXPECT_FALSE(entry->dialog()->isVisible());
    // Closing the list window by itself leaves questions on. The engine switching them off
    // afterwards then finds neither window shown and must not bring up the dialog.
    list->close();
    qa()->setQAVisible(false);
    vt::test::PumpFor(std::chrono::milliseconds(0));
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(entry->dialog()->isVisible());
}

// With the plug-in's looks: the filters in Chinese with their counts (before, in English), and the
// open-questions dialog that closing questions brings back with its caption and its close button
// on the title (before, white on the white frame: a small box without a way to close it).
TEST_F(QuestionsWindowsTest, ChineseFiltersAndTheOpenDialogsTitle) {
    // Lives until the end of the case, so the plug-in's looks are in force for both windows
    // checked below.
    vt::test::PluginLooks looks(QStringLiteral("NBLive"));
    ASSERT_TRUE(looks.loaded) << "Res/ of the program folder lacks a file the plug-in loads";
    put(1, 0, "Lin");
    put(2, 2, "Omar");
    put(3, 3, "Priya");
    // With questions already on, showQA goes straight to the list instead of the dialog.
    qa()->setQAVisible(true);
    openQA* entry = openQA::instance();
    entry->showQA();
    nRealTimeComUI* list = nRealTimeComUI::existing();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(vt::test::WaitShown(list));
    const QStringList expected{QString::fromUtf8("全部(3)"), QString::fromUtf8("未回复(1)"),
                               QString::fromUtf8("已回复(1)"), QString::fromUtf8("已发布(1)")};
    // One question each in states 0, 2 and 3 gives 3 for all and 1 for each of the other filters.
    for (int filter = 0; filter < 4; ++filter)
        EXPECT_EQ(list->filterButton(filter)->text(), expected[filter]);

    list->closeButton()->click();
    QWidget* dialog = entry->dialog();
    ASSERT_TRUE(vt::test::WaitShown(dialog));
    auto* caption = dialog->findChild<QLabel*>(QStringLiteral("titleText"));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text(), QString::fromUtf8("问答"));
    EXPECT_TRUE(vt::test::Readable(caption));
    auto* close = dialog->findChild<QAbstractButton*>(QStringLiteral("titleCloseBtn"));
    ASSERT_TRUE(close);
    EXPECT_TRUE(vt::test::MarkShown(close));
    close->click();
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(QuestionsWindowsTest, TableHeaderClicksInsertsAndTexts) {
    put(1, 0, "Bea", "line one\nline two");
    put(2, 0, "Abe");
    put(3, 0, "Cal");
    nRealTimeComUI* list = nRealTimeComUI::instance();
    ansTableWidget* table = list->table();
    EXPECT_EQ(table->storedSortColumn(), 1);
    // Changing the indicator is what a click on the header does, and it sorts the rows by asker,
    // here from Cal down to Abe.
    table->horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
    EXPECT_EQ(rowAskers(table), (QStringList{"Cal", "Bea", "Abe"}));
    // The question and operation columns keep the order and send the indicator back.
    for (int column : {4, 5}) {
        table->horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
        EXPECT_EQ(rowAskers(table), (QStringList{"Cal", "Bea", "Abe"}));
        // The indicator returns to section 0, the last column that really sorted, so the header
        // never claims an order the rows do not have.
        EXPECT_EQ(table->horizontalHeader()->sortIndicatorSection(), 0);
    }
    qa()->askQuestion({0, "t1", 1700000100, 0, "new", "Bob", {}});
    ASSERT_TRUE(pumpUntil([&] { return table->rowCount() == 4; }));
    // The new row goes to its sorted place and not to the end: in descending order Bob falls
    // between Cal and Bea.
    EXPECT_EQ(rowAskers(table), (QStringList{"Cal", "Bob", "Bea", "Abe"}));
    // A line break inside the question becomes a tab in the cell, which keeps the cell at one line
    // for the question and one for the answer. The tool tip below keeps the break.
    EXPECT_EQ(table->questionText(table->findRow(1)), "Question:line one\tline two\nAnswer:");
    EXPECT_EQ(table->questionToolTip(table->findRow(1)), "Question:line one\nline two\nAnswer:");
}

// The rows as a user sees them: the question cell's two lines and the operation cell's links of the
// row's state are painted, and a link clicked under the mouse does what it says.
TEST_F(QuestionsWindowsTest, TheRowsShowTheirQuestionsAndLinksAndALinkUnderTheMouseWorks) {
    put(1, 2, "Ann", "<b>not bold</b>");
    put(2, 0, "Bob");
    nRealTimeComUI* list = nRealTimeComUI::instance();
    list->show();
    ansTableWidget* table = list->table();
    ASSERT_TRUE(pumpUntil([&] { return table->isVisible() && table->rowCount() == 2; }));
    // Gives the table time to paint before its picture is taken.
    vt::test::PumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(table->questionText(table->findRow(1)), "Question:<b>not bold</b>\nAnswer:an answer");
    const QImage shot = table->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // counts the pixels of a colour in a cell
    auto pixels = [&](int row, int column, const std::function<bool(QColor)>& like) {
        // Clipped to the picture, because a cell that reaches past the viewport would otherwise
        // ask for pixels that are not there.
        const QRect cell = table->visualRect(table->model()->index(row, column)).intersected(shot.rect());
        int n = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                n += like(shot.pixelColor(x, y));
        return n;
    };
    auto dark = [](QColor c) { return qGray(c.rgb()) < 110; };
    // Cannot overlap with plainGrey: a link pixel has blue above 180 and red below 140, a gap of
    // more than 40, while plainGrey allows less than 20.
    auto linkBlue = [](QColor c) { return c.blue() > 180 && c.red() < 140 && c.green() > 120; };
    auto plainGrey = [](QColor c) { return c.red() < 120 && std::abs(c.red() - c.blue()) < 20; };
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        // The limits are low floors that tell painted text from an empty cell. They do not check
        // what the text says.
        EXPECT_GT(pixels(row, ansTableWidget::QuestionColumn, dark), 40);
        EXPECT_GT(pixels(row, ansTableWidget::OperationColumn, linkBlue), 20);
    }
    EXPECT_EQ(pixels(table->findRow(1), ansTableWidget::OperationColumn, plainGrey), 0)
        << "an answered question has no plain answer text";

    // the mouse over the answered row's operation cell: its links are there to click
    const int row = table->findRow(1);
    const QRect cell = table->visualRect(table->model()->index(row, ansTableWidget::OperationColumn));
    // Sent straight to the viewport, so the case does not depend on where the real cursor is.
    QMouseEvent move(QEvent::MouseMove, cell.center(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(table->viewport(), &move);
    answerOperCell* shown = nullptr;
    // The cell widget is a child of the viewport and is shown only for the row under the mouse, so
    // the visible one is the one to test.
    for (auto* oper : table->viewport()->findChildren<answerOperCell*>())
        if (oper->isVisible())
            shown = oper;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->geometry(), cell);
    EXPECT_EQ(shown->questionId(), 1);
    QLabel* publish = shown->label(2);
    ASSERT_TRUE(publish->isVisible());
    const QPoint at = publish->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The last button argument is what is still held after the event, hence none on release, while
    // the press names the left button twice.
    QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(publish, &press);
    QApplication::sendEvent(publish, &release);
    // The arguments are the question id and the publish flag: 1 publishes, 0 takes back.
    EXPECT_EQ(engineCalls("CQAMgr::publicQues(1,1)"), 1);
    ASSERT_TRUE(pumpUntil([&] { return table->item(table->findRow(1), 3)->text() == "Published"; }));
    // Label 2 publishes and label 3 takes back, so the open cell swaps its links without the mouse
    // moving again.
    EXPECT_TRUE(shown->label(3)->isVisible()) << "the cell under the mouse follows the new state";
    // the mouse leaving the table takes the widget away
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(table->viewport(), &leave);
    EXPECT_FALSE(shown->isVisible());
}

TEST_F(QuestionsWindowsTest, DoubleClickOpensTheDetailPageOrActivatesTheOpenOne) {
    put(1, 2, "Ann");
    put(2, 0, "Bob");
    ansTableWidget* table = nRealTimeComUI::instance()->table();
    table->slot_cellDoubleClicked(table->findRow(1), 3);
    quesOpeUi* page = quesOpeUi::instance();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->questionId(), 1);
    // Mode 6 is the detail page, which only shows the question and keeps the answer read-only.
    EXPECT_EQ(page->mode(), 6);
    EXPECT_TRUE(page->answerEditor()->isReadOnly());
    table->slot_cellDoubleClicked(table->findRow(2), 0);
    // The second double-click names another question, yet the open page stays as it is and still
    // shows question 1.
    EXPECT_EQ(quesOpeUi::instance(), page);
    EXPECT_EQ(page->questionId(), 1);
}

TEST_F(QuestionsWindowsTest, UnpublishAsksAndPublishDoesNot) {
    put(1, 2, "Ann");
    put(2, 3, "Bob");
    ansTableWidget* table = nRealTimeComUI::instance()->table();
    // Publishing is sent without a question. No answer is armed, so a box here would hold up the
    // case.
    emit table->operCell(table->findRow(1))->label(2)->linkActivated("2");
    EXPECT_EQ(engineCalls("CQAMgr::publicQues(1,1)"), 1);
    QLabel* unpublish = table->operCell(table->findRow(2))->label(3);
    answerNextBox(NBMsgBox::No);
    emit unpublish->linkActivated("3");
    // The search text stops after the id, so it would match a call with either flag. Answering No
    // must send nothing at all.
    EXPECT_EQ(engineCalls("CQAMgr::publicQues(2,"), 0);
    answerNextBox(NBMsgBox::Yes);
    emit unpublish->linkActivated("3");
    EXPECT_EQ(engineCalls("CQAMgr::publicQues(2,0)"), 1);
    ASSERT_TRUE(pumpUntil([&] { return table->item(table->findRow(2), 3)->text() == "Not public"; }));
    EXPECT_EQ(table->item(table->findRow(1), 3)->text(), "Published");
}

TEST_F(QuestionsWindowsTest, AnEngineFailureIsShownWithItsText) {
    put(1, 2, "Ann");
    ansTableWidget* table = nRealTimeComUI::instance()->table();
    // Makes the next publish call come back with a network error, so the failure path runs without
    // a real fault.
    PlenovaControl::instance().setAnswer("CQAMgr::publicQues", int(PLENOVA_ERR_NETWORK));
    QString shown;
    onNextBox([&shown](QWidget* modal) {
        auto* box = qobject_cast<NBMsgBox*>(modal);
        shown = box->messageLabel()->text();
        box->button(NBMsgBox::Ok)->click();
    });
    emit table->operCell(0)->label(2)->linkActivated("2");
    // The box is answered from a timer and may open only after the click has returned, so the case
    // waits until its text has been captured.
    ASSERT_TRUE(pumpUntil([&] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown, "Publish this question failed(" + confera::getSDKErrDesc(PLENOVA_ERR_NETWORK) + ")");
    // A failed call must leave the row in its old state.
    EXPECT_EQ(table->item(0, 3)->text(), "Not public");
}

TEST_F(QuestionsWindowsTest, AnswerPageTakesTheLockAndClosingWithUnsentTextAsksOnce) {
    put(1, 0, "Ann", "what?");
    ansTableWidget* table = nRealTimeComUI::instance()->table();
    emit table->operCell(0)->label(0)->linkActivated("0");
    quesOpeUi* page = quesOpeUi::instance();
    ASSERT_NE(page, nullptr);
    // Pending 1 means the lock has been asked for and not yet granted. Until the engine replies
    // the page lets nobody type, so two presenters cannot both start on an answer.
    EXPECT_EQ(page->pending(), 1);
    EXPECT_TRUE(page->answerEditor()->isReadOnly());
    EXPECT_FALSE(page->button("btn_answer")->isEnabled());
    ASSERT_TRUE(pumpUntil([&] { return page->pending() == 0; }));
    EXPECT_EQ(page->workingState(), 1);
    EXPECT_FALSE(page->answerEditor()->isReadOnly());
    EXPECT_FALSE(page->button("btn_submit")->isHidden());
    EXPECT_FALSE(page->button("btn_subpublish")->isHidden());
    EXPECT_TRUE(page->button("btn_answer")->isHidden());
    EXPECT_EQ(table->item(0, 3)->text(), "Replying...");
    // Offered types only: the hidden one is left out.
    EXPECT_EQ(page->typeBox()->count(), 2);
    EXPECT_EQ(page->typeBox()->currentText(), "Maths");

    page->answerEditor()->setPlainText("half an answer");
    // Becomes null once the page is destroyed, which lets the case see whether the page has closed
    // without touching a dead pointer.
    QPointer<quesOpeUi> guard(page);
    int asked = 0;
    onNextBox([&asked](QWidget* modal) {
        ++asked;
        qobject_cast<NBMsgBox*>(modal)->button(NBMsgBox::No)->click();
    });
    page->button("btn_cancel")->click();
    EXPECT_EQ(asked, 1);
    ASSERT_FALSE(guard.isNull());
    // Answering No keeps the page open and the lock held. Only the Yes below sends the call that
    // gives the lock back.
    EXPECT_EQ(engineCalls("CQAMgr::lockQues(1,0)"), 0);
    onNextBox([&asked](QWidget* modal) {
        ++asked;
        qobject_cast<NBMsgBox*>(modal)->button(NBMsgBox::Yes)->click();
    });
    page->button("btn_cancel")->click();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(engineCalls("CQAMgr::lockQues(1,0)"), 1);
    ASSERT_TRUE(vt::test::WaitDeleted(guard));
    // With the lock given back, the row returns from "Replying..." to its unanswered text.
    ASSERT_TRUE(pumpUntil([&] { return table->item(0, 3)->text() == "Not replay"; }));
}

TEST_F(QuestionsWindowsTest, AnEmptyAnswerShowsTheTipAndASubmittedOneCloses) {
    put(1, 0, "Ann");
    ansTableWidget* table = nRealTimeComUI::instance()->table();
    emit table->operCell(0)->label(0)->linkActivated("0");
    QPointer<quesOpeUi> page(quesOpeUi::instance());
    ASSERT_TRUE(pumpUntil([&] { return page->pending() == 0; }));
    // The editor is still empty, so the page shows a tip and sends no reply.
    page->button("btn_submit")->click();
    ASSERT_NE(ui_controls::CToolTip::current(), nullptr);
    EXPECT_EQ(engineCalls("CQAMgr::replyQues"), 0);
    page->answerEditor()->setPlainText("forty-two");
    page->button("btn_subpublish")->click();
    EXPECT_EQ(page->pending(), 2);
    EXPECT_TRUE(PlenovaControl::instance().findCall("CQAMgr::replyQues(1,1,forty-two,7,").size() > 0);
    // Both the reply and the publish call are already recorded when click() returns. The page
    // closes only after the engine's notices have come in.
    EXPECT_EQ(engineCalls("CQAMgr::publicQues(1,1)"), 1);
    ASSERT_TRUE(pumpUntil([&] { return page.isNull(); }));
    // Submitting ends the work on the question by itself, so the page must not also send a release
    // on its way out.
    EXPECT_EQ(engineCalls("CQAMgr::lockQues(1,0)"), 0);
    ASSERT_TRUE(pumpUntil([&] { return table->item(0, 3)->text() == "Published"; }));
}

TEST_F(QuestionsWindowsTest, ALockHeldByAnotherShowsTheQuestionAndClosingGivesTheRequestBack) {
    put(1, 1, "Ann", "q", kQaOtherTerm);
    // With no types to offer, the page hides its type box together with the label.
    qa()->setQuesTypes({});
    ansTableWidget* table = nRealTimeComUI::instance()->table();
    table->slot_lableClicked(1, answerOperCell::LabelAnswer);
    QPointer<quesOpeUi> page(quesOpeUi::instance());
    // Attached after the click and still in time, since the engine's notice comes only once the
    // event loop runs.
    QSignalSpy notices(qa(), &CQAMgr::s_lockQuesNotify);
    ASSERT_TRUE(pumpUntil([&] { return notices.count() == 1; }));
    EXPECT_EQ(notices.at(0).at(1).value<Plenova::QuesDeal>().termId, kQaOtherTerm);
    // The notice names term 9 as the holder, so the request stays pending and the page remains a
    // read-only view.
    EXPECT_EQ(page->pending(), 1);
    EXPECT_TRUE(page->answerEditor()->isReadOnly());
    EXPECT_TRUE(page->button("btn_submit")->isHidden());
    EXPECT_TRUE(page->typeBox()->isHidden());
    EXPECT_TRUE(page->typeLabel()->isHidden());
    page->button("btn_cancel")->click();
    // The request was never granted, but closing must still withdraw it.
    EXPECT_EQ(engineCalls("CQAMgr::lockQues(1,0)"), 1);
    EXPECT_TRUE(vt::test::WaitDeleted(page));
}

TEST_F(QuestionsWindowsTest, ModifyOffersSubmitAndPublishForAnAnsweredQuestionOnly) {
    put(1, 2, "Ann");
    put(2, 3, "Bob");
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        // Made directly in mode 4, the modify mode, without going through the list.
        QPointer<quesOpeUi> page(quesOpeUi::create(id, 4, nullptr));
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(page->workingState(), 5);
        EXPECT_FALSE(page->answerEditor()->isReadOnly());
        // The old answer is fully selected, so typing replaces it.
        EXPECT_EQ(page->answerEditor()->textCursor().selectedText(), "an answer");
        EXPECT_FALSE(page->button("btn_submit")->isHidden());
        // Question 1 is answered but unpublished and offers submit-and-publish. Question 2 is
        // published already, so only the plain submit is left.
        EXPECT_EQ(page->button("btn_subpublish")->isHidden(), id == 2);
        page->answerEditor()->setPlainText("better");
        page->button("btn_submit")->click();
        EXPECT_EQ(page->pending(), 4);
        ASSERT_TRUE(pumpUntil([&] { return page.isNull(); }));  // no question on the way out
        EXPECT_EQ(qa()->getQues(id)->deal.answer, "better");
    }
}

}  // namespace

namespace {

// The question list with a question in each state and the answer page of one of them; saved as
// pictures when VT_SCREENSHOT_DIR is set.
TEST_F(QuestionsWindowsTest, PicturesOfTheListAndTheOperationPage) {
    // Set on the whole application, so it is taken off again at the end to keep it from later
    // cases.
    qApp->setStyleSheet(vt::test::KitDemoStyleSheet());
    put(1, 0, "Lin", "When does the second part of the class start?");
    put(2, 1, "Mara", "Could you repeat the formula for the area of a circle?");
    put(3, 2, "Omar", "Is the homework due on Friday?\nOr on Monday?");
    put(4, 3, "Priya", "Will the slides be shared after the class?");
    put(5, 4, "Sam", "Test question, please ignore.");
    nRealTimeComUI* list = nRealTimeComUI::instance();
    ASSERT_TRUE(vt::test::ShowAndWait(list));
    // All five states, 0 to 4, have a row under the default filter.
    EXPECT_EQ(list->table()->rowCount(), 5);
    vt::test::SaveGrab(list, "question-list");
    // The slot takes a question id and not a row number: 3 is Omar's answered question.
    list->table()->slot_lableClicked(3, answerOperCell::LabelModify);
    quesOpeUi* page = quesOpeUi::instance();
    ASSERT_TRUE(vt::test::WaitShown(page));
    EXPECT_FALSE(page->typeBox()->isHidden());
    vt::test::SaveGrab(page, "question-operation-page");
    page->answerEditor()->setPlainText(QString::fromStdString(qa()->getQues(3)->deal.answer));
    qApp->setStyleSheet(QString());
}

}  // namespace
