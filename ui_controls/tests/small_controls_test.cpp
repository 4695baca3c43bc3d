/*
 * Covers a set of small controls one by one: slider, label, button group, object guard, quick menu
 * and tab button. Most tests send input or call a setter, then compare the recorded signals with
 * the state of the control. The quick menu keeps its current menu, its enabled flag and its action
 * source in static state, so its fixture resets all three after each test. Objects that go away
 * later are held in a QPointer and awaited in the event loop.
 */
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "testing/WindowWaits.h"
#include "testing/EventLoop.h"
#include "ui_controls/ObjectGuard.h"
#include "ui_controls/QButtonGrpEx.h"
#include "ui_controls/QClickSlider.h"
#include "ui_controls/QClickedLabel.h"
#include "ui_controls/QTabItemBtn.h"
#include "ui_controls/popMenuCtrl.h"

using namespace ui_controls;

namespace {

TEST(ClickSliderTest, JumpsToTheClickedPointButDragsByTheHandle) {
    QClickSlider slider(nullptr);
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.setGeometry(100, 100, 200, 20);
    ASSERT_TRUE(vt::test::ShowAndWait(&slider));
    QSignalSpy changed(&slider, &QSlider::valueChanged);
    QSignalSpy pressed(&slider, &QSlider::sliderPressed);
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
    // The click at 50 of 200 pixels maps to 25 in the range 0 to 100. It counts as one value
    // change and not as a press on the handle.
    EXPECT_EQ(slider.value(), 25);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(pressed.size(), 0);

    // The handle now sits at a quarter: a press on it drags, with no press signal.
    slider.setValue(0);
    changed.clear();
    const int handleX = 3;
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(handleX, 10));
    EXPECT_TRUE(slider.isSliderDown());
    // A jump to x = 3 would have worked out at about 1.5, so a value of 0 shows that the press
    // took hold of the handle.
    EXPECT_EQ(slider.value(), 0);
    EXPECT_EQ(pressed.size(), 0);
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(handleX, 10));
}

TEST(ClickedLabelTest, ReportsClicksWithItself) {
    QClickedLabel label(nullptr);
    QSignalSpy clicked(&label, &QClickedLabel::clicked);
    QSignalSpy doubled(&label, &QClickedLabel::doubleClick);
    QTest::mouseRelease(&label, Qt::RightButton);
    QTest::mouseDClick(&label, Qt::LeftButton);
    // A lower bound only, since the simulated double click also sends presses and releases that
    // may add clicks.
    ASSERT_GE(clicked.size(), 1);
    EXPECT_EQ(clicked[0][0].value<QClickedLabel*>(), &label);
    ASSERT_EQ(doubled.size(), 1);
    EXPECT_EQ(doubled[0][0].value<QClickedLabel*>(), &label);
}

TEST(ButtonGrpExTest, ReportsChangesWithPreviousAndNew) {
    // The spy can record button pointers as arguments only if their type is registered.
    qRegisterMetaType<QAbstractButton*>();
    QPushButton a, b;
    a.setCheckable(true);
    b.setCheckable(true);
    QButtonGrpEx group;
    group.addButton(&a);
    group.addButton(&b);
    QSignalSpy spy(&group, &QButtonGrpEx::s_curBtnChanged);
    a.click();
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].value<QAbstractButton*>(), nullptr);
    EXPECT_EQ(spy[0][1].value<QAbstractButton*>(), &a);
    // A click by the user carries 0 as the third argument; setCurrentButton passes on the number
    // it was given.
    EXPECT_EQ(spy[0][2].toInt(), 0);
    // This button is already the current one, so nothing changes and no signal follows.
    group.setCurrentButton(&a, 5);
    EXPECT_EQ(spy.size(), 1);
    group.setCurrentButton(&b, 3);
    EXPECT_FALSE(a.isChecked());
    EXPECT_TRUE(b.isChecked());
    // A null button clears the selection, which a click cannot do in an exclusive group. It is
    // reported as a change from b to null.
    group.setCurrentButton(nullptr, 9);
    ASSERT_EQ(spy.size(), 3);
    EXPECT_FALSE(b.isChecked());
    EXPECT_EQ(spy[2][0].value<QAbstractButton*>(), &b);
    EXPECT_EQ(spy[2][1].value<QAbstractButton*>(), nullptr);
    EXPECT_EQ(spy[2][2].toInt(), 9);
}

TEST(ObjectGuardTest, ReplacedObjectsGoLaterAndForgetNothingNew) {
    ObjectGuard guard;
    QPointer<QObject> first = new QObject;
    QPointer<QObject> second = new QObject;
    guard.setObject(first);
    guard.setObject(second);
    EXPECT_EQ(guard.object(), second.data());
    // The replaced object is not deleted inside setObject but later, from the event loop.
    EXPECT_FALSE(first.isNull());
    EXPECT_TRUE(vt::test::WaitDeleted(first));
    // The end of the old object must not clear the guard, which by now points to the new one.
    EXPECT_EQ(guard.object(), second.data());
    delete second.data();
    // An object deleted from outside leaves null behind, not a dangling pointer.
    EXPECT_EQ(guard.object(), nullptr);

    QObject kept;
    guard.setObject(&kept);
    // The object lives on the stack, so release has to hand it back without deleting it.
    EXPECT_EQ(guard.release(true), &kept);
    EXPECT_EQ(guard.object(), nullptr);
}

// Quick menus with member actions from a table the test fills.
class QuickMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_parent.setGeometry(100, 100, 300, 200);
        ASSERT_TRUE(vt::test::ShowAndWait(&m_parent));
        // The lambda holds this, and the source is static, so TearDown must remove it before the
        // fixture is gone. An id missing from the map gives a null action.
        popMenuCtrl::setMemberActionSource([this](int id, short) { return m_memberActions.value(id); });
    }
    void TearDown() override {
        popMenuCtrl::closeCurrent();
        // Turned on again here because a test may stop early while the menus are disabled.
        popMenuCtrl::setMenusEnabled(true);
        popMenuCtrl::setMemberActionSource(nullptr);
    }
    // The parent widget owns the actions, so they live until the fixture is destroyed.
    QAction* action(const QString& text, bool enabled) {
        auto* a = new QAction(text, &m_parent);
        a->setEnabled(enabled);
        return a;
    }

    QWidget m_parent;
    QMap<int, QAction*> m_memberActions;
};

TEST_F(QuickMenuTest, AllDisabledShowsNothing) {
    m_memberActions[19] = action(QStringLiteral("Change nickname"), false);
    EXPECT_EQ(popMenuCtrl::showMenu(3, {action("a", false), action("b", false)}, &m_parent, true, 0),
              nullptr);
    EXPECT_EQ(popMenuCtrl::current(3), nullptr);
}

TEST_F(QuickMenuTest, AtMostThreeEntriesAndMore) {
    m_memberActions[19] = action(QStringLiteral("Change nickname"), true);
    popMenuCtrl* menu = popMenuCtrl::showMenu(3, {action("a", true), action("b", true)}, &m_parent, true, 0);
    ASSERT_NE(menu, nullptr);
    // The three are the member action, a and b; the "More..." action is not among them.
    EXPECT_EQ(menu->actions().size(), 3);
    EXPECT_FALSE(menu->actions().contains(menu->moreAction()));
    EXPECT_EQ(popMenuCtrl::current(3), menu);
    EXPECT_EQ(popMenuCtrl::current(4), nullptr);

    QPointer<popMenuCtrl> first = menu;
    QAction* separator = action("", true);
    separator->setSeparator(true);
    m_memberActions = {{5, action("Open the camera", false)}, {6, action("Close the camera", true)}};
    menu = popMenuCtrl::showMenu(4, {separator, action("c", false), action("d", true), action("e", true)},
                                 &m_parent, true, 1);
    ASSERT_NE(menu, nullptr);
    // A new menu replaces the old one even when its id differs, here 4 after 3.
    EXPECT_TRUE(vt::test::WaitDeleted(first.data()));
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << a->text();
    // The separator and the disabled actions, c and "Open the camera", are left out. The member
    // action comes before the caller's own.
    EXPECT_EQ(texts, QStringList({"Close the camera", "d", "e", "More..."}));

    QSignalSpy more(menu, &popMenuCtrl::s_showRKeyMenu);
    QSignalSpy closing(menu, &popMenuCtrl::s_closing);
    menu->moreAction()->trigger();
    ASSERT_EQ(more.size(), 1);
    EXPECT_EQ(more[0][0].toInt(), 4);
    ASSERT_EQ(closing.size(), 1);
    // Triggering "More..." passes on the menu's id, closes the menu and clears it as the current
    // one.
    EXPECT_EQ(popMenuCtrl::current(4), nullptr);
}

TEST_F(QuickMenuTest, DisabledMenusCloseTheCurrentOne) {
    QPointer<popMenuCtrl> menu = popMenuCtrl::showMenu(2, {action("a", true)}, &m_parent, false, 2);
    ASSERT_FALSE(menu.isNull());
    popMenuCtrl::setMenusEnabled(false);
    EXPECT_EQ(popMenuCtrl::showMenu(2, {action("a", true)}, &m_parent, false, 2), nullptr);
    EXPECT_TRUE(vt::test::WaitDeleted(menu.data()));
    // Enabled again first, so that the hidden parent is the only reason left for the next refusal.
    popMenuCtrl::setMenusEnabled(true);
    m_parent.hide();
    EXPECT_EQ(popMenuCtrl::showMenu(2, {action("a", true)}, &m_parent, false, 2), nullptr);
}

TEST(TabItemBtnTest, TheCloseButtonShowsWhileHoveredAndReportsClose) {
    QTabItemBtn tab("Tab");
    tab.setCheckable(true);
    tab.resize(120, 30);
    ASSERT_TRUE(vt::test::ShowAndWait(&tab));
    QSignalSpy closed(&tab, &QTabItemBtn::tabItemClose);
    // Sent by hand, so the result does not depend on where the real cursor is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&tab, &enter);
    EXPECT_TRUE(tab.closeButton()->isVisibleTo(&tab));
    // The button is 16 pixels square and sits 2 pixels from the right edge, centred vertically: x
    // = 120 - 16 - 2 = 102 and y = (30 - 16) / 2 = 7.
    EXPECT_EQ(tab.closeButton()->pos(), QPoint(120 - 16 - 2, (30 - 16) / 2));
    tab.setChecked(true);
    EXPECT_TRUE(tab.closeButton()->isVisibleTo(&tab));
    QTest::mouseClick(tab.closeButton(), Qt::LeftButton);
    EXPECT_EQ(closed.size(), 1);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&tab, &leave);
    // Hovering alone decides: the button goes away although the tab is still checked.
    EXPECT_FALSE(tab.closeButton()->isVisibleTo(&tab));
    tab.setChecked(false);
    EXPECT_FALSE(tab.closeButton()->isVisibleTo(&tab));
}

}  // namespace
