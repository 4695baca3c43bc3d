// The share-option window and the stop confirmation against a recording projection service.
#include <QApplication>
#include <QCoreApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "ProjectWnd/SearchWindows.h"
#include "ProjectWnd/ShareWindows.h"
#include "ProjectWndLogic/ShareGeometry.h"
#include "ProjectWndTestUtil.h"
#include "dui/TestDriver.h"
#include "testing/TempEnv.h"
#include "win/TopWindows.h"

using namespace DuiLib;

namespace {

// Each case starts with a connected box and the share options visible. Clicks are checked through
// the service's counters, and the manager's side is played by messages posted to the window.
class ShareWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../");
        // The box is filled in before the window is shown, because the window takes its title and
        // its connected label from the service's current box.
        service.current.dispName = "会议室A";
        service.current.boxId = "BX01";
        windows.ShowShareOptions();
        ASSERT_NE(windows.ShareOptions(), nullptr);
        ASSERT_TRUE(CTestDriver::WaitFor([this] { return IsWindowVisible(windows.ShareOptions()); }));
    }
    void TearDown() override {
        windows.CloseShareOptions();
        // Cases can end with other windows open: losing the connection brings the search box back,
        // and sharing a part of the screen opens the region frame. All three are closed whether or
        // not the case used them.
        windows.CloseSearchBox();
        windows.CloseSharedRegion();
        CTestDriver::WaitFor(
            [this] { return !windows.ShareOptions() && !windows.SearchBox() && !windows.SharedRegion(); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Clicks stop and answers the confirmation by clicking answer; the dialog's close code.
    void StopAnswering(CTestDriver& d, const std::string& answer) {
        // The click on stop does not return until the dialog is answered, so the answer has to
        // come from a timer started beforehand. Callers rely on this and check the result right
        // after the call.
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [this, timer, answer] {
            HWND dialog = windows.MessageDialog();
            if (!dialog || !IsWindowVisible(dialog))
                return;
            // Stopped before the WaitFor below processes events, or the timer could fire again
            // inside its own handler. It is released with deleteLater because its signal is still
            // being delivered.
            timer->stop();
            timer->deleteLater();
            CTestDriver driver(dialog);
            // Until the dialog is laid out the button has an empty rectangle; a right edge above 0
            // means there is something to click.
            CTestDriver::WaitFor([&] { return driver.GetPos(answer).right > 0; });
            driver.SaveDocGrab("projection-stop-confirm");
            driver.Click(answer);
        });
        timer->start(20);
        d.Click("stop_share_btn");
    }
    // Needs both buttons in the sharing state. A false result says only that this pair is not
    // showing, so it would also cover both buttons being visible at once.
    bool Sharing(CTestDriver& d) { return d.IsVisible("stop_share_btn") && !d.IsVisible("start_share_btn"); }

    vt::test::TempEnv env;
    RecordingProjectionService service;
    RecordingProjectWindows windows{service};
    std::vector<std::string>& told = windows.told;
};

}  // namespace

TEST_F(ShareWindowsTest, NamesTheBoxAndStartsWithThePriority) {
    CTestDriver d(windows.ShareOptions());
    EXPECT_EQ(service.target, windows.ShareOptions());
    EXPECT_EQ(d.GetText("title"), "会议室A");
    EXPECT_EQ(d.GetText("connect_box_lbl"), "已连接：会议室A（BX01）");
    EXPECT_FALSE(Sharing(d));
    d.SaveDocGrab("projection-share-options");

    d.Click("start_share_btn");
    // One click clears the earlier share targets, applies the priority and starts sharing. The
    // counters show that each happened once, not in which order.
    EXPECT_EQ(service.clears, 1);
    ASSERT_EQ(service.priorities.size(), 1u);
    EXPECT_FALSE(service.priorities[0]);  // picture priority: not speed
    EXPECT_EQ(service.starts, 1);
    // The buttons switch on the click itself, without waiting for MSG_REFLECT_SHARE_STARTED. That
    // message, posted at the end of this case, minimises the window and leaves the sharing state
    // alone.
    EXPECT_TRUE(Sharing(d));
    EXPECT_FALSE(d.IsEnabled("share_whole"));

    PostMessage(windows.ShareOptions(), MSG_REFLECT_SHARE_STOPPED, 0, 0);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !Sharing(d); }));
    // The choices are locked while sharing and open again once the share has stopped, so the
    // priority can be changed for the second start.
    EXPECT_TRUE(d.IsEnabled("priority_speed"));
    d.Click("priority_speed");
    ASSERT_TRUE(d.IsSelected("priority_speed"));
    d.Click("start_share_btn");
    ASSERT_EQ(service.priorities.size(), 2u);
    EXPECT_TRUE(service.priorities[1]);

    PostMessage(windows.ShareOptions(), MSG_REFLECT_SHARE_STARTED, 0, 0);
    ASSERT_TRUE(CTestDriver::WaitFor([this] { return IsIconic(windows.ShareOptions()); }));
    EXPECT_TRUE(Sharing(d));
}

TEST_F(ShareWindowsTest, StopAsksFirst) {
    CTestDriver d(windows.ShareOptions());
    d.Click("start_share_btn");
    // Cancelling and closing the dialog both count as no: StopShare is not called and the buttons
    // stay as they are. Only confirming stops the share.
    StopAnswering(d, "cancelBtn");
    EXPECT_EQ(service.stops, 0);
    EXPECT_TRUE(Sharing(d));
    StopAnswering(d, "closebtn");
    EXPECT_EQ(service.stops, 0);
    EXPECT_TRUE(Sharing(d));
    StopAnswering(d, "confirmBtn");
    EXPECT_EQ(service.stops, 1);
    EXPECT_FALSE(Sharing(d));
}

TEST_F(ShareWindowsTest, TheBoxsMessages) {
    CTestDriver d(windows.ShareOptions());
    d.Click("start_share_btn");
    PostMessage(windows.ShareOptions(), MSG_REFLECT_SHARE_FAILED, 11, 0);
    // told is not cleared in this case, so its size tells which message has arrived. The share
    // failure text leaves out its code 11, while the general error shows its 6.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return told.size() == 1; }));
    EXPECT_EQ(told[0], "屏幕共享失败，请稍后再试！");
    EXPECT_TRUE(Sharing(d));  // errors leave the state
    PostMessage(windows.ShareOptions(), MSG_REFLECT_ERROR, 6, 0);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return told.size() == 2; }));
    EXPECT_EQ(told[1], "屏幕共享出现错误(6)，请稍后再试！");

    PostMessage(windows.ShareOptions(), MSG_REFLECT_BOX_STOPPED, 0, 0);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return told.size() == 3; }));
    EXPECT_EQ(told[2], "盒子已停止共享");
    // Unlike the two errors before it, the box ending the share puts the start button back.
    EXPECT_FALSE(Sharing(d));

    // A lost connection: told, the options close (ending sharing and connection), the search is back.
    PostMessage(windows.ShareOptions(), MSG_REFLECT_DISCONNECTED, 0, 0);
    ASSERT_TRUE(CTestDriver::WaitFor([this] { return !windows.ShareOptions() && windows.SearchBox(); }));
    ASSERT_EQ(told.size(), 4u);
    EXPECT_EQ(told[3], "连接已断开");
    // Counted from the start of the case: the box's own stop and the closing window together lead
    // to a single StopShare.
    EXPECT_EQ(service.stops, 1);
    EXPECT_EQ(service.disconnects, 1);
    // The reopened search box has taken over as the target, so later messages from the manager go
    // there and not to the closed window.
    EXPECT_EQ(service.target, windows.SearchBox());
}

TEST_F(ShareWindowsTest, ClosingWhileSharingStopsAndDisconnects) {
    CTestDriver d(windows.ShareOptions());
    d.Click("start_share_btn");
    HWND first = windows.ShareOptions();
    windows.ShowShareOptions();  // shown again, not made twice
    EXPECT_EQ(windows.ShareOptions(), first);
    // Nothing here answers a confirmation: closing the window ends the share and the connection
    // without the question the stop button asks.
    d.Click("closebtn");
    ASSERT_TRUE(CTestDriver::WaitFor([this] { return !windows.ShareOptions(); }));
    EXPECT_EQ(service.stops, 1);
    EXPECT_EQ(service.disconnects, 1);
}

// In the X server's pixels at the toolkit's scale, which a second run of this case sets to 2
// (QT_SCALE_FACTOR, see CMakeLists.txt): the region is the frame's inside where the X server has
// the frame.
TEST_F(ShareWindowsTest, RegionFrameSendsItsRegionInXPixelsAtTheScreensScale) {
    const double factor = QGuiApplication::primaryScreen()->devicePixelRatio();
    // The scale is compared only when the variable is set and not empty; otherwise the screen's
    // own factor is used.
    if (const char* scale = std::getenv("QT_SCALE_FACTOR"); scale && *scale) {
        ASSERT_EQ(factor, std::atof(scale));
    }
    CTestDriver d(windows.ShareOptions());
    d.Click("share_part");
    d.Click("start_share_btn");
    HWND frame = windows.SharedRegion();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return IsWindowVisible(frame); }));
    // Showing the frame may already have sent a region. Clearing the record makes sure the one
    // waited for was sent after the move.
    service.regions.clear();
    ASSERT_TRUE(MoveWindow(frame, 121, 91, 500, 300, TRUE));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !service.regions.empty(); }));
    // The frame's own X window: the shown top-level widget where the frame is.
    RECT logical;
    ASSERT_TRUE(GetWindowRect(frame, &logical));
    // Zero stands for no match. The widget is found by its toolkit geometry, the position just
    // read and the size 500 by 300, and winId then gives its X window.
    uint32_t native = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->geometry() == QRect(logical.left, logical.top, 500, 300))
            native = static_cast<uint32_t>(w->winId());
    }
    ASSERT_NE(native, 0u);
    RECT at;
    // The X server may apply the move later than the toolkit reports it, so the wait is for the
    // native left edge: 242 at a factor of 2.
    ASSERT_TRUE(CTestDriver::WaitFor(
        [&] { return GetTopWindowRect(native, &at) && at.left == std::lround(121 * factor); }));
    // A reference into the vector, valid because no events are processed between here and the last
    // check and so no region can be added.
    const RECT& got = service.regions.back();
    // At a factor of 2 the border is 8 and the toolbar 60. A frame at (242, 182, 1242, 782) then
    // gives the region (250, 250, 1234, 774).
    const LONG border = std::lround(4 * factor), toolbar = std::lround(30 * factor);
    EXPECT_EQ(got.left, at.left + border);
    EXPECT_EQ(got.top, at.top + toolbar + border);
    EXPECT_EQ(got.right, at.right - border);
    EXPECT_EQ(got.bottom, at.bottom - border);
}

TEST_F(ShareWindowsTest, RegionFrameSendsItsRegionOnEveryMove) {
    CTestDriver d(windows.ShareOptions());
    d.Click("share_part");
    ASSERT_TRUE(d.IsSelected("share_part"));
    d.Click("start_share_btn");
    EXPECT_EQ(service.starts, 1);
    EXPECT_TRUE(Sharing(d));
    ASSERT_NE(windows.SharedRegion(), nullptr);
    HWND frame = windows.SharedRegion();
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return IsWindowVisible(frame); }));
    CTestDriver f(frame);
    CTestDriver::WaitFor([&] { return f.GetPos("share_region").bottom > 0; });
    f.SaveDocGrab("projection-region-frame");

    service.regions.clear();
    ASSERT_TRUE(MoveWindow(frame, 120, 90, 500, 300, TRUE));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !service.regions.empty(); }));
    RECT at;
    ASSERT_TRUE(GetWindowRect(frame, &at));
    // For a frame at (120, 90, 620, 390) this gives (124, 124, 616, 386). The 34 checked at the
    // end, 30 plus 4, fixes the top offset without relying on this helper.
    const RECT want = SharedRegionOf(at, 30, 4);  // the skin's toolbar height and region border
    const RECT& got = service.regions.back();
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.top, want.top);
    EXPECT_EQ(got.right, want.right);
    EXPECT_EQ(got.bottom, want.bottom);
    EXPECT_EQ(got.top - at.top, 34);

    // Moves that keep the size: one region for each, the toolbar and the border taken off.
    service.regions.clear();
    const POINT moves[] = {{200, 150}, {260, 170}};
    // Waits after each move until its region has come, so two moves cannot merge into one. The
    // exact count of 2 afterwards rules out extra sends; the move to (200, 150) gives (204, 184,
    // 696, 446).
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(MoveWindow(frame, moves[i].x, moves[i].y, 500, 300, TRUE));
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return service.regions.size() > i; }));
    }
    ASSERT_EQ(service.regions.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(service.regions[i].left, moves[i].x + 4);
        EXPECT_EQ(service.regions[i].top, moves[i].y + 30 + 4);
        EXPECT_EQ(service.regions[i].right, moves[i].x + 500 - 4);
        EXPECT_EQ(service.regions[i].bottom, moves[i].y + 300 - 4);
    }

    // Hit zones: the toolbar drags, the size box resizes, the rest is the frame's inside.
    struct Case {
        // Points are relative to the 500 by 300 frame. With a border of 4, x 497 and y 297 lie in
        // the right and bottom strips; (497, 297) lies in both and must report the corner.
        LONG x, y;
        LRESULT hit;
    } zones[] = {{100, 15, kHitCaption}, {2, 150, kHitLeft},          {497, 150, kHitRight},
                 {250, 297, kHitBottom}, {497, 297, kHitBottomRight}, {250, 150, kHitClient}};
    for (const Case& z : zones) {
        SCOPED_TRACE(std::to_string(z.x) + "," + std::to_string(z.y));
        POINT pt{z.x, z.y};
        // WM_NCHITTEST carries screen coordinates, so the point is converted before it is packed
        // into lParam.
        ClientToScreen(frame, &pt);
        EXPECT_EQ(SendMessage(frame, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)), z.hit);
    }

    // The share stopping closes the frame.
    PostMessage(windows.ShareOptions(), MSG_REFLECT_SHARE_STOPPED, 0, 0);
    ASSERT_TRUE(CTestDriver::WaitFor([this] { return !windows.SharedRegion(); }));
}
