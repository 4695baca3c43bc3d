/*
 * Tests the tab widget, which pairs a row of tab buttons with a stack of pages. Pages are added,
 * inserted, selected and removed, and the tests compare indexes, buttons and the currentChanged
 * signal. The signal spies are attached after the tabs are set up, so they record only the later
 * changes. A removed page goes back to the caller, while its button is deleted later from the
 * event loop.
 */
#include <algorithm>

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include "testing/WindowWaits.h"
#include "testing/EventLoop.h"
#include "ui_controls/CTabWidget.h"

using namespace ui_controls;

namespace {

TEST(TabWidgetTest, TabsButtonsAndPages) {
    CTabWidget tabs;
    auto* members = new QLabel(QStringLiteral("Members"));
    auto* chat = new QLabel(QStringLiteral("Chat"));
    // A null page is refused with -1 and takes up no index, so the next tab still gets 0.
    EXPECT_EQ(tabs.addTab(nullptr, QStringLiteral("None")), -1);
    EXPECT_EQ(tabs.addTab(members, QStringLiteral("Members")), 0);
    // Inserting in front moves "Members" from index 0 to 1.
    EXPECT_EQ(tabs.insertTab(0, chat, QStringLiteral("Chat")), 0);
    EXPECT_EQ(tabs.count(), 2);
    EXPECT_EQ(tabs.pageAt(0), chat);
    EXPECT_EQ(tabs.tabButton(1)->text(), "Members");
    EXPECT_EQ(tabs.tabButton(0)->objectName(), "CTabButton");
    EXPECT_EQ(tabs.tabButton(-1), nullptr);
    EXPECT_EQ(tabs.tabButton(2), nullptr);
    tabs.setTabText(1, QStringLiteral("Attendees"));
    // There is no tab 5; the call must leave the others as they are.
    tabs.setTabText(5, QStringLiteral("ignored"));
    EXPECT_EQ(tabs.tabButton(1)->text(), "Attendees");
    EXPECT_EQ(tabs.panel()->objectName(), "CTabPanel");
    EXPECT_EQ(tabs.tabBar()->objectName(), "CTabBar");
    // The first page stays current, now at index 1; clicking the new first tab is a change.
    EXPECT_EQ(tabs.currentIndex(), 1);
    EXPECT_TRUE(tabs.tabButton(1)->isChecked());
    QSignalSpy spy(&tabs, &CTabWidget::currentChanged);
    tabs.tabButton(0)->click();
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].toInt(), 0);
    // Removing the current tab brings the other page to its index: reported as a change too.
    tabs.removeTab(0);
    // The click made index 0 current, and it is 0 again after the removal. The signal still comes,
    // because another page now stands there.
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy[1][0].toInt(), 0);
    EXPECT_EQ(tabs.pageAt(0), members);
    // The widget gave this page up on removal, so the test has to delete it; the other page stays
    // with the widget.
    delete chat;
}

TEST(TabWidgetTest, TheTabsKeepTheirHeightAndThePagesTakeTheRest) {
    // A tall right bar: the tabs are a row over the page, not two tall columns.
    qApp->setStyleSheet(vt::test::KitDemoStyleSheet());
    CTabWidget tabs;
    tabs.addTab(new QLabel(QStringLiteral("chat page")), QStringLiteral("Chat"));
    tabs.addTab(new QLabel(QStringLiteral("members page")), QStringLiteral("Members (7)"));
    tabs.resize(280, 600);
    tabs.show();
    ASSERT_TRUE(vt::test::WaitShown(&tabs));
    // The tallest size hint is the limit for the whole row. If the tabs stretched, they would
    // share the 600 pixels of height with the page.
    int tallest = 0;
    for (int i = 0; i < tabs.count(); ++i)
        tallest = std::max(tallest, tabs.tabButton(i)->sizeHint().height());
    for (int i = 0; i < tabs.count(); ++i) {
        QAbstractButton* tab = tabs.tabButton(i);
        EXPECT_LE(tab->height(), tallest) << i;
        EXPECT_GT(tab->width(), tab->height()) << i;
    }
    // Two pixels are left for a frame; the page must get the rest of the 600.
    EXPECT_LE(tabs.tabBar()->height(), tallest + 2);
    EXPECT_GE(tabs.panel()->height(), 600 - tallest - 2);
}

TEST(TabWidgetTest, EveryChangeIsReportedOnce) {
    qApp->setStyleSheet(vt::test::KitDemoStyleSheet());
    CTabWidget tabs;
    auto* members = new QLabel(QStringLiteral("Members"));
    auto* chat = new QLabel(QStringLiteral("Chat"));
    tabs.addTab(members, QStringLiteral("Members"));
    tabs.addTab(chat, QStringLiteral("Chat"));
    QSignalSpy spy(&tabs, &CTabWidget::currentChanged);
    // The first tab added is already current, so selecting it again must stay silent.
    tabs.setCurrentIndex(0);
    EXPECT_EQ(spy.size(), 0);
    tabs.tabButton(1)->click();
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].toInt(), 1);
    EXPECT_TRUE(tabs.tabButton(1)->isChecked());
    EXPECT_FALSE(tabs.tabButton(0)->isChecked());
    // Selecting by page reports the page's index, just as a click on its button does.
    tabs.setCurrentWidget(members);
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy[1][0].toInt(), 0);
    // An index out of range neither changes the current tab nor emits a signal.
    tabs.setCurrentIndex(7);
    EXPECT_EQ(spy.size(), 2);
    tabs.resize(360, 200);
    ASSERT_TRUE(vt::test::ShowAndWait(&tabs));
    vt::test::SaveGrab(&tabs, QStringLiteral("tab-widget"));
}

TEST(TabWidgetTest, RemovingATabKeepsItsPage) {
    CTabWidget tabs;
    // A QPointer shows whether the page is still alive after its tab is gone.
    QPointer<QWidget> first = new QLabel(QStringLiteral("General"));
    tabs.addTab(first, QStringLiteral("General"));
    tabs.addTab(new QLabel(QStringLiteral("Camera")), QStringLiteral("Camera"));
    QPointer<QAbstractButton> button = tabs.tabButton(0);
    tabs.removeTab(0);
    // Only one tab is left, so index 9 does not exist and the count below must stay at 1.
    tabs.removeTab(9);
    EXPECT_EQ(tabs.count(), 1);
    EXPECT_EQ(tabs.panel()->count(), 1);
    EXPECT_EQ(tabs.tabButton(0)->text(), "Camera");
    EXPECT_TRUE(vt::test::WaitDeleted(button.data()));
    ASSERT_FALSE(first.isNull());
    // Without a parent nothing else will delete the page, so the test does so itself.
    EXPECT_EQ(first->parent(), nullptr);
    delete first.data();
}

}  // namespace
