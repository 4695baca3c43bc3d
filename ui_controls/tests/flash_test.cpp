/*
 * Checks the flashing of widgets by ticking the shared controller by hand and writing down the
 * look after each tick; one test lets the real timer run instead. A definition holds the steps,
 * their times and the repeats, and the controller applies them to the widget. The controller is a
 * single instance used by all flash tests, so each flash is stopped, run to its end or dropped
 * with its widget before its test returns.
 */
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

#include "testing/EventLoop.h"
#include "ui_controls/KWidgetFlashCtrl.h"
#include "ui_controls/WidgetFlashDef.h"
#include "ui_controls/WidgetVisableFlashDef.h"

using namespace ui_controls;

namespace {

// The tests that pass this text straight to a definition compare it as a string, so their widgets
// need no name. The two tests that build it with makeColorStyle() must name the widget "w",
// because the selector comes from the object name.
const QString kHot = QStringLiteral("#w{background-color:rgba(224,153,72,255)}");

// The looks a widget shows, one letter per 100 ms tick (H highlighted, n normal), driven by the
// controller's tick slot so that the sequence does not depend on the machine's speed.
QString run(QWidget* widget, int ticks) {
    QString looks;
    for (int i = 0; i < ticks; ++i) {
        // The tick comes before the look is read, so the first letter is the look after 100 ms.
        // The look set by startFlash() is not recorded: a first step of 500 ms gives four H, and
        // the fifth tick already shows n.
        KWidgetFlashCtrl::instance()->slot_timeout();
        looks += widget->styleSheet() == kHot ? QLatin1Char('H') : QLatin1Char('n');
    }
    return looks;
}

TEST(FlashTest, MakeColorStyleText) {
    QWidget w;
    w.setObjectName(QStringLiteral("w"));
    EXPECT_EQ(makeColorStyle(&w, QColor(224, 153, 72, 255), QStringLiteral("background-color")), kHot);
    // The alpha is written as the plain number 4, on the same 0 to 255 scale as the colours.
    EXPECT_EQ(makeColorStyle(&w, QColor(1, 2, 3, 4), QStringLiteral("color")), "#w{color:rgba(1,2,3,4)}");
}

TEST(FlashTest, QtReadsTheHighlightWithoutAWarning) {
    // A lambda can be converted to Qt's plain handler pointer just when it captures nothing, hence
    // the static list. It is cleared because it outlives one run of the test.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; });
    QWidget w;
    w.setObjectName(QStringLiteral("w"));
    w.setAttribute(Qt::WA_StyledBackground);
    w.resize(40, 20);
    w.setStyleSheet(makeColorStyle(&w, QColor(224, 153, 72, 255), QStringLiteral("background-color")));
    const QColor shown = w.grab().toImage().pixelColor(20, 10);
    // The earlier handler comes back before the checks, so whatever they print does not land in
    // the list.
    qInstallMessageHandler(previous);
    EXPECT_EQ(shown, QColor(224, 153, 72));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

// Five steps of 500 ms (H n H n H) end after 2500 ms. The flash is then finished but kept: the
// widget stays highlighted and registered while the timer stops, and stopFlash() is what clears
// the style.
TEST(FlashTest, DefaultFlashEndsHighlightedAndIsKept) {
    QWidget w;
    KWidgetFlashCtrl* ctrl = KWidgetFlashCtrl::instance();
    auto* def = new WidgetFlashDef(kHot, true);
    ctrl->startFlash(&w, def, true);
    EXPECT_EQ(w.styleSheet(), kHot);
    EXPECT_EQ(run(&w, 30), QString("HHHHnnnnnHHHHHnnnnnHHHHHHHHHHH"));
    EXPECT_TRUE(def->isFinished());
    EXPECT_TRUE(ctrl->isFlashing(&w));
    EXPECT_FALSE(ctrl->isTimerActive());
    ctrl->stopFlash(&w);
    EXPECT_TRUE(w.styleSheet().isEmpty());
    EXPECT_FALSE(ctrl->isFlashing(&w));
}

TEST(FlashTest, FourStepsNotKeptEndNormal) {
    QWidget w;
    auto* def = new WidgetFlashDef(kHot, true);
    def->setFlashCount(4, false);
    KWidgetFlashCtrl::instance()->startFlash(&w, def, true);
    // H 500, n 500, H 500, n 500; finished 500 ms later; the next tick stops it.
    EXPECT_EQ(run(&w, 21), QString("HHHHnnnnnHHHHHnnnnnnn"));
    EXPECT_FALSE(KWidgetFlashCtrl::instance()->isFlashing(&w));
}

TEST(FlashTest, CyclesPauseInTheirLastLook) {
    QWidget w;
    auto* def = new WidgetFlashDef(kHot, true);
    // The setters return the definition, so they can be chained. One cycle lasts 200 + 200 ms plus
    // the 300 ms pause, so the second highlight begins at tick 7.
    def->setFlashCount(2, false)->setOnTime(200)->setOffTime(200)->setRepeat(2, 300);
    KWidgetFlashCtrl::instance()->startFlash(&w, def, true);
    // H, n; the pause keeps n for 300 ms; then the second cycle from step 1; then stopped.
    EXPECT_EQ(run(&w, 14), QString("HnnnnnHHnnnnnn"));
    EXPECT_FALSE(KWidgetFlashCtrl::instance()->isFlashing(&w));
}

TEST(FlashTest, RestartingReplacesTheDefinition) {
    QWidget w;
    KWidgetFlashCtrl* ctrl = KWidgetFlashCtrl::instance();
    ctrl->startFlash(&w, new WidgetFlashDef(kHot, true), true);
    // Six ticks put the first flash into its normal look, so the highlight seen after the next
    // start must come from the second definition.
    run(&w, 6);
    EXPECT_TRUE(w.styleSheet().isEmpty());
    // This one lives on the stack and is built with false, where the heap ones get true, so the
    // controller must not delete it. It is stopped before it goes out of scope.
    WidgetFlashDef second(kHot, false);
    ctrl->startFlash(&w, &second, true);
    EXPECT_EQ(second.step(), 1);
    EXPECT_EQ(w.styleSheet(), kHot);
    // The same definition again restarts it without deleting it.
    ctrl->startFlash(&w, &second, true);
    EXPECT_EQ(second.step(), 1);
    ctrl->stopFlash(&w);
}

TEST(FlashTest, ADestroyedWidgetIsForgotten) {
    KWidgetFlashCtrl* ctrl = KWidgetFlashCtrl::instance();
    auto* w = new QWidget;
    auto* def = new WidgetVisableFlashDef(true);
    QWidget partner;
    def->setPartner(&partner);
    ctrl->startFlash(w, def, true);
    // A new top-level widget counts as hidden until it is shown, so this proves that startFlash()
    // has already applied the first step.
    EXPECT_FALSE(w->isHidden());
    EXPECT_TRUE(partner.isHidden());
    delete w;
    EXPECT_FALSE(ctrl->isFlashing(w));
    // One more tick after the deletion must get by without the widget.
    ctrl->slot_timeout();
}

TEST(FlashTest, TheTimerRunsTheFlashToItsEnd) {
    QWidget w;
    auto* def = new WidgetFlashDef(kHot, true);
    def->setFlashCount(2, false)->setOnTime(100)->setOffTime(100);
    KWidgetFlashCtrl* ctrl = KWidgetFlashCtrl::instance();
    ctrl->startFlash(&w, def, true);
    EXPECT_TRUE(ctrl->isTimerActive());
    EXPECT_TRUE(vt::test::PumpUntil([&] { return !ctrl->isFlashing(&w); }));
    // Waited for separately, as the timer may stop later than the flash is removed.
    EXPECT_TRUE(vt::test::PumpUntil([&] { return !ctrl->isTimerActive(); }));
    EXPECT_TRUE(w.styleSheet().isEmpty());
}

}  // namespace
