#include <gtest/gtest.h>

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "LiveTestSession.h"
#include "moderon_windows/ClientWidgets.h"
#include "moderon_windows/DlgEnterLive.h"
#include "moderon_windows/MeetingCreate.h"
#include "moderon_windows/MeetingMonitor.h"
#include "testing/WindowWaits.h"

namespace {

using moderon_test::liveRecord;
using moderon_test::LiveSession;
using moderon_test::ModalCloser;

TEST(LiveForms, CreateCounterAndSubmitButton) {
    LiveSession session;
    moderon::MeetingCreate form;
    EXPECT_EQ(form.counterLabel()->text(), "0/20");
    // Before any typing the submit button is enabled; the empty name is refused with a box.
    EXPECT_TRUE(form.okButton()->isEnabled());
    {
        // click() does not return until the box is closed, so the closer has to be alive first.
        // The inner scope ends it before the typing starts.
        ModalCloser closer;
        form.okButton()->click();
        EXPECT_EQ(closer.titles, QStringList{"error"});
    }
    EXPECT_TRUE(session.calls("createMeeting").isEmpty());

    // Of the 25 keys typed, 20 are kept and the counter shows the limit as reached.
    QTest::keyClicks(form.subjectEdit(), QString(25, QLatin1Char('n')));
    EXPECT_EQ(form.subjectEdit()->text().size(), 20);
    EXPECT_EQ(form.counterLabel()->text(), "20/20");
    form.subjectEdit()->clear();
    EXPECT_EQ(form.counterLabel()->text(), "0/20");
    // Unlike the untouched form, one whose name was typed and then removed has its button
    // disabled.
    EXPECT_FALSE(form.okButton()->isEnabled());
    QTest::keyClicks(form.subjectEdit(), "x");
    EXPECT_TRUE(form.okButton()->isEnabled());
    EXPECT_EQ(form.counterLabel()->text(), "1/20");
}

TEST(LiveForms, CreatePastedDescriptionKeepsTheLimit) {
    LiveSession session;
    moderon::MeetingCreate form;
    auto* edit = form.descriptionEdit();
    // Inserts the text in one piece, as a paste does, so the limit has to hold for more than
    // single keys: 250 characters become 200.
    edit->insertPlainText(QString(250, QLatin1Char('a')));
    EXPECT_EQ(edit->toPlainText(), QString(200, QLatin1Char('a')));
    EXPECT_EQ(edit->textCursor().position(), 200);

    edit->setPlainText(QString(180, QLatin1Char('o')));
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(90);
    edit->setTextCursor(cursor);
    // With 180 characters present there is room for 20 more. Of the 50 inserted in the middle, the
    // 20 "p" stay and the 30 "q" are dropped. Cutting the end of the whole text instead would lose
    // characters the user already had.
    edit->insertPlainText(QString(20, QLatin1Char('p')) + QString(30, QLatin1Char('q')));
    EXPECT_EQ(edit->toPlainText(),
              QString(90, QLatin1Char('o')) + QString(20, QLatin1Char('p')) + QString(90, QLatin1Char('o')));
    // The cursor stands behind what was kept: 90 + 20 = 110.
    EXPECT_EQ(edit->textCursor().position(), 110);
}

TEST(LiveForms, CreateSubmitCreatesAndStartsWithoutLoggingPassword) {
    LiveSession session;
    moderon::MeetingCreate form;
    QSignalSpy created(&form, &moderon::MeetingCreate::s_createMeeting);
    form.subjectEdit()->setText("Launch");
    form.descriptionEdit()->setPlainText("About it");
    form.okButton()->click();
    // No event has been pumped since the click, so the request is still open and both buttons have
    // to be locked against a second one.
    EXPECT_FALSE(form.okButton()->isEnabled());
    EXPECT_FALSE(form.cancelButton()->isEnabled());
    EXPECT_EQ(session.calls("createMeeting"), QStringList{"createMeeting(Launch,About it,1)"});
    // The signal comes after the engine's answer; the buttons are free again by then.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return created.count() == 1; }));
    EXPECT_TRUE(form.okButton()->isEnabled());
    EXPECT_TRUE(form.cancelButton()->isEnabled());
    EXPECT_EQ(session.calls("creatAMeetPswd").size(), 1);
    ASSERT_EQ(session.calls("startMeeting").size(), 1);
    // Compares the last argument alone, so the test does not depend on the values before it.
    EXPECT_TRUE(session.calls("startMeeting").at(0).endsWith(",0)"));
    // The texts stay until the page opens again.
    EXPECT_EQ(form.subjectEdit()->text(), "Launch");
    form.slot_clearData();
    EXPECT_TRUE(form.subjectEdit()->text().isEmpty());
    EXPECT_TRUE(form.descriptionEdit()->toPlainText().isEmpty());
}

TEST(LiveForms, CreateOtherCookiesIgnoredAndFailureKeepsTexts) {
    LiveSession session;
    moderon::MeetingCreate form;
    QSignalSpy created(&form, &moderon::MeetingCreate::s_createMeeting);
    form.subjectEdit()->setText("Launch");
    // Someone else's answers change nothing.
    emit GetMeetingMgr()->s_createMeetingRsp(liveRecord(9, "x", "y", 1), QVariant(QString("user-7")));
    emit GetMeetingMgr()->s_createMeetingRsp(liveRecord(9, "x", "y", 1), QVariant());
    // No closer is alive at this point, so a modal box raised for this foreign failure would have
    // nobody to close it.
    emit GetMeetingMgr()->s_createMeetingEx(PLENOVAMGR_ERR_CREATE_MEET, QVariant(2));
    EXPECT_EQ(created.count(), 0);
    EXPECT_TRUE(session.calls("startMeeting").isEmpty());

    // Set just before the form's own request, which now fails: one warning box, the button enabled
    // again and the name still there for another try.
    MeetingMgrControl::instance().setCreateCode(PLENOVAMGR_ERR_NO_CREATE_RIGHT);
    ModalCloser closer;
    form.okButton()->click();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return closer.titles.size() == 1; }));
    EXPECT_EQ(closer.titles.at(0), "warning");
    EXPECT_TRUE(form.okButton()->isEnabled());
    EXPECT_EQ(form.subjectEdit()->text(), "Launch");
    EXPECT_EQ(created.count(), 0);
}

TEST(LiveForms, CreateMoreOptionsPageEncodesTexts) {
    LiveSession session;
    moderon::MeetingCreate form;
    QSignalSpy cancelled(&form, &moderon::MeetingCreate::s_createCancel);
    form.subjectEdit()->setText(QString::fromUtf8("Q&A 周会"));
    form.descriptionEdit()->setPlainText("a=b");
    // A result of 2 counts as a failed opening: the form must keep its texts and must not report
    // itself as cancelled. With 33 the page has taken over, so the form empties and emits
    // s_createCancel.
    session.openResult = 2;
    form.optionsButton()->click();
    EXPECT_EQ(cancelled.count(), 0);
    EXPECT_EQ(form.subjectEdit()->text(), QString::fromUtf8("Q&A 周会"));
    session.openResult = 33;
    form.optionsButton()->click();
    // The failed attempt was recorded too, so the address to check is the second.
    ASSERT_EQ(session.opened.size(), 2);
    // Unencoded, the ampersand in "Q&A" would end the LiveName value after the Q, and the "=" in
    // the description could be misread. They become %26 and %3D, a space becomes %20, and the
    // Chinese characters are encoded from their UTF-8 bytes.
    EXPECT_EQ(session.opened.at(1),
              "http://web.example/weblive/createlive?UserName=alice%26co&UserPswd="
              "0123456789abcdef0123456789abcdef&LiveName=Q%26A%20%E5%91%A8%E4%BC%9A"
              "&MeetDescrip=a%3Db");
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_TRUE(form.subjectEdit()->text().isEmpty());
}

TEST(LiveForms, CreateScreenshot) {
    LiveSession session;
    QWidget page;
    page.setObjectName("addPage");
    page.resize(336, 520);
    auto* form = new moderon::MeetingCreate(&page);
    form->resize(336, 520);
    form->subjectEdit()->setText("Product launch");
    ASSERT_TRUE(vt::test::ShowAndWait(&page));
    // The picture is for looking at; the test itself requires only that the page can be shown.
    vt::test::SaveGrab(&page, "moderon-create-form");
}

TEST(LiveForms, EnterRolesWithoutPassword) {
    const struct {
        bool assistant;
        const char* call;
    } cases[] = {{false, "startMeeting(3,,1)"}, {true, "startMeeting(3,,8)"}};
    // The session is created anew for each case and before the dialog, so the recorded calls start
    // empty and the dialog goes first on leaving.
    for (const auto& c : cases) {
        LiveSession session;
        moderon::DlgEnterLive dialog(liveRecord(3, "Live", "Bob", 9), nullptr);
        bool asked = false;
        // Would accept an empty password if it were called; the flag shows that a live without a
        // password never asks.
        dialog.setPasswordPrompt(
            [&](QWidget*, const QString&, const QString&, QString&) { return asked = true; });
        EXPECT_TRUE(dialog.hostButton()->isChecked());
        if (c.assistant)
            dialog.assistantButton()->click();
        // Shown first, so that being hidden at the end proves that entering closed the dialog.
        dialog.show();
        dialog.enterButton()->click();
        EXPECT_FALSE(asked);
        // The live's id, an empty password and the role: 1 for the host, which is chosen at the
        // start, and 8 for the assistant.
        EXPECT_EQ(session.calls("startMeeting"), QStringList{c.call});
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST(LiveForms, EnterPasswordBlankRefusedSpacesHashed) {
    LiveSession session;
    // The last argument, 1, sets pswdFlag, which makes the dialog ask for a password.
    moderon::DlgEnterLive dialog(liveRecord(3, "Live", "Bob", 9, 0, 1), nullptr);
    // Used up one per accepted prompt. A cancelled prompt returns before takeFirst(), so the first
    // click takes none of them.
    QStringList answers = {"   ", " pw "};
    bool cancel = true;
    QString seenTitle;
    dialog.setPasswordPrompt([&](QWidget*, const QString& title, const QString&, QString& text) {
        seenTitle = title;
        if (cancel)
            return false;
        text = answers.takeFirst();
        return true;
    });
    dialog.show();
    dialog.enterButton()->click();
    EXPECT_EQ(seenTitle, "please input Live password");
    // Cancelling the prompt enters nothing and leaves the dialog open for another try.
    EXPECT_TRUE(session.calls("startMeeting").isEmpty());
    EXPECT_TRUE(dialog.isVisible());

    cancel = false;
    {
        // Three spaces count as blank: a "Tip" box appears, nothing is sent and the dialog stays.
        ModalCloser closer;
        dialog.enterButton()->click();
        EXPECT_EQ(closer.titles, QStringList{"Tip"});
    }
    EXPECT_TRUE(session.calls("startMeeting").isEmpty());
    EXPECT_TRUE(dialog.isVisible());

    dialog.enterButton()->click();
    // MD5 of " pw " with its spaces.
    EXPECT_EQ(session.calls("startMeeting"),
              QStringList{"startMeeting(3,fb2e39e3717f21ab7e420b76f06d5e3a,1)"});
}

TEST(LiveForms, EnterDefaultPromptEchoesAsPassword) {
    LiveSession session;
    moderon::DlgEnterLive dialog(liveRecord(3, "Live", "Bob", 9, 0, 1), nullptr);
    dialog.show();
    ModalCloser closer;
    // The dialog under test may itself be the active modal widget, and the closer would otherwise
    // reject it before its password box appears.
    closer.spared = &dialog;
    // Starts with the wrong value, so a box without a line edit fails the check below as well.
    QLineEdit::EchoMode mode = QLineEdit::Normal;
    closer.answer = [&](QDialog* box) {
        if (auto* edit = box->findChild<QLineEdit*>())
            mode = edit->echoMode();
        box->reject();
    };
    dialog.enterButton()->click();
    EXPECT_EQ(closer.titles, QStringList{"please input Live password"});
    EXPECT_EQ(mode, QLineEdit::Password);
    EXPECT_EQ(dialog.width(), 376);
    EXPECT_TRUE(dialog.tipsLabel()->text().contains("font: 14px"));
}

// The monitor reports a running meeting at repeated polls but its end just once, and an end only
// after it has seen the meeting run.
TEST(LiveForms, MonitorOneEndPerMeeting) {
    LiveSession session;
    moderon::MeetingMonitor monitor;
    QSignalSpy running(&monitor, &moderon::MeetingMonitor::s_meetingIsRunning);
    QSignalSpy over(&monitor, &moderon::MeetingMonitor::s_meetingHasOver);
    MeetingMgrControl::instance().setMeetingRunning(0);
    // Counted beforehand, because the calls may already include some. Waiting for more than three
    // further polls gives a wrong signal several chances to show up.
    const int polledBefore = session.calls("isMeetingRunning").size();
    monitor.start(5);
    ASSERT_TRUE(
        vt::test::PumpUntil([&] { return session.calls("isMeetingRunning").size() > polledBefore + 3; }));
    EXPECT_EQ(running.count() + over.count(), 0);
    MeetingMgrControl::instance().setMeetingRunning(1);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return running.count() >= 2; }));
    MeetingMgrControl::instance().setMeetingRunning(0);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return over.count() == 1; }));
    const int polls = session.calls("isMeetingRunning").size();
    // Again at least four polls after the end, none of which may report it a second time.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return session.calls("isMeetingRunning").size() > polls + 3; }));
    EXPECT_EQ(over.count(), 1);
}

}  // namespace
