/*
 * Drives the picture viewer through real image files in a temporary folder. The helpers write a
 * picture of a chosen size and send wheel events, and the tests then read back the zoom, the
 * window size and the overlay. The click and drag test goes through the static showPicture and
 * current, which keep one viewer at a time, so closing and replacing are awaited in the event
 * loop. The save tests write over an old file and check both the message boxes and what is left on
 * disk.
 */
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "testing/WindowWaits.h"
#include "TempAppFolder.h"
#include "testing/EventLoop.h"
#include "ui_controls/MypicsWidget.h"

using namespace ui_controls;

namespace {

QString picture(const kittest::TempAppFolder& folder, const QString& name, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    const QString path = folder.file(name);
    image.save(path);
    return path;
}

// Sends the event synchronously, so the new zoom can be read right after the call. Only the angle
// delta is filled in; 120 is one notch of a common mouse wheel.
void wheel(QWidget* w, int delta) {
    QWheelEvent e(QPointF(50, 50), QPointF(w->mapToGlobal(QPoint(50, 50))), QPoint(), QPoint(0, delta),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

// One picture size with the zoom in percent, the overlay state and the window size expected for
// it.
struct ZoomCase {
    QSize image;
    int zoom;
    bool overlay;
    QSize window;
};

TEST(PictureViewerTest, FitsThePictureIntoEightyPercentOfTheScreen) {
    kittest::TempAppFolder folder;
    // The expected numbers hold for this screen only: 80 percent of 1920 x 1080 is 1536 x 864.
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1920, 1080));
    const ZoomCase cases[] = {
        {{3000, 1000}, 50, true, {1514, 514}},  // width: trunc(1536 * 10 / 3000) = 5
        {{400, 300}, 100, false, {414, 314}},
        {{100, 100}, 100, false, {200, 200}},  // the smallest frame
        {{1000, 2000}, 40, true, {414, 814}},  // height: trunc(864 * 10 / 2000) = 4
    };
    for (const ZoomCase& c : cases) {
        MypicsWidget viewer(picture(folder, "p.png", c.image), nullptr);
        EXPECT_EQ(viewer.zoom(), c.zoom) << c.image.width();
        EXPECT_EQ(viewer.zoomShown(), c.overlay) << c.image.width();
        // The window is the scaled picture plus 14 pixels each way: 3000 x 1000 at 50 percent is
        // 1500 x 500, hence 1514 x 514. A 100 x 100 picture would give 114 x 114, so the 200 x 200
        // minimum applies.
        EXPECT_EQ(viewer.size(), c.window) << c.image.width();
    }
}

TEST(PictureViewerTest, WheelZoomsInTenPercentStepsWithinItsBounds) {
    kittest::TempAppFolder folder;
    MypicsWidget viewer(picture(folder, "p.png", {400, 300}), nullptr);
    struct Step {
        int from;
        int delta;
        int to;
    } steps[] = {{290, 120, 300}, {300, 120, 300}, {290, 240, 310}, {20, -120, 10},
                 {10, -120, 10},  {30, -360, 10},  {100, 60, 100}};
    for (const Step& s : steps) {
        // Every case starts from its own zoom, so none depends on the one before. A delta of 60 is
        // half a notch and changes nothing, while -360 from 30 would reach 0 and is held at 10.
        viewer.setZoom(s.from, false);
        wheel(&viewer, s.delta);
        EXPECT_EQ(viewer.zoom(), s.to) << s.from << " " << s.delta;
    }
    viewer.setZoom(50, false);
    wheel(&viewer, 120);
    EXPECT_TRUE(viewer.zoomShown());
    // One notch takes 50 to 60 percent, and 400 x 300 at 60 percent is 240 x 180.
    EXPECT_EQ(viewer.scaledSize(), QSize(240, 180));
    viewer.OnCoutDown();
    EXPECT_FALSE(viewer.zoomShown());
    viewer.OriginalSize();
    EXPECT_EQ(viewer.zoom(), 100);
    EXPECT_TRUE(viewer.zoomShown());
}

TEST(PictureViewerTest, AClickClosesADragMovesAndASecondPictureReplacesTheFirst) {
    kittest::TempAppFolder folder;
    const QString path = picture(folder, "p.png", {400, 300});
    MypicsWidget::showPicture(path, nullptr);
    // A QPointer turns null when the viewer is deleted, which the waits below rely on.
    QPointer<MypicsWidget> first = MypicsWidget::current();
    ASSERT_TRUE(first);
    ASSERT_TRUE(vt::test::WaitShown(first));
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(first->pos(), QPoint((s.width() - 414) / 2, (s.height() - 314) / 2));
    vt::test::SaveGrab(first, "picture-viewer");

    const QPoint start = first->pos();
    vt::test::SendMouse(first, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton);
    vt::test::SendMouse(first, QEvent::MouseMove, QPoint(130, 120), Qt::LeftButton);
    // The window follows the distance between the two moves, 160 - 130 = 30 and 140 - 120 = 20;
    // the way from the press to the first move is not counted.
    vt::test::SendMouse(first, QEvent::MouseMove, QPoint(160, 140), Qt::LeftButton);
    vt::test::SendMouse(first, QEvent::MouseButtonRelease, QPoint(160, 140), Qt::NoButton);
    ASSERT_TRUE(vt::test::PumpUntil(
        [&] { return first && first->pos() == start + QPoint(30, 20); }));  // from the first move on
    // A release that ends a drag must not count as the click that closes the viewer.
    EXPECT_TRUE(first->isVisible());

    // The same path still gives a new viewer, and the old one is deleted through the event loop.
    MypicsWidget::showPicture(path, nullptr);
    QPointer<MypicsWidget> second = MypicsWidget::current();
    EXPECT_NE(second, first);
    EXPECT_TRUE(vt::test::WaitDeleted(first));
    ASSERT_TRUE(vt::test::WaitShown(second));
    vt::test::SendMouse(second, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton);
    vt::test::SendMouse(second, QEvent::MouseButtonRelease, QPoint(100, 100), Qt::NoButton);
    EXPECT_TRUE(vt::test::WaitDeleted(second));
    EXPECT_EQ(MypicsWidget::current(), nullptr);
}

// "Save picture as" of the viewer onto a file that holds "old picture"; the texts of the message
// boxes that came up.
QStringList saveOverOldFile(MypicsWidget& viewer, const QString& target) {
    vt::test::WriteFile(target.toStdString(), "old picture");
    // Has to stand before saveImageAs, because the message boxes it collects come up during that
    // call.
    kittest::ModalAnswerer answers(target);
    viewer.saveImageAs();
    return answers.messages;
}

TEST(PictureViewerTest, AnUnreadablePictureShowsTheDefaultIconAndSavingItKeepsTheOldFile) {
    kittest::TempAppFolder folder;
    MypicsWidget viewer(folder.file("missing.png"), nullptr);
    EXPECT_EQ(viewer.image().size(), QSize(48, 48));
    const QString target = folder.file("keep.jpg");
    EXPECT_TRUE(saveOverOldFile(viewer, target).contains("Failed to save picture!"));
    // A failed save must leave the earlier content untouched.
    EXPECT_EQ(vt::test::ReadFile(target.toStdString()), "old picture");
}

TEST(PictureViewerTest, SaveAsWritesThePictureOverAnExistingFile) {
    kittest::TempAppFolder folder;
    MypicsWidget viewer(picture(folder, "p.png", {40, 30}), nullptr);
    const QString target = folder.file("copy.bmp");
    EXPECT_TRUE(saveOverOldFile(viewer, target).isEmpty());
    // Reading the file back proves the replacement: the text it held before would load as a null
    // image.
    QImage saved(target);
    EXPECT_EQ(saved.size(), QSize(40, 30));
    // The two files are p.png and copy.bmp. Hidden entries are listed too, so a leftover with a
    // leading dot would be counted.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no temporary left
}

}  // namespace
