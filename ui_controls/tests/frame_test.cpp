/*
 * Checks the frameless dialog from its shadow up: how the shadow image is cut into pieces, how
 * frame and title bar are named in each state, and how title, buttons, dragging and maximising
 * work together. Most dialog tests build a title bar and a client, act through the bar's buttons
 * or sent events, and read the result from the dialog. Effects that depend on the window system
 * are waited for, while names and button states are checked at once. The last test reads pixels
 * from the screen itself to see what shows through a window's shadow.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "testing/WindowWaits.h"
#include "qtutil/ScreenHelpers.h"
#include "testing/EventLoop.h"
#include "ui_controls/KitSettings.h"
#include "ui_controls/QActionStyleBtn.h"
#include "ui_controls/QArrowDialog.h"
#include "ui_controls/QNoNCDialog.h"
#include "ui_controls/QWidgetResizeHandlerI.h"
#include "ui_controls/ShadowPieces.h"
#include "ui_controls/StandardTitleBar.h"
#include "ui_controls/StandardTitleBarForm.h"
#include "ui_controls/TranslucentBackground.h"

using namespace ui_controls;

namespace {

// A dialog the way a meeting dialog builds itself.
struct Built {
    QNoNCDialog* dialog;
    StandardTitleBar* bar;
    QWidget* client;
};

// The order matters: the client gets its title before it is handed over, so the dialog can take
// that title for itself and for the bar already in place. The minimum size leaves room for the
// clicks and drags at fixed points of the bar. Callers delete the dialog and leave the bar and the
// client to it.
Built build(int buttons, const QString& clientTitle = QString()) {
    auto* dialog = new QNoNCDialog;
    auto* bar = new StandardTitleBar(dialog, buttons);
    dialog->setTitleBar(bar, true);
    auto* client = new QWidget;
    client->setWindowTitle(clientTitle);
    new QLabel(QStringLiteral("Content of the dialog"), client);
    client->setMinimumSize(300, 160);
    dialog->setClientWidget(client, true);
    return {dialog, bar, client};
}

// Between the 12-pixel corners the dialog's top edge is 276 wide and the image's 16. The two
// 8-pixel ends use up the image's edge, which leaves 260 pixels to fill with a strip repeated from
// the image's middle.
TEST(ShadowPiecesTest, FitsA40PixelImageToA300PixelDialog) {
    const QMargins m(8, 8, 8, 8);
    const auto pieces = shadowPieces(QSize(300, 200), QSize(40, 40), 12, m);
    QVector<ShadowPiece> top;
    for (const auto& p : pieces) {
        // Keeps the pieces of the top edge and leaves out the corners, which cover x 0 to 11 and
        // 288 to 299.
        if (p.first.y() == 0 && p.first.height() == 12 && p.first.x() >= 12 && p.first.right() < 288)
            top.append(p);
    }
    // Two ends and 26 tiles of 10 pixels.
    ASSERT_EQ(top.size(), 28);
    EXPECT_EQ(top[0].first, QRect(12, 0, 8, 12));
    EXPECT_EQ(top[0].second, QRect(12, 0, 8, 12));
    // The right end comes from x = 20 of the image, just before its right corner at 28, and lands
    // just before the dialog's corner at 288.
    EXPECT_EQ(top[1].first, QRect(280, 0, 8, 12));
    EXPECT_EQ(top[1].second, QRect(20, 0, 8, 12));
    int covered = 0;
    for (int i = 2; i < top.size(); ++i) {
        // The tiles start after the left end at 20; the last one, i = 27, covers 270 to 279 and
        // meets the right end at 280. Each is cut from x 15 to 24, around the image's middle at
        // 20.
        EXPECT_EQ(top[i].first, QRect(20 + 10 * (i - 2), 0, 10, 12));
        EXPECT_EQ(top[i].second, QRect(15, 0, 10, 12));
        covered += top[i].first.width();
    }
    EXPECT_EQ(covered, 260);
    // Four corners, taken one to one.
    EXPECT_TRUE(pieces.contains({QRect(0, 0, 12, 12), QRect(0, 0, 12, 12)}));
    // The bottom right corner is counted back from each far edge: 300 - 12 = 288 and 200 - 12 =
    // 188 in the dialog, 40 - 12 = 28 in the image.
    EXPECT_TRUE(pieces.contains({QRect(288, 188, 12, 12), QRect(28, 28, 12, 12)}));
}

// The two 8-pixel ends fill the 16-pixel edge exactly, so no tile is needed, and columns 20 to 39
// of the image's edge are left out.
TEST(ShadowPiecesTest, ImageWiderThanTheDialogDropsItsMiddle) {
    const auto pieces = shadowPieces(QSize(40, 100), QSize(60, 60), 12, QMargins(8, 8, 8, 8));
    // Target top edge 16 wide, source 36: v = 20; left 8 <- 8, right 8 <- 8 taken 20 further on.
    EXPECT_TRUE(pieces.contains({QRect(12, 0, 8, 12), QRect(12, 0, 8, 12)}));
    EXPECT_TRUE(pieces.contains({QRect(20, 0, 8, 12), QRect(40, 0, 8, 12)}));
}

TEST(ShadowPiecesTest, NoTopShadowLetsTheSideEdgesReachTheTop) {
    const auto pieces = shadowPieces(QSize(100, 100), QSize(100, 100), 12, QMargins(8, 0, 8, 8));
    for (const auto& p : pieces)
        EXPECT_FALSE(p.first.y() == 0 && p.first.height() == 12) << "a top piece";
    // With a top margin of 0 the side edge starts at y = 0 and is 100 - 12 = 88 high, while its
    // source still lies between the image's corners, 100 - 24 = 76 high. The piece is therefore
    // stretched a little.
    EXPECT_TRUE(pieces.contains({QRect(0, 0, 12, 88), QRect(0, 12, 12, 76)}));
    EXPECT_TRUE(pieces.contains({QRect(88, 0, 12, 88), QRect(88, 12, 12, 76)}));
}

// Shows the state before and after a title bar is set: the frame's name changes its ending from _S
// to _B, and the bar gets its own standard name and height.
TEST(FrameTest, DefaultDialogHasNoTitleBarAndIsNotResizable) {
    QNoNCDialog dialog;
    EXPECT_EQ(dialog.frame()->objectName(), "dlgFrameROUND_S");
    EXPECT_EQ(dialog.fullFrame()->objectName(), "dlgFullFrame");
    EXPECT_EQ(dialog.shadowCorner(), 12);
    EXPECT_EQ(dialog.shadowMargins(), QMargins(8, 8, 8, 8));
    EXPECT_FALSE(dialog.resizeHandler()->isActive());
    EXPECT_TRUE(dialog.testAttribute(Qt::WA_TranslucentBackground));

    auto* bar = new StandardTitleBar(&dialog, 1);
    dialog.setTitleBar(bar, true);
    // The title bar above a stretch until a client comes.
    QLayout* layout = dialog.frame()->layout();
    // The spacer keeps the bar at the top of the frame while no client fills the space below it.
    ASSERT_EQ(layout->count(), 2);
    EXPECT_EQ(layout->itemAt(0)->widget(), bar);
    EXPECT_NE(layout->itemAt(1)->spacerItem(), nullptr);
    EXPECT_EQ(dialog.frame()->objectName(), "dlgFrameROUND_B");
    EXPECT_EQ(bar->objectName(), "dlgTitleBarROUND");
    EXPECT_EQ(bar->height(), titleBarHeight);
}

TEST(FrameTest, ShadowSettingsFollowTheKitWidth) {
    const int saved = frameShadowWidth;
    // The width is a global that the dialogs read while they are built. It is put back before the
    // checks, so a failing check cannot leave it changed for later tests, and the dialogs must
    // have kept what they read.
    frameShadowWidth = 1;
    QNoNCDialog round;
    QNoNCDialog rect(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint, 1);
    frameShadowWidth = saved;
    EXPECT_EQ(round.shadowMargins(), QMargins(1, 1, 1, 1));
    // The rounded frame's corner is the shadow width plus 4 here: 5 for a width of 1, and 12 for
    // the 8 in the test above. The rectangular frame, chosen by the last constructor argument,
    // gives 11 for the same width of 1.
    EXPECT_EQ(round.shadowCorner(), 5);
    EXPECT_EQ(rect.shadowCorner(), 11);
    EXPECT_EQ(rect.frame()->objectName(), "dlgFrameRECT");
}

// A client without a title leaves the dialog's title empty; one with a title passes it to the
// dialog and on to the bar. A later setWindowTitle() has to reach the bar's label too.
TEST(FrameTest, ClientTitleBecomesTheDialogsTitle) {
    Built a = build(1);
    EXPECT_TRUE(a.dialog->windowTitle().isEmpty());
    Built b = build(1, QStringLiteral("Roll call"));
    EXPECT_EQ(b.dialog->windowTitle(), "Roll call");
    EXPECT_EQ(b.bar->form().titleText->text(), "Roll call");
    b.dialog->setWindowTitle(QStringLiteral("Lucky draw"));
    EXPECT_EQ(b.bar->form().titleText->text(), "Lucky draw");
    delete a.dialog;
    delete b.dialog;
}

TEST(FrameTest, MaximisingRenamesTheFrameAndDropsTheShadow) {
    qApp->setStyleSheet(vt::test::KitDemoStyleSheet());
    Built b = build(TitleBar::CloseButton | TitleBar::MaximizeButton | TitleBar::MinimizeButton,
                    QStringLiteral("Settings"));
    // This width is what the end of the test looks for after restoring.
    b.dialog->resize(420, 300);
    ASSERT_TRUE(vt::test::ShowAndWait(b.dialog));
    const auto& ui = b.bar->form();
    // The application's style sheet gives the buttons their images; the picture makes do with text.
    ui.titleMinBtn->setText(QStringLiteral("_"));
    ui.titleMaxBtn->setText(QStringLiteral("[ ]"));
    ui.titleCloseBtn->setText(QStringLiteral("X"));
    vt::test::SaveGrab(b.dialog, QStringLiteral("frameless-dialog"));
    // The maximise and restore buttons share one place: one of the two is hidden in either state,
    // and they swap with it.
    EXPECT_FALSE(ui.titleMaxBtn->isHidden());
    EXPECT_TRUE(ui.titleRestoreBtn->isHidden());

    ui.titleMaxBtn->click();
    EXPECT_TRUE(b.dialog->isMaximized());
    // The names change within the click itself, while margins and geometry follow with later
    // window events, hence the waits below.
    EXPECT_EQ(b.dialog->frame()->objectName(), "dlgFrameRECT");
    EXPECT_EQ(b.bar->objectName(), "dlgTitleBarRECT");
    EXPECT_TRUE(ui.titleMaxBtn->isHidden());
    EXPECT_FALSE(ui.titleRestoreBtn->isHidden());
    // The screen reserves nothing (auto-hiding task bar at the bottom): 1 pixel stays free.
    const QRect avail = b.dialog->screen()->availableGeometry();
    EXPECT_TRUE(vt::test::PumpUntil([&] { return !b.dialog->marginsEnabled(); }));
    EXPECT_TRUE(vt::test::PumpUntil([&] { return b.dialog->geometry().bottom() == avail.bottom() - 1; }))
        << b.dialog->geometry().bottom();
    // The top still meets the available area, so the free pixel comes off the bottom edge.
    EXPECT_EQ(b.dialog->geometry().top(), avail.top());

    // A double click on the title bar restores.
    QTest::mouseDClick(b.bar, Qt::LeftButton, Qt::NoModifier, QPoint(40, 10));
    EXPECT_FALSE(b.dialog->isMaximized());
    EXPECT_EQ(b.dialog->frame()->objectName(), "dlgFrameROUND_B");
    EXPECT_EQ(b.bar->objectName(), "dlgTitleBarROUND");
    // Both are waited for together: the shadow margins must be back, and so must the width from
    // before maximising.
    EXPECT_TRUE(vt::test::PumpUntil([&] { return b.dialog->marginsEnabled() && b.dialog->width() == 420; }));
    delete b.dialog;
}

// The name is changed after the bar was set, so the dialog has to look at the bar's current name
// on each change of state. The frame is renamed all the same.
TEST(FrameTest, ATitleBarWithItsOwnNameKeepsIt) {
    Built b = build(TitleBar::CloseButton | TitleBar::MaximizeButton);
    b.bar->setObjectName(QStringLiteral("memberTitleBar"));
    b.dialog->showMaximized();
    EXPECT_EQ(b.bar->objectName(), "memberTitleBar");
    EXPECT_EQ(b.dialog->frame()->objectName(), "dlgFrameRECT");
    b.dialog->showNormal();
    EXPECT_EQ(b.bar->objectName(), "memberTitleBar");
    delete b.dialog;
}

// The settings, share and network dialogs name their title bars; the standard title still lies
// behind their caption and close button (white on the white frame before), and a title the dialog
// had before its bar shows in it.
TEST(FrameTest, ATitleBarWithItsOwnNameShowsTheStandardTitle) {
    qApp->setStyleSheet(vt::test::KitDemoStyleSheet());
    auto* dialog = new QNoNCDialog;
    // The title is set before the bar exists and the client below has none, so the bar must pick
    // up the dialog's title when it is set, and the untitled client must not clear it.
    dialog->setWindowTitle(QStringLiteral("Media manager"));
    auto* bar = new StandardTitleBar(dialog, TitleBar::CloseButton | TitleBar::MaximizeButton);
    bar->setObjectName(QStringLiteral("settingTitleBar"));
    dialog->setTitleBar(bar, true);
    auto* client = new QWidget;
    client->setMinimumSize(300, 160);
    dialog->setClientWidget(client, true);
    const auto& ui = bar->form();
    ui.titleCloseBtn->setText(QStringLiteral("X"));
    ASSERT_TRUE(vt::test::ShowAndWait(dialog));
    EXPECT_EQ(ui.titleText->text(), "Media manager");
    EXPECT_TRUE(vt::test::Readable(ui.titleText));
    EXPECT_TRUE(vt::test::MarkShown(ui.titleCloseBtn));

    dialog->showMaximized();
    EXPECT_EQ(bar->objectName(), "settingTitleBar");
    // The maximised look needs events to be laid out and painted, so readability is polled here
    // instead of being checked once.
    EXPECT_TRUE(vt::test::PumpUntil([&] { return vt::test::Readable(ui.titleText); }));
    EXPECT_TRUE(vt::test::MarkShown(ui.titleCloseBtn));
    delete dialog;
    // The style sheet belongs to the application, so it is cleared for the tests that follow.
    qApp->setStyleSheet(QString());
}

// The button set decides three things together: which buttons show, which window flags are set,
// and whether a double click on the bar may maximise.
TEST(FrameTest, CloseOnlyButtonsAndGates) {
    Built b = build(TitleBar::CloseButton);
    const auto& ui = b.bar->form();
    EXPECT_FALSE(ui.titleCloseBtn->isHidden());
    EXPECT_TRUE(ui.titleMaxBtn->isHidden());
    EXPECT_TRUE(ui.titleMinBtn->isHidden());
    EXPECT_TRUE(ui.titleRestoreBtn->isHidden());
    EXPECT_TRUE(b.dialog->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(b.dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(b.dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
    // The button takes no focus, so a click on it leaves the focus where it was in the dialog.
    EXPECT_EQ(ui.titleCloseBtn->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(ui.titleCloseBtn->toolTip(), "Close");
    ASSERT_TRUE(vt::test::ShowAndWait(b.dialog));

    // A double click does nothing; Escape is gated off.
    QTest::mouseDClick(b.bar, Qt::LeftButton, Qt::NoModifier, QPoint(40, 10));
    EXPECT_FALSE(b.dialog->isMaximized());
    b.dialog->activateWindow();
    // QDialog closes on Escape by default, so a dialog that is still visible shows that the key
    // was held back.
    QTest::keyClick(b.dialog, Qt::Key_Escape);
    EXPECT_TRUE(b.dialog->isVisible());

    // Rejected is also a fresh dialog's result. The -1 makes sure that the value checked below was
    // set by the close button.
    b.dialog->setResult(-1);
    ui.titleCloseBtn->click();
    EXPECT_FALSE(b.dialog->isVisible());
    EXPECT_EQ(b.dialog->result(), QDialog::Rejected);
    delete b.dialog;
}

// The events are sent straight to the dialog, which need not be shown, so the window system cannot
// add any and the count of two is exact.
TEST(FrameTest, ActivationIsReported) {
    Built b = build(TitleBar::CloseButton);
    QSignalSpy spy(b.dialog, &QNoNCDialog::s_WindowActiveChanged);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(b.dialog, &activate);
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(b.dialog, &deactivate);
    ASSERT_EQ(spy.size(), 2);
    EXPECT_TRUE(spy[0][0].toBool());
    EXPECT_FALSE(spy[1][0].toBool());
    delete b.dialog;
}

TEST(FrameTest, TitleBarDragMovesTheWindowUnlessMaximised) {
    Built b = build(TitleBar::CloseButton | TitleBar::MaximizeButton);
    b.dialog->move(100, 100);
    ASSERT_TRUE(vt::test::ShowAndWait(b.dialog));
    // Read after showing, because the window system may have put the window somewhere other than
    // asked.
    const QPoint start = b.dialog->pos();
    // A right-button drag moves too.
    QTest::mousePress(b.bar, Qt::RightButton, Qt::NoModifier, QPoint(50, 10));
    // The event is built by hand so that it carries the held right button along with the global
    // position. From the press at (50, 10) to (80, 30) is a way of (30, 20), which the dialog has
    // to follow.
    QMouseEvent move(QEvent::MouseMove, QPoint(80, 30), b.bar->mapToGlobal(QPoint(80, 30)), Qt::NoButton,
                     Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(b.bar, &move);
    QTest::mouseRelease(b.bar, Qt::RightButton, Qt::NoModifier, QPoint(80, 30));
    EXPECT_TRUE(vt::test::PumpUntil([&] { return b.dialog->pos() == start + QPoint(30, 20); }))
        << b.dialog->pos().x();

    b.dialog->showMaximized();
    // The reference position is taken once the maximised window has arrived at its place; earlier,
    // its own move could be mistaken for a drag.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return b.dialog->pos() == b.dialog->getMaxRect().topLeft(); }));
    const QPoint maxPos = b.dialog->pos();
    QTest::mousePress(b.bar, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
    QApplication::sendEvent(b.bar, &move);
    QTest::mouseRelease(b.bar, Qt::LeftButton, Qt::NoModifier, QPoint(80, 30));
    // a move asked for shows in the position at once; the events may have posted more
    vt::test::PumpFor(std::chrono::milliseconds(0));
    EXPECT_EQ(b.dialog->pos(), maxPos);
    delete b.dialog;
}

// Where no compositing manager runs (as on Xvfb), the screen shows what lies behind a translucent
// window's shadow and rounded corners; before, those pixels showed black.
TEST(TranslucentWindowTest, TheShadowShowsWhatLiesBehind) {
    if (screenShowsTranslucency())
        GTEST_SKIP() << "a compositing manager runs: the shadow is drawn translucent";
    qApp->setStyleSheet(vt::test::KitDemoStyleSheet());
    QScreen* screen = QGuiApplication::primaryScreen();
    QWidget backdrop(nullptr, Qt::FramelessWindowHint);
    backdrop.setStyleSheet(QStringLiteral("background: #ff0000;"));
    // The red window covers the whole screen, so red at a shadow point means that the backdrop
    // shows through there.
    backdrop.setGeometry(screen->geometry());
    ASSERT_TRUE(vt::test::ShowAndWait(&backdrop));
    // Grabs one pixel of the screen (window 0 is the desktop) and not of the widget, because what
    // is tested is how the window looks over the others.
    const auto shownOnScreen = [&](QPoint global) {
        return screen->grabWindow(0, global.x(), global.y(), 1, 1).toImage().pixelColor(0, 0);
    };

    Built framed = build(TitleBar::CloseButton);
    QArrowDialog balloon(QArrowDialog::ArrowTop, nullptr);
    auto* content = new QLabel(QStringLiteral("A balloon"));
    content->setMinimumSize(200, 80);
    balloon.setContentWidget(content);
    // The edge point is in window coordinates. For the dialog, x = 2 lies within the 8-pixel
    // shadow at its left side.
    struct Case {
        const char* name;
        QWidget* window;
        QPoint edge;  // a point of the shadow or the corner beside the visible frame
    };
    const Case cases[] = {
        {"frameless dialog", framed.dialog, QPoint(2, 100)},
        {"arrow balloon", &balloon, QPoint(2, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.window->move(300, 300);
        ASSERT_TRUE(vt::test::ShowAndWait(c.window));
        const QPoint edge = c.window->mapToGlobal(c.edge);
        const QPoint middle = c.window->mapToGlobal(c.window->rect().center());
        EXPECT_TRUE(vt::test::PumpUntil([&] { return shownOnScreen(edge) == QColor(Qt::red); }))
            << shownOnScreen(edge).name().toStdString();
        // The middle is drawn by the window itself. Not red means the window is really there and
        // opaque; not black means its content was painted.
        EXPECT_NE(shownOnScreen(middle), QColor(Qt::red));
        EXPECT_NE(shownOnScreen(middle), QColor(Qt::black));
        // Both windows are moved to the same place, so the first has to go before the second is
        // looked at, or it would lie behind it instead of the backdrop.
        c.window->hide();
    }
    delete framed.dialog;
    qApp->setStyleSheet(QString());
}

}  // namespace
