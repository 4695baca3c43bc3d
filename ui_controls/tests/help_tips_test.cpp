/*
 * Checks the help tips in two halves: the control that decides and records which tip may show, and
 * the bubble that shows it. The control loads its counts from a state file at init() and writes
 * them back as tips are shown, so tests prepare the file first, call init(), then look at both the
 * control's answers and the file. Tips are asked for by a signal that a widget may answer, or
 * shown directly as a bubble that reports on closing. The bubble's placement and text width are
 * checked on their own with fixed numbers.
 */
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QToolButton>
#include <gtest/gtest.h>

#include "testing/WindowWaits.h"
#include "TempAppFolder.h"
#include "qtutil/CAppParameterI.h"
#include "qtutil/IniFile.h"
#include "testing/EventLoop.h"
#include "FakeMeetingEngine.h"
#include "ui_controls/PopupInfoControl.h"
#include "ui_controls/PopupInfoDlgForm.h"
#include "ui_controls/QWidgetMoveHandler.h"

using namespace ui_controls;

namespace {

// The folder is declared before the control, so the state file's place is set up before the
// control is built and remains until it is gone. Each test starts with its own folder and a
// control on which init() has not been called.
class HelpTipsTest : public ::testing::Test {
protected:
    kittest::TempAppFolder folder;
    PopupInfoControl control;
    int meeting = qtutil::CAppParameterI::instance().getMeetID();

    // Reads the file and not the control's memory, so it shows what the next run of the program
    // would load.
    QString stored(const char* section, const char* key) {
        return qtutil::getPrivateProfileStr(section, key, PopupInfoControl::stateFilePath());
    }
    // Writes the version along with the item, since a file of another version is thrown away at
    // init(). Calls belong before init(), which is when the file is read.
    void store(const char* key, const QString& value, const QString& version = "1.1") {
        qtutil::writePrivateProfileStr("Ver", "Ver", version, PopupInfoControl::stateFilePath());
        qtutil::writePrivateProfileStr("ItemState", key, value, PopupInfoControl::stateFilePath());
    }
    // Gives a copy of the state at this moment; call it again after each change. An unknown type
    // fails the test through the expectation.
    PopupInfoControl::ItemState state(HelpInfoTypeDef type) {
        PopupInfoControl::ItemState s;
        EXPECT_TRUE(control.itemState(type, s));
        return s;
    }
};

TEST_F(HelpTipsTest, AFirstRunRecordsAShowingInANewStateFile) {
    EXPECT_EQ(PopupInfoControl::stateFilePath(), folder.file("helpState.data"));
    control.usrOperated(15);  // before init: nothing
    EXPECT_FALSE(QFile::exists(PopupInfoControl::stateFilePath()));
    control.init();
    control.usrOperated(15);
    EXPECT_EQ(stored("Ver", "Ver"), "1.1");
    // A line holds four fields: state, total times shown, meeting id and times shown in that
    // meeting. The first showing gives 0;1;id;1 and the second raises both counts to 2.
    EXPECT_EQ(stored("ItemState", "PromptPressF2"), QString("0;1;%1;1").arg(meeting));
    control.usrOperated(15);
    EXPECT_EQ(stored("ItemState", "PromptPressF2"), QString("0;2;%1;2").arg(meeting));
    control.usrOperated(kHelpTypeNone);
    control.usrOperated(-1);
}

// The stored line has state 2, which alone would forbid the tip for good, and a total of 9. That
// type 15 may show again proves that nothing of the old file was taken over.
TEST_F(HelpTipsTest, AnotherVersionIsDeletedAndEverythingStartsAtZero) {
    store("PromptPressF2", "2;9;0;9", "1.0");
    control.init();
    EXPECT_FALSE(QFile::exists(PopupInfoControl::stateFilePath()));
    EXPECT_EQ(state(15).totalShown, 0);
    EXPECT_TRUE(control.canPop(15));
}

TEST_F(HelpTipsTest, StoredStatesCountsAndLimitsDecideWhatMayShow) {
    const int other = meeting + 1;
    store("Video", "1;0;0;0");                                 // 3: not in this meeting ends with the run
    store("SetMainVideo", "2");                                // 4: never again
    store("TellUsrSyncWith", QString("0;1;%1;0").arg(other));  // 11: total limit 1 reached
    store("SuggestUsePhone", QString("0;1;%1;1").arg(other));  // 12: per meeting 1, another meeting
    store("VoiceDevcErr", QString("0;1;%1;1").arg(meeting));   // 16: per meeting 1, this meeting
    store("Invite", "x;;7");                                   // 5: junk reads as 0
    control.init();
    // State 1 holds for one run, so loading turns it back to 0, whereas state 2 of type 4 stays.
    EXPECT_EQ(state(3).state, 0);
    EXPECT_TRUE(control.canPop(3));
    EXPECT_FALSE(control.canPop(4));
    EXPECT_FALSE(control.canPop(11));
    EXPECT_TRUE(control.canPop(12));
    // Loading moves a line from another meeting to the present one and sets its per-meeting count
    // to 0, but keeps the total. That is why type 12 may show again while type 11, which has a
    // total limit, may not.
    EXPECT_EQ(state(12).meetingId, meeting);
    EXPECT_EQ(state(12).shownInMeeting, 0);
    EXPECT_FALSE(control.canPop(16));
    // The stored id 7 in the fourth field does not matter: the meeting field was empty, and the
    // present meeting takes its place.
    EXPECT_EQ(state(5).meetingId, meeting);
    EXPECT_TRUE(control.canPop(5));
    EXPECT_FALSE(control.canPop(kHelpTypeNone));

    control.usrOperated(12);
    EXPECT_FALSE(control.canPop(12));
    // The line went from 0;1;other;1 to 0;2;meeting;1: the total goes on from the stored 1, while
    // the count for the meeting began again at 0.
    EXPECT_EQ(stored("ItemState", "SuggestUsePhone"), QString("0;2;%1;1").arg(meeting));
}

TEST_F(HelpTipsTest, CountsStopAt65535AndTypesSharingAKeyShareItsLine) {
    store("MicOpened", QString("0;65535;%1;65535").arg(meeting));
    store("FullscreenButton", QString("0;2;%1;0").arg(meeting));
    control.init();
    // Both counts are at their highest value. One more showing must leave them there, because
    // wrapping to 0 would make a used-up limit look fresh.
    control.usrOperated(17);
    EXPECT_EQ(stored("ItemState", "MicOpened"), QString("0;65535;%1;65535").arg(meeting));
    // Types 41 and 42 are stored under the same key, so both start from the total of 2 in that
    // line.
    EXPECT_EQ(state(41).totalShown, 2);
    EXPECT_EQ(state(42).totalShown, 2);
    control.usrOperated(42);
    EXPECT_EQ(stored("ItemState", "FullscreenButton"), QString("0;3;%1;1").arg(meeting));
    EXPECT_FALSE(control.canPop(42));  // total limit 3
}

TEST_F(HelpTipsTest, RequestsGoToTheWidgetsAndDisablingStopsThemButNotTheCounts) {
    control.init();
    QList<int> asked;
    // The request is passed by reference so that a receiver can mark it as handled. This one
    // leaves it alone, so no bubble is counted as showing.
    QObject::connect(&control, &PopupInfoMgr::s_updatePopInfo, [&asked](PopupInfoDat& request) {
        asked.append(request.type());
        EXPECT_FALSE(request.m_handled);
    });
    control.makeAPopInfo(13);
    EXPECT_EQ(asked, QList<int>({13}));
    EXPECT_FALSE(control.isShowing(13));
    // Disabling holds back the signal and the automatic tips, but a showing that is reported is
    // still written to the file.
    control.setDisabled(true);
    control.makeAPopInfo(13);
    EXPECT_EQ(asked.size(), 1);
    control.usrOperated(13);
    EXPECT_EQ(stored("ItemState", "PromptOpenMic"), QString("0;1;%1;1").arg(meeting));
    EXPECT_FALSE(control.canAutoPop(0));
}

TEST_F(HelpTipsTest, AutomaticTipsWaitForAnActiveWindowAndAskForTheAutoPopTypes) {
    control.init();
    QList<int> asked;
    QObject::connect(&control, &PopupInfoMgr::s_updatePopInfo,
                     [&asked](PopupInfoDat& request) { asked.append(request.type()); });
    control.enableAutoPop();
    EXPECT_TRUE(control.autoPopTimer().isActive());
    EXPECT_EQ(control.autoPopTimer().interval(), 3000);
    // No active window: it tries again every second from the same type.
    control.slot_DelayStartAutoPop_Timeout();
    EXPECT_EQ(control.autoPopTimer().interval(), 1000);
    // The property remembers the type from which the next try starts, so waiting for a window
    // skips none of them.
    EXPECT_EQ(control.autoPopTimer().property("StartType").toInt(), 0);
    EXPECT_TRUE(asked.isEmpty());

    QWidget window;
    ASSERT_TRUE(vt::test::ShowAndWait(&window));
    window.activateWindow();
    ASSERT_TRUE(vt::test::PumpUntil([] { return QApplication::activeWindow() != nullptr; }));
    control.slot_DelayStartAutoPop_Timeout();
    // No receiver handles a request, and one time-out then asks for these five types in rising
    // order.
    EXPECT_EQ(asked, QList<int>({0, 1, 2, 7, 47}));
}

TEST_F(HelpTipsTest, LoginAndARoleForTheLocalMemberArmTheAutomaticTips) {
    FakeMeetingEngine engine;
    engine.members = std::make_unique<FakeMemberManager>();
    // The engine is set before init() and taken away at the end, before the local object is
    // destroyed.
    setMeetingEngine(&engine);
    control.init();
    // The first argument is the member: 7 is the local one, so a change for 8 is ignored. For
    // member 7 the last argument decides: 0 leaves the timer off and 1 starts it.
    emit engine.s_actorTypeChanged(8, 1, 1);  // another member
    EXPECT_FALSE(control.autoPopTimer().isActive());
    emit engine.s_actorTypeChanged(7, 1, 0);  // no tips for the new role
    EXPECT_FALSE(control.autoPopTimer().isActive());
    emit engine.s_actorTypeChanged(7, 1, 1);
    EXPECT_TRUE(control.autoPopTimer().isActive());
    // Stopped by hand, so that the login signal has to start it again by itself.
    control.autoPopTimer().stop();
    emit engine.s_loginSuccess();
    EXPECT_TRUE(control.autoPopTimer().isActive());
    EXPECT_EQ(control.autoPopTimer().interval(), 3000);
    setMeetingEngine(nullptr);
}

TEST(HelpBubbleTest, TimersFadeAndTheDisabledOwnerLeaveTheButtonsUsable) {
    QWidget owner;
    auto* anchor = new QWidget(&owner);
    anchor->setGeometry(10, 10, 30, 30);
    ASSERT_TRUE(vt::test::ShowAndWait(&owner));
    PopupInfoDlg bubble(&owner, anchor, 3);
    bubble.setShowSecs(5);
    EXPECT_EQ(bubble.showTimer().interval(), 5000);
    // Fading starts one second before the end: 5000 - 1000 = 4000. With a show time of one second
    // it starts at once, which gives the 0 below.
    EXPECT_EQ(bubble.fadeTimer().interval(), 4000);
    bubble.setShowSecs(1);
    EXPECT_EQ(bubble.fadeTimer().interval(), 0);
    bubble.fadeoutTimeout();
    // One step takes the opacity down to 95 and sets the next step for 50 ms later. At 5 per step,
    // 20 steps take one second, the time between the two timers.
    EXPECT_EQ(bubble.fadeTimer().property("opacity").toInt(), 95);
    EXPECT_EQ(bubble.fadeTimer().interval(), 50);
    // Zero seconds means no time limit, so both timers stop and the bubble stays until it is
    // closed.
    bubble.setShowSecs(0);
    EXPECT_FALSE(bubble.showTimer().isActive());
    EXPECT_FALSE(bubble.fadeTimer().isActive());
    // Qt passes the disabling of a parent on to its children, so the bubble has to keep itself
    // enabled for its buttons to work.
    owner.setEnabled(false);
    EXPECT_TRUE(bubble.isEnabled());
}

// The side follows from where the target lies: near the left edge gives 0 or 1, near the right
// edge 4 or 5, and in between the left or right half gives 2 or 3 at the top and 6 or 7 at the
// bottom. Side 8 means no pointer.
TEST(HelpBubbleTest, PointerSideAndPlacementFollowTheTarget) {
    const QRect s(0, 0, 1920, 1080);
    const struct {
        QPoint c;
        int side;
    } sides[] = {{{30, 200}, 0},   {{30, 900}, 1},   {{300, 200}, 2}, {{1500, 200}, 3},
                 {{1900, 200}, 4}, {{1900, 900}, 5}, {{300, 900}, 6}, {{1500, 900}, 7}};
    for (const auto& c : sides)
        EXPECT_EQ(PopupInfoDlg::sideFor(c.c, s, true), c.side) << c.c.x() << "," << c.c.y();
    EXPECT_EQ(PopupInfoDlg::sideFor({30, 200}, s, false), 8);
    const QSize size(300, 150);
    // Side 0 puts the bubble 2 pixels to the right of the target and 40 above its centre. Side 7
    // puts it above: 900 - 150 - 2 = 748, and 1500 - 300 + 40 = 1240. Side 8 centres it: 960 - 150
    // and 540 - 75.
    EXPECT_EQ(PopupInfoDlg::positionFor(0, {30, 200}, size), QPoint(32, 160));
    EXPECT_EQ(PopupInfoDlg::positionFor(7, {1500, 900}, size), QPoint(1240, 748));
    EXPECT_EQ(PopupInfoDlg::positionFor(8, {960, 540}, size), QPoint(810, 465));
}

TEST(HelpBubbleTest, TheLabelWidthFollowsTheTextsNaturalWidth) {
    PopupInfoDlg bubble(nullptr, nullptr, 1);
    QLabel probe;
    // With the same margin and font as the bubble's label, the probe's size hint is the width the
    // text would take on one line.
    probe.setMargin(9);
    probe.setFont(bubble.form().PopupInfoLabel->font());
    QString text;
    QList<int> seen;
    // Growing texts, until each band of natural widths has been met.
    for (int n = 1; n < 400; n += 3) {
        text = QString(n, QLatin1Char('m'));
        probe.setText(text);
        const int natural = probe.sizeHint().width();
        bubble.setText(text);
        const int width = bubble.form().PopupInfoLabel->width();
        // The label is 230 wide by default. From 200 to 259 it takes the natural width, and from
        // 1000 on a quarter of it, so 1203 gives 300. Below 200 the text is also centred.
        int expected = 230;
        if (natural >= 1000)
            expected = natural / 4;
        else if (natural >= 200 && natural < 260)
            expected = natural;
        EXPECT_EQ(width, expected) << natural;
        const bool centred = bubble.form().PopupInfoLabel->alignment() & Qt::AlignHCenter;
        EXPECT_EQ(centred, natural < 200) << natural;
        seen.append(natural < 200 ? 0 : natural < 260 ? 1 : natural < 1000 ? 2 : 3);
    }
    // A font with unusual widths could jump over a band, and its rule would then go unchecked;
    // this makes the test fail instead.
    for (int band = 0; band < 4; ++band)
        EXPECT_TRUE(seen.contains(band)) << band;
}

TEST_F(HelpTipsTest, BubblesShowTheirTypesBoxesAndReportHowTheyClosed) {
    control.init();
    QWidget owner;
    owner.setGeometry(100, 100, 600, 400);
    auto* anchor = new QToolButton(&owner);
    anchor->setGeometry(20, 20, 40, 30);
    ASSERT_TRUE(vt::test::ShowAndWait(&owner));
    // Each type has its own choice of boxes: 36 offers "next time", 48 "this meeting" and 3
    // neither, in which case the whole row that holds them is hidden.
    const struct {
        int type;
        bool nextTime;
        bool thisMeeting;
    } boxes[] = {{36, true, false}, {48, false, true}, {3, false, false}};
    for (const auto& b : boxes) {
        PopupInfoDat request(&owner, b.type, true);
        request.setAnchor(anchor, true);
        // The bubble deletes itself after closing, so it is held by a QPointer, which goes null at
        // that moment.
        QPointer<PopupInfoDlg> bubble = control.createPopDlg(request);
        ASSERT_TRUE(bubble);
        // isVisibleTo() asks whether the box would show along with the bubble, whatever the state
        // of the bubble itself.
        EXPECT_EQ(bubble->form().notdisplayedNext->isVisibleTo(bubble), b.nextTime);
        EXPECT_EQ(bubble->form().notdisplayedNextThisMt->isVisibleTo(bubble), b.thisMeeting);
        EXPECT_EQ(bubble->form().operWidget->isVisibleTo(bubble), b.nextTime || b.thisMeeting);
        EXPECT_EQ(bubble->form().PopupInfoLabel->text(), PopupInfoControl::helpText(b.type));
        EXPECT_EQ(bubble->objectName(), "PopupInfoDlg_pos");
        if (b.type == 36)
            vt::test::SaveGrab(bubble, "help-bubble");
        bubble->close();
        ASSERT_TRUE(vt::test::WaitDeleted(bubble));
    }

    // Closed by its time-out while "Next(2)" shows: counted, next, and the chain goes on.
    qRegisterMetaType<PopupInfoDlg::PopCloseDat>();
    PopupInfoDat request(&owner, 2, true);
    request.setAnchor(anchor, true);
    request.setNextCount(2);
    request.setShowSecs(1);
    ASSERT_TRUE(control.distinctShow(request));
    EXPECT_TRUE(control.isShowing(2));
    EXPECT_TRUE(control.chainActive());
    PopupInfoControl::ItemState s;
    ASSERT_TRUE(control.itemState(2, s));
    QPointer<PopupInfoDlg> bubble = s.bubble;
    EXPECT_EQ(bubble->form().next_btn->text(), "Next(2)");
    // The anchor lies in the upper left part of the screen, away from the edge, which is side 2.
    EXPECT_EQ(bubble->pointerSide(), 2);
    PopupInfoDlg::PopCloseDat report;
    // Starts at false, so the true checked below must have come with the signal.
    report.next = false;
    QObject::connect(bubble, &PopupInfoDlg::s_closing,
                     [&report](HelpInfoTypeDef, const PopupInfoDlg::PopCloseDat& r) { report = r; });
    // Nothing closes the bubble here; its one-second limit does. A time-out counts as a showing
    // and as a wish for the next tip.
    ASSERT_TRUE(vt::test::WaitDeleted(bubble));
    EXPECT_TRUE(report.counted);
    EXPECT_TRUE(report.next);
    EXPECT_EQ(report.nextCount, 2);
    EXPECT_FALSE(control.isShowing(2));
    EXPECT_FALSE(control.chainActive());
    EXPECT_EQ(stored("ItemState", "Mic"), QString("0;1;%1;1").arg(meeting));

    // A hidden anchor gives no bubble when it is required, a free one otherwise.
    anchor->hide();
    PopupInfoDat hidden(&owner, 5, true);
    hidden.setAnchor(anchor, true);
    // The second argument of setAnchor() says whether the anchor is required. A hidden one then
    // means no bubble, while the same request with false gives a bubble without a pointer.
    EXPECT_EQ(control.createPopDlg(hidden), nullptr);
    hidden.setAnchor(anchor, false);
    QPointer<PopupInfoDlg> free = control.createPopDlg(hidden);
    ASSERT_TRUE(free);
    EXPECT_EQ(free->objectName(), "PopupInfoDlg_rect");
    EXPECT_EQ(free->pointerSide(), 8);
    // A bubble without a pointer is not tied to a place, so it has a handler for moving it.
    EXPECT_NE(free->findChild<QWidgetMoveHandler*>(), nullptr);
    free->close();
    EXPECT_TRUE(vt::test::WaitDeleted(free));
}

TEST(HelpBubbleTest, TextsFillInTheDisplayWords) {
    EXPECT_EQ(PopupInfoControl::helpText(0), "");
    EXPECT_EQ(PopupInfoControl::helpText(58), "");
    EXPECT_EQ(PopupInfoControl::helpText(5), "Here you can invite more people to participate in the Live!");
    EXPECT_EQ(PopupInfoControl::helpText(53), "You can click here to call the Host and start the Live!");
    EXPECT_EQ(
        PopupInfoControl::helpText(10),
        "Has been changed to \"sync\", all participants will follow the Presenter to see the same page!");
    EXPECT_TRUE(PopupInfoControl::helpText(29).contains("<img src=\":/Res/hotspot_r.png\"/>"));
    // The text has a percent sign of its own, which filling in the words must leave as it is.
    EXPECT_EQ(
        PopupInfoControl::helpText(20),
        "Here you can adjust the display scale to 100%, so that to get original flavor display effect!");
    for (int type = 1; type < kHelpTypeCount; ++type)
        EXPECT_FALSE(PopupInfoControl::helpText(type).isEmpty()) << type;
    // The table needs one entry for each type, so a new type has to bring its entry and, by the
    // loop above, a text.
    EXPECT_EQ(helpInfoTableSize(), kHelpTypeCount);
}

}  // namespace
