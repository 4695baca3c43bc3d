/*
 * Drives the list, time-picker, tree, progress and drag-scroll widgets through real shows, posted
 * events and simulated mouse input, and checks what a user would see. Two fixtures carry shared
 * setup: RowList answers the list's requests for row widgets and counts them, and DragArea puts a
 * drag handler on a scroll area with a tall column. Much of the behaviour depends on queued events
 * or timers, so a test shows its window, pumps events until a condition holds, and then reads the
 * state. Reading without that wait could see the state before the widget has reacted.
 */
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "testing/WindowWaits.h"
#include "testing/EventLoop.h"
#include "ui_controls/KitSettings.h"
#include "ui_controls/QNoNCDialog.h"
#include "ui_controls/QProgressLineEdit.h"
#include "ui_controls/QScrollAreaDragHandler.h"
#include "ui_controls/QTimeSelector.h"
#include "ui_controls/QWidgetListWidget.h"
#include "ui_controls/TreeAutoCheckHelper.h"

// Allows a QVariant to hold the item pointer, which the first test needs to read the item back out
// of a recorded signal.
Q_DECLARE_METATYPE(QListWidgetItem*)

using namespace ui_controls;

namespace {

// A 1,000-row list in a 300 x 400 window with 40-pixel rows, whose owner makes label rows.
struct RowList {
    QWidgetListWidget list;
    int created = 0;
    // The rows go in before the signal is connected, so a request emitted during insertion would
    // neither be counted nor get a label.
    RowList() {
        list.resize(300, 400);
        list.setItemsSizeHint(QSize(280, 40));
        for (int i = 0; i < 1000; ++i)
            list.insertItem(i, new QListWidgetItem(QString::number(i)));
        // The lambda keeps the fixture's address, so a RowList must stay where it was built. The
        // connection ends with the list, which is a member of the same object.
        QObject::connect(&list, &QWidgetListWidget::s_itemWidgetNeedCreate, [this](QListWidgetItem* item) {
            ++created;
            list.setItemWidget(item, new QLabel(item->text()));
        });
    }
    // The rows whose widgets are shown, in order.
    QList<int> shownRows() const {
        // shownWidgets() maps a widget to its item. Iterating it gives the items in the map's
        // order, not in row order, hence the sort before first() and last() mean the top and
        // bottom rows.
        QList<int> rows;
        for (QListWidgetItem* item : list.shownWidgets())
            rows.append(list.row(item));
        std::sort(rows.begin(), rows.end());
        return rows;
    }
};

TEST(WidgetListTest, MakesWidgetsOnlyForVisibleRowsAndReusesThemWhenScrolled) {
    RowList r;
    ASSERT_TRUE(vt::test::ShowAndWait(&r.list));
    // Label creation is driven by events after the show. Waiting until the shown count equals the
    // created count gives the checks below a settled state.
    ASSERT_TRUE(
        vt::test::PumpUntil([&] { return r.created > 0 && r.list.shownWidgets().size() == r.created; }));
    int first = 0, last = 0;
    r.list.visibleRows(first, last);
    EXPECT_EQ(first, 0);
    // Both ends are inclusive: rows 0 to 9 make 10. A 400-pixel window holds about ten 40-pixel
    // rows, so the bound of 12 leaves room for rows cut at the edges and still fails if widgets
    // are made for the whole list.
    const int inView = last - first + 1;
    EXPECT_LE(inView, 12);
    EXPECT_EQ(r.created, inView);
    EXPECT_EQ(r.shownRows().first(), 0);
    EXPECT_EQ(r.shownRows().last(), last);
    for (QWidget* w : r.list.shownWidgets().keys())
        EXPECT_EQ(static_cast<QLabel*>(w)->text(), r.list.shownWidgets().value(w)->text());

    // A page down: the old widgets go to the free list and come back for the new rows.
    qRegisterMetaType<QListWidgetItem*>();
    // The pointer type is registered first because the spy stores signal arguments through their
    // metatype.
    QSignalSpy changed(&r.list, &QWidgetListWidget::s_widgetItemChanged);
    const int createdBefore = r.created;
    // Counted in pixels, 400 is ten rows of 40, the first row that the wait below looks for.
    r.list.verticalScrollBar()->setValue(r.list.verticalScrollBar()->value() + 400);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !r.shownRows().isEmpty() && r.shownRows().first() >= 10; }));
    r.list.visibleRows(first, last);
    EXPECT_EQ(r.shownRows().first(), first);
    EXPECT_EQ(r.shownRows().last(), last);
    EXPECT_LE(r.created - createdBefore, 2);  // a row cut at the edge may need one more
    int reused = 0;
    for (const QList<QVariant>& args : changed) {
        // A change that carries a null item gives the widget no new row, so it does not count as
        // reuse.
        if (args[1].value<QListWidgetItem*>())
            ++reused;
    }
    // The counterpart of the limit on new widgets: with 10 rows in view, at least 8 reports must
    // hand a widget to an item.
    EXPECT_GE(reused, inView - 2);
    for (QWidget* w : r.list.shownWidgets().keys()) {
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->geometry(), r.list.visualItemRect(r.list.shownWidgets().value(w)));
    }
    // Nothing the view released was deleted behind the list's back.
    vt::test::PumpFor(std::chrono::milliseconds(0));
    // Widgets released through deleteLater() would still exist at this point. Sending the deferred
    // deletes explicitly carries them out, so a widget lost that way would make the sum below
    // smaller than the created count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(r.list.shownWidgets().size() + r.list.freeWidgets().size(), r.created);
}

TEST(WidgetListTest, ForgetsWidgetsDeletedFromOutsideAndKeepsThemOnTakeAndClear) {
    RowList r;
    ASSERT_TRUE(vt::test::ShowAndWait(&r.list));
    // More than three widgets are needed because one is deleted below and another must still be
    // there to follow through clear().
    ASSERT_TRUE(vt::test::PumpUntil([&] { return r.created > 3; }));
    QWidget* shown = r.list.shownWidgets().keys().first();
    delete shown;
    // The pointer is dangling now; it serves as a lookup key and is not dereferenced.
    EXPECT_FALSE(r.list.shownWidgets().contains(shown));

    // Taking an item passes its ownership to the caller, hence the delete. Row 5000 lies past the
    // end and must give null.
    QListWidgetItem* taken = r.list.takeItem(0);
    ASSERT_NE(taken, nullptr);
    delete taken;
    EXPECT_EQ(r.list.takeItem(5000), nullptr);
    QListWidget other;
    // This item belongs to another list. removeItem() must leave it there, or that list's count
    // would drop to 0.
    auto* foreign = new QListWidgetItem("x", &other);
    r.list.removeItem(foreign);
    EXPECT_EQ(other.count(), 1);

    // Counted after the outside delete, so the lost widget is not part of the total that clear()
    // must move to the free list.
    const int total = r.list.shownWidgets().size() + r.list.freeWidgets().size();
    QPointer<QWidget> kept = r.list.shownWidgets().keys().first();
    r.list.clear();
    EXPECT_EQ(r.list.count(), 0);
    EXPECT_TRUE(r.list.shownWidgets().isEmpty());
    EXPECT_EQ(r.list.freeWidgets().size(), total);
    // Carries out pending deletions first, so that the QPointer would have turned null if clear()
    // had scheduled the widget for deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(kept.isNull());
    EXPECT_FALSE(kept->isVisible());
}

TEST(WidgetListTest, SizeHintLeavesTheSpacingAndVisibleRowsFollowTheFlow) {
    QWidgetListWidget list;
    list.setSpacing(4);
    list.insertItem(0, new QListWidgetItem("a"));
    // The given size is the whole grid cell. The item's own hint is that size less the spacing, 64
    // - 4 = 60, and it must reach both the item already present and the one inserted afterwards.
    list.setItemsSizeHint(QSize(64, 64));
    EXPECT_EQ(list.item(0)->sizeHint(), QSize(60, 60));
    EXPECT_EQ(list.gridSize(), QSize(64, 64));
    list.insertItem(1, new QListWidgetItem("b"));
    EXPECT_EQ(list.item(1)->sizeHint(), QSize(60, 60));

    // An icon grid: rows of width / 64 items.
    for (int i = 2; i < 100; ++i)
        list.insertItem(i, new QListWidgetItem(QString::number(i)));
    list.setFlow(QListView::LeftToRight);
    list.setWrapping(true);
    list.resize(330, 200);
    ASSERT_TRUE(vt::test::ShowAndWait(&list));
    // Starting at -1 makes the test fail if visibleRows() leaves the values unwritten.
    int first = -1, last = -1;
    list.visibleRows(first, last);
    // A viewport of 320 x 198 would give 320 / 64 = 5 items per line and (198 + 63) / 64 = 4
    // lines, so the last index is 4 * 5 - 1 = 19. Adding 63 rounds up, which counts a line that is
    // partly cut off.
    const int perLine = list.viewport()->width() / 64;
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, ((list.viewport()->height() + 63) / 64) * perLine - 1);
}

TEST(TimeSelectorTest, ShowsTheTimeAndPicksItFromThePopup) {
    QWidget host;
    host.resize(300, 200);
    QTimeSelector selector(&host);
    selector.setGeometry(20, 20, 120, 24);
    ASSERT_TRUE(vt::test::ShowAndWait(&host));
    selector.setTime(QTime(9, 5));
    EXPECT_EQ(selector.text(), "09:05");
    // The row index equals the hour or minute itself, so 9:05 selects rows 9 and 5.
    EXPECT_EQ(selector.hourList()->currentRow(), 9);
    EXPECT_EQ(selector.minuteList()->currentRow(), 5);
    EXPECT_EQ(selector.hourList()->count(), 24);
    EXPECT_EQ(selector.minuteList()->item(59)->text(), "59");
    // The popup is as wide as the 120-pixel selector plus a shadow margin on both sides.
    EXPECT_EQ(selector.popup()->width(), 120 + 2 * frameShadowWidth);
    selector.setText("nine");
    EXPECT_FALSE(selector.time().isValid());

    QTest::mouseClick(&selector, Qt::LeftButton);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return selector.popup()->isVisible(); }));
    // The geometry is relative to the host, so the host does the mapping. bottomLeft() is the last
    // row inside the selector, 20 + 24 - 1 = 43, and adding 1 puts the popup at 44, just below it.
    // Moving left by the shadow width lines up the visible frame with the selector's left edge.
    EXPECT_EQ(selector.popup()->pos(),
              host.mapToGlobal(selector.frameGeometry().bottomLeft()) + QPoint(-frameShadowWidth, 1));
    QListWidget* hours = selector.hourList();
    // Row 14 may lie outside the viewport, and then the centre of its rectangle would be no place
    // to click.
    hours->scrollToItem(hours->item(14));
    QTest::mouseClick(hours->viewport(), Qt::LeftButton, {}, hours->visualItemRect(hours->item(14)).center());
    // Minute 5 comes from the earlier setTime(): picking an hour must yield a full time again,
    // even though the text was unreadable in between.
    EXPECT_EQ(selector.time(), QTime(14, 5));

    // Another window taking the activation closes the popup.
    QWidget other;
    other.setGeometry(400, 400, 100, 100);
    ASSERT_TRUE(vt::test::ShowAndWait(&other));
    // The popup has to hold the activation first; otherwise activating the other window would take
    // nothing away from it.
    selector.popup()->activateWindow();
    vt::test::PumpUntil([&] { return selector.popup()->isActiveWindow(); });
    other.activateWindow();
    EXPECT_TRUE(vt::test::PumpUntil([&] { return !selector.popup()->isVisible(); }));
}

TEST(TreeAutoCheckTest, ParentsAndChildrenFollowEachOther) {
    QTreeWidget tree;
    // The tree is the helper's parent and deletes it.
    auto* helper = new TreeAutoCheckHelper(&tree);
    QObject::connect(&tree, &QTreeWidget::itemChanged, helper, &TreeAutoCheckHelper::treeItemChanged);
    QObject::connect(&tree, &QTreeWidget::itemClicked, helper, &TreeAutoCheckHelper::itemClickedSlot);
    auto* root = new QTreeWidgetItem(&tree, {"root"});
    auto* parent = new QTreeWidgetItem(root, {"parent"});
    QList<QTreeWidgetItem*> leaves;
    for (int i = 0; i < 3; ++i)
        leaves.append(new QTreeWidgetItem(parent, {QString("leaf%1").arg(i)}));
    auto* sibling = new QTreeWidgetItem(root, {"sibling"});
    // Setting a state gives an item its check box. The item added next gets none and stands for
    // rows the helper must leave alone.
    for (QTreeWidgetItem* item : {root, parent, leaves[0], leaves[1], leaves[2], sibling})
        item->setCheckState(0, Qt::Unchecked);
    auto* plain = new QTreeWidgetItem(&tree, {"no box"});

    // The change travels both ways: down to the three leaves, and up to the root, which becomes
    // partial because the sibling is still unchecked.
    parent->setCheckState(0, Qt::Checked);
    for (QTreeWidgetItem* leaf : leaves)
        EXPECT_EQ(leaf->checkState(0), Qt::Checked);
    EXPECT_EQ(root->checkState(0), Qt::PartiallyChecked);

    // Calls the slot directly in place of a mouse click. The checked leaf flips to unchecked, so
    // two of three remain and both ancestors are partial.
    helper->itemClickedSlot(leaves[1], 0);
    EXPECT_EQ(leaves[1]->checkState(0), Qt::Unchecked);
    EXPECT_EQ(parent->checkState(0), Qt::PartiallyChecked);
    EXPECT_EQ(root->checkState(0), Qt::PartiallyChecked);
    // These changes reach the helper through itemChanged. Once the last leaf is off, the parent
    // clears, and so does the root, as the sibling was never checked.
    leaves[0]->setCheckState(0, Qt::Unchecked);
    leaves[2]->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(parent->checkState(0), Qt::Unchecked);
    EXPECT_EQ(root->checkState(0), Qt::Unchecked);

    helper->itemClickedSlot(plain, 0);
    // A valid value here would make the view draw a check box on a row that had none.
    EXPECT_FALSE(plain->data(0, Qt::CheckStateRole).isValid());
    helper->itemClickedSlot(nullptr, 0);
    helper->checkAll();
    for (QTreeWidgetItem* item : {root, parent, leaves[0], leaves[1], leaves[2], sibling})
        EXPECT_EQ(item->checkState(0), Qt::Checked);
    helper->uncheckAll();
    EXPECT_EQ(leaves[2]->checkState(0), Qt::Unchecked);
}

TEST(ProgressLineEditTest, ValueStopsAtTheMaximumAndTheBarIsDrawn) {
    QProgressLineEdit edit;
    edit.setMaximum(100);
    edit.setValue(150);
    EXPECT_EQ(edit.value(), 100);
    // With 50 of 100 on a 200-pixel edit, the bar ends near x = 100, so the sample at x = 20 lies
    // inside it and the one at x = 150 outside.
    edit.setValue(50);
    edit.setText("half");
    edit.setProgressShown(true);
    edit.resize(200, 30);
    // grab() renders the widget without showing it, so no wait is needed.
    QImage image = edit.grab().toImage();
    EXPECT_EQ(QColor(image.pixel(20, 20)).green(), 174);  // inside the bar, below its light top
    EXPECT_NE(QColor(image.pixel(150, 20)).green(), 174);
}

// A scroll area with a tall column of buttons; the handler drags the column.
// Returns once a timer of the auto-scroll step's interval (30 ms) has fired twice: a step timer
// left running would have fired meanwhile.
bool PumpPastAStep() {
    QTimer marker;
    marker.setTimerType(Qt::PreciseTimer);
    int ticks = 0;
    QObject::connect(&marker, &QTimer::timeout, [&ticks] { ++ticks; });
    // A single tick could come before a leftover step timer's first one. The second comes a full
    // interval later, by which time such a timer has been due.
    marker.start(30);
    return vt::test::PumpUntil([&ticks] { return ticks >= 2; });
}

// The column has no parent until setWidget() gives it to the area, and the area is also the
// handler's parent, so destroying the area frees everything here.
struct DragArea {
    QScrollArea area;
    QWidget* column = new QWidget;
    QPushButton* button;
    QScrollAreaDragHandler* handler;
    DragArea() {
        column->resize(280, 3000);
        button = new QPushButton("press", column);
        button->setGeometry(10, 10, 200, 100);
        area.setWidget(column);
        area.resize(300, 300);
        // Built last, when the column and its button exist. A test adds another button later to
        // check that new children are watched as well.
        handler = new QScrollAreaDragHandler(&area, column, &area);
    }
};

TEST(ScrollAreaDragTest, AClickReachesTheWidgetAndADragScrollsOnThenAPressStopsIt) {
    DragArea d;
    ASSERT_TRUE(vt::test::ShowAndWait(&d.area));
    QSignalSpy clicked(d.button, &QPushButton::clicked);
    vt::test::SendMouse(d.button, QEvent::MouseButtonPress, QPoint(50, 50), Qt::LeftButton);
    // Moving 5 pixels across and 10 down is too little to start a drag, so the button still gets
    // its click.
    vt::test::SendMouse(d.button, QEvent::MouseMove, QPoint(55, 60), Qt::LeftButton);
    vt::test::SendMouse(d.button, QEvent::MouseButtonRelease, QPoint(55, 60), Qt::NoButton);
    EXPECT_EQ(clicked.size(), 1);
    EXPECT_EQ(d.handler->state(), QScrollAreaDragHandler::Idle);

    // A later child is watched too.
    auto* late = new QPushButton("late", d.column);
    late->setGeometry(10, 120, 200, 100);
    late->show();

    QList<int> states;
    // Connected after the plain click, so the list records the drag's states alone.
    QObject::connect(d.handler, &QScrollAreaDragHandler::s_dragStateChanged,
                     [&states](QScrollAreaDragHandler::DRAG_STATE, QScrollAreaDragHandler::DRAG_STATE now) {
                         states.append(now);
                     });
    QSignalSpy lateClicked(late, &QPushButton::clicked);
    vt::test::SendMouse(late, QEvent::MouseButtonPress, QPoint(50, 90), Qt::LeftButton);
    vt::test::SendMouse(late, QEvent::MouseMove, QPoint(50, 60),
                        Qt::LeftButton);  // 30 pixels: the drag starts
    EXPECT_EQ(d.handler->state(), QScrollAreaDragHandler::Dragging);
    // The button did receive the press. When the drag takes over it must come up again, and
    // without a click, as the spy confirms later.
    EXPECT_FALSE(late->isDown());
    for (int y = 50; y >= -20; y -= 10) {
        // The pauses spread the eight moves over at least 120 ms, so the release comes at the end
        // of a movement with a measurable speed.
        vt::test::PumpFor(std::chrono::milliseconds(15));
        vt::test::SendMouse(late, QEvent::MouseMove, QPoint(50, y), Qt::LeftButton);
    }
    const int dragged = d.area.verticalScrollBar()->value();
    // The moves run from y = 60 to y = -20, which is 80 pixels. The 30 pixels that started the
    // drag do not scroll.
    EXPECT_EQ(dragged, 80);
    vt::test::SendMouse(late, QEvent::MouseButtonRelease, QPoint(50, -20), Qt::NoButton);
    EXPECT_EQ(d.handler->state(), QScrollAreaDragHandler::AutoScrolling);
    EXPECT_LT(d.handler->velocity().height(), 0);  // the content moves up: the bar goes down
    // No more mouse events are sent, so further movement must come from the auto-scroll.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return d.area.verticalScrollBar()->value() > dragged; }));
    EXPECT_EQ(lateClicked.size(), 0);

    // A press stops it and does not reach the button.
    QSignalSpy latePressed(late, &QPushButton::pressed);
    // The spy was set up after the drag's own press, so it would count this one if it got through.
    vt::test::SendMouse(late, QEvent::MouseButtonPress, QPoint(50, 50), Qt::LeftButton);
    EXPECT_EQ(d.handler->state(), QScrollAreaDragHandler::Stopped);
    EXPECT_EQ(latePressed.size(), 0);
    const int stoppedAt = d.area.verticalScrollBar()->value();
    vt::test::SendMouse(late, QEvent::MouseButtonRelease, QPoint(50, 50), Qt::NoButton);
    EXPECT_EQ(d.handler->state(), QScrollAreaDragHandler::Idle);
    // Reading the bar right away would prove little; it has to stand still beyond the time of a
    // step.
    ASSERT_TRUE(PumpPastAStep());
    EXPECT_EQ(d.area.verticalScrollBar()->value(), stoppedAt);
    EXPECT_EQ(states, QList<int>({QScrollAreaDragHandler::Dragging, QScrollAreaDragHandler::AutoScrolling,
                                  QScrollAreaDragHandler::Stopped, QScrollAreaDragHandler::Idle}));
}

TEST(ScrollAreaDragTest, AReleaseWithoutSpeedStopsAtOnce) {
    DragArea d;
    ASSERT_TRUE(vt::test::ShowAndWait(&d.area));
    vt::test::SendMouse(d.area.viewport(), QEvent::MouseButtonPress, QPoint(100, 200), Qt::LeftButton);
    // The state is forced because a real move would give the release a speed.
    d.handler->setState(QScrollAreaDragHandler::Dragging);
    vt::test::SendMouse(d.area.viewport(), QEvent::MouseButtonRelease, QPoint(100, 200), Qt::NoButton);
    EXPECT_EQ(d.handler->state(), QScrollAreaDragHandler::AutoScrolling);
    EXPECT_EQ(d.handler->velocity(), QSize(0, 0));
    // The state stays AutoScrolling until events run, so the return to Idle is waited for.
    EXPECT_TRUE(vt::test::PumpUntil([&] { return d.handler->state() == QScrollAreaDragHandler::Idle; }));
    EXPECT_EQ(d.area.verticalScrollBar()->value(), 0);
}

}  // namespace
