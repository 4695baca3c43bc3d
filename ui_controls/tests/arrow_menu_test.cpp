/*
 * Tests the arrow balloon, the menu of action rows built on it, and the buttons that mirror
 * actions. Geometry is compared with exact numbers, for single calls and for shown windows. Shown
 * windows are checked through PumpUntil, since their state settles while the event loop runs. The
 * actions live on the stack of each test, without a parent.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "testing/WindowWaits.h"
#include "testing/EventLoop.h"
#include "ui_controls/QActionBtn.h"
#include "ui_controls/QActionStyleBtn.h"
#include "ui_controls/QArrowMenu.h"

using namespace ui_controls;

namespace {

// Lists the names from the top of the column down, so one comparison checks both the order and the
// naming.
QStringList rowNames(const QArrowMenu& menu) {
    QStringList names;
    for (QActionBtn* b : menu.buttons())
        names << b->objectName();
    return names;
}

TEST(ArrowMenuTest, TheEndsOfTheColumnAreNamed) {
    QArrowMenu menu(QArrowDialog::ArrowTop, nullptr);
    QAction a(QStringLiteral("Share screen"), nullptr), b(QStringLiteral("Share window"), nullptr),
        c(QStringLiteral("Share area"), nullptr);
    menu.addAction(&a);
    // A sole row counts as the last one, not the first.
    EXPECT_EQ(rowNames(menu), QStringList({"menu_last"}));
    menu.addAction(&b);
    EXPECT_EQ(rowNames(menu), QStringList({"menu_first", "menu_last"}));
    menu.addAction(&c);
    // The former last row lost its name when a third arrived, so adding has to rename rows that
    // are already there.
    EXPECT_EQ(rowNames(menu), QStringList({"menu_first", "", "menu_last"}));
    EXPECT_EQ(menu.buttons()[1]->text(), "Share window");
    EXPECT_EQ(menu.buttons()[0]->iconSize(), QSize(24, 24));
    EXPECT_EQ(menu.buttons()[0]->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

TEST(ArrowMenuTest, ArrowStylesAndPositions) {
    // The expected positions can be worked out by hand. Side 0 centers on the target less 35, 500
    // + 50 - 35 = 515, and overlaps its lower edge by 10, 300 + 40 - 10 = 330. Side 1 does the
    // same to the right: 500 + 100 - 10 = 590 and 300 + 20 - 35 = 285. Side 4 subtracts the
    // balloon's height: 300 - 120 + 10 = 190. The unknown side 9 gives the target's own corner.
    struct Case {
        int side;
        // In QMargins order: left, top, right, bottom. The side with the arrow has the larger
        // margin, 19 instead of 10.
        QMargins widths, margins;
        QPoint beside;  // for a 100 x 40 target at (500, 300) and a 200 x 120 balloon
    } cases[] = {
        {0, {20, 20, 20, 20}, {8, 8, 8, 8}, {515, 330}},
        {1, {30, 50, 20, 20}, {19, 10, 10, 10}, {590, 285}},
        {2, {20, 50, 30, 20}, {10, 10, 19, 10}, {310, 285}},
        {3, {50, 30, 20, 20}, {10, 19, 10, 10}, {515, 330}},
        {4, {50, 20, 20, 30}, {10, 10, 10, 19}, {515, 190}},
        {9, {}, {}, {500, 300}},
    };
    for (const Case& c : cases) {
        QArrowDialog dialog(c.side, nullptr);
        EXPECT_EQ(dialog.borderWidths(), c.widths) << c.side;
        EXPECT_EQ(dialog.frameLayout()->contentsMargins(), c.margins) << c.side;
        EXPECT_EQ(QArrowDialog::besidePosition(c.side, {500, 300}, {100, 40}, {200, 120}), c.beside)
            << c.side;
    }
    // CSS lists border widths as top, right, bottom, left, so the {30, 50, 20, 20} of side 1 reads
    // 50 20 20 30 here.
    QArrowDialog left(1, nullptr);
    EXPECT_EQ(left.styleSheet(),
              "#arrowDlg_widget{border-image: url(:/Res/ArrowDlg/left.png); border-width: 50 20 20 30;}");
}

TEST(ArrowMenuTest, TriggeringARowClosesTheMenu) {
    qApp->setStyleSheet(vt::test::KitDemoStyleSheet());
    QWidget anchor;
    anchor.setGeometry(400, 300, 120, 40);
    ASSERT_TRUE(vt::test::ShowAndWait(&anchor));
    QArrowMenu menu(QArrowDialog::ArrowTop, &anchor);
    QAction a(QStringLiteral("Share the screen"), nullptr), b(QStringLiteral("Share a window"), nullptr),
        c(QStringLiteral("Share an area"), nullptr);
    for (QAction* action : {&a, &b, &c})
        menu.addAction(action);
    menu.showBeside(&anchor);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return menu.isVisible(); }));
    // Waited for apart from visibility, since a window manager can place a window after it is
    // shown. The expected point is (425, 330), by the same rule as in the table above.
    EXPECT_TRUE(vt::test::PumpUntil([&] { return menu.pos() == QPoint(400 + 60 - 35, 300 + 40 - 10); }));
    vt::test::SaveGrab(&menu, QStringLiteral("arrow-menu"));
    menu.buttons()[1]->click();
    // Checked without pumping events, so the click itself must close the menu.
    EXPECT_FALSE(menu.isVisible());
}

TEST(ArrowMenuTest, DeactivationClosesTheBalloonShortlyAfter) {
    QArrowDialog balloon(QArrowDialog::ArrowLeft, nullptr);
    balloon.setContentWidget(new QLabel(QStringLiteral("Add a video")));
    balloon.showAt(QPoint(200, 200));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return balloon.isVisible(); }));
    // The balloon sits at (181, 190): showAt moves it back by the left and top margins of side 1,
    // 19 and 10, so the content starts at the given point.
    EXPECT_TRUE(vt::test::PumpUntil([&] { return balloon.pos() == QPoint(200 - 19, 200 - 10); }));
    QEvent deactivate(QEvent::WindowDeactivate);
    // sendEvent delivers the event at once, without running the event loop.
    QApplication::sendEvent(&balloon, &deactivate);
    // Activation within the 10 ms does not cancel the close.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&balloon, &activate);
    // Still visible because the delayed close needs the event loop, which has not run since the
    // deactivation.
    EXPECT_TRUE(balloon.isVisible());
    EXPECT_TRUE(vt::test::PumpUntil([&] { return !balloon.isVisible(); }));
}

TEST(ActionBtnTest, MirrorsTheActionAndTriggersIt) {
    QAction action(QStringLiteral("Mute"), nullptr);
    action.setCheckable(true);
    action.setToolTip(QStringLiteral("Mute the microphone"));
    // 0xffff sets the low sixteen bits, among them the text and trigger bits that the 0x2 button
    // below lacks.
    QActionBtn button(nullptr, &action, 0xffff);
    EXPECT_EQ(button.text(), "Mute");
    EXPECT_EQ(button.toolTip(), "Mute the microphone");
    EXPECT_TRUE(button.isCheckable());
    action.setEnabled(false);
    EXPECT_FALSE(button.isEnabled());
    action.setEnabled(true);
    action.setText(QStringLiteral("Unmute"));
    EXPECT_EQ(button.text(), "Unmute");

    QSignalSpy triggered(&action, &QAction::triggered);
    button.click();
    ASSERT_EQ(triggered.size(), 1);
    // The signal carries the new checked state. One click must toggle the action once; a second
    // toggle from the button's side would bring it back to false.
    EXPECT_TRUE(triggered[0][0].toBool());
    EXPECT_TRUE(action.isChecked());
    EXPECT_TRUE(button.isChecked());

    // Without the trigger bit the click stays with the button; without the text bit the text too.
    QActionBtn plain(nullptr, &action, 0x2);
    plain.setText(QStringLiteral("own"));
    plain.click();
    // The count still includes the first button's click, so 1 means that this one added nothing.
    EXPECT_EQ(triggered.size(), 1);
    action.setText(QStringLiteral("Again"));
    EXPECT_EQ(plain.text(), "own");
}

TEST(ActionStyleBtnTest, HoverAndPressAreProperties) {
    QActionStyleBtn button(nullptr);
    button.setStyleSheet(QStringLiteral("QToolButton[isHover=\"true\"] { color: rgb(0, 255, 0); }"));
    // Applies the style sheet now, as the button is never shown in this test.
    button.ensurePolished();
    // Shows that the green asserted below comes from the hover and not from the starting palette.
    EXPECT_NE(button.palette().color(QPalette::ButtonText), QColor(0, 255, 0));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&button, &enter);
    EXPECT_TRUE(button.property("isHover").toBool());
    // Qt does not evaluate property selectors again when a property changes, so the button has to
    // refresh its style itself for this to hold.
    EXPECT_EQ(button.palette().color(QPalette::ButtonText), QColor(0, 255, 0));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_FALSE(button.isHover());
    button.setProperty("isPressed", true);
    // The getter sees the value set by name, so the name reaches the button's own state and not a
    // separate dynamic property.
    EXPECT_TRUE(button.isPressed());
}

}  // namespace
