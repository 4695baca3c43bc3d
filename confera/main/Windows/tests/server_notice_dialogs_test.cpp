// The server notice and the no-operation count-down, over the engine stand-in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "confera_windows/ExitDlg.h"
#include "confera_windows/ServerNoticeDialogs.h"
#include "confera_services/UIInterface.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"
#include "testing/EventLoop.h"
#include "testing/Wait.h"
#include "testing/WindowWaits.h"

namespace {

// Runs the notice dialog and the no-operation count-down against scripted engine answers, with
// this window registered as the main window and collecting system messages. The notice is shown
// without blocking, so its tests act on it directly. The count-down blocks in its own modal loop,
// so its tests post their steps with WhenModal first and then call showConfirm. Both dialogs
// delete themselves, which the tests follow through a QPointer.
class NoticeTestMainWindow : public QWidget, public UIInterface {
public:
    NoticeTestMainWindow() {
        setInstance(this);
        resize(600, 400);
    }
    QWidget* mainWidget() override { return this; }
    void showMainWnd() override {}
    void hideMainWnd() override {}
    void activateMainWnd() override {}
    void askExitMeeting() override {}
    void askExitMeeting2() override {}
    // Joins text and member id into one string, so a test can compare the whole list at once.
    void showSystemMessage(const QString& text, short memberId) override {
        notices << QStringLiteral("%1|%2").arg(text).arg(memberId);
    }

    QStringList notices;
};

// Runs fn once the count-down's modal loop runs (or any other modal dialog, when wanted).
void WhenModal(const std::function<void(QWidget*)>& fn) {
    // The timer fires only when an event loop runs, so WhenModal must be called before the
    // blocking call. fn itself is copied, but the locals it captures by reference must live until
    // it has run. If the wait ends without a modal window, fn gets null.
    QTimer::singleShot(0, [fn] {
        QWidget* modal = nullptr;
        vt::test::WaitUntil([&] { return (modal = QApplication::activeModalWidget()) != nullptr; });
        fn(modal);
    });
}

class ServerNoticeDialogs : public ::testing::Test {
protected:
    // State 2 lets the count-down open; with 0 or 1 showConfirm returns at once.
    void SetUp() override { PlenovaControl::instance().setAnswer("CLoginMgr::getState", 2); }
    void TearDown() override { PlenovaControl::instance().reset(); }
};

}  // namespace

TEST_F(ServerNoticeDialogs, OneNoticeAtATimeKeepsItsTextUntilClosed) {
    NoticeTestMainWindow main;
    QPointer<serverNotifyDlg> notice = serverNotifyDlg::instance("<b>Maintenance</b> at 22:00");
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->parentWidget(), &main);
    EXPECT_EQ(notice->infoBrowser()->toPlainText(), "Maintenance at 22:00");
    EXPECT_EQ(notice->windowTitle(), "System message");
    // While a notice is open, both ways of asking for one return that same dialog and drop the new
    // text. Code 1 also sends no system message then, so the list stays empty.
    EXPECT_EQ(serverNotifyDlg::instance("later"), notice.data());
    EXPECT_EQ(serverNotifyDlg::instanceForCode(1), notice.data());
    EXPECT_EQ(notice->infoBrowser()->toPlainText(), "Maintenance at 22:00");
    EXPECT_TRUE(main.notices.isEmpty());
    notice->show();
    ASSERT_TRUE(vt::test::WaitShown(notice));
    QTest::mouseClick(notice->okButton(), Qt::LeftButton);
    ASSERT_TRUE(vt::test::WaitDeleted(notice));
    EXPECT_EQ(serverNotifyDlg::current(), nullptr);
}

TEST_F(ServerNoticeDialogs, NoticeCodes) {
    NoticeTestMainWindow main;
    // Code 1 has a text and also reports it as a system message with member id 0. The codes 0 and
    // 7 still give a dialog, but an empty one without a message.
    const struct {
        int code;
        QString text;
        QStringList notices;
    } cases[] = {
        {1,
         "Enterprise account balance will be finished, please recharge!",
         {"Enterprise account balance will be finished, please recharge!|0"}},
        {0, "", {}},
        {7, "", {}},
    };
    for (const auto& c : cases) {
        main.notices.clear();
        QPointer<serverNotifyDlg> notice = serverNotifyDlg::instanceForCode(c.code);
        EXPECT_EQ(notice->infoBrowser()->toPlainText(), c.text) << c.code;
        EXPECT_EQ(main.notices, c.notices) << c.code;
        notice->close();
        // The next code needs a new dialog: as long as this one exists, instanceForCode would
        // return it with its old text.
        ASSERT_TRUE(vt::test::WaitDeleted(notice));
    }
}

TEST_F(ServerNoticeDialogs, ALinkOpensInTheSystemHandlerAndTheNoticeStays) {
    NoticeTestMainWindow main;
    // Stands in for the system's handler: its setSource slot receives the link.
    QTextBrowser catcher;
    QDesktopServices::setUrlHandler("vtnotice", &catcher, "setSource");
    QPointer<serverNotifyDlg> notice = serverNotifyDlg::instance("<a href=\"vtnotice://pay\">Pay</a>");
    notice->show();
    ASSERT_TRUE(vt::test::WaitShown(notice));
    // Sends the browser's signal directly, so the test need not find where the link is drawn.
    emit notice->infoBrowser()->anchorClicked(QUrl("vtnotice://pay"));
    EXPECT_EQ(catcher.source(), QUrl("vtnotice://pay"));
    EXPECT_TRUE(notice->isVisible());
    // The handler is registered for the whole process, so it is removed before catcher goes out of
    // scope.
    QDesktopServices::unsetUrlHandler("vtnotice");
    notice->close();
    ASSERT_TRUE(vt::test::WaitDeleted(notice));
}

TEST_F(ServerNoticeDialogs, OutsideAMeetingTheCountDownShowsNothing) {
    NoticeTestMainWindow main;
    for (int state : {0, 1}) {
        PlenovaControl::instance().setAnswer("CLoginMgr::getState", state);
        // showConfirm hands back the state itself here, 0 for 0 and 1 for 1, without starting a
        // modal loop.
        EXPECT_EQ(AutoExitMeetConfirmDlg::showConfirm(), state);
        EXPECT_EQ(AutoExitMeetConfirmDlg::current(), nullptr);
    }
}

TEST_F(ServerNoticeDialogs, TheCountDownIgnoresEscAndASecondExpiryAndContinues) {
    NoticeTestMainWindow main;
    QPointer<AutoExitMeetConfirmDlg> seen;
    // Starts at -1 because 0 is the expected answer of the nested call; the start value shows that
    // the call was really made.
    int second = -1;
    WhenModal([&](QWidget* modal) {
        seen = AutoExitMeetConfirmDlg::current();
        ASSERT_EQ(modal, seen.data());
        second = AutoExitMeetConfirmDlg::showConfirm();
        EXPECT_EQ(seen->countdownTimer()->interval(), 1000);
        EXPECT_TRUE(seen->countdownTimer()->isActive());
        EXPECT_TRUE(seen->timeLabel()->text().isEmpty()) << "nothing before the first second";
        EXPECT_TRUE(seen->windowFlags() & Qt::WindowStaysOnTopHint);
        // One call stands for one second. The first shows the full 120 seconds as "2 minutes0
        // seconds", so the text starts with the first tick and not with the window.
        seen->OnCoutDown();
        EXPECT_EQ(seen->timeLabel()->text(),
                  "As a long time with no operation,\"2 minutes0 seconds\" later the Live will exit "
                  "automatically!");
        QTest::keyClick(seen, Qt::Key_Escape);
        EXPECT_TRUE(seen->isVisible());
        QTest::mouseClick(seen->continueButton(), Qt::LeftButton);
    });
    EXPECT_EQ(AutoExitMeetConfirmDlg::showConfirm(), int(QDialog::Rejected));
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(vt::test::WaitDeleted(seen));
    EXPECT_EQ(AutoExitMeetConfirmDlg::current(), nullptr);
    // Continuing returns the same Rejected as other ways of closing, so the missing logout call is
    // what shows that the user stayed in the meeting.
    EXPECT_TRUE(PlenovaControl::instance().findCall("CLoginMgr::logout").isEmpty());
}

TEST_F(ServerNoticeDialogs, TheMeetingEndingClosesTheCountDownWithoutTheLeaveDialog) {
    NoticeTestMainWindow main;
    const struct {
        const char* name;
        std::function<void()> end;
    } cases[] = {
        {"meeting stopped", [] { emit getLoginMgrInstance()->s_meetStoped(); }},
        {"removed", [] { emit getLoginMgrInstance()->s_beenKickout(1, "gone"); }},
        {"dropped", [] { emit getLoginMgrInstance()->s_systemDropped(); }},
        {"title bar close", [] { AutoExitMeetConfirmDlg::current()->close(); }},
    };
    // A fresh count-down is opened for every way of ending it, and it must be deleted before the
    // next round can open its own.
    for (const auto& c : cases) {
        QPointer<AutoExitMeetConfirmDlg> seen;
        bool otherModal = false, looked = false;
        WhenModal([&](QWidget*) {
            seen = AutoExitMeetConfirmDlg::current();
            c.end();
            // A leave dialog would be the next modal window.
            QTimer::singleShot(0, [&] {
                if (QWidget* modal = QApplication::activeModalWidget()) {
                    otherModal = true;
                    modal->close();
                }
                looked = true;
            });
        });
        EXPECT_EQ(AutoExitMeetConfirmDlg::showConfirm(), int(QDialog::Rejected)) << c.name;
        EXPECT_TRUE(vt::test::WaitDeleted(seen)) << c.name;
        // The inner timer may fire after the modal loop has ended. It writes to locals of this
        // round through references, so the loop must not go on until it has run.
        ASSERT_TRUE(vt::test::PumpUntil([&] { return looked; })) << c.name;
        EXPECT_FALSE(otherModal) << c.name;
    }
}

TEST_F(ServerNoticeDialogs, The121stTickLeavesTheMeetingAndShowsTheNoOperationNotice) {
    NoticeTestMainWindow main;
    QString exitText;
    QString lastText;
    WhenModal([&](QWidget*) {
        AutoExitMeetConfirmDlg* countdown = AutoExitMeetConfirmDlg::current();
        // The first tick shows 120 seconds and the 120th shows 1, still without a logout; the next
        // one leaves the meeting.
        for (int tick = 1; tick <= 120; ++tick)
            countdown->OnCoutDown();
        lastText = countdown->timeLabel()->text();
        EXPECT_TRUE(PlenovaControl::instance().findCall("CLoginMgr::logout").isEmpty());
        // Posted before the last tick, because the leave dialog is modal as well and has to be
        // closed from inside its own loop. The cast fails if the count-down is still the active
        // modal window.
        WhenModal([&](QWidget* modal) {
            auto* exit = qobject_cast<ExitDlg*>(modal);
            ASSERT_NE(exit, nullptr);
            // The text is copied out here, since the dialog is closed before the checks at the end
            // run.
            exitText = exit->infoLabel()->text();
            exit->close();
        });
        countdown->OnCoutDown();
    });
    AutoExitMeetConfirmDlg::showConfirm();
    EXPECT_TRUE(lastText.contains("\"1 seconds\"")) << lastText.toStdString();
    EXPECT_FALSE(PlenovaControl::instance().findCall("CLoginMgr::logout").isEmpty());
    EXPECT_TRUE(exitText.contains("no operation")) << exitText.toStdString();
    EXPECT_EQ(AutoExitMeetConfirmDlg::current(), nullptr) << "the count-down went with its modal run";
    // The engine's own state now: out of the meeting after the logout.
    PlenovaControl::instance().setAnswer("CLoginMgr::getState", QVariant());
    EXPECT_EQ(getLoginMgrInstance()->getState(), 0);
    EXPECT_EQ(AutoExitMeetConfirmDlg::showConfirm(), 0) << "a second expiry opens nothing";
    EXPECT_EQ(AutoExitMeetConfirmDlg::current(), nullptr);
}
