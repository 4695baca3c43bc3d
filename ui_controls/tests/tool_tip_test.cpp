#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "testing/WindowWaits.h"
#include "testing/EventLoop.h"
#include "ui_controls/CToolTip.h"
#include "ui_controls/QClickedLabel.h"
#include "ui_controls/ToolTipPlacement.h"

using namespace ui_controls;

namespace {

TEST(ToolTipTest, LabelWidthTable) {
    struct Case {
        int natural, width;
    } cases[] = {{0, 180},   {100, 180}, {149, 180}, {150, 150},  {200, 200},  {209, 209},
                 {210, 180}, {500, 180}, {999, 180}, {1000, 250}, {1200, 300}, {1203, 300}};
    for (const Case& c : cases)
        EXPECT_EQ(toolTipLabelWidth(c.natural), c.width) << c.natural;
}

TEST(ToolTipTest, PlacementOpensAwayFromTheScreenCentre) {
    const QPoint c(960, 540);
    const QSize tip(200, 120);
    const QSize arrow(30, 20);
    // Lower right: above and left of the anchor, arrow at the bottom-right corner pointing down.
    ToolTipPlacement p = placeToolTip({1500, 900}, tip, c, arrow);
    EXPECT_EQ(p.topLeft, QPoint(1300, 780));
    EXPECT_EQ(p.margins, QMargins(0, 0, 0, 20));
    EXPECT_EQ(p.arrow[0], QPoint(200, 120));
    EXPECT_EQ(p.arrow[1], QPoint(160, 99));
    EXPECT_EQ(p.arrow[2], QPoint(190, 99));
    // Upper left: below and right, arrow at the top-left corner.
    p = placeToolTip({100, 100}, tip, c, arrow);
    EXPECT_EQ(p.topLeft, QPoint(100, 100));
    EXPECT_EQ(p.margins, QMargins(0, 20, 0, 0));
    EXPECT_EQ(p.arrow[0], QPoint(0, 0));
    EXPECT_EQ(p.arrow[1], QPoint(10, 21));
    EXPECT_EQ(p.arrow[2], QPoint(40, 21));
}

// The natural single-line width of a text in the tip's label font.
int naturalWidth(const QString& text) {
    QLabel label(text);
    label.setObjectName(QStringLiteral("CToolTipLabel"));
    return label.sizeHint().width();
}

TEST(ToolTipTest, LabelWidthFollowsTheText) {
    const QString texts[] = {QStringLiteral("Copied"),
                             QStringLiteral("Successfully copied it to windows Clipboard."),
                             QStringLiteral("The microphone was closed by the host. ").repeated(2),
                             QStringLiteral("You have been forbidden chat. ").repeated(8)};
    for (const QString& text : texts) {
        CToolTip tip(nullptr);
        tip.setTipText(QPoint(300, 300), text);
        const int natural = naturalWidth(text);
        EXPECT_EQ(tip.label()->width(), toolTipLabelWidth(natural)) << natural;
        EXPECT_GE(tip.width(), 180);
        EXPECT_GE(tip.height(), 100);
    }
}

TEST(ToolTipTest, LowerRightAnchorPutsTheTipAboveLeft) {
    CToolTip tip(nullptr);
    const QRect screen = tip.screen()->geometry();
    const QPoint anchor = screen.center() + QPoint(400, 300);
    tip.setTipText(anchor, QStringLiteral("Successfully copied it to windows Clipboard."));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return tip.geometry().bottomRight() + QPoint(1, 1) == anchor; }));
    EXPECT_EQ(tip.arrow()[0], QPoint(tip.width(), tip.height()));
    EXPECT_EQ(tip.contentsMargins(), QMargins(0, 0, 0, 20));
    vt::test::SaveGrab(&tip, QStringLiteral("tool-tip"));
}

TEST(ToolTipTest, ShowsOnlyWhereTheWidgetCanBeSeen) {
    QWidget back;
    back.setGeometry(100, 100, 300, 200);
    auto* button = new QPushButton(QStringLiteral("Mic"), &back);
    button->setGeometry(100, 80, 80, 30);
    ASSERT_TRUE(vt::test::ShowAndWait(&back));
    QWidget cover;
    cover.setGeometry(50, 50, 400, 300);
    ASSERT_TRUE(vt::test::ShowAndWait(&cover));
    cover.raise();
    ASSERT_TRUE(vt::test::PumpUntil(
        [&] { return QApplication::widgetAt(button->mapToGlobal(QPoint(40, 15))) == &cover; }));
    QPointer<CToolTip> tip =
        CToolTip::showWidgetTip(&back, button, QStringLiteral("The microphone was closed."));
    EXPECT_FALSE(tip->isVisible());

    cover.hide();
    ASSERT_TRUE(vt::test::PumpUntil(
        [&] { return QApplication::widgetAt(button->mapToGlobal(QPoint(40, 15))) == button; }));
    tip = CToolTip::showWidgetTip(&back, button, QStringLiteral("The microphone was closed."));
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->anchor(), button->mapToGlobal(button->rect().center()));
}

TEST(ToolTipTest, OnlyTheLastStaticTipStaysOpen) {
    QPointer<CToolTip> first = CToolTip::showText(nullptr, QPoint(200, 200), QStringLiteral("First"));
    QPointer<CToolTip> second = CToolTip::showText(nullptr, QPoint(200, 200), QStringLiteral("Second"));
    EXPECT_TRUE(vt::test::WaitDeleted(first.data()));
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(CToolTip::current(), second.data());
    // A click closes it.
    QTest::mouseRelease(second->label(), Qt::LeftButton);
    EXPECT_TRUE(vt::test::WaitDeleted(second.data()));
    EXPECT_EQ(CToolTip::current(), nullptr);
}

TEST(ToolTipTest, ClosesOnTimeOrWhenItsParentHides) {
    ToolTipStyle quick;
    quick.showTime = 200;
    QPointer<CToolTip> tip = CToolTip::showText(nullptr, QPoint(300, 300), QStringLiteral("Saved"), quick);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_TRUE(vt::test::WaitDeleted(tip.data()));

    QWidget parent;
    parent.setGeometry(100, 100, 200, 100);
    ASSERT_TRUE(vt::test::ShowAndWait(&parent));
    ToolTipStyle sticky;
    sticky.showTime = -1;
    sticky.closeOnClick = 0;
    tip = CToolTip::showText(&parent, QPoint(150, 150), QStringLiteral("Waiting for the host"), sticky);
    QTest::mouseRelease(tip->label(), Qt::LeftButton);
    vt::test::PumpFor(std::chrono::milliseconds(0));
    ASSERT_FALSE(tip.isNull());
    EXPECT_TRUE(tip->isVisible());
    parent.hide();
    EXPECT_TRUE(vt::test::WaitDeleted(tip.data()));
}

TEST(ToolTipTest, CentredTipWithoutArrow) {
    ToolTipStyle centred;
    centred.arrowMode = 0;
    CToolTip tip(nullptr);
    tip.setTipStyle(centred);
    tip.setTipText(QPoint(500, 400), QStringLiteral("Full screen: Esc to leave"));
    EXPECT_EQ(tip.contentsMargins(), QMargins());
    EXPECT_TRUE(vt::test::PumpUntil([&] {
        return tip.geometry().center() == QPoint(500, 400) || tip.geometry().center() == QPoint(499, 399);
    }));
}

}  // namespace
