// The capture window over a real X server: a known picture on the screen, a region of it dragged
// and taken to the clipboard; Escape, the right button and "取消" end without a picture.
#include <QApplication>
#include <QPainter>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

#include "screenshot/ScrnCapWnd.h"
#include "testing/EventLoop.h"

namespace {

// A window of two colours at a known place: red on the left half, blue on the right.
class Target : public QWidget {
public:
    Target() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint) {
        // On the screen x 100 to 199 is red and 200 to 299 blue, both from y 100 to 199; bypassing
        // the window manager keeps it from moving the window.
        setGeometry(100, 100, 200, 100);
        setAutoFillBackground(true);
        show();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(0, 0, 100, 100, Qt::red);
        p.fillRect(100, 0, 100, 100, Qt::blue);
    }
};

// Gives a test the coloured target on the screen and an empty clipboard. result stays empty until
// the capture calls done, which tells "not called" from "called with false".
class CaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        QApplication::clipboard()->clear();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));
        // Exposed does not yet mean painted on the screen, and the capture copies what the screen
        // shows.
        QTest::qWait(50);
    }
    void TearDown() override {
        if (CScrnCapWnd* wnd = CScrnCapWnd::Running())
            wnd->Cancel();
        // The window goes through deleteLater; sending the deferred delete now clears Running(),
        // without which the next Start would be refused.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Starts a capture and waits for its window.
    CScrnCapWnd* Start() {
        if (!CScrnCapWnd::Start([this](bool taken) { result = taken; }))
            return nullptr;
        // Start only sets a timer, so the window appears once events are processed.
        vt::test::PumpUntil([] { return CScrnCapWnd::Running() && CScrnCapWnd::Running()->isVisible(); });
        return CScrnCapWnd::Running();
    }
    // The points are in w's coordinates. The release computes the region again from the press
    // point, so a drag by (60, 40) inside the window selects 60 x 40 whatever the moves in
    // between.
    static void Drag(QWidget* w, QPoint from, QPoint to) {
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(w, (from + to) / 2);
        QTest::mouseMove(w, to);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
    }

    Target target;
    std::optional<bool> result;
};

TEST_F(CaptureTest, ADraggedRegionGoesToTheClipboardWithWhatWasOnTheScreen) {
    CScrnCapWnd* wnd = Start();
    ASSERT_NE(wnd, nullptr);
    EXPECT_FALSE(CScrnCapWnd::Start([](bool) {})) << "one capture at a time";
    // across both halves of the target: 60 x 40 from (170, 130)
    const QPoint from = QPoint(170, 130) - wnd->geometry().topLeft();
    // The window's origin was subtracted from the screen position because the desktop's top-left
    // need not be (0, 0).
    Drag(wnd, from, from + QPoint(60, 40));
    EXPECT_EQ(wnd->Selection().size(), QSize(60, 40));
    auto* finish = wnd->findChild<QPushButton*>("ScrnCapFinish");
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(finish->isVisible());
    QTest::mouseClick(finish, Qt::LeftButton);
    // The click runs Finish and done before it returns, so nothing has to be waited for.
    ASSERT_EQ(result, std::optional<bool>(true));
    const QImage picture = QApplication::clipboard()->image();
    ASSERT_EQ(picture.size(), QSize(60, 40));
    // The colours meet at screen x 200, column 30 of the picture: column 5 is x 175, column 55 is
    // x 225.
    EXPECT_EQ(QColor(picture.pixel(5, 20)), QColor(Qt::red));
    EXPECT_EQ(QColor(picture.pixel(55, 20)), QColor(Qt::blue));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(CScrnCapWnd::Running(), nullptr);
}

TEST_F(CaptureTest, EnterAndADoubleClickInTheRegionTakeIt) {
    for (bool byKey : {true, false}) {
        // A true left over from the key's round would hide a double-click that does nothing.
        result.reset();
        CScrnCapWnd* wnd = Start();
        ASSERT_NE(wnd, nullptr);
        const QPoint from = QPoint(110, 110) - wnd->geometry().topLeft();
        Drag(wnd, from, from + QPoint(20, 20));
        if (byKey)
            QTest::keyClick(wnd, Qt::Key_Return);
        else
            QTest::mouseDClick(wnd, Qt::LeftButton, Qt::NoModifier, from + QPoint(10, 10));
        EXPECT_EQ(result, std::optional<bool>(true)) << byKey;
        EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(20, 20)) << byKey;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CaptureTest, EscapeCancelAndTheRightButtonEndWithoutAPicture) {
    enum class End { Escape, Cancel, RightButton };
    for (End end : {End::Escape, End::Cancel, End::RightButton}) {
        result.reset();
        CScrnCapWnd* wnd = Start();
        ASSERT_NE(wnd, nullptr);
        const QPoint from = QPoint(120, 120) - wnd->geometry().topLeft();
        // The region makes the buttons visible for the cancel case and gives the first right click
        // something to clear.
        Drag(wnd, from, from + QPoint(30, 30));
        switch (end) {
        case End::Escape: QTest::keyClick(wnd, Qt::Key_Escape); break;
        case End::Cancel:
            QTest::mouseClick(wnd->findChild<QPushButton*>("ScrnCapCancel"), Qt::LeftButton);
            break;
        case End::RightButton:
            // the first clears the region, the second ends
            QTest::mouseClick(wnd, Qt::RightButton, Qt::NoModifier, from);
            EXPECT_TRUE(wnd->Selection().isEmpty());
            EXPECT_FALSE(result.has_value());
            QTest::mouseClick(wnd, Qt::RightButton, Qt::NoModifier, from);
            break;
        }
        EXPECT_EQ(result, std::optional<bool>(false)) << static_cast<int>(end);
        // SetUp emptied the clipboard, and in the window only Finish puts an image there.
        EXPECT_TRUE(QApplication::clipboard()->image().isNull());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(CScrnCapWnd::Running(), nullptr);
    }
}

}  // namespace
