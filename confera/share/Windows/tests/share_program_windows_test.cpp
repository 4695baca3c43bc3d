// Program sharing against another X client (vt-program-windows): its two titled windows, tool
// window and owned dialog are the program being shared. The monitor's ticks are called directly.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "confera_share_logic/ShareWindowRules.h"
#include "confera_share_windows/CEnumWndDlg.h"
#include "confera_share_windows/CShareWindowDlg.h"
#include "confera_share_windows/ShareManager.h"
#include "testing/EventLoop.h"
#include "testing/ProgramWindowsDriver.h"
#include "testing/WindowWaits.h"
#include "win/TopWindows.h"

namespace {

// The shared program: another process with windows of its own, driven line by line.
class SharedProgram : public vt::test::ProgramWindowsDriver {
public:
    // The program's path comes from the build as a macro. The process itself is started by start()
    // in the fixture's SetUp.
    SharedProgram() : ProgramWindowsDriver(VT_PROGRAM_WINDOWS) {}
    int pid() const { return int(processId()); }
};

// Searches this process's own top-level widgets for the outline that tracks the given window.
// Hidden outlines are found as well, which the tests on hidden windows rely on. Null means there
// is none.
CShareWindowDlg* OutlineOf(quint32 window) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* outline = qobject_cast<CShareWindowDlg*>(w);
        if (outline && outline->trackedWindow() == window)
            return outline;
    }
    return nullptr;
}

// Index of w counted from 0, or -1 when it is absent. In the display's list a higher index lies
// further down the stack, so the window directly below another has its index plus 1.
int PlaceOf(const std::vector<uint32_t>& list, uint32_t w) {
    auto it = std::find(list.begin(), list.end(), w);
    return it == list.end() ? -1 : int(it - list.begin());
}

class ShareProgramTest : public ::testing::Test {
protected:
    // Without the other process there are no windows to outline, so a failed start skips the test
    // body.
    void SetUp() override { ASSERT_TRUE(program.start()); }
    // Stopping drops the outlines, but their deletion waits for the event loop. Pumping until none
    // is left keeps them out of the next test, which may count outlines over the whole
    // application.
    void TearDown() override {
        manager.stopMonitor();
        vt::test::PumpUntil([] {
            // Deferred deletions are sent by hand because processing events outside a running
            // event loop does not have to carry them out.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !OutlineOfAny();
        });
    }
    // Static, so that the wait in TearDown can call it from a lambda that captures nothing.
    static bool OutlineOfAny() {
        const QWidgetList all = QApplication::topLevelWidgets();
        return std::any_of(all.begin(), all.end(),
                           [](QWidget* w) { return qobject_cast<CShareWindowDlg*>(w); });
    }
    // An outline visible around its window, directly below it in the stacking order.
    bool framedBelow(quint32 window) {
        // The tick is part of the check: used inside PumpUntil, it runs again on each try until
        // the display reports the new position and stacking.
        manager.slot_MonitorShare();
        CShareWindowDlg* outline = OutlineOf(window);
        RECT r{};
        if (!outline || !outline->isVisible() || !GetTopWindowRect(window, &r))
            return false;
        // Two pixels are added on each side. A window at 150,140 of 400 x 280 wants an outline at
        // 148,138 of 404 x 284.
        const QRect want(int(r.left) - 2, int(r.top) - 2, int(r.right - r.left) + 4,
                         int(r.bottom - r.top) + 4);
        const std::vector<uint32_t> stack = ListTopWindows();
        const int at = PlaceOf(stack, window);
        // at >= 0 must be tested: for a window missing from the list at + 1 would be 0, and an
        // outline at the very top would pass as lying below it.
        return outline->geometry() == want && at >= 0 && PlaceOf(stack, quint32(outline->winId())) == at + 1;
    }

    // The manager is declared last and so destroyed first, before the program whose windows it
    // watches.
    SharedProgram program;
    ShareManager manager;
};

}  // namespace

TEST_F(ShareProgramTest, OutlinesEveryWindowOfTheProgramAndANewOneWithinOneTick) {
    // Hidden before the watch starts, so that showing it later makes it a window the manager has
    // not outlined yet.
    ASSERT_TRUE(program.command("hide second"));
    QWidget bystander;  // a window of another process than the shared one
    bystander.setWindowTitle(QStringLiteral("Bystander"));
    ASSERT_TRUE(vt::test::ShowAndWait(&bystander));
    QSignalSpy stopped(&manager, &ShareManager::s_AppShareStoped);

    manager.startMonitor(program.pid());
    ASSERT_TRUE(manager.isWatching());
    manager.slot_MonitorShare();
    // The tool window and the owned dialog are outlined like the main window, although the chooser
    // offers neither as a program to share.
    for (const char* name : {"first", "tool", "owned"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(manager.hasIndicator(program.window(name)));
        ASSERT_NE(OutlineOf(program.window(name)), nullptr);
    }
    EXPECT_FALSE(manager.hasIndicator(program.window("second")));
    EXPECT_FALSE(manager.hasIndicator(quint32(bystander.winId())));

    ASSERT_TRUE(program.command("show second"));
    manager.slot_MonitorShare();
    EXPECT_TRUE(manager.hasIndicator(program.window("second")));
    // Further ticks outline nothing new: not the outlines themselves either.
    ASSERT_TRUE(vt::test::PumpUntil([] {
        // An outline can be mistaken for a window to share just when the display already lists it.
        // A tick before that would pass without proving anything.
        const std::vector<uint32_t> stack = ListTopWindows();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<CShareWindowDlg*>(w) && PlaceOf(stack, quint32(w->winId())) < 0)
                return false;
        }
        return true;
    }));
    manager.slot_MonitorShare();
    int outlines = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        outlines += qobject_cast<CShareWindowDlg*>(w) ? 1 : 0;
    // One for each of first, second, tool and owned. An outline around an outline or around the
    // bystander would raise the count.
    EXPECT_EQ(outlines, 4);
    EXPECT_EQ(stopped.count(), 0);

    CShareWindowDlg* outline = OutlineOf(program.window("first"));
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->windowTitle(), QStringLiteral("NBMT_SHARE_INDICATOR_WND"));
    // Clicks and key presses have to reach the shared program, so the outline takes neither input
    // nor focus.
    EXPECT_TRUE(outline->windowFlags() & Qt::WindowTransparentForInput);
    EXPECT_TRUE(outline->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_EQ(outline->windowType(), Qt::Tool);
    EXPECT_FALSE(outline->isActiveWindow());
}

TEST_F(ShareProgramTest, SharingThisProcessNeverOutlinesTheOutlines) {
    QWidget own;
    own.setWindowTitle(QStringLiteral("Shared here"));
    ASSERT_TRUE(vt::test::ShowAndWait(&own));
    // The hard case for the filter: the outlines belong to the very process being watched, so the
    // process id cannot tell them from its windows.
    manager.startMonitor(int(getpid()));
    manager.slot_MonitorShare();
    ASSERT_TRUE(manager.hasIndicator(quint32(own.winId())));
    CShareWindowDlg* outline = OutlineOf(quint32(own.winId()));
    ASSERT_NE(outline, nullptr);
    // Once the outline is on the display, later ticks see it among this process's windows.
    ASSERT_TRUE(
        vt::test::PumpUntil([&] { return PlaceOf(ListTopWindows(), quint32(outline->winId())) >= 0; }));
    manager.slot_MonitorShare();
    // If outlines were outlined, ticks would keep adding new ones around those of the tick before.
    manager.slot_MonitorShare();
    EXPECT_FALSE(manager.hasIndicator(quint32(outline->winId())));
    EXPECT_EQ(OutlineOf(quint32(outline->winId())), nullptr);
}

TEST_F(ShareProgramTest, TheOutlineIsATwoPixelRingAroundAndBelowItsWindow) {
    const quint32 first = program.window("first");
    ASSERT_TRUE(program.command("move first 100 100 400 300"));
    // Outlines a single window without a watch; nothing follows the window until startMonitor is
    // called below.
    manager.addIndicator(first);
    CShareWindowDlg* outline = OutlineOf(first);
    ASSERT_NE(outline, nullptr);
    // 100 - 2 = 98 for the corner, 400 + 4 = 404 and 300 + 4 = 304 for the size.
    EXPECT_EQ(outline->geometry(), QRect(98, 98, 404, 304));
    const QRegion ring = outline->mask();
    // Mask coordinates start at the outline's own corner, so its last pixel is 403,303. The hole
    // runs from 2,2 to 401,301, which is where the window shows through; 404,304 is already
    // outside.
    for (QPoint p : {QPoint(0, 0), QPoint(1, 1), QPoint(403, 303), QPoint(402, 150), QPoint(200, 1)})
        EXPECT_TRUE(ring.contains(p)) << p.x() << "," << p.y();
    for (QPoint p : {QPoint(2, 2), QPoint(401, 301), QPoint(200, 150), QPoint(404, 304)})
        EXPECT_FALSE(ring.contains(p)) << p.x() << "," << p.y();
    const QImage painted = outline->grab().toImage();
    EXPECT_EQ(painted.pixelColor(0, 0), QColor(Qt::red));

    // The window moves: the next tick follows it, directly below it.
    manager.startMonitor(program.pid());
    ASSERT_TRUE(program.command("move first 150 140 400 280"));
    EXPECT_TRUE(vt::test::PumpUntil([&] { return framedBelow(first); }));
    // The pointer taken before the watch began is still the one in place: the watch took over the
    // existing outline instead of making a second.
    EXPECT_EQ(outline->geometry(), QRect(148, 138, 404, 284));
}

TEST_F(ShareProgramTest, AHiddenOrMinimisedWindowHidesItsOutlineUntilItIsBack) {
    manager.startMonitor(program.pid());
    manager.slot_MonitorShare();
    CShareWindowDlg* second = OutlineOf(program.window("second"));
    CShareWindowDlg* first = OutlineOf(program.window("first"));
    ASSERT_TRUE(second && first);
    EXPECT_TRUE(second->isVisible());

    ASSERT_TRUE(program.command("hide second"));
    ASSERT_TRUE(program.command("minimize first"));
    manager.slot_MonitorShare();
    // The outlines are hidden but kept, so the same two pointers are valid when the windows come
    // back. A hidden or minimised window is not treated as closed, and its indicator stays
    // registered.
    EXPECT_FALSE(second->isVisible());
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(manager.hasIndicator(program.window("second")));
    EXPECT_TRUE(manager.isWatching());

    ASSERT_TRUE(program.command("show second"));
    ASSERT_TRUE(program.command("restore first"));
    manager.slot_MonitorShare();
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(first->isVisible());

    // An outline made for a window already minimised stays hidden.
    manager.stopMonitor();
    ASSERT_TRUE(program.command("minimize second"));
    manager.addIndicator(program.window("second"));
    CShareWindowDlg* fresh = OutlineOf(program.window("second"));
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->isVisible());
}

TEST_F(ShareProgramTest, ClosingTheLastWindowStopsTheShareOnce) {
    QSignalSpy stopped(&manager, &ShareManager::s_AppShareStoped);
    manager.startMonitor(program.pid());
    manager.slot_MonitorShare();
    // A QPointer, because the outline is deleted during the test; it turns null when that happens.
    QPointer<CShareWindowDlg> firstOutline = OutlineOf(program.window("first"));
    ASSERT_TRUE(firstOutline);

    ASSERT_TRUE(program.command("close first"));
    manager.slot_MonitorShare();
    // The manager forgets the closed window within the tick, while the outline widget goes later,
    // from the event loop. Hence a plain check here and a wait on the next line.
    EXPECT_FALSE(manager.hasIndicator(program.window("first")));
    EXPECT_TRUE(vt::test::WaitDeleted(firstOutline));
    EXPECT_TRUE(manager.isWatching());
    EXPECT_EQ(stopped.count(), 0);

    for (const char* name : {"second", "tool", "owned"})
        ASSERT_TRUE(program.command(std::string("close ") + name));
    // Taken before the tick, since that tick drops the last outlines along with the watch.
    QPointer<CShareWindowDlg> lastOutline = OutlineOf(program.window("owned"));
    manager.slot_MonitorShare();
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_FALSE(manager.isWatching());
    // 0 stands for no watched program.
    EXPECT_EQ(manager.watchedProcessId(), 0);
    EXPECT_TRUE(vt::test::WaitDeleted(lastOutline));
    // The watch has already ended, so more ticks find nothing to report and the signal is not
    // repeated.
    manager.slot_MonitorShare();
    manager.slot_MonitorShare();
    EXPECT_EQ(stopped.count(), 1);
}

TEST_F(ShareProgramTest, WatchingKeepsItsFirstProgramAndEndsWhenTheProgramShowsNoWindow) {
    QSignalSpy stopped(&manager, &ShareManager::s_AppShareStoped);
    manager.startMonitor(program.pid());
    // A second start during a watch is ignored, and the first process id stays. Changing the
    // program needs stopMonitor first.
    manager.startMonitor(program.pid() + 1);
    EXPECT_EQ(manager.watchedProcessId(), program.pid());
    manager.slot_MonitorShare();
    QPointer<CShareWindowDlg> outline = OutlineOf(program.window("first"));
    ASSERT_TRUE(outline);

    manager.stopMonitor();
    EXPECT_FALSE(manager.isWatching());
    EXPECT_FALSE(manager.hasIndicator(program.window("first")));
    EXPECT_TRUE(vt::test::WaitDeleted(outline));
    // A tick that arrives after the stop does nothing. The signal reports an end that a tick
    // discovered, not one that the caller asked for, so the count stays 0.
    manager.slot_MonitorShare();
    EXPECT_EQ(stopped.count(), 0);

    // A process that shows no window: the first tick ends the share.
    manager.startMonitor(1);
    EXPECT_EQ(manager.watchedProcessId(), 1);
    manager.slot_MonitorShare();
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_FALSE(manager.isWatching());
    // 0 is not accepted as a process to watch; it is the value that means none.
    manager.startMonitor(0);
    EXPECT_FALSE(manager.isWatching());
}

TEST_F(ShareProgramTest, ClassificationOnTheDisplay) {
    const quint32 first = program.window("first"), owned = program.window("owned");
    // The 7 put in beforehand shows that the function appends and keeps what the list holds. It
    // takes index 0, so a place above 0 means both present and added after it.
    std::vector<uint32_t> listed = {7};
    confera::enumVisibleTopWindows(listed);
    EXPECT_EQ(listed.front(), 7u);
    EXPECT_GT(PlaceOf(listed, first), 0);
    EXPECT_GT(PlaceOf(listed, owned), 0);

    using confera::ShareWndFilter;
    EXPECT_EQ(confera::classifyShareWindow(ShareWndFilter{2, {uint32_t(program.pid())}, {}}, first), 1);
    EXPECT_EQ(confera::classifyShareWindow(ShareWndFilter{2, {uint32_t(getpid())}, {}}, first), -1);
    // With a window in the filter instead of a process, owned counts because its owner is first,
    // while second has no such tie and gets -1.
    EXPECT_EQ(confera::classifyShareWindow(ShareWndFilter{2, {}, {first}}, owned), 1);
    EXPECT_EQ(confera::classifyShareWindow(ShareWndFilter{2, {}, {first}}, program.window("second")), -1);

    // Windows of this process drawn with alpha: a translucent widget and a half-opaque one.
    QWidget alpha;
    alpha.setAttribute(Qt::WA_TranslucentBackground);
    QWidget faded;
    faded.setWindowOpacity(0.5);
    QWidget plain;
    for (QWidget* w : {&alpha, &faded, &plain})
        ASSERT_TRUE(vt::test::ShowAndWait(w));
    // Three filters over the same windows. With ours1 a translucent window gives 0 and the plain
    // one 1; with ours2 a translucent one gives 1. others0 names the other program, yet a
    // translucent window here still gives 0, against -1 for the plain one.
    const ShareWndFilter ours1{1, {uint32_t(getpid())}, {}}, ours2{2, {uint32_t(getpid())}, {}},
        others0{0, {uint32_t(program.pid())}, {}};
    for (QWidget* w : {&alpha, &faded}) {
        const quint32 id = quint32(w->winId());
        EXPECT_TRUE(IsTopWindowTranslucent(id));
        EXPECT_EQ(confera::classifyShareWindow(ours1, id), 0);
        EXPECT_EQ(confera::classifyShareWindow(ours2, id), 1);
        EXPECT_EQ(confera::classifyShareWindow(others0, id), 0);
    }
    EXPECT_FALSE(IsTopWindowTranslucent(quint32(plain.winId())));
    EXPECT_EQ(confera::classifyShareWindow(ours1, quint32(plain.winId())), 1);
    EXPECT_EQ(confera::classifyShareWindow(others0, quint32(plain.winId())), -1);

    // The list read at once answers as the display does.
    const std::vector<TopWindowInfo> infos = ListTopWindowInfos();
    // Answers from one reading of the list, where the functions compared below ask the display per
    // window. Both agree as long as the windows do not change between the two readings.
    const confera::ListedShareWindowQueries fromList(infos);
    for (quint32 w : {first, owned, quint32(alpha.winId())}) {
        EXPECT_EQ(fromList.processId(w), TopWindowProcessId(w));
        EXPECT_EQ(fromList.owner(w), TopWindowOwner(w));
    }
    EXPECT_EQ(fromList.owner(owned), first);
}

TEST_F(ShareProgramTest, TheChooserListsTitledUnownedProgramWindowsAndNeedsAChoice) {
    qApp->setStyleSheet(vt::test::KitDemoStyleSheet());
    CEnumWndDlg chooser(nullptr);
    ASSERT_TRUE(vt::test::ShowAndWait(&chooser));
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Select the program you want to share"));
    auto* list = chooser.findChild<QListWidget*>(QStringLiteral("WndList"));
    auto* start = chooser.findChild<QPushButton*>(QStringLiteral("pub_bottomTool_ok"));
    ASSERT_TRUE(list && start);
    EXPECT_EQ(start->text(), QStringLiteral("Start share"));
    // Maps the window id kept in a row's UserRole data to its radio button, so the checks do not
    // depend on the order of the list.
    std::map<quint32, QRadioButton*> rows;
    for (int i = 0; i < list->count(); ++i)
        rows[list->item(i)->data(Qt::UserRole).toUInt()] =
            qobject_cast<QRadioButton*>(list->itemWidget(list->item(i)));
    const quint32 first = program.window("first"), second = program.window("second");
    // Has to come before the lookups below: operator[] on a missing id would insert a null button,
    // which the next lines would then dereference.
    ASSERT_TRUE(rows.count(first) && rows.count(second));
    EXPECT_FALSE(rows.count(program.window("tool")));
    EXPECT_FALSE(rows.count(program.window("owned")));
    EXPECT_EQ(rows[first]->text(), QStringLiteral("Program window one"));
    EXPECT_FALSE(rows[first]->icon().isNull());
    EXPECT_EQ(rows[first]->iconSize(), QSize(32, 32));
    // A window without an icon is still listed, with an empty icon in its row.
    EXPECT_TRUE(rows[second]->icon().isNull());

    // Start with no row chosen leaves the dialog open and the selection at 0.
    start->click();
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_EQ(chooser.selectedWnd(), 0u);

    rows[second]->click();
    vt::test::SaveGrab(&chooser, QStringLiteral("share-program-chooser"));
    // A QDialog normally presses its default button on Return. Here a row is already ticked, and
    // still Return neither closes the chooser nor records the choice; that takes a click on the
    // start button.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&chooser, &enter);
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_EQ(chooser.selectedWnd(), 0u);

    start->click();
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(chooser.result(), int(QDialog::Accepted));
    EXPECT_EQ(chooser.selectedWnd(), second);
    EXPECT_EQ(chooser.selectedTitle(), QStringLiteral("Program window two"));
    // Put back because the style sheet applies to the whole application, later tests included.
    qApp->setStyleSheet(QString());
}

TEST_F(ShareProgramTest, EscClosesTheChooserWithoutAChoice) {
    CEnumWndDlg chooser(nullptr);
    ASSERT_TRUE(vt::test::ShowAndWait(&chooser));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the dialog is already closed at the next
    // line. It was shown without exec(), which is why the outcome is read from result().
    QApplication::sendEvent(&chooser, &esc);
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(chooser.result(), int(QDialog::Rejected));
    EXPECT_EQ(chooser.selectedWnd(), 0u);
}
