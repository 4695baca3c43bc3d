// The area frame under Xvfb (1920 x 1080): placed around an area, moved by its tab and resized by
// its edges with mouse events as the window system delivers them, and its hint.
#include <cmath>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopWidget>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSignalSpy>

#include "MeetingWindowsFixture.h"
#include "confera_share_logic/ShareAreaRules.h"
#include "confera_share_windows/CShareAreaDlg.h"
#include "qtutil/NBIniDatFile.h"
#include "testing/EventLoop.h"
#include "testing/WindowWaits.h"
#include "ui_controls/CToolTip.h"
#include "ui_controls/QClickedLabel.h"

namespace {

// Counts the paints of the widgets it filters.
struct PaintCount : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

const QRect kSharedArea(640, 360, 640, 360);

class ShareAreaDlgTest : public meetingwindowstest::MeetingWindowsTest {
protected:
    static int shareInfo() { return qtutil::NBIniDatFile::instance().readInt("showShareInfo", 0, "CFG"); }
    // Places the frame as the control bar does and waits until it shows.
    void place(const QRect& area = kSharedArea) {
        m_frame.setGeometry(confera::shareAreaOuterRect(area));
        ASSERT_TRUE(vt::test::ShowAndWait(&m_frame));
    }
    // A press at from (frame coordinates), moves by each step of delta in turn, a release.
    void drag(QPoint from, QPoint delta, int steps = 3) {
        vt::test::SendMouse(&m_frame, QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int i = 1; i <= steps; ++i)
            vt::test::SendMouse(&m_frame, QEvent::MouseMove, from + delta * i / steps, Qt::LeftButton);
        vt::test::SendMouse(&m_frame, QEvent::MouseButtonRelease, from + delta, Qt::NoButton);
    }
    QPoint tabCentre() const { return confera::shareAreaTabRect(m_frame.size()).center(); }
    QPoint rightEdge() const { return QPoint(m_frame.width() - 3, m_frame.height() / 2); }

    CShareAreaDlg m_frame;
};

TEST_F(ShareAreaDlgTest, PlacedAroundTheAreaAsAToolFrameWithTheHint) {
    ASSERT_EQ(QApplication::desktop()->geometry().size(), QSize(1920, 1080));
    EXPECT_DOUBLE_EQ(m_frame.desktopRatio(), 1920.0 / 1080.0);
    EXPECT_EQ(m_frame.minimumSize(), QSize(260, 146));
    const Qt::WindowFlags flags = m_frame.windowFlags();
    EXPECT_EQ(m_frame.windowType(), Qt::Tool);
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    EXPECT_TRUE(m_frame.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(m_frame.hasMouseTracking());

    place();
    EXPECT_EQ(m_frame.geometry(), QRect(636, 346, 648, 378));
    EXPECT_EQ(m_frame.shareRect(), kSharedArea);
    // Only the painted parts take the mouse.
    EXPECT_TRUE(m_frame.mask().contains(QPoint(324, 5)));
    EXPECT_FALSE(m_frame.mask().contains(QPoint(324, 200)));

    ui_controls::CToolTip* hint = m_frame.hintTip();
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->label()->text(), "Here resizable.");
    EXPECT_EQ(hint->anchor(), QPoint(641, 358));
    EXPECT_EQ(hint->tipStyle().showTime, -1);
    EXPECT_EQ(hint->tipStyle().closeOnClick, 0);
    EXPECT_TRUE(hint->windowFlags() & Qt::WindowStaysOnTopHint);
    m_frame.hide();
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(shareInfo(), 0);
}

TEST_F(ShareAreaDlgTest, TheTabMovesTheFrameAndKeepsTheHint) {
    place();
    QSignalSpy updates(&m_frame, &CShareAreaDlg::s_updateShareRt);
    drag(tabCentre(), QPoint(-120, 45));
    EXPECT_EQ(m_frame.geometry(), QRect(516, 391, 648, 378));
    ASSERT_EQ(updates.size(), 3);
    EXPECT_EQ(updates[0][0].toRect(), QRect(600, 375, 640, 360));
    EXPECT_EQ(updates[2][0].toRect(), QRect(520, 405, 640, 360));
    EXPECT_EQ(updates[2][0].toRect(), m_frame.shareRect());
    EXPECT_TRUE(m_frame.hintTip()->isVisible());
    EXPECT_EQ(shareInfo(), 0);
    EXPECT_EQ(m_frame.cursor().shape(), Qt::SizeAllCursor);
}

TEST_F(ShareAreaDlgTest, AnEdgeResizesAtTheDesktopRatioAndHidesTheHintForGood) {
    place(QRect(404, 304, 792, 432));  // a frame of 800 x 450, the desktop's 16:9
    ASSERT_EQ(m_frame.size(), QSize(800, 450));
    QSignalSpy updates(&m_frame, &CShareAreaDlg::s_updateShareRt);
    drag(rightEdge(), QPoint(160, -30));
    EXPECT_EQ(m_frame.geometry(), QRect(400, 290, 960, 540));
    ASSERT_EQ(updates.size(), 3);
    EXPECT_EQ(updates.last()[0].toRect(), QRect(404, 304, 952, 522));
    EXPECT_FALSE(m_frame.hintTip()->isVisible());
    EXPECT_EQ(shareInfo(), 1);
    EXPECT_EQ(m_frame.cursor().shape(), Qt::SizeHorCursor);

    // The bottom-left corner's mark, then the top edge: each keeps the ratio and its opposite corner.
    drag(QPoint(2, m_frame.height() - 2), QPoint(97, 0));
    EXPECT_EQ(m_frame.geometry(), QRect(497, 290, 863, 486));
    drag(QPoint(200, 13), QPoint(0, 54));
    EXPECT_EQ(m_frame.geometry(), QRect(593, 344, 767, 432));
    EXPECT_LE(std::abs(m_frame.width() - m_frame.height() * m_frame.desktopRatio()), 2.0);

    // Shown again, the frame has no hint any more.
    m_frame.hide();
    ASSERT_TRUE(vt::test::ShowAndWait(&m_frame));
    EXPECT_FALSE(m_frame.hintTip()->isVisible());
}

TEST_F(ShareAreaDlgTest, NeverNarrowerThanTheMinimum) {
    place();
    drag(rightEdge(), QPoint(-2000, 0), 4);
    EXPECT_EQ(m_frame.geometry(), QRect(636, 346, 260, 146));
    EXPECT_EQ(m_frame.shareRect(), QRect(640, 360, 252, 128));
}

TEST_F(ShareAreaDlgTest, OnlyTheLeftButtonOnAHandleDrags) {
    place();
    QSignalSpy updates(&m_frame, &CShareAreaDlg::s_updateShareRt);
    const QRect before = m_frame.geometry();
    // The right button, then a press inside where nothing is grabbed.
    QMouseEvent press(QEvent::MouseButtonPress, tabCentre(), m_frame.mapToGlobal(tabCentre()),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&m_frame, &press);
    vt::test::SendMouse(&m_frame, QEvent::MouseMove, tabCentre() + QPoint(50, 50), Qt::RightButton);
    drag(QPoint(300, 200), QPoint(50, 50));
    // A move without a press only sets the cursor.
    m_frame.setCursor(Qt::ArrowCursor);
    vt::test::SendMouse(&m_frame, QEvent::MouseMove, QPoint(300, 200), Qt::NoButton);
    EXPECT_EQ(m_frame.cursor().shape(), Qt::ArrowCursor);
    vt::test::SendMouse(&m_frame, QEvent::MouseMove, QPoint(m_frame.width() - 2, 2), Qt::NoButton);
    EXPECT_EQ(m_frame.cursor().shape(), Qt::SizeBDiagCursor);
    EXPECT_EQ(m_frame.geometry(), before);
    EXPECT_EQ(updates.size(), 0);
    EXPECT_TRUE(m_frame.hintTip()->isVisible());
}

// The picture of confera/doc, saved when VT_SCREENSHOT_DIR is set: the frame over a window.
TEST_F(ShareAreaDlgTest, Picture) {
    QLabel below;
    below.setWindowFlags(Qt::FramelessWindowHint);
    below.setAlignment(Qt::AlignCenter);
    below.setStyleSheet("background: #eef3fb; color: #555555; font-size: 20px;");
    below.setText("The shared area of the screen");
    below.setGeometry(560, 300, 800, 480);
    ASSERT_TRUE(vt::test::ShowAndWait(&below));
    place(QRect(640, 360, 640, 360));
    ASSERT_TRUE(vt::test::WaitShown(m_frame.hintTip()));
    const QByteArray dir = qgetenv("VT_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    // Without a compositor the translucent hint shows black corners on the screen: it is laid over
    // the grab from its own rendering instead.
    ui_controls::CToolTip* hint = m_frame.hintTip();
    const QPixmap hintPicture = hint->grab();
    const QPoint hintPos = hint->pos() - QPoint(560, 300);
    // The area under the hint is painted again once the X server exposes it.
    PaintCount repainted;
    below.installEventFilter(&repainted);
    hint->hide();
    vt::test::PumpUntil([&] { return repainted.count > 0; }, std::chrono::seconds(3));
    QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, 560, 300, 800, 480);
    QPainter(&shot).drawPixmap(hintPos, hintPicture);
    shot.save(QString::fromLocal8Bit(dir) + "/share-area-frame.png");
}

}  // namespace
