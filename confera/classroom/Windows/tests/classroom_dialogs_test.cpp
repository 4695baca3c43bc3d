// The roll-call, check-in and announcement dialogs over the engine stand-in: the cases play the
// engine's signals themselves and move the roll call's clock by hand.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

#include "MeetingWindowsFixture.h"
#include "confera_classroom_windows/CheckInDlg.h"
#include "confera_classroom_windows/NoticeUI.h"
#include "confera_classroom_windows/RollCallUI.h"
#include "confera_services/EngineTexts.h"
#include "confera_services/RollCallOpener.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"
#include "testing/EventLoop.h"
#include "testing/WindowWaits.h"
#include "ui_controls/NBMsgBox.h"
#include "ui_controls/StandardTitleBar.h"
#include "ui_controls/StandardTitleBarForm.h"

namespace {

constexpr short kClassroomLocalId = 2;
constexpr short kClassroomOtherId = 7;
// A fixed start makes the elapsed seconds depend on what a case adds to m_now, not on how long the
// test runs.
const QDateTime kClassroomClockStart(QDate(2026, 3, 2), QTime(9, 0, 0));

// Each case gets a local member 2, another member 7 and a clock it moves itself. The dialogs are
// opened through RollCallOpener, so the wiring of its entries is exercised too.
class ClassroomDialogs : public meetingwindowstest::MeetingWindowsTest {
protected:
    void SetUp() override {
        MeetingWindowsTest::SetUp();
        makeLocalMember(kClassroomLocalId, 0);
        MemberLocalData other;
        other.member.termID = kClassroomOtherId;
        // Markup and an ampersand in the name reveal a label that would render them instead of
        // showing them as typed.
        other.member.name = "<b>Teacher</b> & co";
        getMemberInstance()->addMember(other, 0);
        m_now = kClassroomClockStart;
        // The lambda reads m_now through this, so moving m_now moves the dialog's time. It must be
        // set before a dialog is opened, because the tally receives its clock in the dialog's
        // constructor.
        RollCallUI::setClockForTest([this] { return m_now; });
        confera::RollCallOpener::setEntries([](QWidget* parent) { RollCallUI::instance(parent); },
                                            [](QWidget* parent, short starterId, int seconds) {
                                                CheckInDlg::runCheckIn(parent, starterId, seconds);
                                            },
                                            [](QWidget* parent) { NoticeUI::instance(parent); });
        // A new announcement dialog shows the running announcement, so an empty one is played to
        // replace whatever an earlier case left behind.
        getNoticeMgrInstance()->playNotice(Plenova::NoticeInfo());
    }
    void TearDown() override {
        // Dialogs a case left open go first, while the clock and the managers they use are still
        // set up. Deleting a null pointer does nothing, so cases that closed theirs need no
        // special path.
        delete RollCallUI::existing();
        delete NoticeUI::existing();
        // The clock lambda holds this fixture and would dangle in the next case if it stayed
        // installed.
        RollCallUI::setClockForTest({});
        confera::RollCallOpener::setEntries({}, {}, {});
        MeetingWindowsTest::TearDown();
    }

    // A gtest ASSERT cannot be used in a function that returns a value, so failure is only
    // recorded here and each caller asserts on the returned pointer before using it.
    static RollCallUI* openRollCall() {
        confera::RollCallOpener::openRollCall(nullptr);
        RollCallUI* dialog = RollCallUI::existing();
        EXPECT_TRUE(dialog && vt::test::WaitShown(dialog));
        return dialog;
    }

    // Answers the next modal message box with its only button and keeps its text.
    QString* answerNextBox() {
        auto* text = new QString;
        // The fixture owns the string, so the returned pointer stays valid until the case ends,
        // even if no box ever comes up.
        m_boxTexts.emplace_back(text);
        // Must be arranged before the action that opens the box, since that action does not return
        // until the box is answered. The text is therefore ready to compare on the line after the
        // action.
        whenModal([text](QWidget* modal) {
            auto* box = qobject_cast<ui_controls::NBMsgBox*>(modal);
            // An ASSERT inside the lambda leaves only the lambda, not the test case.
            ASSERT_TRUE(box);
            auto* bar = dynamic_cast<ui_controls::StandardTitleBar*>(box->titleBar());
            ASSERT_TRUE(bar);
            *text = bar->form().titleText->text() + "|" + box->messageLabel()->text();
            box->button(ui_controls::NBMsgBox::Ok)->click();
        });
        return text;
    }

    QDateTime m_now;
    std::vector<std::unique_ptr<QString>> m_boxTexts;
};

}  // namespace

TEST_F(ClassroomDialogs, RollCallCountsSecondsAndDistinctRepliesAndIgnoresItsOwnEcho) {
    RollCallUI* dialog = openRollCall();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Roll call");
    EXPECT_EQ(dialog->startButton()->text(), "Start roll call");
    EXPECT_EQ(dialog->descLabel()->text(), "Click start roll call");
    EXPECT_FALSE(dialog->resultLabel()->isVisible());

    dialog->startButton()->click();
    EXPECT_EQ(engineCalls("CRollCallMgr::startRollCall"), 1);
    EXPECT_TRUE(dialog->isRunning());
    // The button is checkable, so the click that starts the roll call also leaves it pressed.
    EXPECT_TRUE(dialog->startButton()->isChecked());
    EXPECT_FALSE(dialog->closeButton()->isVisible());
    CRollCallMgr* engine = getRollCallMgrInstance();
    // Were the echo taken for another member's roll call, the button would be disabled and the
    // roll call could not be stopped.
    emit engine->s_rollCallStart(kClassroomLocalId, 0);  // the engine's echo
    EXPECT_TRUE(dialog->startButton()->isEnabled());

    m_now = m_now.addSecs(7);
    // The slot is called directly, so the case does not wait for the real one-second timer; the
    // elapsed time comes from the clock, which stands at 7 seconds.
    dialog->timeoutSlot();
    EXPECT_EQ(dialog->descLabel()->text(), "Roll Call duration:7 seconds");
    EXPECT_EQ(dialog->resultLabel()->text(), "Reply person: 0");
    EXPECT_TRUE(dialog->resultLabel()->isVisible());
    EXPECT_EQ(dialog->startButton()->text(), "stop roll call");

    // Of the replies 7, 7, 2 and 9, the second 7 is a duplicate and 2 is the local member, which
    // leaves 7 and 9: a count of 2. The cast keeps the list of one type, as a braced list in a
    // range-for needs.
    for (short id : {kClassroomOtherId, kClassroomOtherId, kClassroomLocalId, short(9)})
        emit engine->s_rollCallConfirmed(id);
    m_now = m_now.addSecs(1);
    dialog->timeoutSlot();
    EXPECT_EQ(dialog->resultLabel()->text(), "Reply person: 2");

    dialog->startButton()->click();
    EXPECT_EQ(engineCalls("CRollCallMgr::stopRollCall"), 1);
    emit engine->s_rollCallStop(kClassroomLocalId);  // the echo changes nothing
    EXPECT_FALSE(dialog->isRunning());
    // Stopping does not clear the tally, so the total still holds both replies.
    EXPECT_EQ(dialog->descLabel()->text(), "totally 2 reply");
    EXPECT_EQ(dialog->startButton()->text(), "start roll call");
    EXPECT_FALSE(dialog->resultLabel()->isVisible());
    EXPECT_TRUE(dialog->closeButton()->isVisible());
    EXPECT_TRUE(dialog->startButton()->isEnabled());

    // Opening again shows the same dialog.
    confera::RollCallOpener::openRollCall(nullptr);
    EXPECT_EQ(RollCallUI::existing(), dialog);
}

TEST_F(ClassroomDialogs, AnotherMembersRollCallBlocksStartAndNamesThemAsPlainText) {
    RollCallUI* dialog = openRollCall();
    ASSERT_TRUE(dialog);
    // The 30 seconds have no effect on this dialog, whose slot ignores its second argument.
    emit getRollCallMgrInstance()->s_rollCallStart(kClassroomOtherId, 30);
    EXPECT_FALSE(dialog->startButton()->isEnabled());
    EXPECT_EQ(dialog->descLabel()->text(), "\"<b>Teacher</b> & co\"It is roll calling now!");
    // With automatic text detection the tags in the name could be rendered as bold, so the format
    // is checked along with the text.
    EXPECT_EQ(dialog->descLabel()->textFormat(), Qt::PlainText);
    emit getRollCallMgrInstance()->s_rollCallStop(99);  // no record: an empty name
    // A stop from a member other than the one who started also unlocks the button; the slot
    // compares the id only with the local one.
    EXPECT_TRUE(dialog->startButton()->isEnabled());
    EXPECT_EQ(dialog->descLabel()->text(), "\"\"Start the roll call has stopped!");
}

TEST_F(ClassroomDialogs, RefusedStartReturnsToIdleWithTheEngineTextAndDropClosesTheDialog) {
    // The source is shared by the whole program, so it is put back below before the case ends.
    confera::EngineTexts::setErrorTextSource(
        [](int code) { return QStringLiteral("engine text %1").arg(code); });
    RollCallUI* dialog = openRollCall();
    ASSERT_TRUE(dialog);
    dialog->startButton()->click();
    QString* box = answerNextBox();
    // The slot runs inside the emit and shows the box, which the arranged answer closes; only then
    // does the emit return.
    emit getRollCallMgrInstance()->s_startRollCallFail(PLENOVA_ERR_DEF(14));
    EXPECT_EQ(*box, "Tip|engine text 14");
    EXPECT_FALSE(dialog->isRunning());
    EXPECT_EQ(dialog->descLabel()->text(), "The roll call hasn't started yet");
    EXPECT_TRUE(dialog->startButton()->isChecked());  // stays pressed until the next click
    confera::EngineTexts::setErrorTextSource({});

    // The dialog deletes itself when closed, so a guarded pointer is needed to see it go without
    // touching freed memory.
    QPointer<RollCallUI> watched(dialog);
    emit getLoginMgrInstance()->s_systemDropped();
    EXPECT_TRUE(vt::test::WaitDeleted(watched));
    EXPECT_EQ(RollCallUI::existing(), nullptr);
}

// Each case opens the dialog modally, tries Escape, plays one second and then ends it in its own
// way. The expected times are the start value plus one: 75 becomes 76 seconds, or 01:16, and 5999
// becomes 6000, or 100:00, which shows that minutes are not cut at two digits or turned into
// hours.
TEST_F(ClassroomDialogs, CheckInCountsUpAndEndsByResponseStopOrDrop) {
    struct Case {
        const char* what;
        int seconds;
        const char* afterOneSecond;
        std::function<void(CheckInDlg*)> end;
        int result;
        int confirms;
    } cases[] = {
        {"response", 75, "01:16", [](CheckInDlg* d) { d->responseButton()->click(); }, QDialog::Accepted, 1},
        {"stop by anyone", 5999, "100:00",
         [](CheckInDlg*) { emit getRollCallMgrInstance()->s_rollCallStop(kClassroomLocalId); },
         QDialog::Rejected, 0},
        {"dropped", 0, "00:01", [](CheckInDlg*) { emit getLoginMgrInstance()->s_systemDropped(); },
         QDialog::Rejected, 0},
    };
    for (const Case& c : cases) {
        // Clears the recorded calls, so the confirmation count below belongs to this case alone.
        PlenovaControl::instance().reset();
        CheckInDlg dialog(nullptr, kClassroomOtherId, c.seconds);
        EXPECT_EQ(dialog.starterLabel()->text(), "<b>Teacher</b> & co") << c.what;
        EXPECT_EQ(dialog.starterLabel()->textFormat(), Qt::PlainText) << c.what;
        // The label starts at zero whatever the given seconds; they show from the first tick on.
        EXPECT_EQ(dialog.timeLabel()->text(), "00:00") << c.what;
        QString shownTime;
        bool escIgnored = false;
        // exec() blocks, so all steps on the open dialog have to be arranged beforehand. Capturing
        // by reference is fine because exec() returns while these variables still exist.
        whenModal([&](QWidget* modal) {
            ASSERT_EQ(modal, &dialog);
            QTest::keyClick(modal, Qt::Key_Escape);
            // Still visible after Escape means that the key did not reject the dialog.
            escIgnored = modal->isVisible();
            dialog.timeOutSlot();
            shownTime = dialog.timeLabel()->text();
            c.end(&dialog);
        });
        EXPECT_EQ(dialog.exec(), c.result) << c.what;
        EXPECT_TRUE(escIgnored) << c.what;
        EXPECT_EQ(shownTime, c.afterOneSecond) << c.what;
        // Only the response button may confirm; a stop or a dropped connection must close the
        // dialog without telling the engine that the member is present.
        EXPECT_EQ(engineCalls("CRollCallMgr::confirmRollCall"), c.confirms) << c.what;
    }
}

TEST_F(ClassroomDialogs, AnnouncementKeeps150CharactersAndPublishesItsOptions) {
    confera::RollCallOpener::openNotice(nullptr);
    NoticeUI* dialog = NoticeUI::existing();
    ASSERT_TRUE(dialog && vt::test::WaitShown(dialog));
    EXPECT_EQ(dialog->windowTitle(), "Announcements");
    EXPECT_EQ(dialog->charsLeftLabel()->text(), "You can still enter 150 words!");
    QTextEdit* edit = dialog->contentEdit();
    edit->setFocus();
    edit->setPlainText(QString(149, QLatin1Char('a')));
    edit->moveCursor(QTextCursor::End);
    // The b is the 150th character and is kept; the c would be the 151st and is dropped.
    QTest::keyClicks(edit, "bc");
    EXPECT_EQ(edit->toPlainText(), QString(149, QLatin1Char('a')) + "b");
    EXPECT_EQ(dialog->charsLeftLabel()->text(), "You can still enter 0 words!");

    // 30 pasted into 140 keep the first 10, the cursor after them.
    edit->setPlainText(QString(140, QLatin1Char('x')));
    QTextCursor cursor = edit->textCursor();
    // The cursor stands in the middle, so the case shows that the overflow is cut from the pasted
    // text and not from the end of the old text: 70 + 10 + 70 = 150, with the cursor at 80.
    cursor.setPosition(70);
    edit->setTextCursor(cursor);
    edit->insertPlainText("0123456789ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(edit->toPlainText(),
              QString(70, QLatin1Char('x')) + "0123456789" + QString(70, QLatin1Char('x')));
    EXPECT_EQ(edit->textCursor().position(), 80);

    // A received announcement leaves typed text and options alone.
    dialog->optionButton("font_big_btn")->setChecked(true);
    Plenova::NoticeInfo received("from elsewhere");
    // The received values differ from what the dialog holds, size 0 against the big font and 4
    // times against 0, so any overwrite would show in the checks below.
    received.fontSize = 0;
    received.playTimes = 4;
    getNoticeMgrInstance()->playNotice(received);
    EXPECT_TRUE(edit->toPlainText().startsWith("xxx"));
    EXPECT_TRUE(dialog->optionButton("font_big_btn")->isChecked());
    EXPECT_EQ(dialog->timesEdit()->text(), "0");

    edit->setPlainText("Class resumes at <b>ten</b>");
    dialog->optionButton("radio_fast_btn")->setChecked(true);
    dialog->optionButton("allowClose_Btn")->setChecked(true);
    // An empty repeat field is published as times=0.
    dialog->timesEdit()->clear();
    QPointer<NoticeUI> watched(dialog);
    dialog->publishButton()->click();
    // The big font goes out as font=2, fast as speed=2 and the ticked close option as closable=1.
    // The tags in the text are sent as typed.
    EXPECT_EQ(
        PlenovaControl::instance().findCall("CNoticeMgr::startNotice"),
        "CNoticeMgr::startNotice(kind=1;font=2;closable=1;speed=2;times=0;Class resumes at <b>ten</b>)");
    EXPECT_TRUE(vt::test::WaitDeleted(watched));
}

TEST_F(ClassroomDialogs, BlankAnnouncementIsRefusedAndANewDialogShowsTheRunningOne) {
    NoticeUI::instance(nullptr);
    NoticeUI* dialog = NoticeUI::existing();
    ASSERT_TRUE(dialog);
    // Only spaces and line breaks, which count as no text although the field is not empty.
    dialog->contentEdit()->setPlainText("  \n \n");
    QString* box = answerNextBox();
    dialog->publishButton()->click();
    EXPECT_EQ(*box, "Tip|Please enter valid information!");
    EXPECT_EQ(engineCalls("CNoticeMgr::startNotice"), 0);
    // A refusal leaves the dialog open so that the text can be corrected.
    EXPECT_EQ(NoticeUI::existing(), dialog);
    QPointer<NoticeUI> watched(dialog);
    QTest::keyClick(dialog, Qt::Key_Escape);
    // The old dialog must be gone before the next instance() call, which is meant to build a new
    // one that reads the running announcement.
    EXPECT_TRUE(vt::test::WaitDeleted(watched));

    Plenova::NoticeInfo running("Exam <i>today</i>");
    running.fontSize = 2;
    running.speed = 0;
    running.closable = true;
    running.playTimes = 3;
    // Played while no dialog is open, so the values can reach the new dialog only from the
    // manager's state.
    getNoticeMgrInstance()->playNotice(running);
    NoticeUI::instance(nullptr);
    dialog = NoticeUI::existing();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->contentEdit()->toPlainText(), "Exam <i>today</i>");
    // Font size 2 selects the big button, and speed 0 selects the stop button.
    EXPECT_TRUE(dialog->optionButton("font_big_btn")->isChecked());
    EXPECT_TRUE(dialog->optionButton("radio_stop_btn")->isChecked());
    EXPECT_TRUE(dialog->optionButton("allowClose_Btn")->isChecked());
    EXPECT_EQ(dialog->timesEdit()->text(), "3");
    watched = dialog;
    // Stopping calls the engine once and closes the dialog too.
    dialog->stopButton()->click();
    EXPECT_EQ(engineCalls("CNoticeMgr::stopNotice"), 1);
    EXPECT_TRUE(vt::test::WaitDeleted(watched));
}

// The pictures of confera/doc, saved when VT_SCREENSHOT_DIR is set.
TEST_F(ClassroomDialogs, Pictures) {
    // The style sheet applies to the whole application and is cleared at the end for the cases
    // that follow.
    qApp->setStyleSheet(vt::test::KitDemoStyleSheet());
    RollCallUI* rollCall = openRollCall();
    ASSERT_TRUE(rollCall);
    rollCall->startButton()->click();
    m_now = m_now.addSecs(42);
    // None of the three is the local member 2, so the picture shows three replies after 42
    // seconds.
    for (short id : {short(7), short(9), short(12)})
        emit getRollCallMgrInstance()->s_rollCallConfirmed(id);
    rollCall->timeoutSlot();
    vt::test::SaveGrab(rollCall, "roll-call");

    MemberLocalData teacher;
    teacher.member.termID = 8;
    teacher.member.name = "Ms Lee ";
    getMemberInstance()->addMember(teacher, 0);
    CheckInDlg checkIn(nullptr, 8, 75);
    ASSERT_TRUE(vt::test::ShowAndWait(&checkIn));
    // One tick turns the given 75 seconds into 01:16, as the label would otherwise still read
    // 00:00.
    checkIn.timeOutSlot();
    vt::test::SaveGrab(&checkIn, "check-in");
    checkIn.hide();

    Plenova::NoticeInfo running("The exam starts at ten; please keep your camera on.");
    running.fontSize = 2;
    running.playTimes = 3;
    getNoticeMgrInstance()->playNotice(running);
    NoticeUI::instance(nullptr);
    ASSERT_TRUE(vt::test::WaitShown(NoticeUI::existing()));
    vt::test::SaveGrab(NoticeUI::existing(), "announcements");
    qApp->setStyleSheet(QString());
}
