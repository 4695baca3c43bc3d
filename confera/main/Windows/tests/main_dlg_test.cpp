// The meeting main dialog over the engine stand-in: its window messages, hot keys, the leave road,
// the save folders and its reactions to logins, drops and warnings.
#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include "MeetingWindowsFixture.h"
#include "confera_logic/SingleInstance.h"
#include "confera_shared/CProductInfo.h"
#include "confera_services/LiveLayout.h"
#include "confera_windows/ActionMgr.h"
#include "confera_windows/CMainTitleBar.h"
#include "confera_windows/ClientWidget.h"
#include "confera_windows/ExitDlg.h"
#include "confera_windows/LoginDlg.h"
#include "confera_windows/NetSignalWidget.h"
#include "confera_windows/UIBusinessMgr.h"
#include "confera_windows/meetingMainDlg.h"
#include "plenova/AudioMgr.h"
#include "plenova/CLoginMgr.h"
#include "plenova/CMemberMgr.h"
#include "plenova/MscInc.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"
#include "qtutil/CAppParameterI.h"
#include "qtutil/NBIniDatFile.h"
#include "qtutil/ScreenHelpers.h"
#include "testing/EventLoop.h"
#include "ui_controls/NBMsgBox.h"
#include "ui_controls/QFullScreen.h"
#include "ui_controls/QDataRemindCtrl.h"
#include "win/WinUser.h"

using meetingwindowstest::MeetingWindowsTest;

namespace {

class MainDlgTest : public MeetingWindowsTest {
protected:
    // A login as the engine reports it: the login dialog counts it, the main dialog takes the subject.
    void loginAs(meetingMainDlg& dlg) {
        Q_UNUSED(dlg);
        // The order matters: the login is counted first, and the main dialog reads the meeting's
        // data on the second signal. Both come from the shared login manager, so the dialog is not
        // addressed directly.
        emit getLoginMgrInstance()->s_loginSuccess();
        emit getLoginMgrInstance()->s_afterLoginSuccess();
    }
};

// Gives an empty text for any other kind of window, so a wrong dialog fails the text comparison
// instead of being read through a bad cast.
QString mainDlgBoxText(QWidget* modal) {
    auto* box = qobject_cast<ui_controls::NBMsgBox*>(modal);
    return box ? box->messageLabel()->text() : QString();
}

}  // namespace

TEST_F(MainDlgTest, BuildsHiddenAndIsTheMainWindow) {
    meetingMainDlg dlg;
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.objectName(), "meetingMainDlg");
    EXPECT_EQ(UIInterface::instance(), &dlg);
    EXPECT_EQ(meetingMainDlg::mainUIInterface(), &dlg);
    EXPECT_EQ(dlg.mainWidget(), &dlg);
    // The interface is a second base of the dialog, so its address can differ from that of the
    // dialog itself. The cast gives the address the interface name must return, while the class
    // name returns the dialog's own.
    EXPECT_EQ(dlg.qt_metacast("fullMeetUi"), static_cast<UIInterface*>(&dlg));
    EXPECT_EQ(dlg.qt_metacast("meetingMainDlg"), &dlg);
    EXPECT_EQ(ui_controls::QFullScreen::mainWindow(), &dlg);
    EXPECT_EQ(dlg.uiKind(), 8);
    EXPECT_NE(dlg.publishedHandle(), 0u);
    // Sizes are cut down to whole pixels, not rounded. At a scale of 1.25 the title bar would be
    // 67 high, from 67.5, and the logo 107 by 30.
    const float scale = qtutil::getScreenScale();
    EXPECT_EQ(dlg.mainTitleBar()->height(), int(54 * scale));
    EXPECT_EQ(dlg.mainTitleBar()->logo()->size(), QSize(int(86 * scale), int(24 * scale)));
    EXPECT_EQ(dlg.clientWidget()->expandButton()->size(), QSize(int(14 * scale), int(160 * scale)));
    // The dialog is still hidden, so isVisible would be false for all its children. isVisibleTo
    // asks whether the bar would show together with the dialog.
    EXPECT_TRUE(dlg.rightBar()->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.statusReportTimer()->isActive());
}

// The window and the About action carry the product's picture (here the plug-in's logo: the
// launcher of the case has no picture of its own).
TEST_F(MainDlgTest, TheWindowAndTheAboutActionShowTheProductIcon) {
    // The About action is looked up below, so the actions have to be built first.
    ActionMgr::instance()->buildAllActions();
    meetingMainDlg dlg;
    const QImage product = confera::CProductInfo::instance().icon().pixmap(32, 32).toImage();
    // Two null images are equal, so without this check a missing product picture would pass the
    // comparisons.
    ASSERT_FALSE(product.isNull());
    QAction* about = ActionMgr::instance()->action(confera::MEETACT_ABOUT);
    ASSERT_NE(about, nullptr);
    ASSERT_FALSE(about->icon().isNull());
    EXPECT_EQ(about->icon().pixmap(32, 32).toImage(), product);
    EXPECT_EQ(dlg.windowIcon().pixmap(32, 32).toImage(), product);
}

TEST_F(MainDlgTest, ActivationMessagesAreAnsweredAndActivate) {
    // The product name in its text form: the window and the box show the language's text.
    m_module.strings[0] = "@:Tavlo|zh_CN:塔沃直播";
    meetingMainDlg dlg;
    const QString productName = confera::CProductInfo::instance().productName();
    EXPECT_EQ(dlg.windowTitle(), productName);
    EXPECT_FALSE(dlg.windowTitle().startsWith("@:"));
    QSignalSpy activations(&dlg, &meetingMainDlg::s_AcitveMainDlg);
    const qtutil::CAppParameterI& params = qtutil::CAppParameterI::instance();
    // The message carries the domain and the meeting number. The pair of the running meeting
    // activates with an empty text, while a different pair brings the refusal text. Both get the
    // same reply, so the sender can't tell them apart and the signal's argument is what differs.
    LRESULT own = SendMessage(dlg.localHandle(), confera::kActivateMeetingMessage, WPARAM(params.getDomain()),
                              LPARAM(params.getMeetID()));
    LRESULT other = SendMessage(dlg.localHandle(), confera::kActivateMeetingMessage,
                                WPARAM(params.getDomain() + 1), LPARAM(params.getMeetID() + 7));
    EXPECT_EQ(uint64_t(own), confera::kActivateTakenOver);
    EXPECT_EQ(uint64_t(other), confera::kActivateTakenOver);
    ASSERT_EQ(activations.size(), 2);
    EXPECT_TRUE(activations[0][0].toString().isEmpty());
    EXPECT_TRUE(activations[1][0].toString().startsWith("You can't join more than one "));
    // Before the main dialog shows, the login dialog comes forward; the other meeting's text shows.
    ASSERT_TRUE(
        vt::test::PumpUntil([] { return LoginDlg::existing() && LoginDlg::existing()->isVisible(); }));
    ui_controls::NBMsgBox* box = nullptr;
    // The box opens from the event loop and is a child of the main dialog, so it is searched for
    // again on each turn until it is visible.
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        box = dlg.findChild<ui_controls::NBMsgBox*>();
        return box && box->isVisible();
    }));
    EXPECT_TRUE(box->messageLabel()->text().startsWith("You can't join more than one "));
    ASSERT_NE(box->titleBar(), nullptr);
    EXPECT_EQ(box->titleBar()->windowTitle(), productName);
    EXPECT_FALSE(box->titleBar()->windowTitle().startsWith("@:"));
    box->close();
}

TEST_F(MainDlgTest, ForceStopLogsOutAndStops) {
    meetingMainDlg dlg;
    QSignalSpy quits(&dlg, &meetingMainDlg::s_AppStart2Quit);
    // SendMessage returns after the dialog has handled the message, so the reply and the logout
    // can be checked at once. The quit signal is given time to arrive through the event loop.
    LRESULT reply = SendMessage(dlg.localHandle(), confera::kForceStopMeetingMessage, 0, 0);
    EXPECT_EQ(uint64_t(reply), confera::kActivateTakenOver);
    EXPECT_EQ(engineCalls("CLoginMgr::logout"), 1);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return quits.size() == 1; }));
}

TEST_F(MainDlgTest, HotkeyRepeatsWithinHalfASecondActOnce) {
    meetingMainDlg dlg;
    int64_t now = 1706700000000;
    // A clock moved by hand lets the test hit the exact edge of the half second without waiting.
    dlg.setClockForTest([&now] { return now; });
    QSignalSpy mic(&dlg, &meetingMainDlg::s_hotkey_mic);
    QSignalSpy share(&dlg, &meetingMainDlg::s_hotkey_screenShare);
    SendMessage(dlg.localHandle(), WM_HOTKEY, 3, 0);
    now += 499;
    SendMessage(dlg.localHandle(), WM_HOTKEY, 3, 0);
    EXPECT_EQ(mic.size(), 1);
    // Now 500 ms after the first press, and the press is taken. The one dropped at 499 did not
    // restart the wait, or this one would count as 1 ms late and be dropped too.
    now += 1;
    SendMessage(dlg.localHandle(), WM_HOTKEY, 3, 0);
    EXPECT_EQ(mic.size(), 2);
    // The clock stands still from here. The share key is taken at once, and so is the microphone
    // key after it, because a press counts as a repeat only when the key before it was the same.
    SendMessage(dlg.localHandle(), WM_HOTKEY, 1, 0);
    SendMessage(dlg.localHandle(), WM_HOTKEY, 3, 0);
    EXPECT_EQ(share.size(), 1);
    EXPECT_EQ(mic.size(), 3);
    // Key 2 raises neither signal, so the sum stays at 1 + 3 = 4.
    SendMessage(dlg.localHandle(), WM_HOTKEY, 2, 0);
    EXPECT_EQ(share.size() + mic.size(), 4);
}

TEST_F(MainDlgTest, MicrophoneHotkeyTogglesTheLocalMicrophone) {
    makeLocalMember(5, 0);
    meetingMainDlg dlg;
    dlg.slot_hotkey_mic();
    // The text stops after the member number, which pins the call to the local member and leaves
    // its other arguments open.
    EXPECT_EQ(engineCalls("AudioMgr::openMic(5"), 1);
}

TEST_F(MainDlgTest, ScreenShareHotkeyAddsOrRemovesTheScreenItem) {
    LiveLayout& live = LiveLayout::instance();
    // The layout hooks are shared and the new ones refer to a local counter, so the whole set is
    // copied here and put back at the end.
    const LiveLayout saved = live;
    int screenItems = 0;
    // This answer decides what the hotkey does: with no screen item it adds one, and with one it
    // removes it. The counter goes from 0 to 1 and back to 0.
    live.hasScreenItem = [&] { return screenItems > 0; };
    live.addScreenItem = [&] { ++screenItems; };
    live.removeScreenItem = [&] { --screenItems; };
    meetingMainDlg dlg;
    dlg.slot_hotkey_screenShare();
    EXPECT_EQ(screenItems, 1);
    dlg.slot_hotkey_screenShare();
    EXPECT_EQ(screenItems, 0);
    live = saved;
}

TEST_F(MainDlgTest, ClosingBeforeAnyLoginQuitsWithoutADialog) {
    meetingMainDlg dlg;
    QSignalSpy quits(&dlg, &meetingMainDlg::s_AppStart2Quit);
    dlg.close();
    EXPECT_EQ(quits.size(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainDlgTest, ClosingAfterALoginAsksToLeave) {
    makeLocalMember(5, 0);
    meetingMainDlg dlg;
    // Called directly to bring the login count to 1, which is what makes closing ask first. With
    // no login counted, closing quits at once.
    LoginDlg::instance()->OnLoginSuccess();
    ASSERT_EQ(LoginDlg::loginCount(), 1);
    QSignalSpy quits(&dlg, &meetingMainDlg::s_AppStart2Quit);
    QString title;
    // Armed before close(), which waits inside the leave dialog. The title is copied here because
    // the dialog may be gone when close() returns.
    whenModal([&](QWidget* modal) {
        title = modal->windowTitle();
        static_cast<ExitDlg*>(modal)->cancelButton()->click();
    });
    dlg.close();
    EXPECT_TRUE(title.startsWith("Leave the "));
    EXPECT_EQ(quits.size(), 0);
    EXPECT_EQ(engineCalls("CLoginMgr::logout"), 0);

    // The same dialog object must still be closable after a cancel: the second attempt logs out
    // once and quits once.
    whenModal([](QWidget* modal) { static_cast<ExitDlg*>(modal)->okButton()->click(); });
    dlg.close();
    EXPECT_EQ(quits.size(), 1);
    EXPECT_EQ(engineCalls("CLoginMgr::logout"), 1);
    EXPECT_EQ(ExitDlg::exitType(), 1);
}

TEST_F(MainDlgTest, RemovalReasonsPickTheLeaveDialog) {
    makeLocalMember(5, 0);
    meetingMainDlg dlg;
    LoginDlg::instance()->OnLoginSuccess();
    // The first two reasons have texts of their own, and the third gets the general text about
    // being invited out.
    const struct {
        const char* reason;
        const char* text;
    } cases[] = {
        {"extrude", "Your account are logining in elsewhere, you are forced to exit!Please don't use"},
        {"seat", "Sorry, there is not enough seats"},
        {"other", "You have been invited out the "},
    };
    for (const auto& c : cases) {
        QString text;
        whenModal([&](QWidget* modal) {
            auto* exit = static_cast<ExitDlg*>(modal);
            text = exit->infoLabel()->text();
            // A removed member has no choice to stay, so the cancel button must be hidden.
            EXPECT_FALSE(exit->cancelButton()->isVisibleTo(exit));
            // Ends the dialog so that the emit below can return and the next reason can be tried.
            exit->done(QDialog::Rejected);
        });
        emit getLoginMgrInstance()->s_beenKickout(0, c.reason);
        EXPECT_TRUE(text.startsWith(c.text)) << c.reason << " " << text.toStdString();
    }
}

TEST_F(MainDlgTest, LoginTakesTheSubjectAndTheSaveFolders) {
    makeLocalMember(5, 0);
    // The engine gives the schedule in UTC while the folder is named by the local date. Starting
    // from local noon and converting to UTC makes the expected date 20240131 in whatever time zone
    // the test runs.
    const QDateTime localNoon(QDate(2024, 1, 31), QTime(12, 0, 0), Qt::LocalTime);
    getMemberInstance()->setMeetInfo(
        {{"subject", "A/B:C"},
         {"scheduletime", localNoon.toUTC().toString("yyyy-MM-dd hh:mm:ss").toStdString()}});
    meetingMainDlg dlg;
    loginAs(dlg);
    EXPECT_EQ(dlg.subject(), "A/B:C");
    EXPECT_EQ(dlg.windowTitle(), "A/B:C");
    EXPECT_EQ(dlg.mainTitleBar()->titleLabel()->text(), "A/B:C");
    EXPECT_EQ(qtutil::CAppParameterI::instance().getNickname(), "Local One");
    EXPECT_TRUE(dlg.statusReportTimer()->isActive());
    EXPECT_EQ(dlg.statusReportTimer()->interval(), 3000);

    // The subject keeps its characters in the titles, but the folder name drops the slash and the
    // colon, which Windows does not allow there: A/B:C becomes ABC.
    EXPECT_EQ(dlg.meetingDirName(), "20240131_ABC/");
    // Kind 1 is the chat folder and kind 0 the recordings. A kind with no folder of its own, such
    // as 9, gives the meeting's folder. The chat folder must already exist on disk when its path
    // is returned.
    const QString chat = dlg.getSaveDir(1);
    EXPECT_EQ(chat, dlg.lastSavePath() + "20240131_ABC/Chat/");
    EXPECT_TRUE(QDir(chat).exists());
    EXPECT_EQ(dlg.getSaveDir(0), dlg.lastSavePath() + "20240131_ABC/Recording/");
    EXPECT_EQ(dlg.getSaveDir(9), dlg.lastSavePath() + "20240131_ABC/");

    emit getLoginMgrInstance()->s_systemDropped();
    EXPECT_FALSE(dlg.statusReportTimer()->isActive());
}

TEST_F(MainDlgTest, SecondLoginClosesTheMicrophone) {
    makeLocalMember(5, CMemberMgr::kHost);
    meetingMainDlg dlg;
    // The engine's login count is scripted: at 1 the host's microphone is opened, and at 2 it is
    // closed. The last check sees that the second login did not open it again.
    PlenovaControl::instance().setAnswer("CLoginMgr::loginSuccessCount", 1);
    emit getLoginMgrInstance()->s_afterLoginSuccess();
    EXPECT_EQ(engineCalls("AudioMgr::openMic(5"), 1);
    PlenovaControl::instance().setAnswer("CLoginMgr::loginSuccessCount", 2);
    emit getLoginMgrInstance()->s_afterLoginSuccess();
    EXPECT_EQ(engineCalls("AudioMgr::closeMic(5"), 1);
    EXPECT_EQ(engineCalls("AudioMgr::openMic(5"), 1);
}

TEST_F(MainDlgTest, WifiWarningAtMostTwice) {
    meetingMainDlg dlg;
    int boxes = 0;
    for (int i = 0; i < 3; ++i) {
        // No answer is armed for the third warning, so a third box would have nothing to close it
        // and the emit would not return.
        if (i < 2) {
            whenModal([&](QWidget* modal) {
                EXPECT_TRUE(mainDlgBoxText(modal).startsWith("Your wifi network signal is weak"));
                ++boxes;
                static_cast<QDialog*>(modal)->done(ui_controls::NBMsgBox::Ok);
            });
        }
        emit getMscIncInstance()->s_locWiFiDetectBad();
    }
    EXPECT_EQ(boxes, 2);
    EXPECT_EQ(dlg.wifiWarningsShown(), 2);
}

TEST_F(MainDlgTest, TooManyMicrophonesIsTheOneErrorShown) {
    makeLocalMember(5, 0);
    meetingMainDlg dlg;
    // This error must pass without a box. Nothing is armed for it, so the emit has to return by
    // itself.
    emit getAudioMgrInstance()->s_openMicErr(5, PLENOVA_ERR_DEF(12));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QString text;
    whenModal([&](QWidget* modal) {
        text = mainDlgBoxText(modal);
        static_cast<QDialog*>(modal)->done(ui_controls::NBMsgBox::Ok);
    });
    emit getAudioMgrInstance()->s_openMicErr(5, PLENOVA_ERR_DEF(34));
    EXPECT_EQ(text, "Too many members opened microphone,please close others' microphone");
}

TEST_F(MainDlgTest, DropHandsOverToAHiddenRelogin) {
    meetingMainDlg dlg;
    LoginDlg::instance()->OnLoginSuccess();
    // The login dialog takes over without being shown: it asks the engine to log in once and
    // starts a silence timer of 60000 ms, one minute.
    dlg.ss_systemDropped();
    LoginDlg* login = LoginDlg::existing();
    ASSERT_NE(login, nullptr);
    EXPECT_FALSE(login->isVisible());
    EXPECT_TRUE(login->silenceTimer().isActive());
    EXPECT_EQ(login->silenceTimer().interval(), 60000);
    EXPECT_EQ(engineCalls("CLoginMgr::login("), 1);
}

TEST_F(MainDlgTest, ExpandButtonHidesTheRightBarAndShowsUnreadChat) {
    meetingMainDlg dlg;
    QToolButton* expand = dlg.clientWidget()->expandButton();
    expand->click();
    EXPECT_FALSE(dlg.rightBar()->isVisibleTo(&dlg));
    expand->click();
    EXPECT_TRUE(dlg.rightBar()->isVisibleTo(&dlg));
    // The unread count arrives while the bar is open and still marks the button. The object name
    // carries that mark, so code that finds the button by name has to expect both names.
    ui_controls::QDataRemindCtrl::instance()->setRemindCount(ui_controls::RemindItemInfo::RemindChat, 3);
    EXPECT_EQ(expand->objectName(), "expandBtn_focus");
    expand->click();  // hiding the bar clears the unread count
    EXPECT_EQ(expand->objectName(), "expandBtn");
    EXPECT_EQ(ui_controls::QDataRemindCtrl::instance()->remindCount(ui_controls::RemindItemInfo::RemindChat),
              0);
}

TEST_F(MainDlgTest, StartToShowShowsUnlessUnderPressureTest) {
    meetingMainDlg dlg;
    QSignalSpy shows(&dlg, &meetingMainDlg::s_start2Show);
    // Under the pressure test the dialog stays hidden, yet the start signal is still sent. That is
    // why two calls give two signals but one showing.
    setPressureTest(true);
    dlg.startToShow();
    EXPECT_FALSE(dlg.isVisible());
    setPressureTest(false);
    dlg.startToShow();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(shows.size(), 2);
}

TEST_F(MainDlgTest, LocalRoleChangesReachTheBusinessState) {
    makeLocalMember(5, 0);
    meetingMainDlg dlg;
    // The business state is shared, so it starts from a known 0 and is put back at the end. Member
    // 9 is not the local one and must leave it alone; member 5 is.
    UIBusinessMgr::instance().setBusiness(0);
    emit getMemberInstance()->s_actorTypeChanged(9, 0, CMemberMgr::kHost);
    EXPECT_EQ(UIBusinessMgr::instance().business(), 0);
    emit getMemberInstance()->s_actorTypeChanged(5, 0, CMemberMgr::kHost);
    EXPECT_EQ(UIBusinessMgr::instance().business(), CMemberMgr::kHost);
    UIBusinessMgr::instance().setBusiness(0);
}

TEST_F(MainDlgTest, ReportsActivityAndChecksMembersThroughTheEngine) {
    meetingMainDlg dlg;
    ASSERT_NE(dlg.mainTitleBar()->netSignal(), nullptr);
    // Started active; with no active window the change is reported once.
    dlg.reportAppStatus();
    dlg.reportAppStatus();
    EXPECT_EQ(engineCalls("CMemberMgr::reportAppState(0)"), 1);
    // The engine is asked about a member only when there is both a text and a member number. Of
    // the three calls just the first has both.
    dlg.showSystemMessage("Ann joined", 9);
    dlg.showSystemMessage("", 9);
    dlg.showSystemMessage("Ann joined", 0);
    EXPECT_EQ(engineCalls("CMemberMgr::needShowMember(9"), 1);
    // Counts the question for any member. Together with the line above it shows that member 0 was
    // never asked about.
    EXPECT_EQ(engineCalls("CMemberMgr::needShowMember("), 1);
}
