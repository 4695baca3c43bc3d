// Under Xvfb: the frames the box asks for show the painted screen, a shared rectangle or a shared
// window, decoded by the emulator's own decoder.
#include <cstdlib>
#include <mutex>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include "TransCtrlTest.h"
#include "boxemu/BoxEmulator.h"
#include "boxemu/FrameDecoder.h"
#include "carvokit/CarvoSDK.h"
#include "scrivo/Scrivo.h"
#include "testing/EventLoop.h"

// Last: Xlib's macros clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

using vt::test::PumpUntil;

namespace {

// Written as 0x00RRGGBB; grabbed screen pixels have their alpha masked off before they are
// compared with these.
constexpr uint32_t kRed = 0x00FF0000, kBlue = 0x000000FF, kGreen = 0x0000FF00;
constexpr uint32_t kBackground = 0x00CCE8CF;  // the fill outside shared windows

// Paints its left half in one colour and its right half in the other; the same colour twice gives
// a plain window. It is frameless, so the geometry set is exactly the area painted and pixel
// positions can be worked out from it.
class TwoColours : public QWidget {
public:
    TwoColours(QColor a, QColor b) : a_(a), b_(b) { setWindowFlag(Qt::FramelessWindowHint); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(0, 0, width() / 2, height(), a_);
        // The right half takes what the division leaves, so an odd width has no unpainted column.
        p.fillRect(width() / 2, 0, width() - width() / 2, height(), b_);
    }

private:
    QColor a_, b_;
};

// The X server has the window's pixels: the screen shows this colour at (x, y).
bool ScreenShows(int x, int y, uint32_t rgb) {
    // A visible widget may not be painted on the server yet, so one pixel is grabbed again and
    // again until it has the colour. A null grab counts as not yet.
    return PumpUntil([&] {
        const QImage px = QGuiApplication::primaryScreen()->grabWindow(0, x, y, 1, 1).toImage();
        return !px.isNull() && (px.pixel(0, 0) & 0xFFFFFF) == rgb;
    });
}

// Shares parts of a real X screen and compares the decoded frame with known pixels. The window
// covers x 100..399 and y 100..299, red up to x 249 and blue from 250 on; the positions in the
// tests follow from that.
class CaptureTest : public carvotest::TransCtrlTest {
protected:
    CARVOSDK::NetSettings Settings() override {
        CARVOSDK::NetSettings net;
        net.heartbeatMs = 500;
        net.timeoutMs = 5000;
        return net;
    }
    void SetUp() override {
        TransCtrlTest::SetUp();
        // A failed ASSERT in the base SetUp leaves just that function, so it has to be asked for
        // here before going on.
        if (HasFatalFailure())
            return;
        window.setGeometry(100, 100, 300, 200);
        window.show();
        ASSERT_TRUE(PumpUntil([&] { return window.isVisible(); }));
        // One point near each of two opposite corners, so both halves are known to be painted
        // before a capture is asked for.
        ASSERT_TRUE(ScreenShows(110, 110, kRed));
        ASSERT_TRUE(ScreenShows(390, 290, kBlue));
    }
    // Takes the session to sharing step by step: 16 must have come before the start is asked for,
    // and 10 before the capture settings are handed over. Call it once per test, since the waits
    // also accept codes recorded earlier.
    void Share(const CARVOSDK::SSCFG& cfg) {
        CARVOSDK::BOX_MEETING_INFO box;
        box.address = "127.0.0.1";
        // The port field is a signed short: a port such as 50000 is held as -15536, with the same
        // 16 bits.
        box.port = static_cast<short>(emu.tcpPort());
        ctrl().Connect(box);
        ASSERT_TRUE(WaitCode(16));
        ctrl().StartShare();
        ASSERT_TRUE(WaitCode(10));
        ctrl().SetCaptureCfg(cfg);
    }
    // Asks for a frame; the box has decoded it onto its screen.
    void Request(int sn, bool key) {
        // Counted before the request goes out, so that the wait ends on a new frame and not on an
        // earlier one.
        const int before = emu.frames.size();
        emu.Send(81, QVariantMap{{"SN", sn}, {"IFrame", key ? 1 : 0}});
        ASSERT_TRUE(PumpUntil([&] { return emu.frames.size() > before; }, std::chrono::seconds(30)))
            << RecentLog();
        ASSERT_TRUE(emu.refusedFrames.isEmpty()) << emu.refusedFrames.join("; ").toStdString();
        // The frame carries the SN of the request it answers, which ties the picture to this very
        // call.
        EXPECT_EQ(dec.info.sn, sn);
        EXPECT_EQ(emu.frameSessionIds.last(), 77);
    }

    static std::string RecentLog() {
        std::string text(20480, '\0');
        // The buffer is cut to the length read; a negative result becomes an empty text.
        text.resize(std::max(0, ScrivoReadRecent(&text[0], static_cast<int>(text.size()), 1)));
        return text;
    }

    TwoColours window{Qt::red, Qt::blue};
    // A reference to the emulator's one decoder: its size, info and pixels change with every
    // frame, so check them before the next Request.
    const vt::test::FrameDecoder& dec = emu.screen;
};

TEST_F(CaptureTest, WholeScreenFrames) {
    // With no rectangle, window or process set, the whole screen is shared and frame positions
    // equal screen positions.
    CARVOSDK::SSCFG cfg;
    Share(cfg);
    Request(1, true);
    ASSERT_EQ(dec.width, 1920);
    ASSERT_EQ(dec.height, 1080);
    EXPECT_TRUE(dec.info.key());
    EXPECT_EQ(dec.Pixel(110, 150), kRed);
    EXPECT_EQ(dec.Pixel(390, 290), kBlue);

    // The cursor goes with the frame when it moved.
    QCursor::setPos(500, 600);
    // The move has to have arrived before the next frame is asked for, or the frame could go out
    // without it.
    ASSERT_TRUE(PumpUntil([] { return QCursor::pos() == QPoint(500, 600); }));
    Request(2, false);
    ASSERT_TRUE(dec.cursorSent);
    EXPECT_EQ(dec.cursorX, 500);
    EXPECT_EQ(dec.cursorY, 600);

    // After command 82 the last image is coded again: nothing changed, so no block.
    emu.Send(82, {});
    Request(3, false);
    EXPECT_EQ(dec.info.payloadLen, 0u);
}

TEST_F(CaptureTest, SharedRectangleIsExactlyThoseScreenPixels) {
    CARVOSDK::SSCFG cfg;
    // Given as x, y, width, height: screen x 200..399 and y 150..249, which lies wholly inside the
    // window.
    cfg.catchRects.push_back({200, 150, 200, 100});
    Share(cfg);
    Request(1, true);
    ASSERT_EQ(dec.width, 200);
    ASSERT_EQ(dec.height, 100);
    // Screen x 200..249 is red, 250..399 blue, below y 300 the root window.
    EXPECT_EQ(dec.Pixel(0, 0), kRed);
    // The colour edge shows that the cut is exact to the pixel: frame x 49 is screen x 249, the
    // last red column, and 50 is 250, the first blue one.
    EXPECT_EQ(dec.Pixel(49, 99), kRed);
    EXPECT_EQ(dec.Pixel(50, 0), kBlue);
    EXPECT_EQ(dec.Pixel(199, 99), kBlue);
}

TEST_F(CaptureTest, SharedWindowWithAnotherWindowAbove) {
    TwoColours above(Qt::green, Qt::green);
    // Covers x 350..449 and y 250..349, so it hides the shared window's lower right corner, 50 by
    // 50 pixels, and sticks out beyond it.
    above.setGeometry(350, 250, 100, 100);
    above.show();
    ASSERT_TRUE(PumpUntil([&] { return above.isVisible(); }));
    above.raise();
    // This point lies outside the shared window, but green here shows that the upper window has
    // been painted.
    ASSERT_TRUE(ScreenShows(430, 330, kGreen));

    CARVOSDK::SSCFG cfg;
    cfg.catchWindows.push_back(static_cast<unsigned long>(window.winId()));
    Share(cfg);
    Request(1, true);
    ASSERT_EQ(dec.width, 300);
    ASSERT_EQ(dec.height, 200);
    // Frame positions count from the window's own corner: (280, 180) below is screen (380, 280),
    // inside the hidden part.
    EXPECT_EQ(dec.Pixel(10, 10), kRed);
    EXPECT_EQ(dec.Pixel(200, 100), kBlue);
    // The part covered by the other window shows the background fill.
    EXPECT_EQ(dec.Pixel(280, 180), kBackground);
    EXPECT_NE(dec.Pixel(280, 180), kGreen);
}

TEST_F(CaptureTest, SharedProcessCoversAllItsWindows) {
    TwoColours second(Qt::green, Qt::green);
    second.setWindowFlag(Qt::FramelessWindowHint);
    second.setGeometry(600, 400, 100, 50);
    second.show();
    ASSERT_TRUE(PumpUntil([&] { return second.isVisible(); }));
    ASSERT_TRUE(ScreenShows(690, 440, kGreen));
    CARVOSDK::SSCFG cfg;
    // One window stands for its process: the second window is never named, yet it has to be in the
    // picture.
    cfg.catchProcessWindows.push_back(static_cast<unsigned long>(window.winId()));
    Share(cfg);
    Request(1, true);
    // From the first window's corner to the second's far corner; between them the background.
    ASSERT_EQ(dec.width, 600);
    // The corners are (100, 100) and (700, 450), which gives 600 by 350. Pixel (550, 340) is then
    // screen (650, 440) in the second window, and (450, 100) is screen (550, 200), between the
    // two.
    ASSERT_EQ(dec.height, 350);
    EXPECT_EQ(dec.Pixel(0, 0), kRed);
    EXPECT_EQ(dec.Pixel(550, 340), kGreen);
    EXPECT_EQ(dec.Pixel(450, 100), kBackground);
}

// Two monitors side by side; a window on the right one is shared in that monitor's image.
class TwoMonitors {
public:
    // Splits the screen into two monitors of 960 columns each, the left one primary. They are
    // entries in the X server and not in this process, so the destructor has to take them out
    // again for the tests that follow.
    TwoMonitors() : dpy_(XOpenDisplay(nullptr)) {
        for (int i = 0; i < 2; ++i) {
            XRRMonitorInfo* m = XRRAllocateMonitor(dpy_, 0);
            // The name is kept because a monitor is deleted by its name atom.
            m->name = names_[i] = XInternAtom(dpy_, i ? "CARVOTESTR" : "CARVOTESTL", False);
            m->x = i * 960;
            m->width = 960;
            m->height = 1080;
            m->mwidth = 254;
            m->mheight = 286;
            m->primary = i == 0;
            XRRSetMonitor(dpy_, DefaultRootWindow(dpy_), m);
            XRRFreeMonitors(m);
        }
        // Waits until the server has handled the requests, so the test does not go on with the old
        // layout.
        XSync(dpy_, False);
    }
    ~TwoMonitors() {
        for (Atom a : names_)
            XRRDeleteMonitor(dpy_, DefaultRootWindow(dpy_), a);
        XSync(dpy_, False);
        XCloseDisplay(dpy_);
    }

private:
    Display* dpy_;
    Atom names_[2] = {};
};

TEST_F(CaptureTest, WindowOnSecondMonitorIsTranslatedToItsImage) {
    TwoMonitors monitors;
    // The right monitor begins at x 960, so the window, at 1100..1399, lies wholly on it.
    window.move(1100, 100);
    ASSERT_TRUE(ScreenShows(1105, 105, kRed));
    ASSERT_TRUE(ScreenShows(1395, 295, kBlue));
    CARVOSDK::SSCFG cfg;
    cfg.monitorIndex = 1;
    cfg.catchWindows.push_back(static_cast<unsigned long>(window.winId()));
    Share(cfg);
    Request(1, true);
    ASSERT_EQ(dec.width, 300);
    ASSERT_EQ(dec.height, 200);
    EXPECT_EQ(dec.Pixel(5, 5), kRed);
    EXPECT_EQ(dec.Pixel(295, 195), kBlue);

    // The whole right monitor: its own 960 columns.
    ctrl().StopShare();
    ASSERT_TRUE(WaitCode(12));
    // The 10 of the first start is still recorded and would end the next wait at once.
    rec.Clear();
    ctrl().StartShare();
    ASSERT_TRUE(WaitCode(10));
    // monitorIndex is still 1, so with the window gone from the list the whole of that monitor is
    // shared.
    cfg.catchWindows.clear();
    ctrl().SetCaptureCfg(cfg);
    Request(9, true);
    ASSERT_EQ(dec.width, 960);
    // Screen x 1105 becomes column 145 once the monitor's left edge at 960 is taken off.
    EXPECT_EQ(dec.Pixel(1100 - 960 + 5, 105), kRed);
}

TEST_F(CaptureTest, H264FramesOfASharedRectangle) {
    CARVOSDK::SSCFG cfg;
    cfg.encodeType = 1;
    cfg.catchRects.push_back({200, 150, 200, 100});
    Share(cfg);
    // H.264 does not keep colours exactly, so each channel may be off by up to 24: 0xE7 still
    // passes for 0xFF, 0xE6 does not.
    auto near = [](uint32_t a, uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 24)
                return false;
        return true;
    };
    Request(1, true);
    ASSERT_TRUE(dec.info.h264());
    EXPECT_TRUE(dec.info.key());
    EXPECT_EQ(dec.info.depth(), 32);
    EXPECT_EQ(dec.blockCounts.at(10), 1);
    ASSERT_EQ(dec.width, 200);
    ASSERT_EQ(dec.height, 100);
    // Both points keep well away from the colour edge at column 50, where coding may blend red and
    // blue.
    EXPECT_PRED2(near, dec.Pixel(20, 50), kRed);
    EXPECT_PRED2(near, dec.Pixel(150, 50), kBlue);
    // The next picture builds on the first.
    Request(2, false);
    EXPECT_FALSE(dec.info.key());
    EXPECT_PRED2(near, dec.Pixel(20, 50), kRed);
}

}  // namespace
