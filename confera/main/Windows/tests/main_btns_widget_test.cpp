// The button column of classroom tools: which buttons follow the local member's role, the expand
// toggle, the slides and the questions opener.
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QToolButton>

#include "MeetingWindowsFixture.h"
#include "confera_services/LuckyDrawOpener.h"
#include "confera_services/QuestionsOpener.h"
#include "confera_windows/ClientWidget.h"
#include "confera_windows/MainBtnsWidget.h"
#include "plenova/CLoginMgr.h"
#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"
#include "testing/EventLoop.h"

using meetingwindowstest::MeetingWindowsTest;

namespace {

class MainBtnsWidgetTest : public MeetingWindowsTest {
protected:
    void TearDown() override {
        confera::setQuestionsOpener(nullptr);
        MeetingWindowsTest::TearDown();
    }
};

constexpr short kColumnLocalTerm = 7;

}  // namespace

TEST_F(MainBtnsWidgetTest, QuestionsFollowTheRoleAfterLoginOnly) {
    struct Case {
        char actor;
        bool enabled;
    };
    const Case cases[] = {{0, false},
                          {CMemberMgr::kHost, true},
                          {CMemberMgr::kAssistant, true},
                          {CMemberMgr::kPresenter, false},
                          {CMemberMgr::kHost | CMemberMgr::kPresenter, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.actor));
        getMemberInstance()->clearMembers();
        makeLocalMember(kColumnLocalTerm, c.actor);
        MainBtnsWidget column(nullptr);
        EXPECT_TRUE(column.btnQuestion()->isEnabled());  // before the login
        emit getLoginMgrInstance()->s_loginSuccess();
        EXPECT_EQ(column.btnQuestion()->isEnabled(), c.enabled);
    }
}

TEST_F(MainBtnsWidgetTest, OnlyTheLocalMembersRoleChangeCounts) {
    makeLocalMember(kColumnLocalTerm, 0);
    MainBtnsWidget column(nullptr);
    emit getLoginMgrInstance()->s_loginSuccess();
    ASSERT_FALSE(column.btnQuestion()->isEnabled());
    getMemberInstance()->clearMembers();
    makeLocalMember(kColumnLocalTerm, CMemberMgr::kHost);
    emit getMemberInstance()->s_actorTypeChanged(kColumnLocalTerm + 1, 0, CMemberMgr::kHost);
    EXPECT_FALSE(column.btnQuestion()->isEnabled());
    emit getMemberInstance()->s_actorTypeChanged(kColumnLocalTerm, 0, CMemberMgr::kHost);
    EXPECT_TRUE(column.btnQuestion()->isEnabled());
}

TEST_F(MainBtnsWidgetTest, RewardVoteAndRollCallStayDisabledAndTheDrawIsOn) {
    makeLocalMember(kColumnLocalTerm, CMemberMgr::kHost);
    MainBtnsWidget column(nullptr);
    emit getLoginMgrInstance()->s_loginSuccess();
    emit getMemberInstance()->s_actorTypeChanged(kColumnLocalTerm, 0, CMemberMgr::kHost);
    EXPECT_FALSE(column.btnReward()->isEnabled());
    EXPECT_FALSE(column.btnVoteAsk()->isEnabled());
    EXPECT_FALSE(column.btnRollcall()->isEnabled());
    EXPECT_TRUE(column.btnLuckyDraw()->isEnabled());
    EXPECT_EQ(column.btnQuestion()->text(), "Questions");
    EXPECT_EQ(column.btnLuckyDraw()->text(), "Lucky Draw");
    EXPECT_TRUE(column.expandWidget()->isHidden());
}

TEST_F(MainBtnsWidgetTest, QuestionsButtonRunsTheOpener) {
    int opened = 0;
    confera::setQuestionsOpener([&opened] { ++opened; });
    MainBtnsWidget column(nullptr);
    column.btnQuestion()->click();
    EXPECT_EQ(opened, 1);
    confera::setQuestionsOpener(nullptr);
    column.btnQuestion()->click();  // no opener: nothing happens
    EXPECT_EQ(opened, 1);
}

TEST_F(MainBtnsWidgetTest, TheLuckyDrawIsMadeWithTheColumnAndShownByItsButton) {
    int made = 0;
    int shown = 0;
    confera::LuckyDrawOpener::setCreate([&made](QWidget*) { ++made; });
    confera::LuckyDrawOpener::setOpen([&shown] { ++shown; });
    {
        MainBtnsWidget column(nullptr);
        EXPECT_EQ(made, 1);
        column.btnLuckyDraw()->click();
        column.btnLuckyDraw()->click();
        EXPECT_EQ(shown, 2);
        EXPECT_EQ(made, 1);
    }
    confera::LuckyDrawOpener::setCreate(nullptr);
    confera::LuckyDrawOpener::setOpen(nullptr);
}

TEST_F(MainBtnsWidgetTest, ExpandToggleHidesAndShowsTheButtons) {
    MainBtnsWidget column(nullptr);
    column.show();
    column.btnExpand()->setChecked(true);
    EXPECT_FALSE(column.functionWidget()->isVisible());
    column.btnExpand()->setChecked(false);
    EXPECT_TRUE(column.functionWidget()->isVisible());
}

TEST_F(MainBtnsWidgetTest, SlideOutHidesTheButtonsAndSlideInShowsThem) {
    QWidget host;
    auto* column = new MainBtnsWidget(&host);
    host.resize(200, 640);
    host.show();
    QSignalSpy finished(column->animation(), &QPropertyAnimation::finished);
    column->slot_hideAnimation();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return finished.count() == 1; }));
    EXPECT_FALSE(column->functionWidget()->isVisible());
    EXPECT_EQ(column->x(), column->expandWidget()->width() - column->width());
    column->slot_hideAnimation();  // already out: nothing starts
    EXPECT_NE(column->animation()->state(), QAbstractAnimation::Running);
    column->slot_showAnimation();
    EXPECT_TRUE(column->functionWidget()->isVisible());
    ASSERT_TRUE(vt::test::PumpUntil([&] { return finished.count() == 2; }));
    EXPECT_TRUE(column->functionWidget()->isVisible());
    EXPECT_EQ(column->x(), 0);
}

TEST_F(MainBtnsWidgetTest, ClientWidgetPlacesTheColumn) {
    ClientWidget client(nullptr);
    ASSERT_NE(client.buttonBar(), nullptr);
    EXPECT_EQ(client.buttonBar()->objectName(), "MainBtnsWidget");
    EXPECT_EQ(client.buttonBar()->parentWidget(), &client);
}
