/*
 * Tests resizing and moving of windows by mouse and keyboard, and the minimum size that limits it.
 * The fixture hands mouse events straight to the dialog's resize handler and looks at the filter
 * result, the cursor shape and the geometry. Mouse tests hover first and press afterwards, so the
 * handler has seen the pointer at the edge before the button goes down. Geometry changes are
 * awaited in the event loop. The smart minimum is also checked on plain sizes, and the keyboard
 * mode runs on an ordinary window.
 */
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "testing/WindowWaits.h"
#include "testing/EventLoop.h"
#include "ui_controls/QNoNCDialog.h"
#include "ui_controls/QWidgetResizeHandlerI.h"
#include "ui_controls/SmartMinSize.h"

using namespace ui_controls;

namespace {

// A 400 x 300 frameless dialog at (300, 200), resizable unless told otherwise.
class ResizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dialog.setGeometry(300, 200, 400, 300);
        m_dialog.setResizeEnabled(true);
        ASSERT_TRUE(vt::test::ShowAndWait(&m_dialog));
        // The window system may apply the position after the dialog is shown, and the tests
        // compare absolute coordinates, so they start only once it has settled.
        ASSERT_TRUE(vt::test::PumpUntil([this] { return m_dialog.geometry() == QRect(300, 200, 400, 300); }));
    }

    // The cursor at a point of the dialog, with the move the handler sees.
    Qt::CursorShape hover(const QPoint& local) {
        QCursor::setPos(m_dialog.mapToGlobal(local));
        send(QEvent::MouseMove, local, Qt::NoButton, Qt::NoButton);
        return m_dialog.cursor().shape();
    }
    // Returns what the event filter returns: true means the handler kept the event, false that it
    // passes on to the dialog. Calling the filter directly makes that result visible to the test.
    bool send(QEvent::Type type, const QPoint& local, Qt::MouseButton button, Qt::MouseButtons buttons) {
        const QPoint global = m_dialog.mapToGlobal(local);
        QCursor::setPos(global);
        QMouseEvent event(type, local, global, button, buttons, Qt::NoModifier);
        return m_dialog.resizeHandler()->eventFilter(&m_dialog, &event);
    }
    // Drags with the left button from one point of the dialog to another (dialog coordinates at
    // the press).
    void drag(const QPoint& from, const QPoint& to) {
        // Taken before the press, because dragging a left or top edge moves the dialog and would
        // shift the target. For a frameless window pos() is also the global corner of its
        // contents, so adding a local point gives a global one.
        const QPoint origin = m_dialog.pos();
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        const QPoint global = origin + to;
        QCursor::setPos(global);
        QMouseEvent move(QEvent::MouseMove, global - m_dialog.pos(), global, Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        m_dialog.resizeHandler()->eventFilter(&m_dialog, &move);
        // The local point is worked out again from pos(), since the move may have shifted the
        // dialog.
        QMouseEvent release(QEvent::MouseButtonRelease, global - m_dialog.pos(), global, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        m_dialog.resizeHandler()->eventFilter(&m_dialog, &release);
    }

    // GoogleTest builds a new fixture for each test, so size limits and window state do not carry
    // over.
    QNoNCDialog m_dialog;
};

TEST_F(ResizeTest, CursorFollowsTheEdges) {
    // The points below lie 5 pixels from an edge and so inside this range: 395 is 5 short of the
    // width of 400, and 295 is 5 short of the height of 300. A point near two edges gives a
    // diagonal cursor.
    EXPECT_EQ(m_dialog.resizeHandler()->range(), 10);
    struct Case {
        QPoint at;
        Qt::CursorShape shape;
    } cases[] = {
        {{5, 150}, Qt::SizeHorCursor},   {{395, 150}, Qt::SizeHorCursor},   {{200, 5}, Qt::SizeVerCursor},
        {{200, 295}, Qt::SizeVerCursor}, {{395, 295}, Qt::SizeFDiagCursor}, {{5, 5}, Qt::SizeFDiagCursor},
        {{5, 295}, Qt::SizeBDiagCursor}, {{395, 5}, Qt::SizeBDiagCursor},   {{200, 150}, Qt::ArrowCursor},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hover(c.at), c.shape) << c.at.x() << "," << c.at.y();
}

TEST_F(ResizeTest, DraggingTheLeftEdgeKeepsTheRightEdge) {
    hover({5, 150});
    // 50 pixels to the left: x goes from 300 to 250 and the width from 400 to 450, so the right
    // edge stays at 700.
    drag({5, 150}, {-45, 150});
    EXPECT_TRUE(vt::test::PumpUntil([this] { return m_dialog.geometry() == QRect(250, 200, 450, 300); }))
        << m_dialog.geometry().x() << " " << m_dialog.geometry().width();
}

TEST_F(ResizeTest, ShrinkingStopsAtTheMinimumSize) {
    m_dialog.setMinimumSize(300, 200);
    hover({5, 150});
    // 200 pixels to the right would leave a width of 200. The minimum of 300 stops it, and with
    // the right edge fixed at 700 the dialog ends at x = 400 instead of 500.
    drag({5, 150}, {205, 150});
    EXPECT_TRUE(vt::test::PumpUntil([this] { return m_dialog.geometry() == QRect(400, 200, 300, 300); }))
        << m_dialog.geometry().x() << " " << m_dialog.geometry().width();
    hover({150, 5});
    // The same from above: 245 pixels down would leave a height of 55, so it stops at 200 with the
    // bottom edge still at 500, which makes y 300.
    drag({150, 5}, {150, 250});
    EXPECT_TRUE(vt::test::PumpUntil([this] { return m_dialog.geometry() == QRect(400, 300, 300, 200); }))
        << m_dialog.geometry().y() << " " << m_dialog.geometry().height();
}

TEST_F(ResizeTest, ShrinkingStopsAtTheSmartMinimumOfTheLayout) {
    auto* client = new QWidget;
    client->setMinimumSize(250, 150);
    m_dialog.setClientWidget(client, true);
    // Measured only after the client widget is in place, because its minimum size feeds the
    // layout's.
    const QSize smart = smartMinSize(&m_dialog);
    EXPECT_EQ(smart, m_dialog.minimumSizeHint());
    hover({395, 295});
    // Asks for a size close to nothing, so only the smart minimum can stop the drag; no explicit
    // minimum is set on the dialog itself.
    drag({395, 295}, {0, 0});
    EXPECT_TRUE(vt::test::PumpUntil([&] { return m_dialog.size() == smart; }))
        << m_dialog.width() << "x" << m_dialog.height();
    // The lower right corner was dragged, so the upper left one must not move.
    EXPECT_EQ(m_dialog.pos(), QPoint(300, 200));
}

TEST_F(ResizeTest, MiddlePressPassesOnAndDoesNotMove) {
    hover({200, 150});
    // False lets the dialog have the press; the handler claims nothing away from the edges.
    EXPECT_FALSE(send(QEvent::MouseButtonPress, {200, 150}, Qt::LeftButton, Qt::LeftButton));
    QCursor::setPos(m_dialog.mapToGlobal(QPoint(260, 190)));
    QMouseEvent move(QEvent::MouseMove, {260, 190}, m_dialog.mapToGlobal(QPoint(260, 190)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(m_dialog.resizeHandler()->eventFilter(&m_dialog, &move));
    // a move or resize asked for shows in the geometry at once; the events may have posted more
    vt::test::PumpFor(std::chrono::milliseconds(0));
    EXPECT_EQ(m_dialog.geometry(), QRect(300, 200, 400, 300));
}

TEST_F(ResizeTest, RightButtonAndDisabledHandlerPassEverythingOn) {
    hover({5, 150});
    EXPECT_FALSE(send(QEvent::MouseButtonPress, {5, 150}, Qt::RightButton, Qt::RightButton));
    m_dialog.setResizeEnabled(false);
    // Disabling has to reset the cursor at once, though the pointer still rests on the edge and no
    // further move has come.
    EXPECT_EQ(m_dialog.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(hover({5, 150}), Qt::ArrowCursor);
    EXPECT_FALSE(send(QEvent::MouseButtonPress, {5, 150}, Qt::LeftButton, Qt::LeftButton));
}

TEST_F(ResizeTest, MaximisedDialogIgnoresTheMouse) {
    m_dialog.showMaximized();
    ASSERT_TRUE(vt::test::PumpUntil([this] { return m_dialog.pos() == m_dialog.getMaxRect().topLeft(); }));
    // The geometry itself is recorded as the reference, since the wait above compares only the
    // position.
    const QRect max = m_dialog.geometry();
    // The same point near the left edge would start a resize in the normal state.
    EXPECT_FALSE(send(QEvent::MouseButtonPress, {5, 150}, Qt::LeftButton, Qt::LeftButton));
    vt::test::PumpFor(std::chrono::milliseconds(0));  // as above: a change would show at once
    EXPECT_EQ(m_dialog.geometry(), max);
}

TEST(SmartMinSizeTest, FollowsPolicyHintsAndLimits) {
    // Feeds the overload that takes plain values, so no widget or layout is needed to test the
    // rules.
    struct Case {
        // A zero in min leaves that direction without an explicit minimum: with the Ignored policy
        // and min {0, 30} the width stays 0 while the height becomes 30.
        QSize hint, minHint, min, max;
        QSizePolicy policy;
        QSize expected;
    } cases[] = {
        // Shrinkable: the minimum hint.
        {{100, 50},
         {40, 20},
         {0, 0},
         {1000, 1000},
         {QSizePolicy::Preferred, QSizePolicy::Preferred},
         {40, 20}},
        // Fixed: the larger of the hints.
        {{100, 50}, {40, 20}, {0, 0}, {1000, 1000}, {QSizePolicy::Fixed, QSizePolicy::Fixed}, {100, 50}},
        // Ignored: nothing; an explicit minimum wins; the maximum bounds.
        {{100, 50}, {40, 20}, {0, 30}, {1000, 1000}, {QSizePolicy::Ignored, QSizePolicy::Ignored}, {0, 30}},
        {{100, 50}, {40, 20}, {0, 0}, {60, 10}, {QSizePolicy::Fixed, QSizePolicy::Fixed}, {60, 10}},
    };
    // The maximum is applied last: Fixed takes 100 x 50 from the hints, and the limit of 60 x 10
    // cuts both directions.
    for (const Case& c : cases)
        EXPECT_EQ(smartMinSize(c.hint, c.minHint, c.min, c.max, c.policy), c.expected);
}

}  // namespace

namespace {

// The keyboard mode on a plain window whose handler may move it.
TEST(ResizeKeyboardTest, ArrowKeysMoveAndResize) {
    QWidget window;
    window.setGeometry(300, 200, 200, 100);
    auto* handler = new QWidgetResizeHandlerI(&window);
    ASSERT_TRUE(vt::test::ShowAndWait(&window));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return window.geometry() == QRect(300, 200, 200, 100); }));

    // The geometry must be settled by now, as mapToGlobal depends on it. The point is the middle
    // of the 200 x 100 window.
    QCursor::setPos(window.mapToGlobal(QPoint(100, 50)));
    ASSERT_TRUE(handler->doMove());
    EXPECT_TRUE(handler->isMove());
    // A plain arrow key moves by 8 pixels, from 300 to 308; with Ctrl held, as below, the step is
    // 1 pixel.
    QTest::keyClick(&window, Qt::Key_Right);
    EXPECT_TRUE(vt::test::PumpUntil([&] { return window.pos() == QPoint(308, 200); })) << window.pos().x();
    QTest::keyClick(&window, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_TRUE(vt::test::PumpUntil([&] { return window.pos() == QPoint(308, 201); })) << window.pos().y();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(handler->isMove());

    // The cursor in the lower right quarter resizes by that corner.
    QCursor::setPos(window.mapToGlobal(QPoint(150, 80)));
    // The corner is chosen from the cursor position: (150, 80) lies right of and below the middle
    // at (100, 50).
    ASSERT_TRUE(handler->doResize());
    EXPECT_EQ(handler->mode(), QWidgetResizeHandlerI::BottomRight);
    EXPECT_EQ(window.cursor().shape(), Qt::SizeFDiagCursor);
    QTest::keyClick(&window, Qt::Key_Right);
    EXPECT_TRUE(vt::test::PumpUntil([&] { return window.width() == 208; })) << window.width();
    // Resizing by the lower right corner widens the window from 200 to 208 and leaves its origin
    // alone.
    EXPECT_EQ(window.pos(), QPoint(308, 201));
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_FALSE(handler->isResize());
}

}  // namespace
