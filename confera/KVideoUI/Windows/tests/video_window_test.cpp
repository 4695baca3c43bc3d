// The video window as a view of the real registry over the engine stand-in: registration follows
// visibility and binding, frames and their definition label, the background and the waiting text.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>

#include "MeetingWindowsFixture.h"
#include "confera_video_logic/VideoWindowRules.h"
#include "confera_video_windows/KVideoUI.h"
#include "confera_video_windows/KVideoUiControlImpl.h"
#include "confera_video_windows/MyDragMimeData.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"
#include "qtutil/NBIniDatFile.h"
#include "testing/EventLoop.h"
#include "testing/WindowWaits.h"

using meetingwindowstest::MeetingWindowsTest;

namespace {

// The real registry, with every registration and removal written down first.
class RecordingVideoRegistry : public KVideoUiControl {
public:
    // The camera is read at the moment of the call, before forwarding, so the journal shows which
    // binding the view had when it was added or removed.
    void addVideoWnd(KVideoHelper* view) override {
        journal << QStringLiteral("add %1.%2").arg(view->usrCamID().termID).arg(view->usrCamID().camID);
        real.addVideoWnd(view);
    }
    void removeVideoWnd(KVideoHelper* view) override {
        journal << QStringLiteral("remove %1.%2").arg(view->usrCamID().termID).arg(view->usrCamID().camID);
        real.removeVideoWnd(view);
    }
    QPixmap bgPixmap() override { return real.bgPixmap(); }

    QStringList journal;
    int mainVideoRefreshes = 0;
    // Built directly and not through install(), so the refresh callback can count calls. The
    // counter is declared first and is therefore initialised before this member and outlives it.
    KVideoUiControlImpl real{[this] { ++mainVideoRefreshes; }};
};

// The maker has to be set before anything asks for the registry, since the cast is valid only if
// the instance came from this maker. The static flag keeps later tests from setting it again.
RecordingVideoRegistry* VideoTestRegistry() {
    static bool installed = false;
    if (!installed) {
        installed = true;
        KVideoUiControl::setMaker([] { return new RecordingVideoRegistry; });
    }
    return static_cast<RecordingVideoRegistry*>(KVideoUiControl::instance());
}

class VideoWindowTest : public MeetingWindowsTest {
protected:
    void SetUp() override {
        MeetingWindowsTest::SetUp();
        registry = VideoTestRegistry();
        // The registry is shared by the tests, so entries left by an earlier one would spoil the
        // journal comparisons.
        registry->journal.clear();
        makeLocalMember(5, 0);
    }

    // Waits for the subscription update that follows the last change.
    QString waitSubscription() {
        // Returns the arguments of the last batSubVideo call: "VideoMgr::batSubVideo(5:1=0)" loses
        // its prefix and closing bracket and becomes "5:1=0". An empty result means either an
        // empty map or no call at all.
        const QString prefix = QStringLiteral("VideoMgr::batSubVideo(");
        EXPECT_TRUE(vt::test::PumpUntil([&] { return !registry->real.registry().updatePending(); }));
        QString last;
        for (const QString& text : PlenovaControl::instance().callTexts()) {
            if (text.startsWith(prefix))
                last = text.mid(prefix.size()).chopped(1);
        }
        // Clears the recorded calls, so the next wait sees only what came after this one.
        PlenovaControl::instance().reset();
        return last;
    }

    // Thresholds instead of exact yellow let smoothed glyph edges count. Pure red fails on green,
    // pure blue on red, and the dark background on both.
    static int yellowPixels(const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += c.red() > 200 && c.green() > 200 && c.blue() < 90 ? 1 : 0;
            }
        }
        return n;
    }

    // The box of the pixels that differ from the window's background colour, inside its frame.
    static QRect drawnBox(const QImage& image) {
        QRect box;
        // Two pixels on each side are skipped because paintEvent draws its border there. The box
        // stays null if nothing differs.
        for (int y = 2; y < image.height() - 2; ++y) {
            for (int x = 2; x < image.width() - 2; ++x) {
                if (image.pixelColor(x, y) != QColor(28, 29, 31))
                    box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    }

    // At four bytes per pixel the rows need no padding, so an 8 x 8 frame holds exactly 256 bytes.
    // QByteArray copies them, which lets the frame outlive the local image.
    static Plenova::VideoImg solidFrame(int width, int height, QRgb colour, int definition = 0) {
        Plenova::VideoImg frame;
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(colour);
        frame.data = QByteArray(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes()));
        frame.width = width;
        frame.height = height;
        frame.definition = definition;
        return frame;
    }

    RecordingVideoRegistry* registry = nullptr;
};

// Follows one window through its whole life: bound while hidden, shown, fed, hidden, shown again
// and destroyed.
TEST_F(VideoWindowTest, RegistersWhileShownAndBoundAndWaitsWithLoadText) {
    auto window = std::make_unique<KVideoUI>();
    window->resize(320, 180);
    QSignalSpy changes(window.get(), &KVideoUI::s_videoContextChange);
    // Binding comes before showing, so the state stops at 1: the change signal is emitted, but the
    // registry does not know the camera yet.
    window->setUsrVideo({5, 1}, 0);
    EXPECT_EQ(window->watchState(), 1);
    EXPECT_FALSE(registry->real.registry().hasCamera({5, 1}));
    EXPECT_EQ(changes.count(), 1);

    ASSERT_TRUE(vt::test::ShowAndWait(window.get()));
    EXPECT_EQ(window->watchState(), 2);
    EXPECT_TRUE(window->frameTimer()->isActive());
    EXPECT_EQ(window->frameTimer()->interval(), 10000);
    EXPECT_EQ(waitSubscription(), "5:1=0");
    const QImage waiting = window->grab().toImage();
    EXPECT_GT(yellowPixels(waiting), 20);  // "load..." over the background
    // This pixel lies inside the border and far from the centred text, so it shows the plain fill
    // colour.
    EXPECT_EQ(waiting.pixelColor(5, 5), QColor(28, 29, 31));

    // A frame from the engine: one fetch, the colour bars fill the window, the text is gone.
    emit getVideoMgrInstance()->s_memberVideoData({5, 1}, 7);
    // Can be checked straight after the emit, as sender and receiver share a thread and the slots
    // run inside it.
    EXPECT_EQ(window->currentFrame().width, 320);
    EXPECT_EQ(window->currentFrame().height, 180);
    const Plenova::VideoImg& frame = window->currentFrame();
    const QImage sent(reinterpret_cast<const uchar*>(frame.data.constData()), 320, 180,
                      QImage::Format_ARGB32);
    const QImage bars = window->grab().toImage();
    // Window and frame are both 320 x 180, so no scaling blurs the comparison. The samples run
    // from x = 10 to 290, eight in all.
    for (int x = 10; x < 320; x += 40)
        EXPECT_EQ(bars.pixelColor(x, 90), sent.pixelColor(x, 90)) << x;
    EXPECT_FALSE(window->isWaiting());

    // Hiding keeps the picture and unregisters; showing again restarts the timer.
    window->hide();
    EXPECT_EQ(window->watchState(), 1);
    EXPECT_FALSE(window->currentFrame().data.isEmpty());
    EXPECT_FALSE(window->frameTimer()->isActive());
    // With its only view hidden the registry sends an empty map, which ends the subscription.
    EXPECT_EQ(waitSubscription(), "");
    ASSERT_TRUE(vt::test::ShowAndWait(window.get()));
    EXPECT_TRUE(window->frameTimer()->isActive());
    EXPECT_EQ(waitSubscription(), "5:1=0");

    // The destructor unregisters.
    registry->journal.clear();
    window.reset();
    EXPECT_EQ(registry->journal, QStringList{"remove 5.1"});
    EXPECT_FALSE(registry->real.registry().hasCamera({5, 1}));
    // Still the one signal from the first binding: showing, hiding and destroying do not change
    // the video context.
    EXPECT_EQ(changes.count(), 1);
}

// Rebinds a visible window, where the order of removal and registration matters most.
TEST_F(VideoWindowTest, RebindingUnregistersFirstAndSignalsOnce) {
    KVideoUI window;
    window.resize(200, 120);
    ASSERT_TRUE(vt::test::ShowAndWait(&window));
    // Visible but unbound is still state 0, so visibility alone registers nothing.
    EXPECT_EQ(window.watchState(), 0);
    window.setUsrVideo({5, 1}, 2);
    EXPECT_EQ(waitSubscription(), "5:1=2");
    window.setVideoFrame(solidFrame(8, 8, 0xff0000ff));
    ASSERT_FALSE(window.currentFrame().data.isEmpty());

    QSignalSpy changes(&window, &KVideoUI::s_videoContextChange);
    registry->journal.clear();
    window.setUsrVideo({6, 2}, 1);
    // The removal must carry the old camera. If m_cam were replaced first, this entry would read
    // "remove 6.2" and the registration under 5.1 would be left behind.
    EXPECT_EQ(registry->journal, (QStringList{"remove 5.1", "add 6.2"}));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(window.currentFrame().data.isEmpty());  // the old camera's picture is dropped
    EXPECT_EQ(waitSubscription(), "6:2=1");

    // The same camera again: nothing happens, a new size value waits for the next update.
    registry->journal.clear();
    window.setUsrVideo({6, 2}, 1);
    window.setUsrVideo({6, 2}, 0);
    EXPECT_EQ(changes.count(), 1);
    // The new size is only stored in the view; no removal or registration goes with it.
    EXPECT_TRUE(registry->journal.isEmpty());
    EXPECT_EQ(window.videoShowSize(), 0);

    // An invalid camera stops watching.
    window.setUsrVideo({0, 0}, 0);
    // Going from 2 to 0 by rebinding also emits the change signal, hence the second count below.
    EXPECT_EQ(window.watchState(), 0);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(waitSubscription(), "");
}

TEST_F(VideoWindowTest, DefinitionLabelShortFramesAndWaiting) {
    KVideoUI window;
    window.resize(320, 180);
    window.setUsrVideo({5, 1}, 0);
    QLabel* label = window.findChild<QLabel*>("VUI_HD");
    ASSERT_NE(label, nullptr);
    // isHidden() is used because the window is not shown yet: isVisible() would be false for every
    // child and prove nothing.
    for (const char* hidden : {"VUI_nikeName", "VUI_pause", "VUI_speed"})
        EXPECT_TRUE(window.findChild<QWidget*>(hidden)->isHidden()) << hidden;

    // Not watching: frames are ignored.
    window.setVideoFrame(solidFrame(8, 8, 0xffff0000, 1));
    // The window is bound but hidden, state 1, so the frame is refused before it is stored.
    EXPECT_TRUE(window.currentFrame().data.isEmpty());
    ASSERT_TRUE(vt::test::ShowAndWait(&window));

    // The order matters: 0 has to hide a label that was showing, and 3 has to bring it back
    // although its text is already "UD".
    const std::pair<int, const char*> definitions[] = {{1, "HD"}, {2, "UD"}, {0, nullptr}, {3, "UD"}};
    for (const auto& [definition, text] : definitions) {
        window.setVideoFrame(solidFrame(8, 8, 0xffff0000, definition));
        EXPECT_EQ(label->isVisible(), text != nullptr) << definition;
        if (text)
            EXPECT_EQ(label->text(), text);
    }
    window.clearVideoFrame();
    EXPECT_FALSE(label->isVisible());

    // A whole frame fills the window; a frame shorter than width x height x 4 bytes shows the
    // background (and never reads past its bytes).
    window.setVideoFrame(solidFrame(16, 9, 0xffff0000));
    // A 16 x 9 picture reaches this pixel only because it is stretched over the whole window.
    EXPECT_EQ(window.grab().toImage().pixelColor(20, 20), QColor(255, 0, 0));
    Plenova::VideoImg shortFrame = solidFrame(640, 360, 0xffff0000);
    // Leaves 10 of 360 rows, 25600 of 921600 bytes. The frame is not empty, so the window stores
    // it in place of the red one, and it is painting that rejects it.
    shortFrame.data.truncate(640 * 4 * 10);
    window.setVideoFrame(shortFrame);
    const QImage shown = window.grab().toImage();
    EXPECT_EQ(shown.pixelColor(20, 20), QColor(28, 29, 31));
    EXPECT_GT(yellowPixels(shown), 20);

    // Ten seconds without a frame: "load..." over the last picture until the next frame.
    window.setVideoFrame(solidFrame(16, 9, 0xff0000ff));
    // Blue holds no yellow and hides the background, so any yellow found later must come from the
    // text.
    EXPECT_EQ(yellowPixels(window.grab().toImage()), 0);
    // Calling the slot directly stands for the timeout and spares the test a ten-second wait.
    window.slot_recvDataTimer();
    EXPECT_TRUE(window.isWaiting());
    EXPECT_FALSE(window.frameTimer()->isActive());
    EXPECT_GT(yellowPixels(window.grab().toImage()), 20);
    window.setVideoFrame(solidFrame(16, 9, 0xff0000ff));
    EXPECT_FALSE(window.isWaiting());
    EXPECT_TRUE(window.frameTimer()->isActive());

    // A failed fetch clears the picture.
    registry->real.ss_memberVideoData({5, 9}, 1);
    // Makes the engine's fetch return false, so the next frame signal for 5.1 clears the view and
    // does not update it.
    PlenovaControl::instance().setAnswer("VideoMgr::getVideoImg", false);
    registry->real.ss_memberVideoData({5, 1}, ~0ull);
    EXPECT_TRUE(window.currentFrame().data.isEmpty());
    // The control object is shared, so the forced answer is replaced before other tests run.
    PlenovaControl::instance().setAnswer("VideoMgr::getVideoImg", QVariant());
}

// The windows are never bound, so no "load..." text is drawn and the pixels that differ from the
// fill belong to the background picture alone.
TEST_F(VideoWindowTest, BackgroundIsDrawnAtHalfSizeOnAWindow960PixelsWide) {
    const QPixmap background = registry->bgPixmap();
    ASSERT_FALSE(background.isNull());
    QRect boxes[2];
    const QSize sizes[2] = {{960, 540}, {1920, 1080}};
    for (int i = 0; i < 2; ++i) {
        KVideoUI window;
        window.resize(sizes[i]);
        ASSERT_TRUE(vt::test::ShowAndWait(&window));
        boxes[i] = drawnBox(window.grab().toImage());
        const QRect expected = confera::videoBackgroundRect(sizes[i], background.size());
        // Containment and not equality, because transparent or fill-coloured margins of the
        // picture would make the drawn box smaller than its rectangle.
        EXPECT_TRUE(expected.contains(boxes[i])) << i;
    }
    EXPECT_EQ(confera::videoBackgroundRect(sizes[0], background.size()).size(), background.size() / 2);
    // Two pixels of tolerance cover the rounding and smoothing of the scaled edges.
    EXPECT_NEAR(boxes[0].width() * 2, boxes[1].width(), 2);
    EXPECT_NEAR(boxes[0].height() * 2, boxes[1].height(), 2);
    EXPECT_NEAR(boxes[0].center().x(), 480, 2);
}

TEST_F(VideoWindowTest, RegistryRefreshesTheMainVideoActionAndRunsThePressureTest) {
    const int before = registry->mainVideoRefreshes;
    emit getLoginMgrInstance()->s_loginSuccess();
    emit getMemberInstance()->s_actorTypeChanged(5, 0, 2);
    // One refresh comes from the login and one from the role change. The count is relative because
    // the shared registry keeps it across tests.
    EXPECT_EQ(registry->mainVideoRefreshes, before + 2);
    EXPECT_EQ(registry->real.pressureTimer(), nullptr);

    // A registry made with the test switched on ticks at 1000 / rate ms.
    setPressureTest(true);
    qtutil::NBIniDatFile::instance().writeString("VIDEOOPENRATE", "4", "PRESSURE_TEST");
    // Settings are read in the constructor, so the test must be switched on before this object is
    // made. Its refresh callback is empty.
    KVideoUiControlImpl pressured({});
    ASSERT_NE(pressured.pressureTimer(), nullptr);
    EXPECT_EQ(pressured.pressureTimer()->interval(), 250);
    EXPECT_TRUE(pressured.pressureTimer()->isActive());
    // The tick does nothing unless the login state is 2 and the local camera is usable, so both
    // are set up first.
    PlenovaControl::instance().setAnswer("CLoginMgr::getState", 2);
    getMemberInstance()->setVideoStatus(5, 5, Plenova::V_CLOSED);
    pressured.slot_time2OpenCloseMic();
    // For a closed camera the tick subscribes to the member's default camera, here 5.1 with size
    // value 0.
    EXPECT_EQ(PlenovaControl::instance().findCall("VideoMgr::batSubVideo"), "VideoMgr::batSubVideo(5:1=0)");
}

// The camera preview showing the engine's colour bars of a big (high-definition) subscription;
// saved as confera/doc/video-window.png when VT_SCREENSHOT_DIR is set.
TEST_F(VideoWindowTest, ColourBarsPicture) {
    KVideoUI window;
    window.resize(480, 270);
    window.setUsrVideo({5, 1}, Plenova::SHOW_BIG);
    ASSERT_TRUE(vt::test::ShowAndWait(&window));
    // The size value given to setUsrVideo arrives in the subscription unchanged, as the 2 after
    // the equals sign.
    EXPECT_EQ(waitSubscription(), "5:1=2");
    emit getVideoMgrInstance()->s_memberVideoData({5, 1}, 1);
    EXPECT_EQ(window.currentFrame().width, 1280);
    QLabel* label = window.findChild<QLabel*>("VUI_HD");
    EXPECT_TRUE(label->isVisible());
    // The label follows the definition in the fetched frame; the window does not derive it from
    // the requested size.
    EXPECT_EQ(label->text(), "HD");
    vt::test::SaveGrab(&window, "video-window");
}

TEST(MyDragMimeData, ForgetsItsSourceWhenTheSourceIsDestroyed) {
    auto source = std::make_unique<QObject>();
    MyDragMimeData payload(source.get());
    EXPECT_EQ(payload.source(), source.get());
    // QObject emits destroyed() from its destructor, so the pointer is already cleared when
    // reset() returns.
    source.reset();
    EXPECT_EQ(payload.source(), nullptr);
    // A null source gets no connection, so the payload is simply empty from the start.
    MyDragMimeData none(nullptr);
    EXPECT_EQ(none.source(), nullptr);
}

}  // namespace
