/*
 * Checks how reminder counts travel from the shared controller to the badges. A test sets a count
 * for one reminder type on the singleton, which stores it, emits its signal and updates the badges
 * bound to that type. Since the controller outlives the single test, counts stay set from one test
 * to the next. The last test covers where a badge places itself over its host or over one tab.
 */
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "ui_controls/QDataRemindCtrl.h"
#include "ui_controls/TabRemindItemInfo.h"

using namespace ui_controls;

namespace {

TEST(RemindTest, BadgeShowsAtMost99AndHidesAtZero) {
    QWidget host;
    host.resize(80, 30);
    // Declared after its host, so it is destroyed first; the other way round, the host would
    // delete a child that lives on the stack.
    RemindItemInfo badge(RemindItemInfo::RemindChat, &host);
    // isVisible is true only when the parents are shown too, so the host has to be visible before
    // the cases run.
    host.show();
    struct Case {
        int count;
        bool visible;
        const char* text;
    } cases[] = {{0, false, "0"},   {1, true, "1"},    {99, true, "99"},
                 {100, true, "99"}, {250, true, "99"}, {-3, true, "-3"}};
    for (const Case& c : cases) {
        QDataRemindCtrl::instance()->setRemindCount(RemindItemInfo::RemindChat, c.count);
        EXPECT_EQ(badge.isVisible(), c.visible) << c.count;
        // The text is capped at 99 with no plus sign, and it is updated even while the badge is
        // hidden. Only zero hides: -3 is shown as it is.
        EXPECT_EQ(badge.text(), c.text) << c.count;
    }
}

TEST(RemindTest, EveryCountIsBroadcastAndStored) {
    QDataRemindCtrl* ctrl = QDataRemindCtrl::instance();
    QSignalSpy spy(ctrl, &QDataRemindCtrl::s_DataRemindUpdated);
    ctrl->setRemindCount(RemindItemInfo::RemindQaList, 5);
    // The same value again must still be broadcast, hence two signals for one stored count.
    ctrl->setRemindCount(RemindItemInfo::RemindQaList, 5);
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy[1][0].value<RemindItemInfo::REMIND_TYPE>(), RemindItemInfo::RemindQaList);
    EXPECT_EQ(spy[1][1].toInt(), 5);
    EXPECT_EQ(ctrl->remindCount(RemindItemInfo::RemindQaList), 5);
    EXPECT_TRUE(ctrl->badges(RemindItemInfo::RemindQaList).isEmpty());
    // A nonzero id means the type is registered under this name, which Qt needs to pass it through
    // queued connections.
    EXPECT_NE(QMetaType::type("RemindItemInfo::REMIND_TYPE"), 0);
}

TEST(RemindTest, ADestroyedBadgeIsUnbound) {
    QDataRemindCtrl* ctrl = QDataRemindCtrl::instance();
    QWidget host;
    // Set before any badge of this type exists here, so the badge created next has to fetch the
    // stored count itself.
    ctrl->setRemindCount(RemindItemInfo::RemindQuestionPanel, 3);
    auto* badge = new RemindItemInfo(RemindItemInfo::RemindQuestionPanel, &host);
    EXPECT_EQ(badge->count(), 3);
    RemindItemInfo other(RemindItemInfo::RemindQuestionPanel, &host);
    EXPECT_EQ(ctrl->badges(RemindItemInfo::RemindQuestionPanel).size(), 2);
    delete badge;
    EXPECT_EQ(ctrl->badges(RemindItemInfo::RemindQuestionPanel), QList<RemindItemInfo*>({&other}));
    // With the deleted badge still in the list, this update would reach a dangling pointer.
    ctrl->setRemindCount(RemindItemInfo::RemindQuestionPanel, 8);
    EXPECT_EQ(other.count(), 8);
}

TEST(RemindTest, BadgesFollowTheirHost) {
    QWidget host;
    RemindItemInfo badge(RemindItemInfo::RemindChat, &host);
    host.resize(120, 40);
    host.show();
    // Read after show, because Qt holds back the resize event of a hidden widget until it is
    // shown.
    EXPECT_EQ(badge.geometry(), QRect(0, 0, 120, 40));

    QTabWidget tabs;
    tabs.addTab(new QWidget, QStringLiteral("Members"));
    tabs.addTab(new QWidget, QStringLiteral("Chat"));
    TabRemindItemInfo tabBadge(RemindItemInfo::RemindChat, &tabs, 1);
    tabs.resize(300, 200);
    tabs.show();
    EXPECT_EQ(tabBadge.targetRect(), tabs.tabBar()->tabRect(1));

    // A host that is no tab widget is reported and gives an empty rectangle.
    TabRemindItemInfo stray(RemindItemInfo::RemindChat, &host, 0);
    EXPECT_EQ(stray.targetRect(), QRect(0, 0, 0, 0));
}

}  // namespace
