// The title bar's signal icon, the network status window and its gauges, driven by the engine
// stand-in's network manager.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "confera_logic/CCpuUsage.h"
#include "confera_logic/NetStatusRules.h"
#include "confera_windows/DlgNet.h"
#include "confera_windows/NetGauges.h"
#include "confera_windows/NetSignalWidget.h"
#include "confera_services/UIInterface.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"
#include "testing/EventLoop.h"
#include "testing/Wait.h"
#include "testing/WindowWaits.h"

namespace {

// A main window with the icon in it, registered as the meeting main window.
class NetTestMainWindow : public QWidget, public UIInterface {
public:
    // Registers itself as the UIInterface instance before the icon is made; the destructor sets
    // the instance back to null, so no pointer to a destroyed window stays behind. The icon is a
    // child, so Qt deletes it with the window.
    NetTestMainWindow() {
        setInstance(this);
        resize(800, 600);
        icon = new NetSignalWidget(this);
        icon->resize(30, 20);
    }
    ~NetTestMainWindow() override { setInstance(nullptr); }
    QWidget* mainWidget() override { return this; }
    void showMainWnd() override {}
    void hideMainWnd() override {}
    void activateMainWnd() override {}
    void askExitMeeting() override {}
    void askExitMeeting2() override {}

    NetSignalWidget* icon;
};

// Takes the delay first, although DelayInfo holds the time first, so tests can vary the delay and
// share one fixed time stamp.
MscInc::DelayInfo NetTestProbe(int32_t delay, uint32_t time = 1700000000u) { return {time, delay}; }

// Whether a picture of the widget holds a green (full signal) pixel.
bool NetTestHasGreen(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // All three channels are tested because white and grey have a high green value too:
            // (200, 200, 200) passes on green but fails on red.
            if (c.green() > 150 && c.red() < 100 && c.blue() < 140)
                return true;
        }
    return false;
}

class NetStatusWindow : public ::testing::Test {
protected:
    // The scripted answers and the network state belong to shared instances, so both go back to
    // their start values before the next test.
    void TearDown() override {
        PlenovaControl::instance().reset();
        getMscIncInstance()->setNetStateValue(MscInc::kGreatState);
    }
};

}  // namespace

TEST_F(NetStatusWindow, IconAndGaugeFillWithTheLevelAndShowNothingAtZero) {
    NetTestMainWindow main;
    WSignal gauge;
    EXPECT_EQ(gauge.size(), QSize(100, 60));
    // Three kinds of state without a level: none at all, one too low, and one past the top. In the
    // states tested here the level is the state less 5 from 6 to 10, so 10 gives 5 and 7 gives 2,
    // while 11 falls back to 0.
    for (int state : {0, 4, 11}) {
        main.icon->setNetState(state);
        gauge.setNetState(state);
        EXPECT_EQ(main.icon->level(), 0) << state;
        EXPECT_EQ(gauge.level(), 0) << state;
        EXPECT_FALSE(NetTestHasGreen(main.icon)) << state;
        EXPECT_FALSE(NetTestHasGreen(&gauge)) << state;
    }
    main.icon->setNetState(10);
    gauge.setNetState(7);
    EXPECT_EQ(main.icon->level(), 5);
    EXPECT_EQ(gauge.level(), 2);
    EXPECT_TRUE(NetTestHasGreen(main.icon));
    EXPECT_TRUE(NetTestHasGreen(&gauge));
    EXPECT_EQ(main.icon->objectName(), "NetSignalWidget");
}

TEST_F(NetStatusWindow, TheWindowFollowsTheEngineStateAndTellsTheNetwork) {
    PlenovaControl& control = PlenovaControl::instance();
    // The answers must be set before DlgNet is built: the labels are checked straight after the
    // constructor, with no signal sent yet.
    control.setAnswer("CLoginMgr::IsWirelessNet", true);
    control.setAnswer("CLoginMgr::getConnectionType", 2);
    control.setAnswer("CLoginMgr::getConnectedAccessID", 31);
    control.setAnswer("MscInc::getNetStateValue", 6);
    NetTestMainWindow main;
    DlgNet dialog(&main);
    // The result of findChild is used unchecked, so the name must belong to a label of the dialog.
    auto label = [&](const char* name) { return dialog.findChild<QLabel*>(name)->text(); };
    EXPECT_EQ(dialog.objectName(), "dlgNet");
    EXPECT_EQ(label("lbNetwork"), "Networking:WIFI,TCP,31");
    EXPECT_EQ(label("lbNetDesc"), "Network is poor");
    EXPECT_EQ(label("lbNetInfo"), "Please connect net by wired,Don't use wireless WIFI");
    EXPECT_EQ(dialog.signalGauge()->level(), 1);

    // The scripted getNetStateValue still answers 6, so the new texts and level 4 can come only
    // from the value the signal carries.
    emit getMscIncInstance()->s_NetStateValue(9);
    EXPECT_EQ(label("lbNetDesc"), "Network is good");
    EXPECT_TRUE(label("lbNetInfo").startsWith("The ")) << label("lbNetInfo").toStdString();
    EXPECT_EQ(dialog.signalGauge()->level(), 4);
    control.setAnswer("CLoginMgr::IsWirelessNet", false);
    emit getMscIncInstance()->s_NetStateValue(3);
    EXPECT_EQ(label("lbNetDesc"), "Network is unusable");
    EXPECT_EQ(label("lbNetInfo"), "Please check your network");

    // The window has to be visible first, or the check after the click would pass without the
    // button doing anything.
    dialog.show();
    ASSERT_TRUE(vt::test::WaitShown(&dialog));
    QTest::mouseClick(dialog.findChild<QPushButton*>("btnCpuMore"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(NetStatusWindow, ProbeRowsKeepAHundredAndFollowTheScrollRule) {
    NetTestMainWindow main;
    DlgNet dialog(&main);
    QListWidget* list = dialog.probeList();
    // The expected time goes through local time as well, so the test holds in any time zone.
    const QString t =
        QDateTime::fromSecsSinceEpoch(1700000000).toLocalTime().toString(QStringLiteral("hh:mm:ss"));
    // 16 and 17 lie on the two sides of the limit between the "<10ms" text and the exact number;
    // -1 is a probe without an answer.
    for (int delay : {16, 17, -1})
        emit getMscIncInstance()->s_UpingRslt(NetTestProbe(delay));
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), t + " delay <10ms");
    EXPECT_EQ(list->item(1)->text(), t + " delay =17ms");
    EXPECT_EQ(list->item(2)->text(), t + " time out!");

    // 3 + 102 rows make 105, five over the limit of 100. The three first rows and the delays 100
    // and 101 drop out, which leaves 102 at row 0 and 201 at row 99.
    for (int i = 0; i < 102; ++i)
        dialog.slot_UpingRslt(NetTestProbe(100 + i));
    ASSERT_EQ(list->count(), confera::kMaxProbeRows);
    EXPECT_EQ(list->item(0)->text(), t + " delay =102ms") << "the oldest rows went first";
    EXPECT_EQ(list->item(99)->text(), t + " delay =201ms");

    dialog.show();
    ASSERT_TRUE(vt::test::WaitShown(&dialog));
    QScrollBar* bar = list->verticalScrollBar();
    // The bar has no range until the rows are laid out. A range above 10 also keeps the top
    // clearly apart from the "near the bottom" case.
    ASSERT_TRUE(vt::test::WaitUntil([&] { return bar->maximum() > 10; }));
    // Scrolled up: the view stays.
    bar->setValue(0);
    dialog.slot_UpingRslt(NetTestProbe(300));
    vt::test::PumpFor(std::chrono::milliseconds(0));  // the list lays its rows out in a posted step
    EXPECT_EQ(bar->value(), 0);
    // Near the bottom (two steps up): the newest row comes into view.
    bar->setValue(bar->maximum() - 2);
    dialog.slot_UpingRslt(NetTestProbe(301));
    ASSERT_TRUE(vt::test::WaitUntil([&] { return bar->value() == bar->maximum(); }));
    // The list was already full, so adding a row removed the oldest one and the newest is again at
    // index 99.
    EXPECT_EQ(list->item(99)->text(), t + " delay =301ms");
    vt::test::SaveGrab(&dialog, QStringLiteral("network-window"));
}

TEST_F(NetStatusWindow, TheIconOpensOneWindowInsideTheMainWindowEdges) {
    NetTestMainWindow main;
    main.show();
    ASSERT_TRUE(vt::test::WaitShown(&main));
    // Four places near the corners of the 800 by 600 window and one at its left side, lower down.
    // At (760, 570) the 30 by 20 icon ends at (790, 590), so the window cannot open to the right
    // of it or below it and stay inside.
    const struct {
        QPoint iconAt;
    } cases[] = {{{100, 10}}, {{760, 10}}, {{100, 570}}, {{760, 570}}, {{100, 200}}};
    DlgNet* opened = nullptr;
    for (const auto& c : cases) {
        main.icon->move(c.iconAt);
        QTest::mouseClick(main.icon, Qt::LeftButton);
        DlgNet* dialog = main.icon->netDialog();
        ASSERT_NE(dialog, nullptr);
        if (!opened)
            opened = dialog;
        EXPECT_EQ(dialog, opened) << "the same window each time";
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->parentWidget(), &main);
        // The rule starts from the icon's lower left corner in main window coordinates: an icon at
        // (100, 10) with height 20 gives (100, 30). The result is mapped to the screen because
        // pos() of a top-level window is in screen coordinates.
        const QPoint expected = confera::netDialogPosition(c.iconAt + QPoint(0, main.icon->height()),
                                                           main.icon->size(), dialog->size(), main.size());
        EXPECT_EQ(dialog->pos(), main.mapToGlobal(expected)) << c.iconAt.x() << "," << c.iconAt.y();
        // Closed before the next round, so the next visibility check proves that the click opened
        // the window again.
        dialog->close();
        EXPECT_FALSE(dialog->isVisible());
    }
}

TEST_F(NetStatusWindow, TheCpuGaugeReadsTheSamplerEveryOneAndAHalfSeconds) {
    WCpu gauge;
    EXPECT_EQ(gauge.objectName(), "wcpu");
    EXPECT_EQ(gauge.usage(), 0) << "0 until the first tick";
    EXPECT_EQ(gauge.refreshTimer()->interval(), 1500);
    EXPECT_TRUE(gauge.refreshTimer()->isActive());
    // Calls the timer's slot directly instead of waiting 1500 ms. The comparison below needs the
    // sampler to give the same load on two reads in a row.
    gauge.slot_getSysInfo();
    EXPECT_EQ(gauge.usage(), confera::CCpuUsage::instance()->load());
    EXPECT_FALSE(gauge.grab().isNull());
}

// A full load shows "100%" whole inside the gauge's fill, the per-cent sign not cut off.
TEST_F(NetStatusWindow, AFullLoadFitsTheCpuGauge) {
    WCpu gauge;
    gauge.setUsage(100);
    const QImage image = gauge.grab().toImage();
    // The extent starts out empty, left at the width and right at -1. If no dark pixel is found,
    // right stays -1 and the ASSERT_GE stops the test before the limits are compared.
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Grey values run from 0 to 255; below 60 counts as the dark ink of the number, so the
            // lighter fill is left out.
            if (qGray(image.pixel(x, y)) < 60) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    ASSERT_GE(right, 0) << "no number drawn";
    // The fill picture lies at x 3 to 93; the text is centred on it.
    EXPECT_GE(left, 3);
    EXPECT_LE(right, 92);
    EXPECT_GT(right - left, 50) << "the number and its sign";
}

// The window's "more>>" button, 50 pixels wide, shows its whole Chinese text under the plug-in's
// style sheet.
TEST_F(NetStatusWindow, TheMoreButtonShowsItsWholeText) {
    // Made before the windows, so that they are built with the style sheet and the translation
    // already in place.
    vt::test::PluginLooks looks(QStringLiteral("NBLive"));
    ASSERT_TRUE(looks.loaded);
    NetTestMainWindow main;
    DlgNet dialog(&main);
    ASSERT_TRUE(vt::test::ShowAndWait(&dialog));
    auto* more = dialog.findChild<QPushButton*>(QStringLiteral("btnCpuMore"));
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->text(), QStringLiteral("更多>>"));
    EXPECT_EQ(more->width(), 50);
    const QImage image = more->grab().toImage();
    // Taken 3 pixels from the left edge at half height, where the text must not reach, or ink
    // would be taken for the background.
    const QColor background = image.pixelColor(3, image.height() / 2);
    int left = image.width();
    int right = -1;
    // Leaves out two pixels on every side so that the button's frame is not measured as text.
    for (int y = 2; y < image.height() - 2; ++y)
        for (int x = 2; x < image.width() - 2; ++x) {
            const QColor c = image.pixelColor(x, y);
            // Sum of the three channel differences, from 0 to 765. On white, a grey of 200 gives
            // 165 and counts as text, while a grey of 210 gives 135 and does not.
            const int distance = qAbs(c.red() - background.red()) + qAbs(c.green() - background.green()) +
                                 qAbs(c.blue() - background.blue());
            if (distance > 150) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    ASSERT_GE(right, 0) << "no text drawn";
    const int textWidth = more->fontMetrics().horizontalAdvance(more->text());
    // Asks for 80 per cent because the advance also includes blank space beside the glyphs: an
    // advance of 40 pixels needs 32 pixels of ink.
    EXPECT_GE(right - left + 1, textWidth * 8 / 10)
        << "the text is cut to " << right - left + 1 << " of " << textWidth << " pixels";
}
