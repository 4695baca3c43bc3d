// The live layout canvas over the engine stand-in: fitting and resolution changes, the layout it
// hands the engine, selection, the menu, Delete and stacking, mouse drags on the viewport, video
// and screen items, pictures and captions.
#include <QApplication>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionGraphicsItem>
#include <QTest>
#include <QTimer>

#include "MeetingWindowsFixture.h"
#include "confera_live_windows/LV_PicItem.h"
#include "confera_live_windows/LV_ScreenItem.h"
#include "confera_live_windows/LV_TextItem.h"
#include "confera_live_windows/LV_VideoItem.h"
#include "confera_live_windows/LiveView.h"
#include "confera_live_windows/LiveViewControl.h"
#include "confera_live_windows/LiveViewGlobals.h"
#include "confera_services/KVideoHelper.h"
#include "confera_services/KVideoUiControl.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"
#include "testing/EventLoop.h"
#include "testing/WindowWaits.h"
#include "ui_controls/KitSettings.h"

using meetingwindowstest::MeetingWindowsTest;

namespace {

// The video view registry as the canvas's video items see it: it writes down who registers.
class LiveCanvasRegistry : public KVideoUiControl {
public:
    // Nothing is filtered here, so a view that registers twice appears twice and fails the
    // comparisons with a single entry.
    void addVideoWnd(KVideoHelper* view) override { views << view; }
    void removeVideoWnd(KVideoHelper* view) override { views.removeAll(view); }
    // The dark grey is checked again later: a video item without a picture must show this colour
    // at its centre.
    QPixmap bgPixmap() override {
        QPixmap placeholder(320, 180);
        placeholder.fill(Qt::darkGray);
        return placeholder;
    }
    QList<KVideoHelper*> views;
};

// Installs the maker once for the whole run and returns the shared registry. The static_cast
// relies on instance() returning an object from this maker. Since the registry outlives a case,
// items must unregister themselves for the next case to start with an empty list.
LiveCanvasRegistry* LiveCanvasTestRegistry() {
    static bool installed = false;
    if (!installed) {
        installed = true;
        KVideoUiControl::setMaker([] { return new LiveCanvasRegistry; });
    }
    return static_cast<LiveCanvasRegistry*>(KVideoUiControl::instance());
}

// The byte count is separate from the dimensions so that a case can build a frame that is too
// short: 8 x 8 at four bytes a pixel needs 256 bytes, and 255 makes it incomplete.
Plenova::VideoImg LiveCanvasFrame(int width, int height, int bytes) {
    Plenova::VideoImg frame;
    frame.width = width;
    frame.height = height;
    frame.data = QByteArray(bytes, '\x40');
    return frame;
}

class LiveCanvasTest : public MeetingWindowsTest {
protected:
    void SetUp() override {
        MeetingWindowsTest::SetUp();
        registry = LiveCanvasTestRegistry();
        makeLocalMember(5, 2);
        getBroadCastInstance()->setLiveDefinition(13);
        // The extra two pixels each way leave 800 x 450 for the scene, which is 1920 x 1080 at a
        // zoom of 800 / 1920.
        parent.resize(802, 452);
        view = new LiveView(&parent);
        // Only the current canvas hands its layout to the engine, so without this the layout
        // checks would see no calls.
        LiveViewControl::instance()->setCurrentView(view);
        // Comes last, so the calls made while setting up are not counted by the cases.
        PlenovaControl::instance().reset();
    }
    void TearDown() override {
        // Deleted while its parent widget is still alive. That also takes it off the parent's
        // child list, so the parent's destructor does not delete it again.
        delete view;
        if (getBroadCastInstance()->isBroadcasting())
            getBroadCastInstance()->stop();
        // The definition and the member's video status live in shared engine objects, so they are
        // put back before the next case.
        getBroadCastInstance()->setLiveDefinition(10);
        getMemberInstance()->setVideoStatus(0, 7, Plenova::V_CLOSED);
        QCoreApplication::processEvents();
        MeetingWindowsTest::TearDown();
    }

    void startBroadcast() {
        getBroadCastInstance()->start(nullptr);
        // Drops the calls made by the start itself; layouts() then lists what the case causes.
        PlenovaControl::instance().reset();
    }
    // Extracts the layout argument from the recorded calls, oldest first. The prefix is cut off
    // and chopped(1) removes the closing bracket, so "CBroadCast::setBroadCastLayout(pic
    // live_view_bk 0,0 1920x1080)" becomes "pic live_view_bk 0,0 1920x1080".
    static QStringList layouts() {
        QStringList out;
        const QString prefix = QStringLiteral("CBroadCast::setBroadCastLayout(");
        for (const QString& text : PlenovaControl::instance().callTexts()) {
            if (text.startsWith(prefix))
                out << text.mid(prefix.size()).chopped(1);
        }
        return out;
    }
    // Keeps the scene's order, which is topmost first; among siblings of equal z the one added
    // last is on top. The cases rely on this when they take value(0) as the item just added. On an
    // empty canvas value(0) gives null instead of failing.
    QList<LV_BaseItem*> items() const {
        QList<LV_BaseItem*> out;
        for (QGraphicsItem* item : view->scene()->items())
            if (auto* base = dynamic_cast<LV_BaseItem*>(item))
                out << base;
        return out;
    }
    // Mouse events as the window system delivers them to the viewport, at scene points.
    void mouse(QEvent::Type type, const QPointF& scenePoint, Qt::MouseButtons buttons,
               Qt::MouseButton button = Qt::LeftButton) {
        // View coordinates are whole pixels, so a scene point is rounded. Cases that need exact
        // positions therefore work at zoom 1.
        const QPoint at = view->mapFromScene(scenePoint);
        // A move reports no button as its cause, while buttons still tells which are held down.
        // The items need the latter to see a drag.
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : button, buttons, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    // Follows Qt's sequence, in which the second press arrives as a double-click event between two
    // releases.
    void doubleClick(const QPointF& scenePoint, Qt::MouseButton button) {
        mouse(QEvent::MouseButtonPress, scenePoint, button, button);
        mouse(QEvent::MouseButtonRelease, scenePoint, Qt::NoButton, button);
        mouse(QEvent::MouseButtonDblClick, scenePoint, button, button);
        mouse(QEvent::MouseButtonRelease, scenePoint, Qt::NoButton, button);
    }
    void drag(const QPointF& from, const QPointF& to) {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // The stop halfway gives two moves for one drag, so a handler that notifies on moves
        // instead of on release would be caught by the counts.
        mouse(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        mouse(QEvent::MouseMove, to, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    // A caption of the given size added to the canvas and put at pos in the scene.
    LV_TextItem* addCaption(const QString& words, int pointSize, const QPointF& pos) {
        LiveTextInfo caption;
        caption.text = words;
        caption.font.setPointSize(pointSize);
        view->addTextItem(caption);
        // The new caption is expected on top of the canvas. If something else is there, the result
        // is null, which the callers check.
        auto* text = dynamic_cast<LV_TextItem*>(items().value(0));
        if (text)
            text->setPos(pos);
        return text;
    }
    // A 400 x 300 picture file of one colour in the case's folder.
    QString pictureFile(const QString& name, const QColor& colour) {
        QImage source(400, 300, QImage::Format_RGB32);
        source.fill(colour);
        const QString path = m_folder.filePath(name);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that returns one.
        EXPECT_TRUE(source.save(path, "PNG"));
        return path;
    }

    LiveCanvasRegistry* registry = nullptr;
    QWidget parent;
    LiveView* view = nullptr;
};

TEST_F(LiveCanvasTest, FitsItsParentAndScalesItemsWithTheResolution) {
    EXPECT_FLOAT_EQ(ui_controls::liveCanvasZoom, 800.0f / 1920);
    EXPECT_EQ(view->geometry(), QRect(0, 0, 802, 452));
    EXPECT_EQ(view->scene()->sceneRect(), QRectF(0, 0, 1920, 1080));
    // A third of the canvas width: 1920 / 3 = 640. At 1280 wide the result is 426.67 and is cut to
    // 426.
    EXPECT_FLOAT_EQ(liveItemSide, 640);
    view->addVideoItem({7, 1}, false);
    LV_BaseItem* video = items().value(0);
    ASSERT_TRUE(video);
    EXPECT_EQ(video->sceneItemRect(), QRectF(0, 0, 640, 360));
    video->setPos(300, 150);

    getBroadCastInstance()->setLiveDefinition(12);
    LiveViewControl::instance()->applyResolution(12);
    EXPECT_FLOAT_EQ(liveItemSide, 426);
    EXPECT_EQ(view->scene()->sceneRect(), QRectF(0, 0, 1280, 720));
    const QRectF scaled = video->sceneItemRect();
    // Existing items scale by the exact ratio 1280 / 1920 = 2/3 and not by the truncated side. The
    // position 300,150 becomes 200,100 and the width 426.67, hence the comparison with a
    // tolerance.
    const QRectF want(200, 100, 640 * 2.0 / 3, 360 * 2.0 / 3);
    for (const auto& [got, expected] : {std::pair{scaled.left(), want.left()},
                                        {scaled.top(), want.top()},
                                        {scaled.width(), want.width()},
                                        {scaled.height(), want.height()}})
        EXPECT_NEAR(got, expected, 1e-3);
    // A resize of the parent refits the view shortly after.
    ASSERT_TRUE(vt::test::ShowAndWait(&parent));
    parent.resize(1282, 1000);
    // At 1282 wide the zoom is (1282 - 2) / 1280 = 1, so the view is 722 high and is centred at
    // (1000 - 722) / 2 = 139. The refit is delayed, so the case has to pump events until it
    // happens.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return view->geometry() == QRect(0, 139, 1282, 722); }));
    EXPECT_FLOAT_EQ(ui_controls::liveCanvasZoom, 1.0f);
}

TEST_F(LiveCanvasTest, HandsTheLayoutToTheEngineOnlyFromTheCurrentCanvasWhileBroadcasting) {
    const QString background = QStringLiteral("pic live_view_bk 0,0 1920x1080");
    view->commitLayout();
    view->addScreenItem();
    EXPECT_TRUE(layouts().isEmpty());  // not broadcasting

    startBroadcast();
    // Takes away the screen item added before the broadcast, so the next layout holds just the
    // background.
    view->removeScreenItem();
    EXPECT_FALSE(view->hasScreenItem());
    view->commitLayout();
    EXPECT_EQ(layouts().value(0), background) << layouts().join('\n').toStdString();

    // A caption over a full video: both go; a small video inside a full screen goes only above it.
    PlenovaControl::instance().reset();
    getMemberInstance()->setVideoStatus(0, 7, Plenova::V_OPENED);
    view->addVideoItem({7, 1}, true);
    LiveTextInfo caption;
    caption.text = QStringLiteral("Welcome");
    view->addTextItem(caption);
    auto* text = dynamic_cast<LV_TextItem*>(items().value(0));
    ASSERT_TRUE(text);
    view->commitLayout();
    // Positions and sizes are written as whole numbers, so the caption's fractional size is cut
    // with int. The records run from the topmost item down to the background.
    const QString textRecord = QStringLiteral("pic %1 0,0 %2x%3")
                                   .arg(text->resourceName())
                                   .arg(int(text->rect().width()))
                                   .arg(int(text->rect().height()));
    EXPECT_EQ(layouts().constLast(), textRecord + ";video 7:1 0,0 1920x1080;" + background);

    view->removeVideoItem({7, 1});
    view->addScreenItem();
    view->addVideoItem({7, 1}, false);
    view->videoItems().value({7, 1})->setPos(400, 300);
    LV_BaseItem* screen = nullptr;
    // Finds the screen item by its type number instead of by position, since a video was added
    // after it.
    for (LV_BaseItem* item : items())
        screen = item->itemType() == 1 ? item : screen;
    ASSERT_TRUE(screen);
    view->scene()->clearSelection();
    screen->setSelected(true);
    view->act_bringToFront();
    view->commitLayout();
    // With the screen item in front the video is fully covered and left out of the layout. Raising
    // the video brings its record back with its own position and size.
    EXPECT_FALSE(layouts().constLast().contains("video 7:1")) << layouts().constLast().toStdString();
    view->scene()->clearSelection();
    view->videoItems().value({7, 1})->setSelected(true);
    view->act_bringToFront();
    view->commitLayout();
    EXPECT_TRUE(layouts().constLast().contains("video 7:1 400,300 640x360"))
        << layouts().constLast().toStdString();

    // Another canvas never calls the engine.
    PlenovaControl::instance().reset();
    QWidget otherParent;
    otherParent.resize(400, 300);
    // This view is not made current, so its commit must not reach the engine even though a
    // broadcast is running.
    auto* other = new LiveView(&otherParent);
    other->addScreenItem();
    other->commitLayout();
    EXPECT_TRUE(layouts().isEmpty());
    delete other;
}

TEST_F(LiveCanvasTest, SelectionMenuDeleteAndStacking) {
    // A picture that cannot be loaded still becomes an item, which is enough for checking
    // selection and stacking.
    view->addPicItem(QStringLiteral("/no/such/picture.png"));
    view->addPicItem(QStringLiteral("/no/such/picture.png"));
    LiveTextInfo caption;
    caption.text = QStringLiteral("Caption");
    view->addTextItem(caption);
    ASSERT_EQ(items().size(), 3);
    EXPECT_EQ(view->scene()->selectedItems().size(), 3);  // each new item joins the selection

    // A press elsewhere in the application clears the selection; one on the canvas does not.
    view->slot_appMousePressed(view->viewport());
    EXPECT_EQ(view->scene()->selectedItems().size(), 3);
    view->slot_appMousePressed(&parent);
    EXPECT_TRUE(view->scene()->selectedItems().isEmpty());

    // The menu: "Modify" only over a caption; nothing at all over empty space.
    QStringList shown;
    // Has to be armed before the right click, since the click does not return while the menu is
    // open. The timer fires inside the menu's event loop, notes the entries and closes the menu so
    // the case can go on.
    auto readMenu = [&] {
        QTimer::singleShot(0, [&] {
            vt::test::PumpUntil([] { return QApplication::activePopupWidget() != nullptr; });
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                QStringList texts;
                for (QAction* action : menu->actions())
                    texts << action->text();
                shown << texts.join(',');
                menu->close();
            }
        });
    };
    auto rightClick = [&](const QPointF& at) {
        QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
        event.setScenePos(at);
        event.setScreenPos(view->viewport()->mapToGlobal(view->mapFromScene(at)));
        QApplication::sendEvent(view->scene(), &event);
    };
    view->scene()->items().value(0)->setSelected(true);
    // An empty spot near the lower right corner: the click clears the selection and opens no menu,
    // so readMenu is not armed.
    rightClick(QPointF(1900, 1000));
    EXPECT_TRUE(view->scene()->selectedItems().isEmpty());
    EXPECT_TRUE(shown.isEmpty());
    auto* text = dynamic_cast<LV_TextItem*>(items().value(0));
    ASSERT_TRUE(text);
    readMenu();
    rightClick(text->sceneItemRect().center());
    readMenu();
    // The items share the top left corner, so a point just below the caption still lies on a
    // picture.
    const QPointF picturePoint(5, text->sceneItemRect().bottom() + 20);
    rightClick(picturePoint);
    EXPECT_EQ(shown, QStringList({"Delete,Top,Bottom,Modify", "Delete,Top,Bottom"}));
    EXPECT_EQ(view->scene()->selectedItems().size(), 1);
    // "Modify" is gone again after the click on the picture, which shows the shared menu is
    // adjusted for each item it opens on.
    EXPECT_EQ(view->itemMenu()->actions().size(), 3);

    // "Top" over items at z 0.5 and -1.
    const QList<LV_BaseItem*> all = items();
    all[0]->setZValue(0.5);
    all[1]->setZValue(-1);
    view->scene()->clearSelection();
    all[2]->setSelected(true);
    view->act_bringToFront();
    // One step of 0.1 beyond the others: 0.5 + 0.1 = 0.6 to the front, and -1 - 0.1 = -1.1 to the
    // back.
    EXPECT_DOUBLE_EQ(all[2]->zValue(), 0.6);
    view->act_sendToBack();
    EXPECT_DOUBLE_EQ(all[2]->zValue(), -1.1);

    // Select All, then Delete removes all three.
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(view->scene(), &selectAll);
    EXPECT_EQ(view->scene()->selectedItems().size(), 3);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(view->scene(), &del);
    EXPECT_TRUE(items().isEmpty());
}

namespace {

// Every mouse press reported to the canvas as the meeting application reports it: whatever receives
// it, the window first and then the widget in it.
class LiveCanvasPresses : public QObject {
public:
    // A filter on the application object sees events before their receivers do. Qt removes it when
    // this object is destroyed, and the case's local variable goes before TearDown deletes the
    // view.
    explicit LiveCanvasPresses(LiveView* view) : m_view(view) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress)
            m_view->slot_appMousePressed(watched);
        // Lets the press continue to its receiver, so the click still has its usual effect.
        return false;
    }

private:
    LiveView* m_view;
};

}  // namespace

// The picture's menu, used as a user does with the window system's clicks: "Delete" takes the
// picture off the canvas and out of its picture, and leaves the caption under it (before, the
// press on the menu's window cleared the selection first, and nothing or another item went).
TEST_F(LiveCanvasTest, DeleteFromThePicturesMenuRemovesThePicture) {
    ASSERT_TRUE(vt::test::ShowAndWait(&parent));
    LV_TextItem* text = addCaption(QStringLiteral("Caption under the picture"), 40, QPointF(100, 100));
    ASSERT_TRUE(text);
    view->addPicItem(pictureFile(QStringLiteral("orange.png"), QColor(230, 120, 20)));
    LV_BaseItem* picture = nullptr;
    for (LV_BaseItem* item : items())
        picture = dynamic_cast<LV_PicItem*>(item) ? item : picture;
    ASSERT_TRUE(picture);
    picture->setPos(300, 150);
    // A 640 x 480 picture at 300,150 ends at 940,630, so the point is 900,590. The check below
    // makes sure the caption does not reach it, as the click must hit the picture alone.
    const QPointF pictureOnly = picture->sceneItemRect().bottomRight() - QPointF(40, 40);
    ASSERT_FALSE(text->sceneItemRect().contains(pictureOnly));
    const auto inWindow = [&](const QPointF& scenePoint) {
        return view->viewport()->mapTo(&parent, view->mapFromScene(scenePoint));
    };
    const auto shownAt = [&](const QPointF& scenePoint) {
        return parent.grab().toImage().pixelColor(inWindow(scenePoint));
    };
    vt::test::PumpFor(std::chrono::milliseconds(0));
    ASSERT_EQ(shownAt(pictureOnly), QColor(230, 120, 20));

    // A click on the picture chooses it alone (the new items were all selected).
    LiveCanvasPresses presses(view);
    // Sent to the window instead of the viewport, so the press passes through the window and then
    // the widget, and the filter reports both.
    QTest::mouseClick(parent.windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(pictureOnly));
    ASSERT_EQ(view->scene()->selectedItems(), QList<QGraphicsItem*>({picture}));
    bool deleteClicked = false;
    // Armed before the right click for the same reason as in the menu case above: the open menu
    // holds up the caller.
    QTimer::singleShot(0, [&] {
        vt::test::PumpUntil(
            [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; });
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !vt::test::WaitShown(menu))
            return;
        const QList<QAction*> actions = menu->actions();
        // A failed ASSERT leaves just this lambda. deleteClicked then stays false and the wait
        // below fails the case.
        ASSERT_FALSE(actions.isEmpty());
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          menu->actionGeometry(actions.first()).center());
        deleteClicked = true;
    });
    QTest::mouseClick(parent.windowHandle(), Qt::RightButton, Qt::NoModifier, inWindow(pictureOnly));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return deleteClicked; }));
    vt::test::PumpFor(std::chrono::milliseconds(0));
    EXPECT_EQ(items(), QList<LV_BaseItem*>({text}));
    EXPECT_NE(shownAt(pictureOnly), QColor(230, 120, 20));
}

TEST_F(LiveCanvasTest, DraggingResizesSnapsAndDropsOffOnceNotified) {
    // At zoom 1 a screen pixel is an output pixel: handles 8, snapping 10.
    parent.resize(1922, 1082);
    // Refits at once instead of waiting for the delayed refit after the resize.
    view->updateViewGeometry();
    ASSERT_FLOAT_EQ(ui_controls::liveCanvasZoom, 1.0f);
    ASSERT_TRUE(vt::test::ShowAndWait(&parent));
    view->addVideoItem({7, 1}, false);
    auto* video = dynamic_cast<LV_VideoItem*>(items().value(0));
    ASSERT_TRUE(video);
    video->setPos(600, 300);
    int notices = 0;
    QObject::connect(video, &LV_BaseItem::s_changed, [&] { ++notices; });
    // A video item notifies only with a picture.
    getMemberInstance()->setVideoStatus(0, 7, Plenova::V_OPENED);
    // 4 x 4 pixels at four bytes make exactly 64, a complete frame, so it counts as a picture and
    // gives the first notice.
    video->setVideoFrame(LiveCanvasFrame(4, 4, 64));
    ASSERT_EQ(notices, 1);
    notices = 0;

    // The right edge handle dragged to 320 wide keeps 16:9.
    drag(QPointF(1238, 480), QPointF(920, 480));
    EXPECT_EQ(video->sceneItemRect(), QRectF(600, 300, 320, 180));
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(video->isFit());

    // Moving: a left edge 5 screen pixels from the border snaps, 10 does not.
    const std::pair<qreal, qreal> moves[] = {{5, 0}, {10, 10}};
    for (const auto& [screenPixels, left] : moves) {
        SCOPED_TRACE(screenPixels);
        const QRectF r = video->sceneItemRect();
        // Shifts the item so that its left edge would land on screenPixels. From 600 the first
        // shift is -595, and 5 snaps to 0; from 0 the second is +10, and 10 is no longer within
        // snapping range.
        drag(r.center(), r.center() - QPointF(r.left() - screenPixels, 0));
        EXPECT_EQ(video->sceneItemRect().left(), left);
    }
    EXPECT_EQ(notices, 3);  // one per drag

    // Dropped with one pixel inside it stays; wholly outside it goes.
    QPointer<QObject> alive(video);
    QRectF r = video->sceneItemRect();
    drag(r.center(), r.center() + QPointF(1919 - r.left(), 0));
    ASSERT_TRUE(alive);
    EXPECT_EQ(video->sceneItemRect().left(), 1919);
    EXPECT_EQ(notices, 4);
    // One more pixel to the right puts the left edge at 1920, just past the canvas. The item is
    // deleted at release and must vanish from the view's map and from the registry too.
    drag(QPointF(1919.5, 400), QPointF(1920.5, 400));
    EXPECT_FALSE(alive);
    EXPECT_TRUE(view->videoItems().isEmpty());
    EXPECT_TRUE(registry->views.isEmpty());
}

TEST_F(LiveCanvasTest, VideoItemsWatchWhileTheMemberVideoIsOpen) {
    view->addVideoItem({7, 1}, true);
    auto* video = dynamic_cast<LV_VideoItem*>(view->videoItems().value({7, 1}));
    ASSERT_TRUE(video);
    EXPECT_TRUE(video->isFit());
    EXPECT_TRUE(video->isFull());
    EXPECT_EQ(video->sceneItemRect(), QRectF(0, 0, 1920, 1080));
    // The item exists but does not register as a viewer until the member's video is opened.
    EXPECT_FALSE(video->isWatching());
    EXPECT_TRUE(registry->views.isEmpty());
    view->addVideoItem({7, 1}, false);  // one item per camera
    EXPECT_EQ(items().size(), 1);

    getMemberInstance()->setVideoStatus(0, 7, Plenova::V_OPENED);
    EXPECT_TRUE(video->isWatching());
    EXPECT_EQ(registry->views, QList<KVideoHelper*>{video});
    // A short frame keeps the previous picture; a whole one shows.
    video->setVideoFrame(LiveCanvasFrame(8, 8, 8 * 8 * 4 - 1));
    EXPECT_FALSE(video->hasPicture());
    video->setVideoFrame(LiveCanvasFrame(8, 8, 8 * 8 * 4));
    EXPECT_TRUE(video->hasPicture());
    // 16 x 16 needs 1024 bytes and gets 10, so the frame is dropped and the 8 x 8 picture stays.
    video->setVideoFrame(LiveCanvasFrame(16, 16, 10));
    EXPECT_TRUE(video->hasPicture());

    // Closing the video unregisters the item and discards its picture, but the item stays on the
    // canvas and resumes when the video opens again.
    getMemberInstance()->setVideoStatus(0, 7, Plenova::V_CLOSED);
    EXPECT_FALSE(video->isWatching());
    EXPECT_FALSE(video->hasPicture());
    EXPECT_TRUE(registry->views.isEmpty());
    QImage grab(200, 120, QImage::Format_ARGB32);
    grab.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read. The scale shrinks the 1920 x
        // 1080 item to 200 x 120, so 2,2 lies in the item's background and 100,60 in the centre of
        // the placeholder.
        QPainter painter(&grab);
        QStyleOptionGraphicsItem option;
        painter.scale(200.0 / 1920, 120.0 / 1080);
        video->paint(&painter, &option, nullptr);
    }
    EXPECT_EQ(grab.pixelColor(2, 2), QColor(28, 29, 31));
    EXPECT_EQ(grab.pixelColor(100, 60), QColor(Qt::darkGray));

    getMemberInstance()->setVideoStatus(0, 7, Plenova::V_OPENED);
    EXPECT_TRUE(video->isWatching());
    view->removeVideoItem({7, 1});
    EXPECT_TRUE(registry->views.isEmpty());
}

TEST_F(LiveCanvasTest, ScreenShareRunsWhileAScreenItemExists) {
    VScreenShare* share = getScreenShareInstance();
    ASSERT_FALSE(share->isSharing());
    view->addScreenItem();
    EXPECT_TRUE(share->isSharing());
    auto* screen = dynamic_cast<LV_ScreenItem*>(items().value(0));
    ASSERT_TRUE(screen);
    emit share->s_notifyCatchedImg();  // as the engine does after a start
    EXPECT_FALSE(screen->picture().isNull());
    EXPECT_EQ(screen->picture().size(), QSize(1280, 720));
    view->addScreenItem();
    EXPECT_EQ(LV_ScreenItemControl::instance()->itemCount(), 2);
    EXPECT_TRUE(LiveViewControl::instance()->hasScreenItem());
    // Sharing belongs to the number of screen items: removing one of two keeps it running, and
    // removing the last one stops it.
    LiveViewControl::instance()->removeScreenItem();
    EXPECT_TRUE(share->isSharing());
    LiveViewControl::instance()->removeScreenItem();
    EXPECT_FALSE(share->isSharing());
    EXPECT_FALSE(LiveViewControl::instance()->hasScreenItem());
}

TEST_F(LiveCanvasTest, PicturesAndCaptionsRegisterTheirOverlays) {
    const QString path = pictureFile(QStringLiteral("picture.png"), QColor(20, 120, 200));
    // A file whose name hides its kind still loads.
    const QString hidden = m_folder.filePath("picture.dat");
    ASSERT_TRUE(QFile::copy(path, hidden));
    startBroadcast();
    LiveViewControl::instance()->addPicItem(hidden);
    auto* picture = dynamic_cast<LV_PicItem*>(items().value(0));
    ASSERT_TRUE(picture);
    // The item takes the default width of 640 and keeps the file's 4:3 shape, giving 480. The
    // registered resource below keeps the file's own 400 x 300 pixels.
    EXPECT_EQ(picture->sceneItemRect(), QRectF(0, 0, 640, 480));
    OverlayResource::Resource stored;
    ASSERT_TRUE(getOverlayResource()->findResource(picture->resourceName(), stored));
    EXPECT_EQ(stored.size, QSize(400, 300));
    EXPECT_EQ(stored.value, 298);
    EXPECT_EQ(stored.data.size(), 400 * 300 * 4);
    // Copied because removeItem deletes the item, and the name is needed afterwards to check that
    // the resource went with it.
    const QString pictureName = picture->resourceName();
    view->removeItem(picture);
    EXPECT_FALSE(getOverlayResource()->findResource(pictureName, stored));

    // Captions: numbered names never reused, resized fonts, equal texts register nothing again.
    LiveTextInfo caption;
    caption.text = QStringLiteral("Lesson one");
    caption.font.setPointSize(20);
    view->addTextItem(caption);
    auto* first = dynamic_cast<LV_TextItem*>(items().value(0));
    ASSERT_TRUE(first);
    // Earlier cases may have used up numbers, so the case reads its starting number instead of
    // assuming one. toInt gives 0 if the name has another form, which the next check catches.
    const int number = first->resourceName().mid(QStringLiteral("txt_item_").size()).toInt();
    ASSERT_GT(number, 0);
    view->addTextItem(caption);
    auto* second = dynamic_cast<LV_TextItem*>(items().value(0));
    EXPECT_EQ(second->resourceName(), QStringLiteral("txt_item_%1").arg(number + 1));
    view->removeItem(first);
    EXPECT_FALSE(getOverlayResource()->findResource(QStringLiteral("txt_item_%1").arg(number), stored));
    view->addTextItem(caption);
    auto* third = dynamic_cast<LV_TextItem*>(items().value(0));
    // The first caption is gone, yet its number is not handed out again: the third gets number +
    // 2.
    EXPECT_EQ(third->resourceName(), QStringLiteral("txt_item_%1").arg(number + 2));
    ASSERT_TRUE(getOverlayResource()->findResource(third->resourceName(), stored));
    EXPECT_EQ(stored.value, 30);
    EXPECT_EQ(stored.size, third->picture().size());
    EXPECT_EQ(third->overlayBytes().size(), third->picture().sizeInBytes());

    PlenovaControl::instance().reset();
    third->setText(caption);
    EXPECT_EQ(engineCalls("OverlayResource::addResource("), 0);

    const QRectF r = third->rect();
    // Resizing a caption changes its font: 1.5 times the size turns 20 points into 30. The
    // rectangle then takes the size of the newly drawn text, not the exact size requested.
    third->setItemRect(QRectF(r.topLeft(), QSizeF(r.width() * 1.5, r.height() * 1.5)));
    EXPECT_EQ(third->textInfo().font.pointSize(), 30);
    EXPECT_EQ(third->rect().size(), QSizeF(third->picture().size()));

    // An empty text takes the caption off the canvas.
    QPointer<QObject> alive(third);
    caption.text.clear();
    third->setText(caption);
    EXPECT_FALSE(alive);
}

}  // namespace

namespace {

// The canvas with a camera (no picture yet), the screen share, a picture and a selected caption;
// saved as a picture when VT_SCREENSHOT_DIR is set.
TEST_F(LiveCanvasTest, Picture) {
    ASSERT_TRUE(vt::test::ShowAndWait(&parent));
    view->addScreenItem();
    view->addVideoItem({7, 1}, false);
    view->addPicItem(pictureFile(QStringLiteral("sun.png"), QColor(230, 180, 60)));
    // Moves the newest item to the right-hand third, as 1280 is two default widths of 640.
    view->items().value(0)->setPos(1280, 0);
    LV_TextItem* text = addCaption(QStringLiteral("Lesson 3: the live layout"), 40, QPointF(200, 900));
    ASSERT_TRUE(text);
    view->scene()->clearSelection();
    text->setSelected(true);
    LV_ScreenItem* screen = nullptr;
    for (LV_BaseItem* item : items())
        screen = item->itemType() == 1 ? static_cast<LV_ScreenItem*>(item) : screen;
    ASSERT_TRUE(screen);
    // Delivers a captured image by hand, so the screen item has something to show in the saved
    // picture.
    emit getScreenShareInstance()->s_notifyCatchedImg();
    ASSERT_FALSE(screen->picture().isNull());
    vt::test::SaveGrab(&parent, "live-canvas");
    EXPECT_EQ(items().size(), 4);
}

TEST_F(LiveCanvasTest, CaptionsOpenTheEditorAndRepublishAfterADrag) {
    parent.resize(1922, 1082);
    view->updateViewGeometry();
    ASSERT_TRUE(vt::test::ShowAndWait(&parent));
    LV_TextItem* text = addCaption(QStringLiteral("First"), 30, QPointF(500, 500));
    ASSERT_TRUE(text);
    QStringList opened;
    // Replaces the caption editor with one that notes the text, changes it and returns true, which
    // means accepted just as in TextMgrDlg::editText.
    LV_TextItem::setEditor([&](LiveTextInfo& edited, QWidget*) {
        opened << edited.text;
        edited.text = QStringLiteral("Second");
        return true;
    });
    const QPointF centre = text->sceneItemRect().center();
    doubleClick(centre, Qt::RightButton);
    EXPECT_TRUE(opened.isEmpty());
    doubleClick(centre, Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{"First"});
    EXPECT_EQ(text->textInfo().text, QStringLiteral("Second"));
    // The editor is static and refers to the local variable opened, so it must be reset before the
    // case ends.
    LV_TextItem::setEditor(nullptr);

    // A drag publishes the caption again at release.
    PlenovaControl::instance().reset();
    drag(text->sceneItemRect().center(), text->sceneItemRect().center() + QPointF(100, 50));
    EXPECT_EQ(text->sceneItemRect().topLeft(), QPointF(600, 550));
    // The comma ends the name, so a resource like txt_item_12 is not counted for txt_item_1. One
    // call for the whole drag shows that the moves in between publish nothing.
    EXPECT_EQ(engineCalls("OverlayResource::addResource(" + text->resourceName() + ","), 1);
}

}  // namespace
