// The demo's lives (testing/demo/manager.txt) in the main dialog as the client starts it: each row
// enters its own live, the rows, the enter dialog and the start's error box read as they should.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

#include "LiveTestSession.h"
#include "moderon_logic/MgrTexts.h"
#include "moderon_windows/DlgEnterLive.h"
#include "moderon_windows/MeetingInfoList.h"
#include "moderon_windows/Moderon.h"
#include "qtutil/CmdLineCoding.h"
#include "testing/WindowWaits.h"
#include "ui_controls/NBInputBox.h"
#include "ui_controls/NBMsgBox.h"

namespace {

using moderon_test::ClientLooks;
using moderon_test::LiveSession;
using moderon_test::ModalCloser;
using moderon_test::readable;

// Finds the badge by its object name, which differs with the live's state. The pattern is anchored
// at both ends and uses the names exactly as the row sets them; value(0) gives null when none
// matches, so callers check the result.
QLabel* statusLabel(QWidget* row) {
    return row
        ->findChildren<QLabel*>(QRegularExpression(
            QStringLiteral("^lb(NotStart|HasStart|HasEnded|Playback|Record|UnkwonStatus)$")))
        .value(0);
}

// The session member is built before SetUp() runs, so the login is already done when the script is
// loaded, and it is torn down after TearDown() has put the hooks back.
class DemoLives : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.loggedIn);
        MeetingMgrControl& control = MeetingMgrControl::instance();
        QString error;
        ASSERT_TRUE(control.loadScriptFile(
            qEnvironmentVariable("VT_SOURCE_DIR") + "/testing/demo/manager.txt", &error))
            << error.toStdString();
        // This program just exits with success, so a launch through it leaves no client running.
        control.setLauncher(QStringLiteral("/bin/true"));
        saved = moderon::Moderon::hooks();
        // An empty hook keeps a dialog that wants to quit the application from ending the test
        // run.
        moderon::Moderon::hooks().quitApp = [] {};
    }
    void TearDown() override { moderon::Moderon::hooks() = saved; }
    // Shows the main dialog with the demo's five lives listed.
    static bool showDemoLives(moderon::Moderon& dialog) {
        // Showing the dialog is not enough, since the rows appear only once the engine's answer
        // has been handled in the event loop.
        return vt::test::ShowAndWait(&dialog) &&
               vt::test::PumpUntil([&] { return dialog.liveList()->rows().size() == 5; });
    }

    LiveSession session;
    moderon::Moderon::Hooks saved;
};

}  // namespace

// Each row enters its own live: the meeting the client starts is the row's (its -MEET), the
// protected one after its password; the ended one says that it has ended.
TEST_F(DemoLives, EnteringEachLiveStartsThatLive) {
    moderon::Moderon dialog;
    ASSERT_TRUE(showDemoLives(dialog));
    const QList<MeetingMgr::MeetInfo> lives = MeetingMgrControl::instance().lives();
    ASSERT_EQ(lives.size(), 5);
    // Replaces the session's "engine error N" texts with the real ones, which the error box is
    // compared with below. The session's destructor restores the entry.
    moderon::windowServices().errorText = [](int code) { return moderon::getMgrErrDesc(code); };
    // Declared before the closer, whose answer holds a reference to it, so that it outlives the
    // closer.
    QStringList boxTexts;
    ModalCloser closer;
    closer.answer = [&boxTexts](QDialog* modal) {
        if (qobject_cast<moderon::DlgEnterLive*>(modal)) {
            // Queued: the password box it opens runs its own loop, in which the closer's timer fires.
            QMetaObject::invokeMethod(modal->findChild<QPushButton*>("btnEnterLive"), "click",
                                      Qt::QueuedConnection);
        } else if (auto* input = dynamic_cast<ui_controls::NBInputBox*>(modal)) {
            // The protected live is the one that asks for this; it gets as far as startMeeting
            // below only if the text is its password.
            input->findChild<QLineEdit*>()->setText("2468");
            input->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        } else {
            // Any other box is rejected, and a message box leaves its text behind first for the
            // check of the ended live.
            if (auto* box = qobject_cast<ui_controls::NBMsgBox*>(modal))
                boxTexts << box->messageLabel()->text();
            modal->reject();
        }
    };
    for (int i = 0; i < lives.size(); ++i) {
        SCOPED_TRACE(lives[i].subject.toStdString());
        moderon::MeetingInfo* row = dialog.liveList()->rows()[i];
        EXPECT_EQ(row->toolTip(), lives[i].subject);
        // Each pass starts with an empty record, so a call found below belongs to this row.
        MeetingMgrControl::instance().clearCalls();
        row->findChild<QToolButton*>("btnIntoMeet")->click();
        // Status 2 is the ended live: an error box appears and no meeting client is launched.
        if (lives[i].status == 2) {
            ASSERT_TRUE(vt::test::PumpUntil([&] { return !boxTexts.isEmpty(); }));
            EXPECT_EQ(boxTexts, QStringList{moderon::getMgrErrDesc(PLENOVAMGR_ERR_MEET_ENDED)});
            EXPECT_TRUE(session.calls("runMeetingApp").isEmpty());
            // The next pass looks its row up by index again, so the list has to hold all five rows
            // before going on.
            ASSERT_TRUE(vt::test::PumpUntil([&] { return dialog.liveList()->rows().size() == 5; }));
            continue;
        }
        ASSERT_TRUE(vt::test::PumpUntil([&] { return !session.calls("runMeetingApp").isEmpty(); }));
        const QString call = session.calls("runMeetingApp").first();
        // The record reads runMeetingApp(<command>): everything up to the first parenthesis is
        // dropped, then the closing one. "runMeetingApp(abc)" gives "abc".
        const QString command = call.mid(call.indexOf('(') + 1).chopped(1);
        QString prefix;
        QString lines;
        ASSERT_TRUE(qtutil::decodeCmdLine(command, prefix, lines)) << command.toStdString();
        // Compares a whole line, so the id 1 cannot be satisfied by -MEET=12.
        EXPECT_TRUE(lines.split('\n').contains(QStringLiteral("-MEET=%1").arg(lives[i].id)))
            << lines.toStdString();
        const QStringList starts = session.calls("startMeeting");
        ASSERT_EQ(starts.size(), 1);
        // The comma after the id serves the same end: startMeeting(1, does not match a start of
        // live 12.
        EXPECT_TRUE(starts[0].startsWith(QStringLiteral("startMeeting(%1,").arg(lives[i].id)));
    }
    // A box that the timer met twice would raise this number as well, so it also shows that each
    // was answered at the first tick.
    EXPECT_EQ(closer.titles.size(), 7) << "five enter dialogs, one password box and one error box";
}

// The rows in the client's looks: the state a badge of its own colour, apart from the title.
TEST_F(DemoLives, RowsShowTheStateApartFromTheTitle) {
    ClientLooks looks;
    ASSERT_TRUE(looks.loaded);
    moderon::Moderon dialog;
    ASSERT_TRUE(showDemoLives(dialog));
    // In order: started, not started, not started, ended, not started.
    const QStringList states = {"已开始", "未开始", "未开始", "已结束", "未开始"};
    for (int i = 0; i < 5; ++i) {
        moderon::MeetingInfo* row = dialog.liveList()->rows()[i];
        QLabel* status = statusLabel(row);
        ASSERT_TRUE(status) << i;
        auto* title = row->findChild<QLabel*>("lbTitle");
        EXPECT_EQ(status->text(), states[i]) << i;
        // Both edges are mapped into the row, because positions inside two different labels cannot
        // be compared directly. A text area ending at 58 and a title starting at 64 leave the
        // required 6 pixels.
        const int textEnd = status->mapTo(row, QPoint(status->contentsRect().right(), 0)).x();
        const int titleStart = title->mapTo(row, QPoint(title->contentsRect().left(), 0)).x();
        EXPECT_GE(titleStart - textEnd, 6) << i << ": state and title run together";
        // A badge narrower than its text would cut the state off.
        EXPECT_GE(status->contentsRect().width(), status->fontMetrics().horizontalAdvance(status->text()))
            << i;
        EXPECT_TRUE(readable(status)) << i;
        // Compares the colours behind the two labels near their top left corners, which must
        // differ for the badge to stand out.
        EXPECT_NE(moderon_test::shownBehind(status), moderon_test::shownBehind(title)) << i;
    }
    vt::test::SaveGrab(&dialog, QStringLiteral("moderon-live-list-chinese"));
}

// The enter dialog shows both roles' names whole, and a wrong password's error box is readable.
TEST_F(DemoLives, TheRolesReadWholeAndAWrongPasswordsBoxIsReadable) {
    ClientLooks looks;
    ASSERT_TRUE(looks.loaded);
    moderon::Moderon dialog;
    ASSERT_TRUE(showDemoLives(dialog));
    // The role checks sit in a callback, so this flag proves that they really ran.
    bool rolesChecked = false;
    QStringList errors;
    ModalCloser closer;
    closer.answer = [&](QDialog* modal) {
        if (auto* enter = qobject_cast<moderon::DlgEnterLive*>(modal)) {
            for (const char* name : {"btnHost", "btnAssistant"}) {
                auto* role = enter->findChild<QPushButton*>(name);
                auto* label = role->findChild<QLabel*>();
                // Each role button shows its name in a child label. A label narrower than its size
                // hint cuts the name, and one that reaches outside the button is clipped by it.
                EXPECT_GE(label->width(), label->sizeHint().width())
                    << name << ": " << label->text().toStdString();
                EXPECT_TRUE(role->rect().contains(label->geometry())) << name;
                EXPECT_TRUE(readable(label, QPoint(1, 1))) << name;
            }
            // The text means "assistant".
            EXPECT_EQ(enter->findChild<QPushButton*>("btnAssistant")->findChild<QLabel*>()->text(), "助理");
            vt::test::SaveGrab(enter, QStringLiteral("moderon-enter-live"));
            rolesChecked = true;
            QMetaObject::invokeMethod(enter->findChild<QPushButton*>("btnEnterLive"), "click",
                                      Qt::QueuedConnection);
        } else if (auto* input = dynamic_cast<ui_controls::NBInputBox*>(modal)) {
            // Deliberately wrong, so that the engine's refusal raises the message box handled in
            // the next branch.
            input->findChild<QLineEdit*>()->setText("1111");
            input->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        } else if (auto* box = qobject_cast<ui_controls::NBMsgBox*>(modal)) {
            errors << box->messageLabel()->text();
            // Checked and grabbed before reject(), while the box is still on screen.
            EXPECT_TRUE(readable(box->messageLabel()));
            vt::test::SaveGrab(box, QStringLiteral("moderon-wrong-password"));
            box->reject();
        } else {
            modal->reject();
        }
    };
    moderon::windowServices().errorText = [](int code) { return moderon::getMgrErrDesc(code); };
    // The second live has to be a protected one; without a password box no wrong password is sent
    // and the wait below runs out.
    dialog.liveList()->rows()[1]->findChild<QToolButton*>("btnIntoMeet")->click();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !errors.isEmpty(); }));
    EXPECT_TRUE(rolesChecked);
    // The text means "The live password is not correct".
    EXPECT_EQ(errors.first(), "直播密码不正确");
}
