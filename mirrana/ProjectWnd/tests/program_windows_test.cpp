// Sharing a program: the chooser and the borders against another X client (vt-program-windows),
// whose two titled windows, tool window and owned dialog are the program being shared.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "ProjectWnd/ProgramWindows.h"
#include "ProjectWnd/SearchWindows.h"
#include "ProjectWnd/ShareWindows.h"
#include "ProjectWndLogic/ShareGeometry.h"
#include "ProjectWndTestUtil.h"
#include "dui/TestDriver.h"
#include "testing/ProgramWindowsDriver.h"
#include "testing/TempEnv.h"

using namespace DuiLib;

namespace {

// Has to match the skin, in logical pixels. The scaled check multiplies it by the screen factor: 4
// becomes 8 device pixels at scale 2.
constexpr int kProgramBorderSkinWidth = 4;  // mirrana/skin/ProgramBorderWnd.xml

// The shared program: another process with windows of its own, driven line by line.
class SharedProgramHelper : public vt::test::ProgramWindowsDriver {
public:
    SharedProgramHelper() : ProgramWindowsDriver(VT_PROGRAM_WINDOWS) {}
    uint32_t pid() const { return uint32_t(processId()); }
};

// Runs check inside the next modal chooser of the windows, once it shows.
void InsideNextChooser(const CProjectWindows& windows, std::function<void(HWND)> check) {
    // The chooser is modal, so the click that opens it does not return until it closes. A timer
    // polling every 20 ms runs inside that nested event loop and can reach the chooser. Call this
    // before the click, and keep whatever check captures by reference alive until the click
    // returns.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, check, &windows] {
        HWND chooser = windows.ProgramChooser();
        if (!chooser || !IsWindowVisible(chooser))
            return;
        // Stopped before check runs, because check pumps events itself and a live timer would
        // start it a second time.
        timer->stop();
        // Deletion is deferred since the timer is still emitting the signal being handled.
        timer->deleteLater();
        check(chooser);
    });
    timer->start(20);
}

// Each row keeps its window id as its tag. Row order is preserved, so a position in the result is
// also the index SelectItem takes. A missing list gives an empty result.
std::vector<uint32_t> ChooserWindows(CTestDriver& d) {
    std::vector<uint32_t> out;
    auto* list = dynamic_cast<CListUI*>(d.Find("program_list"));
    for (int i = 0; list && i < list->GetCount(); ++i)
        out.push_back(static_cast<uint32_t>(list->GetItemAt(i)->GetTag()));
    return out;
}

// Returns -1 for a window that is not offered; with rows {A, B}, B gives 1. Look the index up
// again after the list changes, because rows shift.
int ChooserIndexOf(CTestDriver& d, uint32_t window) {
    const std::vector<uint32_t> windows = ChooserWindows(d);
    auto it = std::find(windows.begin(), windows.end(), window);
    return it == windows.end() ? -1 : int(it - windows.begin());
}

// A border shown around its target, directly below it.
bool BorderFrames(const CProgramBorders& borders, uint32_t target) {
    HWND border = borders.BorderOf(target);
    RECT at, framed;
    if (!border || !IsWindowVisible(border) || !GetWindowRect(border, &at) ||
        !GetTopWindowRect(target, &framed))
        return false;
    // The expected rectangle comes from the same function the production code offers, so this
    // checks that the border was placed there, not the geometry itself.
    const RECT want = BorderRectOf(framed, kProgramBorderSkinWidth);
    if (at.left != want.left || at.top != want.top || at.right != want.right || at.bottom != want.bottom)
        return false;
    const std::vector<uint32_t> stack = ListTopWindows();
    auto t = std::find(stack.begin(), stack.end(), target);
    // The entry right after the target in the stack must be its border. Any other window between
    // the two fails the check.
    return t != stack.end() && t + 1 != stack.end() && *(t + 1) == borders.NativeOf(target);
}

// The same in the X server's pixels on a screen of the given scale: the ring's inner edge lies on
// the target's frame or under it by less than one logical pixel.
bool BorderFramesScaled(const CProgramBorders& borders, uint32_t target, double factor) {
    const uint32_t border = borders.NativeOf(target);
    RECT at, framed;
    if (!border || !IsTopWindowVisible(border) || !GetTopWindowRect(border, &at) ||
        !GetTopWindowRect(target, &framed))
        return false;
    // All sums here are in device pixels, so the ring width is scaled first.
    const double ring = kProgramBorderSkinWidth * factor;
    // Measures how far the ring's inner edge reaches under the frame; inwards is 1 for left and
    // top, -1 for right and bottom. At factor 2 with a frame edge at 151, a border starting at 143
    // gives 0 and one at 144 gives 1, both accepted. Starting at 142 leaves a gap (-1) and 145
    // reaches too far (2). At factor 1 the whole-pixel edges must match exactly.
    auto onEdge = [&](double inner, LONG edge, int inwards) {
        const double under = (inner - edge) * inwards;
        return under >= 0 && under < factor;
    };
    if (!onEdge(at.left + ring, framed.left, 1) || !onEdge(at.top + ring, framed.top, 1) ||
        !onEdge(at.right - ring, framed.right, -1) || !onEdge(at.bottom - ring, framed.bottom, -1))
        return false;
    const std::vector<uint32_t> stack = ListTopWindows();
    auto t = std::find(stack.begin(), stack.end(), target);
    return t != stack.end() && t + 1 != stack.end() && *(t + 1) == border;
}

// Opens real share options over a recording service, with a second process as the shared program.
// The service only records calls and does not answer a start with a message, so tests post the
// MSG_REFLECT messages themselves. Member order matters: windows holds a reference to service, and
// told refers into windows.
class ProgramWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../");
        ASSERT_TRUE(program.start());
        // The options window reads the current box while it initialises, so the box is filled in
        // before the window is shown.
        service.current.dispName = "会议室A";
        service.current.boxId = "BX01";
        windows.ShowShareOptions();
        ASSERT_NE(windows.ShareOptions(), nullptr);
        ASSERT_TRUE(CTestDriver::WaitFor([this] { return IsWindowVisible(windows.ShareOptions()); }));
    }
    void TearDown() override {
        // Windows and borders close through the event loop, so this waits until they are gone
        // while the service and the helper process still exist.
        windows.CloseShareOptions();
        CTestDriver::WaitFor(
            [this] { return !windows.ShareOptions() && windows.Borders().Targets().empty(); });
        // Delivers pending deleteLater requests now, so that they do not carry over into the next
        // test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Judges by the buttons the user sees, so it covers SetButtons and not just the calls the
    // service recorded.
    bool Sharing(CTestDriver& d) { return d.IsVisible("stop_share_btn") && !d.IsVisible("start_share_btn"); }

    vt::test::TempEnv env;
    SharedProgramHelper program;
    RecordingProjectionService service;
    RecordingProjectWindows windows{service};
    std::vector<std::string>& told = windows.told;
};

}  // namespace

// Nearly the whole scenario runs inside the chooser: a start without a selection, one with a
// window that has since closed, then a valid one. The first two must leave the chooser open and
// start nothing.
TEST_F(ProgramWindowsTest, TheChooserOffersTitledUnownedWindowsAndRefusesAClosedOne) {
    CTestDriver d(windows.ShareOptions());
    d.Click("share_program");
    ASSERT_TRUE(d.IsSelected("share_program"));
    // Proves that the checks ran; a chooser that never appeared or closed early would otherwise
    // pass unnoticed.
    bool checked = false;
    InsideNextChooser(windows, [&](HWND chooser) {
        CTestDriver c(chooser);
        const uint32_t first = program.window("first"), second = program.window("second");
        // Waits until the list has been laid out, since its position is still empty right after
        // the window shows.
        CTestDriver::WaitFor([&] { return c.GetPos("program_list").bottom > 0; });
        EXPECT_GE(ChooserIndexOf(c, first), 0);
        EXPECT_GE(ChooserIndexOf(c, second), 0);
        EXPECT_EQ(ChooserIndexOf(c, program.window("tool")), -1);
        EXPECT_EQ(ChooserIndexOf(c, program.window("owned")), -1);
        c.SaveDocGrab("projection-program-chooser");

        c.Click("start_share_btn");
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], "请先选择您要共享的程序");

        auto* list = dynamic_cast<CListUI*>(c.Find("program_list"));
        ASSERT_NE(list, nullptr);
        const int count = list->GetCount();
        ASSERT_TRUE(list->SelectItem(ChooserIndexOf(c, second)));
        // The window goes away while its row is still listed and selected, so the next click acts
        // on a stale row.
        ASSERT_TRUE(program.command("close second"));
        c.Click("start_share_btn");
        ASSERT_EQ(told.size(), 2u);
        EXPECT_EQ(told[1], "窗口已关闭，请重新选择");
        // Exactly one row disappears: the list is refreshed without losing the other windows.
        EXPECT_EQ(list->GetCount(), count - 1);
        EXPECT_EQ(ChooserIndexOf(c, second), -1);
        EXPECT_EQ(service.starts, 0);

        ASSERT_TRUE(list->SelectItem(ChooserIndexOf(c, first)));
        c.Click("start_share_btn");
        checked = true;
    });
    d.Click("start_share_btn");  // returns once the chooser has closed
    ASSERT_TRUE(checked);
    EXPECT_EQ(windows.ProgramChooser(), nullptr);
    ASSERT_EQ(service.programs.size(), 1u);
    EXPECT_EQ(service.programs[0], program.window("first"));
    // The recording service looks up the owning process of the chosen window, so this ties the
    // window id to the helper process.
    EXPECT_EQ(service.sharedProcess, program.pid());
    EXPECT_EQ(service.starts, 1);
    ASSERT_EQ(service.priorities.size(), 1u);
    // No priority option was clicked, so this pins the default selection of the skin.
    EXPECT_FALSE(service.priorities[0]);
}

// Skips the chooser: the target is given to the service directly and a posted started message sets
// the options window going. From there its own timer has to notice what the program does.
TEST_F(ProgramWindowsTest, BordersFollowTheProgramsWindowsUntilItExits) {
    CTestDriver d(windows.ShareOptions());
    d.Click("share_program");
    const uint32_t first = program.window("first"), second = program.window("second");
    // Hidden before sharing starts, so the first tick already finds it hidden.
    ASSERT_TRUE(program.command("hide second"));
    service.ShareProgram(first);
    ASSERT_EQ(service.sharedProcess, program.pid());

    // Started: a border at once for every shown window of the program, none for the hidden one.
    PostMessage(windows.ShareOptions(), MSG_REFLECT_SHARE_STARTED, 0, 0);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return BorderFrames(windows.Borders(), first); }));
    EXPECT_TRUE(Sharing(d));
    // Borders cover more than the chooser offers: the tool window is not selectable but still
    // belongs to the shared process.
    EXPECT_TRUE(windows.Borders().BorderOf(program.window("tool")) != nullptr);
    EXPECT_EQ(windows.Borders().BorderOf(second), nullptr);

    // Shown again, moved: the ticks follow.
    ASSERT_TRUE(program.command("show second"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return BorderFrames(windows.Borders(), second); }));
    // No message announces the move, so the border can only catch up on a later tick.
    ASSERT_TRUE(program.command("move first 150 140 400 280"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return BorderFrames(windows.Borders(), first); }));
    if (const char* dir = std::getenv("VT_SCREENSHOT_DIR"); dir && *dir) {
        RECT r;
        ASSERT_TRUE(GetWindowRect(windows.Borders().BorderOf(first), &r));
        // Grabs 20 pixels of surroundings on each side, hence 40 more in width and height.
        QGuiApplication::primaryScreen()
            ->grabWindow(0, r.left - 20, r.top - 20, r.right - r.left + 40, r.bottom - r.top + 40)
            .save(QString::fromUtf8(dir) + "/projection-program-border.png", "PNG");
    }

    // Hidden: its border hides; closed: its border closes.
    ASSERT_TRUE(program.command("hide second"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindowVisible(windows.Borders().BorderOf(second)); }));
    ASSERT_TRUE(program.command("close second"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return windows.Borders().BorderOf(second) == nullptr; }));
    EXPECT_NE(windows.Borders().BorderOf(first), nullptr);
    EXPECT_TRUE(told.empty());

    // The program exits: the share stops, the borders go, the user is told.
    ASSERT_TRUE(program.quit());
    // Tell comes after the stop and the button change in React, so once the text arrives the
    // checks below need no waiting of their own.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !told.empty(); }));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "您所共享的程序已退出");
    // One stop and one message also show that the timer ended; otherwise each further tick would
    // report the exit again.
    EXPECT_EQ(service.stops, 1);
    EXPECT_FALSE(Sharing(d));
    EXPECT_TRUE(CTestDriver::WaitFor([this] { return windows.Borders().Targets().empty(); }));
}

// In the X server's pixels at the toolkit's scale, which a second run of this case sets to 2
// (QT_SCALE_FACTOR, see CMakeLists.txt): a border around a window at odd coordinates, and after it
// moves.
TEST_F(ProgramWindowsTest, BordersSitOnTheFramesAtTheScreensScale) {
    const double factor = QGuiApplication::primaryScreen()->devicePixelRatio();
    if (const char* scale = std::getenv("QT_SCALE_FACTOR"); scale && *scale) {
        // Makes sure the requested scale really took effect, as a run that silently stayed at 1
        // would prove nothing about scaling.
        ASSERT_EQ(factor, std::atof(scale));
    }
    CTestDriver d(windows.ShareOptions());
    d.Click("share_program");
    const uint32_t first = program.window("first");
    // Odd values do not divide evenly at scale 2: 151 device pixels are 75.5 logical ones. This is
    // where rounding could open a gap between ring and frame.
    ASSERT_TRUE(program.command("move first 151 141 401 281"));
    service.ShareProgram(first);
    PostMessage(windows.ShareOptions(), MSG_REFLECT_SHARE_STARTED, 0, 0);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return BorderFramesScaled(windows.Borders(), first, factor); }));
    ASSERT_TRUE(program.command("move first 300 201 250 179"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return BorderFramesScaled(windows.Borders(), first, factor); }));
}

// Covers two ways to end the borders: a stopped message, which leaves the options window open, and
// closing that window. Starting again in between shows that a stop does not prevent new borders.
TEST_F(ProgramWindowsTest, StoppingOrClosingTheOptionsEndsTheBorders) {
    CTestDriver d(windows.ShareOptions());
    d.Click("share_program");
    service.ShareProgram(program.window("first"));
    PostMessage(windows.ShareOptions(), MSG_REFLECT_SHARE_STARTED, 0, 0);
    ASSERT_TRUE(
        CTestDriver::WaitFor([&] { return BorderFrames(windows.Borders(), program.window("first")); }));
    PostMessage(windows.ShareOptions(), MSG_REFLECT_SHARE_STOPPED, 0, 0);
    ASSERT_TRUE(CTestDriver::WaitFor([this] { return windows.Borders().Targets().empty(); }));

    PostMessage(windows.ShareOptions(), MSG_REFLECT_SHARE_STARTED, 0, 0);
    ASSERT_TRUE(
        CTestDriver::WaitFor([&] { return BorderFrames(windows.Borders(), program.window("second")); }));
    windows.CloseShareOptions();
    ASSERT_TRUE(CTestDriver::WaitFor(
        [this] { return !windows.ShareOptions() && windows.Borders().Targets().empty(); }));
    // The count stays at one although sharing ended twice, because stopping keeps the connection
    // and closing the options drops it.
    EXPECT_EQ(service.disconnects, 1);
}

// The message arrives while the modal chooser blocks the click. The options window must still
// handle it, close the chooser so the click can return, then close itself and show the search box.
TEST_F(ProgramWindowsTest, ALostConnectionClosesTheChooser) {
    CTestDriver d(windows.ShareOptions());
    d.Click("share_program");
    bool posted = false;
    InsideNextChooser(windows, [&](HWND) {
        // Posted, not sent, so this callback returns before the reaction closes the chooser.
        PostMessage(windows.ShareOptions(), MSG_REFLECT_DISCONNECTED, 0, 0);
        posted = true;
    });
    d.Click("start_share_btn");  // returns once the chooser has closed
    ASSERT_TRUE(posted);
    ASSERT_TRUE(CTestDriver::WaitFor([this] { return !windows.ShareOptions() && windows.SearchBox(); }));
    EXPECT_EQ(windows.ProgramChooser(), nullptr);
    EXPECT_EQ(told, std::vector<std::string>{"连接已断开"});
    EXPECT_EQ(service.starts, 0);
    // The service is disconnected even though the connection was already lost, since destroying
    // the options window does it regardless of the cause.
    EXPECT_EQ(service.disconnects, 1);
    // TearDown closes just the share options, so the search box opened by this test is closed
    // here.
    windows.CloseSearchBox();
    ASSERT_TRUE(CTestDriver::WaitFor([this] { return !windows.SearchBox(); }));
}
