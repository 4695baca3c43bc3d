// The second-screen display on an X server with two screens (Qt sees two QScreens). Xvfb adds and
// removes no screen while running, so those changes reach the display window through its handlers.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

#include "confera_windows/DualDisplayMgr.h"
#include "confera_services/UIInterface.h"
#include "qtutil/NBIniDatFile.h"
#include "testing/Wait.h"
#include "testing/WindowWaits.h"

// The meeting main window as the manager sees it: its screen and its quit signal.
class DualTestMainWindow : public QWidget, public UIInterface {
    Q_OBJECT
public:
    // Makes this window the program's UIInterface, through which the manager finds the main
    // window.
    DualTestMainWindow() { setInstance(this); }
    QWidget* mainWidget() override { return this; }
    void showMainWnd() override {}
    void hideMainWnd() override {}
    void activateMainWnd() override {}
    void askExitMeeting() override {}
    void askExitMeeting2() override {}

    // Puts the main window on a given screen. The manager opens the display on the other one, so
    // this decides where the display should appear.
    void placeOn(QScreen* screen) {
        hide();
        // Asking for the id forces the native window to be made; before that windowHandle() is
        // null and the next line would fail.
        winId();
        windowHandle()->setScreen(screen);
        // The position is counted from the screen's own corner in desktop coordinates, 20 pixels
        // in, so the window lies wholly on the wanted screen.
        setGeometry(QRect(screen->geometry().topLeft() + QPoint(20, 20), QSize(400, 300)));
        show();
        vt::test::WaitShown(this);
    }

signals:
    void s_AppStart2Quit();
};

namespace {

// One main window for the whole program: the manager connects to it when first used.
DualTestMainWindow* DualMain() {
    static DualTestMainWindow* main = new DualTestMainWindow;
    return main;
}

// The main window is made first, because the manager connects to its quit signal when it is first
// used. The cast gives access to members that the interface type does not offer.
DualDisplayMgr_impl* DualManager() {
    DualMain();
    return static_cast<DualDisplayMgr_impl*>(DualDisplayMgr::instance());
}

// The announcements, with whether the window was visible at the time.
struct DualAnnouncements {
    // The connections are tied to guard, so they end with this object while the manager lives on.
    // The handlers hold this, so the object must stay where it was built.
    explicit DualAnnouncements(DualDisplayMgr* manager) {
        QObject::connect(manager, &DualDisplayMgr::s_duralDisplayStart, &guard, [this](int item, QWidget* w) {
            events << QStringLiteral("start %1").arg(item);
            windows << w;
            visibleAtStart << w->isVisible();
        });
        QObject::connect(manager, &DualDisplayMgr::s_duralDisplayStop, &guard, [this](int item, QWidget* w) {
            events << QStringLiteral("stop %1").arg(item);
            windows << w;
        });
    }
    QObject guard;
    QStringList events;
    // These pointers turn null when a window is deleted, so a test compares them before it waits
    // for the deletion.
    QList<QPointer<QWidget>> windows;
    QList<bool> visibleAtStart;
};

// The manager is shared by all the tests here, so each one starts with a fresh settings file and
// the single item 5, and ends with the display closed and no items.
class DualDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(settingsDir.isValid());
        // A new, empty file means saved() gives an empty string until the manager writes
        // something, which differs from a stored "0".
        qtutil::NBIniDatFile::instance().setFile(settingsDir.filePath("UserCfg.ini"));
        ASSERT_EQ(QGuiApplication::screens().size(), 2);
        manager = DualManager();
        manager->registerItem(5, "Video wall");
        DualMain()->placeOn(QGuiApplication::screens().at(0));
    }
    void TearDown() override {
        // Closing comes before the items are taken away, so the window is closed through the
        // ordinary road.
        manager->setDualDisplay(0);
        for (int item : manager->items())
            manager->unregisterItem(item);
    }
    QString saved() { return qtutil::NBIniDatFile::instance().readString("OpenDualDisplay", "CFG"); }

    QTemporaryDir settingsDir;
    DualDisplayMgr_impl* manager = nullptr;
};

}  // namespace

// Closing succeeds even with nothing open and still writes "0", but nothing is announced because
// no window went away.
TEST_F(DualDisplay, ClosingWhenNothingIsOpenStoresNone) {
    DualAnnouncements seen(manager);
    EXPECT_TRUE(manager->setDualDisplay(0));
    EXPECT_EQ(saved(), "0");
    EXPECT_EQ(manager->savedItem(), 0);
    EXPECT_TRUE(seen.events.isEmpty());
}

// A refused item must leave the stored value alone: it stays empty here and becomes neither "9"
// nor "0".
TEST_F(DualDisplay, AnUnknownItemOpensNothingAndKeepsTheSetting) {
    DualAnnouncements seen(manager);
    EXPECT_FALSE(manager->setDualDisplay(9));
    EXPECT_TRUE(saved().isEmpty());
    EXPECT_EQ(manager->currentItem(), 0);
    EXPECT_TRUE(seen.events.isEmpty());
    EXPECT_EQ(manager->items(), QList<int>({5}));
    EXPECT_EQ(manager->itemName(5), "Video wall");
    EXPECT_EQ(manager->itemName(9), "");
}

// Runs with the main window on either screen, so a display that always took the second screen
// would fail the second case.
TEST_F(DualDisplay, AnItemOpensFullScreenOnTheOtherScreen) {
    const struct {
        int mainScreen;
        int displayScreen;
    } cases[] = {{0, 1}, {1, 0}};
    for (const auto& c : cases) {
        DualMain()->placeOn(QGuiApplication::screens().at(c.mainScreen));
        DualAnnouncements seen(manager);
        ASSERT_TRUE(manager->setDualDisplay(5));
        EXPECT_EQ(seen.events, QStringList({"start 5"}));
        // Listeners receive the window while it is still hidden, and so can act on it before it
        // appears.
        EXPECT_EQ(seen.visibleAtStart, QList<bool>({false})) << "announced before it is shown";
        DualDisplayDlg* window = manager->displayWindow();
        ASSERT_NE(window, nullptr);
        // value(0) gives a null pointer when nothing was announced, so a missing signal fails the
        // check instead of stopping the program.
        EXPECT_EQ(seen.windows.value(0), window);
        ASSERT_TRUE(vt::test::WaitShown(window));
        QScreen* target = QGuiApplication::screens().at(c.displayScreen);
        EXPECT_EQ(window->windowHandle()->screen(), target) << c.mainScreen;
        EXPECT_EQ(window->geometry(), target->geometry()) << c.mainScreen;
        EXPECT_EQ(window->objectName(), "DualDisplayDlg");
        EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(saved(), "5");
        EXPECT_EQ(manager->savedItem(), 5);
        // The window is deleted later from the event loop, so a guarded pointer is needed to watch
        // it go.
        QPointer<DualDisplayDlg> old = window;
        ASSERT_TRUE(manager->setDualDisplay(0));
        EXPECT_TRUE(vt::test::WaitDeleted(old));
        EXPECT_EQ(saved(), "0");
    }
}

// Asking for the item that is already open does not leave the old window in place: it is stopped
// and replaced.
TEST_F(DualDisplay, ReopeningTheOpenItemStopsThenStartsANewWindow) {
    ASSERT_TRUE(manager->setDualDisplay(5));
    QPointer<DualDisplayDlg> first = manager->displayWindow();
    // Built after the first opening, so it records what the second call does and nothing earlier.
    DualAnnouncements seen(manager);
    ASSERT_TRUE(manager->setDualDisplay(5));
    EXPECT_EQ(seen.events, QStringList({"stop 5", "start 5"}));
    // Compared before the wait below, since both guarded pointers become null with the window.
    EXPECT_EQ(seen.windows.value(0), first.data());
    EXPECT_TRUE(vt::test::WaitDeleted(first));
    EXPECT_NE(manager->displayWindow(), nullptr);
}

TEST_F(DualDisplay, TheWindowFollowsItsScreenAndClosesWhenItGoes) {
    ASSERT_TRUE(manager->setDualDisplay(5));
    QPointer<DualDisplayDlg> window = manager->displayWindow();
    ASSERT_TRUE(vt::test::WaitShown(window));
    QScreen* screen = window->windowHandle()->screen();
    // Takes the window out of full screen, so the next handler has something to restore.
    window->setGeometry(QRect(10, 10, 200, 100));
    // The screen passed in is not really new. The handler is expected to fit the window to its own
    // screen again whichever screen was added.
    window->onScreenAdded(QGuiApplication::screens().at(0));
    EXPECT_EQ(window->geometry(), screen->geometry()) << "back to the full screen";
    // Picks the screen the display is not on; its removal must not close the window.
    window->onScreenRemoved(QGuiApplication::screens().at(0) == screen ? QGuiApplication::screens().at(1)
                                                                       : QGuiApplication::screens().at(0));
    EXPECT_TRUE(window->isVisible()) << "another screen went";

    DualAnnouncements seen(manager);
    int closing = 0;
    QObject::connect(window, &DualDisplayDlg::s_closeing, &seen.guard, [&] { ++closing; });
    window->onScreenRemoved(screen);
    // The window tells of its closing exactly once, so the manager is not led to stop the item
    // twice.
    EXPECT_EQ(closing, 1);
    EXPECT_EQ(seen.events, QStringList({"stop 5"}));
    EXPECT_EQ(manager->currentItem(), 0);
    EXPECT_TRUE(vt::test::WaitDeleted(window));
}

TEST_F(DualDisplay, QuittingAndUnregisteringCloseTheDisplay) {
    const struct {
        const char* name;
        std::function<void()> end;
    } cases[] = {
        {"quit", [] { emit DualMain()->s_AppStart2Quit(); }},
        {"unregister", [this] { manager->unregisterItem(5); }},
    };
    for (const auto& c : cases) {
        // The item is registered again in each round, so a round does not depend on what the one
        // before left registered.
        manager->registerItem(5, "Video wall");
        ASSERT_TRUE(manager->setDualDisplay(5)) << c.name;
        QPointer<DualDisplayDlg> window = manager->displayWindow();
        DualAnnouncements seen(manager);
        c.end();
        EXPECT_EQ(seen.events, QStringList({"stop 5"})) << c.name;
        EXPECT_EQ(seen.windows.value(0), window.data()) << c.name;
        EXPECT_TRUE(vt::test::WaitDeleted(window)) << c.name;
        EXPECT_EQ(manager->currentItem(), 0) << c.name;
    }
    // Holds because the unregister case comes last and nothing registers the item after it.
    EXPECT_TRUE(manager->items().isEmpty());
}

#include "dual_display_test.moc"
