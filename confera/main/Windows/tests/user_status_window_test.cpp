// The member system status window over the engine stand-in: requests, answers, switching member,
// failures, departures and the opener other window folders use.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "MeetingWindowsFixture.h"
#include "confera_services/MemberStatusOpener.h"
#include "confera_windows/DlgNet.h"
#include "confera_windows/userStatusWidget.h"
#include "confera_windows/userUpingPage.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"
#include "testing/WindowWaits.h"

namespace {

constexpr short kStatusLocalId = 3;
constexpr short kStatusMemberA = 11;
constexpr short kStatusMemberB = 12;

// Every value is text, numbers included. Only the score varies between calls, so tests can repeat
// or change it, and the two delay samples make each answer add two rows to the list.
Plenova::StringStringMap StatusAnswer(int score) {
    return {{"valueTime", "77"},
            {"sysInfo", "<b>Debian</b> 12"},
            {"networkType", "WIRED"},
            {"connectionType", "2"},
            {"accessid", "5"},
            {"networkScore", std::to_string(score)},
            {"delayInfo", R"([{"time":1700000000,"delay":12},{"time":1700000001,"delay":40}])"},
            {"cpuMHzSpeed", "2394"},
            {"cpuNuclear", "4"},
            {"sysCpuUsage", "31"},
            {"appCpuUsage", "7"},
            {"cpuTemperature", "45"},
            {"usagePhys", "62"},
            {"totalMemory", "16000"},
            {"availMemory", "6000"}};
}

class UserStatusWindow : public meetingwindowstest::MeetingWindowsTest {
protected:
    void SetUp() override {
        MeetingWindowsTest::SetUp();
        makeLocalMember(kStatusLocalId, 0);
        // Two named members are needed: their names show up in the window titles, and switching
        // from one to the other is tested.
        for (short id : {kStatusMemberA, kStatusMemberB}) {
            MemberLocalData data;
            data.member.termID = id;
            data.member.name = id == kStatusMemberA ? "Ann" : "Bo";
            getMemberInstance()->addMember(data, 0);
        }
        // The opener forwards to the real window here, so callers can open it without including
        // its header. TearDown empties the entry again so that it does not reach into later tests.
        confera::MemberStatusOpener::setEntry(
            [](QWidget* parent, short memberId) { userStatusWidget::showMemberStatus(parent, memberId); });
    }
    void TearDown() override {
        delete userStatusWidget::existing();
        confera::MemberStatusOpener::setEntry({});
        MeetingWindowsTest::TearDown();
    }
    static QString statusField(userStatusWidget* window, const char* name) {
        return window->field(QLatin1String(name))->text();
    }
};

}  // namespace

// One answer is followed through all fields, then repeated with the same score, and finally the
// next request is checked for the time value it carries.
TEST_F(UserStatusWindow, AnswerFillsEveryFieldAndTheQualityLineOnlyOnAChange) {
    confera::MemberStatusOpener::showMemberStatus(nullptr, kStatusMemberA);
    userStatusWidget* window = userStatusWidget::existing();
    ASSERT_TRUE(window && vt::test::WaitShown(window));
    EXPECT_EQ(window->windowTitle(), "Ann's system status");
    // The first request is sent on opening and has 0 as its time, since no answer has arrived yet.
    EXPECT_EQ(engineCalls(QStringLiteral("CMemberMgr::getUserStatus(%1,0)").arg(kStatusMemberA)), 1);

    emit getMemberInstance()->s_getUserStatusRsp(StatusAnswer(11));
    EXPECT_EQ(window->valueTime(), 77);
    EXPECT_EQ(window->sysInfoLabel()->text(), "<b>Debian</b> 12");
    // Plain text format makes the tags from the member's machine appear literally instead of being
    // rendered as markup.
    EXPECT_EQ(window->sysInfoLabel()->textFormat(), Qt::PlainText);
    // 2394 MHz becomes 2.39 GHz, with the 4 from cpuNuclear in front and the temperature of 45
    // behind.
    EXPECT_EQ(statusField(window, "lineEdit_cpuGHzSpeed"), "4*2.39GHz 45centigrade");
    EXPECT_EQ(statusField(window, "lineEdit_sysCpuUsage"), "31%");
    EXPECT_EQ(statusField(window, "lineEdit_appCpuUsage"), "7%");
    EXPECT_EQ(statusField(window, "lineEdit_totalMemory"), "16000");
    EXPECT_EQ(statusField(window, "lineEdit_availMemory"), "6000");
    EXPECT_EQ(statusField(window, "lineEdit_usagePhys"), "62%");
    userUpingPage* page = window->upingPage();
    EXPECT_EQ(page->networkLabel()->text(), "Networking:wired,TCP,5");
    EXPECT_EQ(page->qualityLabel()->text(), "Oops, Network is very poor");
    EXPECT_EQ(page->qualityLabel()->styleSheet(), "color: rgb(255,61,51);font: bold 14px;");
    // The ASSERT protects the access to item 1, which is the second sample of the answer, the one
    // with 40 ms.
    ASSERT_EQ(page->list()->count(), 2);
    EXPECT_TRUE(page->list()->item(1)->text().endsWith(" delay =40ms"));

    // The same score again: new rows, the quality line untouched (a message shown in it stays).
    page->qualityLabel()->setText("kept");
    // Rows are appended, so two more samples make four. The label keeps the text set by hand,
    // which shows that it is rewritten only when the score changes.
    emit getMemberInstance()->s_getUserStatusRsp(StatusAnswer(11));
    EXPECT_EQ(page->list()->count(), 4);
    EXPECT_EQ(page->qualityLabel()->text(), "kept");

    // The tick is called directly instead of waiting for the timer. The request now carries 77,
    // the valueTime of the last answer.
    window->OnCountDown();
    EXPECT_EQ(engineCalls(QStringLiteral("CMemberMgr::getUserStatus(%1,77)").arg(kStatusMemberA)), 1);
}

TEST_F(UserStatusWindow, SwitchingMemberRetitlesAndClearsAtOnce) {
    userStatusWidget::showMemberStatus(nullptr, kStatusMemberA);
    userStatusWidget* window = userStatusWidget::existing();
    ASSERT_TRUE(window);
    emit getMemberInstance()->s_getUserStatusRsp(StatusAnswer(9));
    // This forgets the engine calls made so far, so the counts below cover only what follows the
    // switch to the other member.
    PlenovaControl::instance().reset();

    userStatusWidget::showMemberStatus(nullptr, kStatusMemberB);
    // There is a single window: showing another member reuses it and changes its contents.
    EXPECT_EQ(userStatusWidget::existing(), window);
    EXPECT_EQ(window->memberId(), kStatusMemberB);
    EXPECT_EQ(window->windowTitle(), "Bo's system status");
    EXPECT_EQ(window->valueTime(), 0);
    EXPECT_EQ(window->upingPage()->list()->count(), 0);
    EXPECT_EQ(window->upingPage()->qualityLabel()->text(), "");
    // With -1 no score is remembered, so the quality line does not depend on the 9 that the
    // previous member had.
    EXPECT_EQ(window->upingPage()->score(), -1);
    for (const char* name : {"lineEdit_cpuGHzSpeed", "lineEdit_sysCpuUsage", "lineEdit_appCpuUsage",
                             "lineEdit_totalMemory", "lineEdit_availMemory", "lineEdit_usagePhys"})
        EXPECT_EQ(statusField(window, name), "") << name;
    EXPECT_EQ(window->sysInfoLabel()->text(), "<b>Debian</b> 12");  // kept until the next answer
    EXPECT_EQ(engineCalls("CMemberMgr::getUserStatus"), 0);         // asked at the next tick
    window->OnCountDown();
    // The time is back to 0, so the values of the new member are requested from the start and not
    // from the previous member's 77.
    EXPECT_EQ(engineCalls(QStringLiteral("CMemberMgr::getUserStatus(%1,0)").arg(kStatusMemberB)), 1);
}

// Failures and the departure are reported inside the window and leave it open; only the dropped
// system closes it.
TEST_F(UserStatusWindow, FailuresAndDepartureAreMessagesAndDropClosesTheWindow) {
    userStatusWidget::showMemberStatus(nullptr, kStatusMemberA);
    userStatusWidget* window = userStatusWidget::existing();
    ASSERT_TRUE(window);
    emit getMemberInstance()->s_getUserStatusFailed(kStatusMemberA);
    EXPECT_EQ(window->upingPage()->list()->count(), 1);
    EXPECT_EQ(window->upingPage()->qualityLabel()->text(), "Failed to get the system status!");

    Plenova::Member other;
    other.termID = kStatusMemberB;
    // Another member leaving does not concern this window, so the list keeps its single row.
    emit getMemberInstance()->s_left(kStatusMemberB, other, "");
    EXPECT_EQ(window->upingPage()->list()->count(), 1);
    getMemberInstance()->removeMember(kStatusMemberA, "left");  // announces the departure
    ASSERT_EQ(window->upingPage()->list()->count(), 2);
    EXPECT_TRUE(window->upingPage()->list()->item(1)->text().startsWith("\"Ann\" left this "));
    emit getMemberInstance()->s_getUserStatusFailed(kStatusMemberA);  // gone: no message
    EXPECT_EQ(window->upingPage()->list()->count(), 2);
    PlenovaControl::instance().reset();
    window->OnCountDown();
    // Once the shown member has left, the tick no longer asks the engine for a status.
    EXPECT_EQ(engineCalls("CMemberMgr::getUserStatus"), 0);

    // A QPointer turns null when its object is destroyed, so the deletion can be observed without
    // touching a dangling pointer.
    QPointer<userStatusWidget> watched(window);
    emit getLoginMgrInstance()->s_systemDropped();
    EXPECT_TRUE(vt::test::WaitDeleted(watched));
    EXPECT_EQ(userStatusWidget::existing(), nullptr);
}

TEST_F(UserStatusWindow, NetworkWindowOpensItForTheLocalMember) {
    // The parent is declared first so that it is destroyed last. In the other order it would try
    // to delete the dialog, which lives on the stack.
    QWidget main;
    DlgNet dialog(&main);
    dialog.show();
    ASSERT_TRUE(vt::test::WaitShown(&dialog));
    QTest::mouseClick(dialog.findChild<QPushButton*>("btnCpuMore"), Qt::LeftButton);
    userStatusWidget* window = userStatusWidget::existing();
    ASSERT_TRUE(window);
    // The button passes on the id of the local member, not one of the two members added in SetUp.
    EXPECT_EQ(window->memberId(), kStatusLocalId);
    EXPECT_EQ(window->windowTitle(), "Local One's system status");
    QPointer<userStatusWidget> watched(window);
    // Unlike the settings dialog, this window is deleted when closed, not just hidden.
    QTest::mouseClick(window->findChild<QPushButton*>("close_btn"), Qt::LeftButton);
    EXPECT_TRUE(vt::test::WaitDeleted(watched));
}

// The picture of confera/doc, saved when VT_SCREENSHOT_DIR is set.
TEST_F(UserStatusWindow, Picture) {
    // The style sheet applies to the whole application, so it is removed at the end to keep later
    // tests from running with it.
    qApp->setStyleSheet(vt::test::KitDemoStyleSheet());
    userStatusWidget::showMemberStatus(nullptr, kStatusMemberA);
    userStatusWidget* window = userStatusWidget::existing();
    ASSERT_TRUE(window && vt::test::WaitShown(window));
    Plenova::StringStringMap answer = StatusAnswer(9);
    answer["sysInfo"] = "Debian 12 x86_64, 4 cores";
    emit getMemberInstance()->s_getUserStatusRsp(answer);
    vt::test::SaveGrab(window, "member-status");
    qApp->setStyleSheet(QString());
}
