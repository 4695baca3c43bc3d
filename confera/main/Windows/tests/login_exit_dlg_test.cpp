// The login dialog's retries, silence and update start, and the leave dialog's kinds and roads.
#include <cstring>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>

#include "MeetingWindowsFixture.h"
#include "testing/WindowWaits.h"
#include <QPointer>
#include <QTimer>
#include "confera_windows/ExitDlg.h"
#include "confera_windows/LoginDlg.h"
#include "confera_shared/NBlogReader_Impl.h"
#include "confera_windows/meetingMainDlg.h"
#include "plenova/CLoginMgr.h"
#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"
#include "qtutil/AppFolder.h"
#include "scrivo/Scrivo.h"
#include "ui_controls/NBMsgBox.h"

using meetingwindowstest::MeetingWindowsTest;

namespace {

using LoginDlgTest = MeetingWindowsTest;
using ExitDlgTest = MeetingWindowsTest;

// How many run lines ("version:...;module:confera;conferenceID:...") the log holds.
int runLinesLogged() {
    const QByteArray text = confera::NBlogReader_Impl::instance().recentLog();
    // Counts the fixed middle of the run line, since the version before it and the meeting number
    // after it vary.
    return int(text.count("module:confera;conferenceID:"));
}

// Replaces the whole settings file in the program folder. The file is closed when the function
// returns, so the text is on disk before the dialog reads it. A failed ASSERT leaves this helper
// but not the calling test.
void writeDevelopSetting(const char* value) {
    QFile file(qtutil::getAppDirPath() + "DevelopCfgs.ini");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("[CFG]\nUnupdateWhenLogin=") + value + "\n");
}

}  // namespace

// The countdown is driven by calling OnCounterTimeout() by hand, one call for each second. A
// failure must not log in again by itself until the count reaches 0, while the button does so at
// once.
TEST_F(LoginDlgTest, RetryableFailureCountsDownAndLogsInAgain) {
    meetingMainDlg main;
    main.slot_DoLogin();
    LoginDlg* login = LoginDlg::existing();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isVisible());
    EXPECT_EQ(login->pages()->currentIndex(), 0);
    EXPECT_EQ(engineCalls("CLoginMgr::login("), 1);

    // Error 12 can be tried again when the login is not a meeting bridge's; the next test has the
    // same code end in the leave dialog for a bridge.
    emit getLoginMgrInstance()->s_loginFailed(PLENOVA_ERR_DEF(12));
    EXPECT_EQ(login->secondsLeft(), 20);
    EXPECT_EQ(login->pages()->currentIndex(), 1);
    EXPECT_TRUE(login->counterTimer().isActive());
    EXPECT_TRUE(login->infoLabel()->text().contains(", 20 seconds later retry!"));
    // 19 calls take the count from 20 down to 1, each with its own text and none with a login.
    for (int left = 19; left >= 1; --left) {
        login->OnCounterTimeout();
        EXPECT_EQ(login->secondsLeft(), left);
        EXPECT_TRUE(login->infoLabel()->text().contains(QString(", %1 seconds later retry!").arg(left)));
    }
    EXPECT_EQ(engineCalls("CLoginMgr::login("), 1);
    // The twentieth call reaches 0: the timer stops, the first page returns and the second login
    // goes out.
    login->OnCounterTimeout();
    EXPECT_EQ(login->secondsLeft(), 0);
    EXPECT_FALSE(login->counterTimer().isActive());
    EXPECT_EQ(login->pages()->currentIndex(), 0);
    EXPECT_EQ(engineCalls("CLoginMgr::login("), 2);

    emit getLoginMgrInstance()->s_loginFailed(PLENOVA_ERR_DEF(12));
    // The button cuts the new countdown short: the seconds drop from 20 to 0 and the third login
    // follows without a tick.
    login->reloginButton()->click();
    EXPECT_EQ(login->secondsLeft(), 0);
    EXPECT_EQ(engineCalls("CLoginMgr::login("), 3);
}

TEST_F(LoginDlgTest, FinalFailuresEndInTheLeaveDialog) {
    // Code 12 stands here with bridge set, which turns a failure that could be tried again into a
    // final one.
    const struct {
        int code;
        bool bridge;
    } cases[] = {{18, false}, {12, true}, {3, false}};
    for (const auto& c : cases) {
        PlenovaControl::instance().setAnswer("CLoginMgr::isLoginAsMeetingBridge", c.bridge);
        meetingMainDlg main;
        main.slot_DoLogin();
        // The login dialog deletes itself later, so its going is watched through a guarded
        // pointer.
        QPointer<LoginDlg> login = LoginDlg::existing();
        QString title;
        QString text;
        // Starts as true so that the check below fails if the handler for the modal dialog did not
        // run.
        bool saveShown = true;
        // Has to be set up before the signal is sent: the leave dialog runs its own event loop
        // inside that emit, and this handler is what closes it.
        whenModal([&](QWidget* modal) {
            auto* exit = qobject_cast<ExitDlg*>(modal);
            ASSERT_NE(exit, nullptr);
            title = exit->windowTitle();
            text = exit->infoLabel()->text();
            saveShown = exit->saveRow()->isVisibleTo(exit);
            exit->done(QDialog::Rejected);
        });
        emit getLoginMgrInstance()->s_loginFailed(PLENOVA_ERR_DEF(c.code));
        EXPECT_EQ(title, "Logining failed") << c.code;
        EXPECT_TRUE(text.startsWith("Logining failed(")) << c.code;
        EXPECT_TRUE(text.endsWith(")!")) << c.code;
        EXPECT_FALSE(saveShown);
        EXPECT_TRUE(vt::test::WaitDeleted(login)) << c.code;
        // Still the one login of slot_DoLogin(), so no retry was made.
        EXPECT_EQ(engineCalls("CLoginMgr::login("), 1);
        // Clears the recorded calls, so the login count starts from nothing in the next round.
        PlenovaControl::instance().reset();
    }
}

TEST_F(LoginDlgTest, SuccessShowsTheMainDialogOnlyTheFirstTime) {
    meetingMainDlg main;
    QSignalSpy shows(&main, &meetingMainDlg::s_start2Show);
    main.slot_DoLogin();
    QPointer<LoginDlg> login = LoginDlg::existing();
    emit getLoginMgrInstance()->s_loginSuccess();
    EXPECT_EQ(LoginDlg::loginCount(), 1);
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(vt::test::WaitDeleted(login));
    EXPECT_EQ(shows.size(), 1);

    // A dropped connection brings the login back. The second success raises the login count but
    // must not ask for the main window to be shown again.
    main.ss_systemDropped();
    emit getLoginMgrInstance()->s_loginSuccess();
    EXPECT_EQ(LoginDlg::loginCount(), 2);
    EXPECT_EQ(shows.size(), 1);
}

TEST_F(LoginDlgTest, EverySuccessLogsTheRunLine) {
    // The braces fill the record with zeros, so the paths copied in below without their ending
    // zero are still terminated.
    ScrivoOpenRecord record{};
    const QByteArray log = QFile::encodeName(m_folder.filePath("login.log"));
    const QByteArray err = QFile::encodeName(m_folder.filePath("login.err"));
    // Strictly less, so at least one zero byte is left after the path.
    ASSERT_LT(size_t(log.size()), sizeof record.logPath);
    memcpy(record.logPath, log.constData(), size_t(log.size()));
    memcpy(record.errPath, err.constData(), size_t(err.size()));
    ASSERT_TRUE(ScrivoOpen(&record));
    ScrivoSetOption(SCRIVO_OPT_RECENT_SIZE, 20480);
    meetingMainDlg main;
    main.slot_DoLogin();
    // The recent text holds the lines of the cases before this one.
    const int before = runLinesLogged();
    emit getLoginMgrInstance()->s_loginSuccess();
    // The log text outlives single cases, so the difference is compared and not the total.
    EXPECT_EQ(runLinesLogged(), before + 1);
    main.ss_systemDropped();
    emit getLoginMgrInstance()->s_loginSuccess();
    EXPECT_EQ(runLinesLogged(), before + 2);
    const QByteArray text = confera::NBlogReader_Impl::instance().recentLog();
    EXPECT_TRUE(text.contains(";clientIP:")) << text.constData();
    EXPECT_TRUE(text.contains(";termID:-1;")) << text.constData();
    ScrivoClose();
}

// During a quiet login the dialog stays out of sight, and a failure that can be tried again does
// not bring it up either. Only the silence timer does, after 60000 ms; its slot is called directly
// to save the minute.
TEST_F(LoginDlgTest, HiddenReloginShowsItselfAfterSilence) {
    meetingMainDlg main;
    LoginDlg* login = LoginDlg::instance();
    login->updateVisible(true);
    EXPECT_FALSE(login->isVisible());
    EXPECT_TRUE(login->silenceTimer().isActive());
    EXPECT_EQ(login->silenceTimer().interval(), 60000);
    emit getLoginMgrInstance()->s_loginFailed(PLENOVA_ERR_DEF(12));
    EXPECT_FALSE(login->isVisible());
    login->OnSilenceTimeout();
    EXPECT_TRUE(login->isVisible());
}

TEST_F(LoginDlgTest, RequiredUpdateFollowsTheDevelopSetting) {
    meetingMainDlg main;
    QStringList started;
    // Takes the place of the real update start and records the version asked for.
    LoginDlg::setUpdateStarter([&started](const QString& version) { started << version; });
    LoginDlg* login = LoginDlg::instance();
    writeDevelopSetting("1");
    emit getLoginMgrInstance()->s_needUpdateClientVer("9.1");
    EXPECT_TRUE(started.isEmpty());
    // The setting is changed while the dialog exists, so the dialog has to read the file anew at
    // each signal. With "1" version 9.1 is ignored; with "0" version 9.2 starts the update.
    writeDevelopSetting("0");
    emit getLoginMgrInstance()->s_needUpdateClientVer("9.2");
    EXPECT_EQ(started, QStringList{"9.2"});
    Q_UNUSED(login);
    // The starter is shared by the whole class and refers to the local list, so it must be taken
    // away before that list goes.
    LoginDlg::setUpdateStarter(nullptr);
}

TEST_F(ExitDlgTest, KindsGiveTheirTextsAndRows) {
    // Kind 0 depends on the role: a host is offered the choice of operations, another member just
    // the question. Kind 3 depends on the stop reason, compared with case: "auto" has its own
    // text, while "Auto" falls through to the general one.
    const struct {
        int kind;
        bool host;
        const char* stopReason;
        const char* title;
        const char* text;
        bool operations, save, cancel;
        int operation;
    } cases[] = {
        {0, true, "", "Leave the Live", "Please select your operation:", true, true, true, 0},
        {0, false, "", "Leave the Live", "Are you sure, you wanna leave this Live?", false, false, true, 0},
        {1, true, "", "Leave the Live", "Are you sure, you wanna leave this Live?", false, false, true, 0},
        {2, true, "", "End the Live", "Are you sure, you wanna end this Live?", false, true, true, 1},
        {3, false, "auto", "The Live is alread over",
         "As long time with no operation, the Live ends automatically!", false, true, false, 0},
        {3, false, "aaa", "The Live is alread over", "Network anomalies, the Live ends automatically!", false,
         true, false, 0},
        {3, false, "host_offline", "The Live is alread over",
         "The host hung up the phone, the Live ends automatically!", false, true, false, 0},
        {3, false, "Auto", "The Live is alread over", "The Live is over.", false, true, false, 0},
        {4, false, "", "Leave the Live", "You have been invited out the Live.", false, false, false, 0},
        {5, false, "", "Leave the Live",
         "Your account are logining in elsewhere, you are forced to exit!Please don't use the same account "
         "login "
         "Live, others can exit the web account, use Live entrance links!",
         false, true, false, 0},
        {6, false, "", "Leave the Live",
         "Sorry, there is not enough seats, please contact the Host of the Live!", false, false, false, 0},
        {7, false, "", "Logining failed", "Reason:", false, false, false, 0},
        {8, false, "", "Leave the Live",
         "As long time with no operation,  your program has been disconnected with the Live!", false, true,
         false, 0},
    };
    for (const auto& c : cases) {
        // The role comes from the local member, so the last case's member is removed before one
        // with the new role is made.
        getMemberInstance()->clearMembers();
        makeLocalMember(5, c.host ? CMemberMgr::kHost : 0);
        PlenovaControl::instance().setAnswer("CLoginMgr::getMeetStopReason", QString(c.stopReason));
        DlgInfo info;
        ExitDlg::getDlgInfo(c.kind, info);
        EXPECT_EQ(info.title, c.title) << c.kind;
        EXPECT_EQ(info.text, c.text) << c.kind << c.stopReason;
        EXPECT_EQ(info.showOperations, c.operations) << c.kind;
        EXPECT_EQ(info.showSave, c.save) << c.kind;
        EXPECT_EQ(info.showCancel, c.cancel) << c.kind;
        EXPECT_EQ(info.defaultOperation, c.operation) << c.kind;
    }
    // An unknown reason together with a stopper's name gives a text that names the person, in
    // place of the plain "The Live is over."
    PlenovaControl::instance().setAnswer("CLoginMgr::getMeetStopReason", QString("other"));
    PlenovaControl::instance().setAnswer("CLoginMgr::GetMeetStopperName", QString("Ann"));
    DlgInfo info;
    ExitDlg::getDlgInfo(3, info);
    EXPECT_EQ(info.text, "The Live is ended by \"Ann\".");
}

TEST_F(ExitDlgTest, SaveRowGrowsTheDialogBy40) {
    makeLocalMember(5, CMemberMgr::kHost);
    DlgInfo info;
    // Kind 0 for a host is one of the kinds that offer saving, so the check box is there to be
    // ticked.
    ExitDlg::getDlgInfo(0, info);
    ExitDlg dlg(info, nullptr);
    dlg.show();
    // Taken after show(), when the layout has settled, so the difference below comes from the path
    // row alone.
    const int before = dlg.height();
    EXPECT_FALSE(dlg.pathRow()->isVisible());
    dlg.saveCheck()->setChecked(true);
    EXPECT_EQ(dlg.height(), before + 40);
    EXPECT_TRUE(dlg.pathRow()->isVisible());
    dlg.saveCheck()->setChecked(false);
    EXPECT_EQ(dlg.height(), before);
    dlg.done(QDialog::Rejected);
}

// Ending has to wait for the engine's answer. Success quits without a logout; a refusal asks the
// user, who can stay with Cancel or leave with Ok.
TEST_F(ExitDlgTest, EndSucceedsOrFallsBackToLeave) {
    makeLocalMember(5, CMemberMgr::kHost);
    meetingMainDlg main;
    {
        QSignalSpy quits(&main, &meetingMainDlg::s_AppStart2Quit);
        DlgInfo info;
        ExitDlg::getDlgInfo(2, info);
        ExitDlg dlg(info, &main);
        dlg.show();
        // Kind 2 has default operation 1, the ending, so its button is chosen from the start.
        EXPECT_TRUE(dlg.stopButton()->isChecked());
        dlg.okButton()->click();
        EXPECT_EQ(engineCalls("CLoginMgr::endMeet"), 1);
        // Cancel is locked while the answer is awaited, since the request is already on its way.
        EXPECT_FALSE(dlg.cancelButton()->isEnabled());
        // The type is set to 2 when the button is pressed, before any result has come.
        EXPECT_EQ(ExitDlg::exitType(), 2);
        emit getLoginMgrInstance()->s_endMeetResult(PLENOVA_OK);
        EXPECT_EQ(quits.size(), 1);
        EXPECT_EQ(ExitDlg::exitType(), 2);
        EXPECT_EQ(engineCalls("CLoginMgr::logout"), 0);
        // The first block has already asked the program to quit; without this the second block
        // would start with that request still standing.
        clearMeetingQuitRequest();
    }
    {
        QSignalSpy quits(&main, &meetingMainDlg::s_AppStart2Quit);
        DlgInfo info;
        ExitDlg::getDlgInfo(0, info);
        ExitDlg dlg(info, &main);
        dlg.show();
        // Kind 0 starts with leaving, so the ending has to be picked here, and the title changes
        // with the choice.
        dlg.stopButton()->click();
        EXPECT_TRUE(dlg.windowTitle().startsWith("End the "));
        dlg.okButton()->click();
        // Cancel keeps the meeting and the dialog; the user may pick Leave then.
        whenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->done(ui_controls::NBMsgBox::Cancel); });
        emit getLoginMgrInstance()->s_endMeetResult(PLENOVA_ERR_REFUSED);
        // After Cancel the dialog is usable again and nothing has quit, so the same button can be
        // pressed a second time.
        EXPECT_TRUE(dlg.cancelButton()->isEnabled());
        EXPECT_EQ(quits.size(), 0);
        dlg.okButton()->click();
        QString text;
        // Set up again because this second refusal opens another message box, which blocks inside
        // the emit until it is answered.
        whenModal([&](QWidget* modal) {
            text = static_cast<ui_controls::NBMsgBox*>(modal)->messageLabel()->text();
            static_cast<QDialog*>(modal)->done(ui_controls::NBMsgBox::Ok);
        });
        emit getLoginMgrInstance()->s_endMeetResult(PLENOVA_ERR_REFUSED);
        EXPECT_TRUE(text.startsWith("Ending the Live failed!("));
        // The type moves from 2, the ending, to 1, leaving, and this road does log out, unlike a
        // successful ending.
        EXPECT_EQ(ExitDlg::exitType(), 1);
        EXPECT_EQ(engineCalls("CLoginMgr::logout"), 1);
        EXPECT_EQ(quits.size(), 1);
    }
}

TEST_F(ExitDlgTest, TestModeAndBridgesConfirmByThemselves) {
    makeLocalMember(5, 0);
    meetingMainDlg main;
    const struct {
        bool pressure;
        bool bridge;
        int minMs;
    } cases[] = {{true, false, 1000}, {false, true, 2000}};
    // Nobody presses a button in these cases: the dialog itself has to confirm leaving, after
    // about one second in test mode and two for a monitor bridge.
    for (const auto& c : cases) {
        setPressureTest(c.pressure);
        PlenovaControl::instance().setAnswer("CLoginMgr::isLoginAsMonitorBridge", c.bridge);
        QSignalSpy quits(&main, &meetingMainDlg::s_AppStart2Quit);
        DlgInfo info;
        ExitDlg::getDlgInfo(1, info);
        QElapsedTimer clock;
        clock.start();  // the dialog arms its confirmation when built
        ExitDlg dlg(info, &main);
        // Blocks until the dialog closes itself. No handler is set up to close it, so a dialog
        // that did not confirm would hang the test here.
        dlg.exec();
        // Qt lets timers of two seconds and more fire up to 5% early.
        EXPECT_GE(clock.elapsed(), c.minMs * 95 / 100);
        EXPECT_EQ(quits.size(), 1);
        EXPECT_EQ(engineCalls("CLoginMgr::logout"), 1);
        // Each round expects exactly one logout, so the recorded calls are cleared; the test mode
        // and the quit request are program-wide and would otherwise reach the next round and later
        // tests.
        PlenovaControl::instance().reset();
        setPressureTest(false);
        clearMeetingQuitRequest();
    }
}
