// The too-many-microphones tip: one box at a time, a new one after it closed, and the check that
// stays unstarted.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>

#include "MeetingWindowsFixture.h"
#include "confera_windows/VoiceProblemReport.h"
#include "testing/EventLoop.h"
#include "testing/WindowWaits.h"
#include "ui_controls/NBMsgBox.h"

using meetingwindowstest::MeetingWindowsTest;

namespace {

using VoiceProblemTip = MeetingWindowsTest;

// Counts top-level NBMsgBox windows that are visible now; a hidden box or another kind of window
// adds nothing.
int voiceTipBoxesShown() {
    int shown = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        shown += qobject_cast<ui_controls::NBMsgBox*>(w) && w->isVisible() ? 1 : 0;
    return shown;
}

}  // namespace

TEST_F(VoiceProblemTip, OneBoxAtATimeAndANewOneAfterItClosed) {
    QObject owner;
    // The report belongs to owner and goes with it at the end of the test.
    VoiceProblemReport* report = new VoiceProblemReport(&owner);
    report->tipTooManyMics();
    QPointer<ui_controls::NBMsgBox> first = report->tipBox();
    ASSERT_TRUE(first);
    ASSERT_TRUE(vt::test::WaitShown(first));
    EXPECT_TRUE(first->messageLabel()->text().startsWith("Too many microphone opening at the same time"));
    EXPECT_TRUE(first->defaultButton() == first->button(ui_controls::NBMsgBox::Ok));

    // With the first box still open, a second tip must reuse it: same pointer, and still one
    // visible box.
    report->tipTooManyMics();
    EXPECT_EQ(report->tipBox(), first.data());
    EXPECT_EQ(voiceTipBoxesShown(), 1);

    // The click has to close the box and schedule its deletion; the QPointer then turns null once
    // the posted DeferredDelete event is delivered.
    first->button(ui_controls::NBMsgBox::Ok)->click();
    // Deletion is deferred; no event loop runs here to carry it out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "the box deletes itself";
    EXPECT_EQ(report->tipBox(), nullptr);

    report->tipTooManyMics();
    ASSERT_TRUE(report->tipBox());
    EXPECT_NE(report->tipBox(), first.data());
    EXPECT_EQ(voiceTipBoxesShown(), 1);
    // Nobody clicks this second box, so the test deletes it rather than leave a visible window
    // behind.
    delete report->tipBox();
}

TEST_F(VoiceProblemTip, PeriodicCheckStaysUnstarted) {
    VoiceProblemReport report(nullptr);
    EXPECT_FALSE(report.checkTimer().isActive());
    // Stopping a check that was never started must change nothing.
    report.stopCheck();
    EXPECT_FALSE(report.checkTimer().isActive());
}
